// Helpers shared by the kernel's file services, on Linux paths.
#pragma once

#include "platform/kernel/unique_fd.h"
#include <string>
#include <string_view>

namespace platform::fileutil {

bool ReadAll(const std::string& linux_path, std::string* out);
// Writes `contents` to a temporary file beside `linux_path`, syncs it (unless
// `sync` is false: the caller syncs once later with SyncFile) and renames it
// over the target (keeping the target's permission bits). Either way the
// target holds the old or the new contents whole.
bool WriteAtomic(const std::string& linux_path, std::string_view contents, bool sync = true);
// Syncs a file and the folder that names it to the disk.
bool SyncFile(const std::string& linux_path);

// An exclusive flock on the file itself, taken so that it still names the
// path when held (a writer that renamed a new file over it is waited out).
// Creates the file when `create` is set. Released by the destructor.
class PathLock {
 public:
  PathLock(const std::string& linux_path, bool create);
  ~PathLock();
  PathLock(const PathLock&) = delete;
  PathLock& operator=(const PathLock&) = delete;
  bool held() const { return fd_.valid(); }

 private:
  UniqueFd fd_;  // closing releases the flock
};

}  // namespace platform::fileutil
