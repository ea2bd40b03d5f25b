// Stand-in over POSIX (with the layer's path translation) until the layer's
// file, module and message-box functions are in place; every engine call to
// the platform passes here, so switching is a change of this file only.
#include "base/system.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/path.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <map>
#include <mutex>

namespace engine::sys {
namespace {

std::string LinuxPath(const char* path) { return platform::ToLinuxPath(path); }

std::string SystemPath(const std::string& linux_path) { return platform::ToSystemPath(linux_path); }

HANDLE ToHandle(int fd) { return fd < 0 ? INVALID_HANDLE_VALUE : static_cast<HANDLE>(fd); }
int ToFd(HANDLE h) { return h == INVALID_HANDLE_VALUE ? -1 : static_cast<int>(h); }

struct Search {
  DIR* dir = nullptr;
  std::string pattern;
  std::string folder;
};
std::mutex g_search_lock;
std::map<HANDLE, Search> g_searches;
HANDLE g_next_search = 1;
std::map<HMODULE, void*> g_libraries;
HMODULE g_next_module = 0x100;

bool NextMatch(Search& s, FindData* found) {
  while (dirent* e = readdir(s.dir)) {
    if (fnmatch(s.pattern.c_str(), e->d_name, FNM_CASEFOLD) != 0) continue;
    struct stat st {};
    std::string full = s.folder + "/" + e->d_name;
    found->name = platform::Utf8ToGbk(e->d_name);
    found->directory = stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return true;
  }
  return false;
}

}  // namespace

HMODULE ProgramModule() { return 1; }

std::string ModuleFileName(HMODULE module) {
  if (module > 1) {
    // Stand-in: module handles are not known yet; report the library that
    // holds this code.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleFileName), &info) != 0 && info.dli_fname != nullptr)
      return SystemPath(info.dli_fname);
  }
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  buffer[n] = 0;
  return SystemPath(buffer);
}

void DebugOutput(const char* text) { std::fputs(text, stderr); }

HMODULE LoadLibrary(const char* name) {
  std::string file(name);
  if (file.size() > 4 && strcasecmp(file.c_str() + file.size() - 4, ".dll") == 0) file.replace(file.size() - 4, 4, ".so");
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return 0;
  std::lock_guard<std::mutex> guard(g_search_lock);
  HMODULE id = g_next_module++;
  g_libraries[id] = library;
  return id;
}

void* GetProcAddress(HMODULE module, const char* name) {
  std::lock_guard<std::mutex> guard(g_search_lock);
  auto it = g_libraries.find(module);
  return it == g_libraries.end() ? nullptr : dlsym(it->second, name);
}

void FreeLibrary(HMODULE module) {
  std::lock_guard<std::mutex> guard(g_search_lock);
  auto it = g_libraries.find(module);
  if (it == g_libraries.end()) return;
  dlclose(it->second);
  g_libraries.erase(it);
}

int MessageBox(HWND, const char* text, const char* caption, UINT) {
  std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
  return 1;
}

HANDLE OpenConsole() { return ToHandle(dup(2)); }

void CloseConsole(HANDLE console) { close(ToFd(console)); }

HANDLE CreateFile(const char* path, DWORD access, DWORD, bool inherit, DWORD disposition, DWORD) {
  int flags = 0;
  bool rd = access & kGenericRead, wr = access & kGenericWrite;
  flags = rd && wr ? O_RDWR : wr ? O_WRONLY : O_RDONLY;
  switch (disposition) {
    case kCreateNew: flags |= O_CREAT | O_EXCL; break;
    case kCreateAlways: flags |= O_CREAT | O_TRUNC; break;
    case kOpenAlways: flags |= O_CREAT; break;
    default: break;
  }
  if (!inherit) flags |= O_CLOEXEC;
  int fd = open(LinuxPath(path).c_str(), flags, 0644);
  if (fd >= 0) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
      close(fd);
      fd = -1;
    }
  }
  return ToHandle(fd);
}

