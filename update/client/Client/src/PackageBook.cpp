/*
 * Tracks update packages in two places: a map by package key for those handed over, and a queue
 * for those waiting for the link. Add answers which modules to send and stores the package;
 * OnResult then records each outcome and drops the package once nothing in it is pending. Lookups
 * compare keys by the case rule of the package being searched. The class takes no lock itself.
 */
#include "update/client/PackageBook.h"

#include "utility/VersionsFile.h"

namespace update {

namespace {

// The package itself first, then its required modules.
template <class Package, class Visit>
bool ForEachModule(Package& package, Visit visit) {
  // A visitor returning true ends the walk, and the result tells whether that happened.
  if (visit(package.module)) return true;
  for (auto& m : package.required) {
    if (visit(m)) return true;
  }
  return false;
}

// The done mark is not looked at, so a module with a result still matches until its package leaves
// the book. The pointer leads into the package and is good only while that lives.
ModuleRecord* QueuedModule(PackageRecord& package, const std::string& key) {
  ModuleRecord* found = nullptr;
  ForEachModule(package, [&](ModuleRecord& m) {
    if (m.needsUpdate && KeysMatch(m.key, key, package.keyCase != 0)) found = &m;
    return found != nullptr;
  });
  return found;
}

}  // namespace

bool PackageBook::IsQueued(const std::string& key) const {
  for (const auto& [name, package] : packages_) {
    if (QueuedModule(*package, key) != nullptr) return true;
  }
  for (const auto& package : waiting_) {
    if (QueuedModule(*package, key) != nullptr) return true;
  }
  return false;
}

int PackageBook::ActiveCount() const {
  int count = 0;
  for (const auto& [name, package] : packages_) count += PendingCount(*package);
  for (const auto& package : waiting_) count += PendingCount(*package);
  return count;
}

// Leaves out the waiting packages, so Add still sends a module that only a waiting package holds.
bool PackageBook::IsSent(const std::string& key) const {
  for (const auto& [name, package] : packages_) {
    if (QueuedModule(*package, key) != nullptr) return true;
  }
  return false;
}

std::vector<ModuleRecord> PackageBook::Add(std::unique_ptr<PackageRecord> package) {
  std::vector<ModuleRecord> send;
  // Must run before the package enters the map, or IsSent would find the package's own modules and
  // nothing would be sent.
  ForEachModule(*package, [&](const ModuleRecord& m) {
    if (m.needsUpdate && !IsSent(m.key)) send.push_back(m);
    return false;
  });
  std::string key = package->module.key;
  packages_[key] = std::move(package);
  return send;
}

std::optional<std::vector<ResultRecord>> PackageBook::OnResult(const std::string& key, int32_t outcome,
                                                               const std::string& text,
                                                               const utility::VersionsFile& store) {
  for (auto entry = packages_.begin(); entry != packages_.end(); ++entry) {
    PackageRecord& package = *entry->second;
    ModuleRecord* module = QueuedModule(package, key);
    if (module == nullptr) continue;
    module->status = outcome;
    module->done = 1;
    module->resultText = text;
    if (outcome == 0) store.SetVersion(module->key, module->version, module->checksum);
    // With two modules pending, the first result leaves a count of 1 and returns nothing; the
    // second returns the records of the whole package.
    if (PendingCount(package) > 0) return std::nullopt;
    std::vector<ResultRecord> results;
    ForEachModule(package, [&](const ModuleRecord& m) {
      results.push_back({m.key, m.name, m.resultText, m.status});
      return false;
    });
    // The records are copied out first, because erasing destroys the package that `package` and
    // `module` refer to.
    packages_.erase(entry);
    return results;
  }
  return std::nullopt;
}

}  // namespace update
