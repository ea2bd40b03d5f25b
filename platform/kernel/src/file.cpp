/*
 * Serves Win32-style file calls from Linux descriptors. CreateFileA turns access and disposition
 * into open flags and wraps the descriptor in a FileObject, and the handle it returns leads later
 * calls back to that object through HandleTable. Reads, writes and flushes go through the virtual
 * KernelObject methods, while seeking, sizes, locks and times need a real file and go through
 * GetFile. Failures pass from errno to the thread's last error, so errno has to survive any
 * cleanup in between. The fileutil helpers work on Linux paths, leave their failure in errno and
 * replace files by renaming a finished temporary over them.
 */
#include "platform/kernel/file.h"
#include "platform/kernel/pipe.h"

#include "file_internal.h"
#include "platform/kernel/error.h"
#include "platform/kernel/path.h"
#include "platform/kernel/sync.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

namespace platform {

// Several errno values share one code, so the mapping can't be reversed. Anything not listed,
// EINVAL included, comes out as ERROR_INVALID_PARAMETER.
DWORD Win32ErrorFromErrno(int error) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EAGAIN: return ERROR_LOCK_VIOLATION;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EPIPE: return ERROR_BROKEN_PIPE;
    default: return ERROR_INVALID_PARAMETER;
  }
}

void SetLastErrorFromErrno(int error) { SetLastError(Win32ErrorFromErrno(error)); }

