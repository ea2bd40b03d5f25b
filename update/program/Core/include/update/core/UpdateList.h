// The update list of a package (an XML file, published zipped): its version,
// every file with its size and MD5 and those of the zip that carries it, and
// the package zips that carry several files at once. The `Parser` of a task
// reads it and leaves the out-of-date files in the task.
//
// Names from a list are outside input: every "Directory" and "File" name
// and every package name must be one plain path component (no separator,
// "." or "..", drive, ':' or NUL, not empty), else the whole list is refused
// with "无法加载列表文件!" before anything is downloaded. A nested
// "Directory" without a name adds nothing to the prefix.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class TiXmlElement;

namespace update {

class UpdateTask;

// The list's byte bound: a downloaded or unpacked list above it is refused.
constexpr uint64_t kMaxListBytes = 16u << 20;

struct FileEntry {
  std::string directory;  // the prefix: empty, or names each followed by '\'
  std::string md5;        // of the installed file
  std::string zip_md5;    // of the file's zip (a package entry: the package's MD5)
  std::string name;       // file name (a package entry: the package name)
  int32_t size = 0;       // installed size in bytes
  int32_t zip_size = 0;   // size of the zip (a package entry: the package size)
  int32_t needs_update = 1;
  int32_t already_downloaded = 0;
  int32_t in_package = 0;
  std::string package_name;
  int32_t is_package = 0;
};

struct PackageEntry {
  std::string name;
  std::string md5;
  int32_t size = 0;
  std::set<std::string> members;  // MD5 texts of the files it carries
};

// True when the text is one plain path component (see above).
bool IsPlainListName(const std::string& name);
// The rule a list name breaks, or null for a plain one.
const char* ListNameFault(const std::string& name);
// IsPlainListName, logging a refused name with the rule it breaks; `what`
// says which name it is ("Directory", "File", ...).
bool CheckListName(const std::string& name, const char* what);
// A list number: decimal digits from the start (after an optional sign),
// 0 without any; clamped to the 32-bit range.
int32_t ListNumber(const char* text);

class Parser {
 public:
  explicit Parser(UpdateTask* task) : task_(task) {}
  virtual ~Parser() = default;
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // Reads the local list (a path relative to the program folder; a ".zip"
  // is unpacked first). 1 when the task has files to update; 0 on failure,
  // when nothing needs updating (after `UpToDate`) or when cancelled.
  virtual int Load(const std::string& list_path);
  // 1 when the installed file differs from the entry (missing, other size,
  // other MD5; the MD5 comparison is exact); 0 when it matches or the task
  // is cancelled (after `Aborted`).
  int IsOutdated(const FileEntry& entry);

  const std::string& name() const { return name_; }
  const std::string& app_key() const { return app_key_; }
  const std::string& version() const { return version_; }
  const std::string& install_path() const { return install_path_; }
  const std::string& temp_path() const { return temp_path_; }
  const std::string& net_path() const { return net_path_; }
  const std::string& checksum() const { return checksum_; }

 private:
  int ParseText(const std::string& text);
  int ParseList(const TiXmlElement* root);
  // 0 when cancelled, -1 for a refused name, else 1.
  int ParseNode(const TiXmlElement* element, const std::string& prefix, std::vector<FileEntry>* entries);
  bool ParsePackages(const TiXmlElement* top);
  int Fail();

  UpdateTask* task_;
  std::string name_, app_key_, version_, install_path_, temp_path_, net_path_;
  std::string checksum_;
};

}  // namespace update