bool ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* done) {
  size_t total = 0;
  while (total < count) {
    ssize_t n = read(ToFd(file), static_cast<char*>(buffer) + total, count - total);
    if (n < 0) return false;
    if (n == 0) break;
    total += static_cast<size_t>(n);
  }
  if (done) *done = static_cast<DWORD>(total);
  return true;
}

bool WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* done) {
  size_t total = 0;
  while (total < count) {
    ssize_t n = write(ToFd(file), static_cast<const char*>(buffer) + total, count - total);
    if (n <= 0) return false;
    total += static_cast<size_t>(n);
  }
  if (done) *done = static_cast<DWORD>(total);
  return true;
}

bool SetFilePointer(HANDLE file, int64_t distance, DWORD origin, int64_t* position) {
  int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
  off_t at = lseek(ToFd(file), distance, whence);
  if (at < 0) return false;
  if (position) *position = at;
  return true;
}

bool SetEndOfFile(HANDLE file) {
  off_t at = lseek(ToFd(file), 0, SEEK_CUR);
  return at >= 0 && ftruncate(ToFd(file), at) == 0;
}

bool GetFileSize(HANDLE file, int64_t* size) {
  struct stat st {};
  if (fstat(ToFd(file), &st) != 0) return false;
  *size = st.st_size;
  return true;
}

bool FlushFileBuffers(HANDLE file) { return fsync(ToFd(file)) == 0 || errno == EINVAL; }

static bool RangeLock(HANDLE file, uint64_t offset, uint64_t count, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = static_cast<off_t>(count);
  return fcntl(ToFd(file), F_OFD_SETLK, &lock) == 0;
}

bool LockFile(HANDLE file, uint64_t offset, uint64_t count) { return RangeLock(file, offset, count, F_WRLCK); }
bool UnlockFile(HANDLE file, uint64_t offset, uint64_t count) { return RangeLock(file, offset, count, F_UNLCK); }

bool CloseHandle(HANDLE file) { return close(ToFd(file)) == 0; }

bool IsDirectory(const char* path) {
  struct stat st {};
  return stat(LinuxPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

HANDLE FindFirstFile(const char* pattern, FindData* found) {
  std::string p = LinuxPath(pattern);
  size_t slash = p.rfind('/');
  Search s;
  s.folder = slash == std::string::npos ? "." : p.substr(0, slash);
  if (s.folder.empty()) s.folder = "/";
  s.pattern = slash == std::string::npos ? p : p.substr(slash + 1);
  s.dir = opendir(s.folder.c_str());
  if (s.dir == nullptr) return INVALID_HANDLE_VALUE;
  if (!NextMatch(s, found)) {
    closedir(s.dir);
    return INVALID_HANDLE_VALUE;
  }
  std::lock_guard<std::mutex> guard(g_search_lock);
  HANDLE h = g_next_search++;
  g_searches[h] = s;
  return h;
}

bool FindNextFile(HANDLE search, FindData* found) {
  std::lock_guard<std::mutex> guard(g_search_lock);
  auto it = g_searches.find(search);
  return it != g_searches.end() && NextMatch(it->second, found);
}

void FindClose(HANDLE search) {
  std::lock_guard<std::mutex> guard(g_search_lock);
  auto it = g_searches.find(search);
  if (it == g_searches.end()) return;
  closedir(it->second.dir);
  g_searches.erase(it);
}

bool MappedView::Open(const char* path) {
  Close();
  int fd = open(LinuxPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_size <= 0) {
    close(fd);
    return false;
  }
  void* view = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
  close(fd);
  if (view == MAP_FAILED) return false;
  data_ = static_cast<const uint8_t*>(view);
  size_ = static_cast<size_t>(st.st_size);
  return true;
}

void MappedView::Close() {
  if (data_ != nullptr) munmap(const_cast<uint8_t*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace engine::sys
