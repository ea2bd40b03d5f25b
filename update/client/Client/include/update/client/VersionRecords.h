// Published descriptions of games and modules, as the update client reads
// them (a "version.check" document or an entry of versioncombine.xml), and
// the checks against the installed-versions store.
#pragma once

#include "update/channel/UpdateMessage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TiXmlElement;

namespace utility {
class VersionsFile;
}

namespace update {

struct CompatibleVersion {
  std::string version;
  std::string checksum;
};

struct ModuleRecord {
  std::string key;
  std::string name;
  std::string type;  // "Module" installs at the local path itself
  std::string desc;
  std::string localPath;
  std::string netPath;
  std::string tempPath;
  int32_t needsUpdate = 0;
  int32_t done = 0;
  int32_t status = 3;  // 0 success, 1 failed, 2 cancelled, 3 none yet
  std::string resultText;
  std::string version;
  std::string checksum;
  std::vector<CompatibleVersion> compatible;
};

struct PackageRecord {
  ModuleRecord module;                // the package itself
  std::vector<ModuleRecord> required;  // in document order
  int32_t keyCase = 0;
};

// An empty `a` never matches; otherwise same length and characters, ASCII
// case ignored when `lowerCase` is set.
bool KeysMatch(std::string_view a, std::string_view b, bool lowerCase);
// The key as stored: ASCII lower-cased when `lowerCase` is set.
std::string CaseKey(std::string key, bool lowerCase);

// Modules of the package that need an update and have no result yet.
int PendingCount(const PackageRecord& package);
// With force every module needs an update; otherwise those whose installed
// checksum differs from the published one.
void CheckPackage(PackageRecord& package, const utility::VersionsFile& store, bool force);

// A description from its root element: "versions" (a bare version) or a
// module element with its "versions" and "reqmodules". Null when a key or
// path is not a plain relative one: such a description counts as none.
std::unique_ptr<PackageRecord> ReadPackage(const TiXmlElement& root);
// The same from a document's text; null when it does not parse.
std::unique_ptr<PackageRecord> ParseDescription(std::string_view xml);

// The 12818 of a module: title, key, the install folder (the local path,
// then the key and "\" unless the type is "Module"), the net path + key + "/"
// and the temp path + key + "\".
UpdatePackageMessage MakeUpdateInfo(const ModuleRecord& module, int32_t serverType);

}  // namespace update
