// The installed-versions file "versions.dat": an INI file with the version
// text of each package under [VERSIONS] and its checksum under [CHECKSUM].
#pragma once

#include <string>

namespace utility {

class VersionsFile {
 public:
  // Keeps the path and creates the file's folder when it is missing.
  explicit VersionsFile(std::string path);

  // While on, package names are lower-cased before they are used as keys.
  void SetLowerCaseKeys(bool on) { lower_case_keys_ = on; }
  bool lower_case_keys() const { return lower_case_keys_; }

  // Missing keys read as empty texts. Always 1.
  int GetVersion(const std::string& package, std::string* version, std::string* checksum) const;
  // Failed writes are not seen. Always 1.
  int SetVersion(const std::string& package, const std::string& version, const std::string& checksum) const;

  const std::string& path() const { return path_; }

 private:
  std::string Key(const std::string& package) const;

  std::string path_;
  bool lower_case_keys_ = false;
};

}  // namespace utility
