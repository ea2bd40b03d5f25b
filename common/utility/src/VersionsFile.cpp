/*
 * Keeps a version and a checksum per package in an INI file, under the same key in two sections.
 * The constructor ensures the file's folder, because the profile functions create a missing file
 * but not its folder. Values are not cached: every read and write goes to the file.
 */
#include "utility/VersionsFile.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/profile.h"
#include "utility/FolderFunctions.h"

namespace utility {
namespace {

constexpr const char* kVersions = "VERSIONS";
constexpr const char* kChecksum = "CHECKSUM";

std::string ReadValue(const char* section, const std::string& key, const std::string& file) {
  char value[260] = {};
  const DWORD n = GetPrivateProfileStringA(section, key.c_str(), "", value, sizeof(value), file.c_str());
  // The returned length excludes the terminator. A missing key yields the empty default, so it
  // looks the same as an empty value.
  return std::string(value, n < sizeof(value) ? n : 0);
}

}  // namespace

VersionsFile::VersionsFile(std::string path) : path_(std::move(path)) { EnsureFileFolder(path_); }

std::string VersionsFile::Key(const std::string& package) const {
  // Reading and writing both build their key here, so they agree on its case.
  return lower_case_keys_ ? platform::AsciiLower(package) : package;
}

int VersionsFile::GetVersion(const std::string& package, std::string* version, std::string* checksum) const {
  const std::string key = Key(package);
  if (checksum) *checksum = ReadValue(kChecksum, key, path_);
  if (version) *version = ReadValue(kVersions, key, path_);
  // Returned for an unknown package as well; callers can tell only from the empty strings.
  return 1;
}

int VersionsFile::SetVersion(const std::string& package, const std::string& version,
                             const std::string& checksum) const {
  const std::string key = Key(package);
  WritePrivateProfileStringA(kChecksum, key.c_str(), checksum.c_str(), path_.c_str());
  WritePrivateProfileStringA(kVersions, key.c_str(), version.c_str(), path_.c_str());
  return 1;
}

}  // namespace utility
