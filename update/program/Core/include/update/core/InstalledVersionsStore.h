// The installed-versions store: for each package key the installed version
// ([VERSIONS]) and the checksum of the update list it came from
// ([CHECKSUM]), in the lobby's versions file. Opened per use.
#pragma once

#include "utility/VersionsFile.h"

#include <string>

namespace update {

class InstalledVersionsStore {
 public:
  // The program folder followed by VERSIONSDATPATH; "config\versions.dat"
  // when the variable is missing, empty, too long, absolute or climbing out
  // of the program folder.
  static std::string DefaultPath();

  // Keeps the path and creates its folder (with missing parents).
  explicit InstalledVersionsStore(const std::string& path = DefaultPath()) : file_(path) {}

  // While on, keys are lower-cased (ASCII) before use.
  void SetFoldKeys(bool on) { file_.SetLowerCaseKeys(on); }
  // Missing values read as ""; longer values are cut at 259 characters.
  void Get(const std::string& key, std::string* version, std::string* checksum) const {
    file_.GetVersion(key, version, checksum);
  }
  // Writes the checksum first, then the version.
  void Set(const std::string& key, const std::string& version, const std::string& checksum) const {
    file_.SetVersion(key, version, checksum);
  }
  const std::string& path() const { return file_.path(); }

 private:
  utility::VersionsFile file_;
};

}  // namespace update
