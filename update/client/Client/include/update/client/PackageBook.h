// The packages handed to the update program and those waiting for the link:
// which modules are queued, how many are pending, and a module's result.
#pragma once

#include "update/client/UpdateListener.h"
#include "update/client/VersionRecords.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace utility {
class VersionsFile;
}

namespace update {

class PackageBook {
 public:
  // Some package of the map, or one waiting for the link, holds a module
  // of that key needing an update.
  bool IsQueued(const std::string& key) const;
  // The pending modules of every package, sent or waiting.
  int ActiveCount() const;
  // The package goes into the map; the modules to send (the package, then
  // its required modules, those needing an update and not queued yet).
  std::vector<ModuleRecord> Add(std::unique_ptr<PackageRecord> package);
  // A 12819: the first package in key order holding the key gets the
  // result; on success the module's version is written to `store`. The
  // results of the package once none of its modules is pending; nothing
  // when the key names no package or modules are still pending.
  std::optional<std::vector<ResultRecord>> OnResult(const std::string& key, int32_t outcome, const std::string& text,
                                                    const utility::VersionsFile& store);
  void Forget() { packages_.clear(); }
  size_t size() const { return packages_.size(); }

  // Packages waiting for the link, oldest first.
  std::deque<std::unique_ptr<PackageRecord>>& waiting() { return waiting_; }

 private:
  bool IsSent(const std::string& key) const;

  std::map<std::string, std::unique_ptr<PackageRecord>> packages_;
  std::deque<std::unique_ptr<PackageRecord>> waiting_;
};

}  // namespace update