namespace fileutil {

// Collects into a local string and moves it to *out only after end of file, so a failed read
// leaves *out as it was. The cause stays in errno for the caller.
bool ReadAll(const std::string& linux_path, std::string* out) {
  UniqueFd fd(open(linux_path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return false;
  std::string data;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd.get(), buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Closing the descriptor may overwrite errno, so the read's own error is kept across it.
      int e = errno;
      fd.reset();
      errno = e;
      return false;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  fd.reset();
  *out = std::move(data);
  return true;
}

namespace {

// write may accept only part of the data, so the loop moves on by what was taken until nothing is
// left. A size of zero succeeds without a write.
bool WriteAllFd(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteAtomic(const std::string& linux_path, std::string_view contents, bool sync) {
  size_t slash = linux_path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : linux_path.substr(0, slash));
  std::string base = slash == std::string::npos ? linux_path : linux_path.substr(slash + 1);
  // The temporary sits in the target's own folder because rename can't cross file systems.
  // "/a/b.txt" gives "/a/.b.txt.XXXXXX", "/x" gives "/.x.XXXXXX" and a bare "x" gives
  // "./.x.XXXXXX".
  std::string temp = (dir == "/" ? "" : dir) + "/." + base + ".XXXXXX";
  // mkostemp writes the chosen name over the X's, so it needs a writable, terminated buffer.
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  UniqueFd fd(mkostemp(name.data(), O_CLOEXEC));
  if (!fd) return false;
  struct stat st;
  // mkostemp creates the file for its owner alone, so the mode is set by hand: the target's bits
  // if it exists, else 0666 less the umask. A umask of 022 gives 0644.
  mode_t mode = 0666;
  if (stat(linux_path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, so the second call puts the old value back.
    mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  // The data is synced before the rename; otherwise a crash could leave the new name on contents
  // that never reached the disk.
  bool ok = fchmod(fd.get(), mode) == 0 && WriteAllFd(fd.get(), contents.data(), contents.size()) &&
            (!sync || fsync(fd.get()) == 0);
  int e = errno;
  ok = fd.close() == 0 && ok;
  if (ok && rename(name.data(), linux_path.c_str()) == 0) {
    NoteLayerWrite(linux_path);
    return true;
  }
  // ok still being true here means the rename was the step that failed, so its errno is the one to
  // report.
  if (ok) e = errno;
  unlink(name.data());
  NoteLayerWrite(linux_path);
  // Set last, since unlink and NoteLayerWrite may both change errno, and WriteFileAtomic turns it
  // into the last error.
  errno = e;
  return false;
}

// fsync on a file doesn't cover the directory entry that names it, so after a rename the folder
// has to be synced as well.
bool SyncFile(const std::string& linux_path) {
  UniqueFd file(open(linux_path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file || fsync(file.get()) != 0) return false;
  size_t slash = linux_path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : linux_path.substr(0, slash));
  UniqueFd folder(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return folder && fsync(folder.get()) == 0;
}

// Gives up after 100 replaced files, or at once when open or flock fails. The constructor can't
// report this, so callers must test held() before relying on the lock.
PathLock::PathLock(const std::string& linux_path, bool create) {
  for (int tries = 0; tries < 100; ++tries) {
    UniqueFd fd(open(linux_path.c_str(), O_RDONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0666));
    if (!fd) return;
    while (flock(fd.get(), LOCK_EX) != 0) {
      if (errno != EINTR) return;
    }
    // flock holds the inode, not the name. If another process renamed a new file over the path
    // during the wait, device or inode differ and the lock guards a file nobody will open again.
    // The next round drops it and locks the current one.
    struct stat held, now;
    if (fstat(fd.get(), &held) == 0 && stat(linux_path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino) {
      fd_ = std::move(fd);
      return;
    }
    // replaced while we waited: lock the new file
  }
}

PathLock::~PathLock() = default;

}  // namespace fileutil

namespace {

// A range as it was passed to Lock; Unlock looks for exactly this pair.
struct LockedRange {
  uint64_t offset;
  uint64_t length;
};

// An open file that owns its descriptor. The file position lives in the descriptor itself, so
// SetFilePointerEx and plain reads and writes share it.
class FileObject : public KernelObject {
 public:
  FileObject(int fd, bool append) : fd_(fd), append_(append) {}
  HandleKind Kind() const override { return HandleKind::File; }
  int fd() const { return fd_.get(); }

  // Repeats short reads until the buffer is full or the file ends, so a count below size means end
  // of file. Reading at the end succeeds with a count of 0. With an OVERLAPPED the offset comes
  // from there instead of the file position.
  BOOL Read(void* buffer, DWORD size, DWORD* done, OVERLAPPED* overlapped) override {
    if (done) *done = 0;
    if (!buffer && size) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    size_t total = 0;
    off_t offset = overlapped ? static_cast<off_t>(OverlappedOffset(*overlapped)) : 0;
    while (total < size) {
      ssize_t n = overlapped ? pread(fd_.get(), static_cast<char*>(buffer) + total, size - total, offset + total)
                             : read(fd_.get(), static_cast<char*>(buffer) + total, size - total);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        // A write-only descriptor answers EBADF, which would map to ERROR_INVALID_HANDLE although
        // the handle is good; as EACCES it becomes ERROR_ACCESS_DENIED.
        SetLastErrorFromErrno(errno == EBADF ? EACCES : errno);  // not opened for reading
        return FALSE;
      }
      if (n == 0) break;
      total += static_cast<size_t>(n);
    }
    Complete(overlapped, offset, total);
    if (done) *done = static_cast<DWORD>(total);
    return TRUE;
  }

  // Works like Read, but an append handle ignores the OVERLAPPED offset: its descriptor has
  // O_APPEND, so the kernel puts each write at the end of the file. On failure *done still tells
  // how much was written.
  BOOL Write(const void* buffer, DWORD size, DWORD* done, OVERLAPPED* overlapped) override {
    if (done) *done = 0;
    if (!buffer && size) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    size_t total = 0;
    off_t offset = overlapped && !append_ ? static_cast<off_t>(OverlappedOffset(*overlapped)) : 0;
    while (total < size) {
      const char* p = static_cast<const char*>(buffer) + total;
      ssize_t n = overlapped && !append_ ? pwrite(fd_.get(), p, size - total, offset + total) : write(fd_.get(), p, size - total);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // A write that takes nothing without an error is reported as a full disk, which also keeps
        // the loop from spinning.
        SetLastErrorFromErrno(n < 0 ? (errno == EBADF ? EACCES : errno) : ENOSPC);
        if (done) *done = static_cast<DWORD>(total);
        return FALSE;
      }
      total += static_cast<size_t>(n);
    }
    Complete(overlapped, offset, total);
    if (done) *done = static_cast<DWORD>(total);
    return TRUE;
  }

  BOOL Flush() override {
    // EINVAL means the descriptor is of a kind that can't be synced, such as some special files,
    // so there is nothing to flush and the call succeeds.
    if (fsync(fd_.get()) != 0 && errno != EINVAL) {
      SetLastErrorFromErrno(errno);
      return FALSE;
    }
    return TRUE;
  }

  // Tries once without waiting. An exclusive lock needs a descriptor open for writing; a read-only
  // one answers EBADF and gets a shared lock instead. The kernel doesn't set ranges of one handle
  // against each other, so locking the same range twice succeeds, is recorded twice and takes two
  // Unlock calls.
  BOOL Lock(uint64_t offset, uint64_t length) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (!Fcntl(F_WRLCK, offset, length) && !(errno == EBADF && Fcntl(F_RDLCK, offset, length))) {
      SetLastError(errno == EBADF ? ERROR_ACCESS_DENIED : ERROR_LOCK_VIOLATION);
      return FALSE;
    }
    locks_.push_back({offset, length});
    return TRUE;
  }

  // Only a range with the same offset and length as an earlier Lock can be released. Part of a
  // range, or two ranges joined, gives ERROR_NOT_LOCKED.
  BOOL Unlock(uint64_t offset, uint64_t length) {
    std::lock_guard<std::mutex> guard(mutex_);
    for (auto it = locks_.begin(); it != locks_.end(); ++it) {
      if (it->offset == offset && it->length == length) {
        // Kernel record locks don't nest. With 0-99 and 50-149 held, releasing the first also
        // frees 50-99, so the ranges left in locks_ are applied again below.
        Fcntl(F_UNLCK, offset, length);
        locks_.erase(it);
        // other ranges of ours that overlapped this one are locked again
        for (const LockedRange& r : locks_) {
          if (!Fcntl(F_WRLCK, r.offset, r.length)) Fcntl(F_RDLCK, r.offset, r.length);
        }
        return TRUE;
      }
    }
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }

 private:
  // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
  // Offset 0x10 with OffsetHigh 1 gives 0x100000010.
  static uint64_t OverlappedOffset(const OVERLAPPED& o) {
    return static_cast<uint64_t>(o.u.s.Offset) | (static_cast<uint64_t>(o.u.s.OffsetHigh) << 32);
  }

  // Finishes a request that was carried out synchronously. pread and pwrite leave the file
  // position alone, so it is moved to the end of the transferred bytes by hand; append handles
  // skip that step.
  void Complete(OVERLAPPED* overlapped, off_t offset, size_t total) {
    if (!overlapped) return;
    overlapped->Internal = 0;
    overlapped->InternalHigh = total;
    if (!append_) lseek(fd_.get(), offset + static_cast<off_t>(total), SEEK_SET);
    if (overlapped->hEvent) SetEvent(overlapped->hEvent);  // completed at once, signalled as on Win32
  }

  // Open file description locks belong to this descriptor's open, not to the process. Two handles
  // opened separately in one process therefore conflict, and closing one doesn't drop the locks of
  // the other.
  bool Fcntl(short type, uint64_t offset, uint64_t length) {
    // Zeroed because l_pid must be 0 for these lock commands.
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);  // 0 would mean "to the end and beyond"
    if (length == 0) return true;
    return fcntl(fd_.get(), F_OFD_SETLK, &fl) == 0;
  }

  UniqueFd fd_;
  bool append_;
  // Guards locks_ and keeps it in step with the kernel's locks; Read and Write don't take it.
  std::mutex mutex_;
  std::vector<LockedRange> locks_;
};

// Sets the last error itself, so callers just return on null. The shared_ptr keeps the object and
// its descriptor alive for the length of the call, even if another thread closes the handle
// meanwhile.
std::shared_ptr<FileObject> GetFile(HANDLE handle) {
  auto file = HandleTable::GetAs<FileObject>(handle, HandleKind::File);
  if (!file) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

bool IsDirectory(const std::string& linux_path) {
  struct stat st;
  return stat(linux_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ENOENT for a file whose folder is missing becomes ERROR_PATH_NOT_FOUND.
void SetOpenError(int error, const std::string& linux_path) {
  if (error == ENOENT) {
    size_t slash = linux_path.rfind('/');
    // A file directly under the root has its slash at 0 and keeps ERROR_FILE_NOT_FOUND, as its
    // folder is there.
    if (slash != std::string::npos && slash > 0 && !IsDirectory(linux_path.substr(0, slash))) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return;
    }
  }
  SetLastErrorFromErrno(error);
}

}  // namespace

// Creates each missing folder from the top down: "/a/b" makes "/a", then "/a/b". Doubled or
// trailing slashes yield empty parts and are skipped. Folders made before a failure stay.
bool CreateDirectoryTree(std::string_view system_path) {
  std::string linux_path = ToLinuxPath(system_path);
  if (linux_path.empty()) return false;
  std::string built;
  size_t pos = 0;
  if (linux_path[0] == '/') {
    built = "/";
    pos = 1;
  }
  while (pos <= linux_path.size()) {
    size_t slash = linux_path.find('/', pos);
    if (slash == std::string::npos) slash = linux_path.size();
    if (slash > pos) {
      if (!built.empty() && built.back() != '/') built += '/';
      built.append(linux_path, pos, slash - pos);
      if (mkdir(built.c_str(), 0777) != 0 && errno != EEXIST) {
        SetLastErrorFromErrno(errno);
        return false;
      }
      // mkdir also answers EEXIST when a plain file has the name, so what is there must be checked
      // before going deeper.
      if (!IsDirectory(built)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
      }
    }
    pos = slash + 1;
  }
  return true;
}

// Accepts regular files only. The mapping outlives the descriptor, which is closed on return. An
// empty file gives an object with null data and size 0, because mmap refuses a length of zero.
std::unique_ptr<MappedFile> MappedFile::Open(std::string_view system_path) {
  std::string linux_path = ToLinuxPath(system_path);
  UniqueFd fd(open(linux_path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    SetOpenError(errno, linux_path);
    return nullptr;
  }
  struct stat st;
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  size_t size = static_cast<size_t>(st.st_size);
  const unsigned char* data = nullptr;
  if (size > 0) {
    void* p = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd.get(), 0);
    if (p == MAP_FAILED) {
      SetLastErrorFromErrno(errno);
      return nullptr;
    }
    madvise(p, size, MADV_SEQUENTIAL);
    data = static_cast<const unsigned char*>(p);
  }
  return std::unique_ptr<MappedFile>(new MappedFile(data, size));
}

MappedFile::~MappedFile() {
  if (data_) munmap(const_cast<unsigned char*>(data_), size_);
}

bool ReadWholeFile(std::string_view system_path, std::string* out) {
  std::string linux_path = ToLinuxPath(system_path);
  if (!fileutil::ReadAll(linux_path, out)) {
    SetOpenError(errno, linux_path);
    return false;
  }
  return true;
}

// Reports the errno that WriteAtomic restored after its cleanup. The sync argument is left at its
// default, so the data is on disk before the rename.
bool WriteFileAtomic(std::string_view system_path, std::string_view contents) {
  if (!fileutil::WriteAtomic(ToLinuxPath(system_path), contents)) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  return true;
}

}  // namespace platform

using platform::FileObject;
using platform::GetFile;

// The share mode and template are ignored. Failure returns INVALID_HANDLE_VALUE, not null, and
// success sets the last error too.
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD /*share*/, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                   DWORD flags_and_attributes, HANDLE /*template_file*/) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // "\\.\pipe\name": the client end of a named pipe.
  if (platform::IsPipeName(path)) {
    return platform::OpenPipeClient(path, access, (flags_and_attributes & FILE_FLAG_OVERLAPPED) != 0);
  }
  bool read_access = access & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA);
  bool write_access = access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA);
  // Append mode applies only when FILE_APPEND_DATA comes without a full write right. GENERIC_WRITE
  // together with it gives an ordinary handle that writes at its position.
  bool append_only = (access & FILE_APPEND_DATA) && !write_access;
  int flags = O_CLOEXEC;
  if ((write_access || append_only) && read_access) flags |= O_RDWR;
  else if (write_access || append_only) flags |= O_WRONLY;
  else flags |= O_RDONLY;
  if (append_only) flags |= O_APPEND;
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING:
      if (!write_access) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
      }
      flags |= O_TRUNC;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
  }
  if (security && security->bInheritHandle) flags &= ~O_CLOEXEC;
  // O_TRUNC on a read-only open is unspecified, as when CREATE_ALWAYS comes with GENERIC_READ
  // alone, so the file is opened for both.
  if ((flags & O_TRUNC) && (flags & O_ACCMODE) == O_RDONLY) flags = (flags & ~O_ACCMODE) | O_RDWR;
  std::string linux_path = platform::ToLinuxPath(path);
  // Linux would let a folder be opened for reading, so it is turned away here.
  if (platform::IsDirectory(linux_path)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // Has to be asked before open, which doesn't tell whether O_CREAT made the file.
  bool existed = ::access(linux_path.c_str(), F_OK) == 0;
  int fd = open(linux_path.c_str(), flags, 0666);
  if ((flags & O_CREAT) && !existed) platform::NoteLayerWrite(linux_path);
  if (fd < 0) {
    if (errno == EEXIST) SetLastError(ERROR_FILE_EXISTS);
    else platform::SetOpenError(errno, linux_path);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = platform::HandleTable::Add(std::make_shared<FileObject>(fd, append_only));
  if (!handle) {
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  // Opening an existing file with CREATE_ALWAYS/OPEN_ALWAYS succeeds and says so.
  bool says_existed = existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
  SetLastError(says_existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

// Uses Get rather than GetFile, so whatever kind of object the handle names answers through its
// own Read.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD done, LPOVERLAPPED overlapped) {
  auto object = platform::HandleTable::Get(file);
  if (!object) {
    if (done) *done = 0;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return object->Read(buffer, size, done, overlapped);
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD done, LPOVERLAPPED overlapped) {
  auto object = platform::HandleTable::Get(file);
  if (!object) {
    if (done) *done = 0;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return object->Write(buffer, size, done, overlapped);
}

BOOL FlushFileBuffers(HANDLE file) {
  auto object = platform::HandleTable::Get(file);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return object->Flush();
}

BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* new_position, DWORD method) {
  auto f = GetFile(file);
  if (!f) return FALSE;
  int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The base is found first so that a target before the start gets its own error code. In a
  // 10-byte file, FILE_END with -12 gives -2 and ERROR_NEGATIVE_SEEK. Targets past the end are
  // allowed.
  off_t base = whence == SEEK_SET ? 0 : lseek(f->fd(), 0, whence);
  if (base < 0 || base + distance.QuadPart < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return FALSE;
  }
  off_t pos = lseek(f->fd(), base + distance.QuadPart, SEEK_SET);
  if (pos < 0) {
    platform::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  if (new_position) new_position->QuadPart = pos;
  return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distance_high, DWORD method) {
  LARGE_INTEGER d, pos;
  // With a high half, both halves join into one signed 64-bit distance: high -1 and low -1 give
  // -1, high 0 and low -1 give 4294967295. Without one, the 32-bit distance keeps its own sign.
  d.QuadPart = distance_high ? static_cast<LONGLONG>((static_cast<uint64_t>(static_cast<uint32_t>(*distance_high)) << 32) |
                                                     static_cast<uint32_t>(distance))
                             : distance;
  if (!SetFilePointerEx(file, d, &pos, method)) return INVALID_SET_FILE_POINTER;
  if (distance_high) *distance_high = pos.u.HighPart;
  else if (pos.QuadPart > 0xFFFFFFFFll) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // 0xFFFFFFFF can be a real low half as well as INVALID_SET_FILE_POINTER, so a cleared last error
  // is what marks success.
  SetLastError(ERROR_SUCCESS);
  return pos.u.LowPart;
}

BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size) {
  auto f = GetFile(file);
  if (!f) return FALSE;
  struct stat st;
  if (fstat(f->fd(), &st) != 0) {
    platform::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  if (size) size->QuadPart = st.st_size;
  return TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD size_high) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) return INVALID_FILE_SIZE;
  if (size_high) *size_high = static_cast<DWORD>(size.QuadPart >> 32);
  // As in SetFilePointer, this separates a size whose low half equals INVALID_FILE_SIZE from a
  // failure.
  SetLastError(ERROR_SUCCESS);
  return size.u.LowPart;
}

// Cuts or extends the file at its current position: a 100-byte file becomes 40 bytes with the
// position at 40, and 150 with zeros at the end when it is at 150.
BOOL SetEndOfFile(HANDLE file) {
  auto f = GetFile(file);
  if (!f) return FALSE;
  off_t pos = lseek(f->fd(), 0, SEEK_CUR);
  if (pos < 0 || ftruncate(f->fd(), pos) != 0) {
    // ftruncate answers EINVAL or EBADF for a descriptor not open for writing, which callers
    // should see as denied access.
    platform::SetLastErrorFromErrno(errno == EINVAL || errno == EBADF ? EACCES : errno);
    return FALSE;
  }
  return TRUE;
}

BOOL LockFile(HANDLE file, DWORD offset_low, DWORD offset_high, DWORD length_low, DWORD length_high) {
  auto f = GetFile(file);
  if (!f) return FALSE;
  return f->Lock((static_cast<uint64_t>(offset_high) << 32) | offset_low,
                 (static_cast<uint64_t>(length_high) << 32) | length_low);
}

BOOL UnlockFile(HANDLE file, DWORD offset_low, DWORD offset_high, DWORD length_low, DWORD length_high) {
  auto f = GetFile(file);
  if (!f) return FALSE;
  return f->Unlock((static_cast<uint64_t>(offset_high) << 32) | offset_low,
                   (static_cast<uint64_t>(length_high) << 32) | length_low);
}

BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* access, FILETIME* write) {
  auto f = GetFile(file);
  if (!f) return FALSE;
  struct stat st;
  if (fstat(f->fd(), &st) != 0) {
    platform::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  auto ns = [](const timespec& ts) { return static_cast<int64_t>(ts.tv_sec) * 1000000000ll + ts.tv_nsec; };
  // struct stat has no creation time, so the modification time stands in for it.
  if (creation) *creation = platform::UnixNsToFileTime(ns(st.st_mtim));
  if (access) *access = platform::UnixNsToFileTime(ns(st.st_atim));
  if (write) *write = platform::UnixNsToFileTime(ns(st.st_mtim));
  return TRUE;
}

// The creation time is ignored. A null or all-zero time becomes UTIME_OMIT, which leaves that
// stamp unchanged.
BOOL SetFileTime(HANDLE file, const FILETIME* /*creation*/, const FILETIME* access, const FILETIME* write) {
  auto f = GetFile(file);
  if (!f) return FALSE;
  auto to_ts = [](const FILETIME* ft) {
    timespec ts;
    if (!ft || (ft->dwLowDateTime == 0 && ft->dwHighDateTime == 0)) {
      ts.tv_sec = 0;
      ts.tv_nsec = UTIME_OMIT;
      return ts;
    }
    int64_t ns = platform::FileTimeToUnixNs(*ft);
    // Rounds down so that tv_nsec stays within 0 to 999999999 before 1970 too: -1 ns gives -1 s
    // and 999999999 ns.
    ts.tv_sec = static_cast<time_t>(ns >= 0 ? ns / 1000000000ll : (ns - 999999999ll) / 1000000000ll);
    ts.tv_nsec = static_cast<long>(ns - static_cast<int64_t>(ts.tv_sec) * 1000000000ll);
    return ts;
  };
  timespec times[2] = {to_ts(access), to_ts(write)};
  if (futimens(f->fd(), times) != 0) {
    platform::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}
