// Files and folders of the update tests: a temporary root, digests of whole
// trees, zips written with minizip, unwritable folders.
#pragma once

#include "update/core/TaskEvent.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace update_test {

// A temporary folder, removed at the end (immutable flags cleared first).
class TempRoot {
 public:
  TempRoot();
  ~TempRoot();
  const std::string& path() const { return path_; }
  std::string Linux(const std::string& relative) const { return relative.empty() ? path_ : path_ + "/" + relative; }
  std::string System(const std::string& relative) const;

 private:
  std::string path_;
};

std::string ReadFile(const std::string& linux_path);
void WriteFile(const std::string& linux_path, const std::string& bytes);
std::string RandomBytes(size_t size, unsigned seed);
// Every file below a folder (not symbolic links): relative path ('/'
// separators) -> MD5.
std::map<std::string, std::string> TreeDigests(const std::string& linux_folder);
// Relative paths of every temporary name (".~qrnew", ".~qrdl") below.
std::vector<std::string> Temporaries(const std::string& linux_folder);
// Every file below a folder with its modification time (ns).
std::map<std::string, long long> TreeTimes(const std::string& linux_folder);
// A zip holding the given entries (name, bytes), written with minizip.
bool WriteZip(const std::string& linux_path, const std::vector<std::pair<std::string, std::string>>& entries);
// Marks a folder unwritable even for the superuser (the immutable flag) or,
// failing that, by its permission bits; false when neither stops writes.
bool MakeUnwritable(const std::string& linux_folder);
void MakeWritable(const std::string& linux_folder);

std::vector<int32_t> Kinds(const std::vector<update::TaskEvent>& events);
std::string KindsText(const std::vector<update::TaskEvent>& events);

}  // namespace update_test
