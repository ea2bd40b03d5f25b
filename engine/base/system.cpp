// Every engine call to the platform passes here. Files, searches and module
// loading use the layer's functions; module names, debugger output, the
// console, the message box and read-only mappings are POSIX stand-ins until
// the layer offers them, so switching is a change of this file only.
#include "base/system.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace engine::sys {
namespace {

std::string LinuxPath(const char* path) { return platform::ToLinuxPath(path); }

std::string SystemPath(const std::string& linux_path) { return platform::ToSystemPath(linux_path); }

HANDLE ToHandle(int fd) { return fd < 0 ? INVALID_HANDLE_VALUE : static_cast<HANDLE>(fd); }
int ToFd(HANDLE h) { return h == INVALID_HANDLE_VALUE ? -1 : static_cast<int>(h); }

// Stand-in handles: 1 is the program, 2 the shared library holding this
// engine instance (the engine is linked into each module with hidden symbols).
constexpr HMODULE kProgramHandle = 1;
constexpr HMODULE kThisLibraryHandle = 2;

std::string ProgramFile() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  buffer[n] = 0;
  return buffer;
}

std::string ThisLibraryFile() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ThisLibraryFile), &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

}  // namespace

HMODULE ProgramModule() { return kProgramHandle; }

HMODULE CurrentModule() {
  std::string library = ThisLibraryFile();
  return library.empty() || library == ProgramFile() ? kProgramHandle : kThisLibraryHandle;
}

std::string ModuleFileName(HMODULE module) {
  std::string file = module == kThisLibraryHandle ? ThisLibraryFile() : ProgramFile();
  return file.empty() ? std::string() : SystemPath(file);
}

void DebugOutput(const char* text) { std::fputs(text, stderr); }

HMODULE LoadLibrary(const char* name) { return ::LoadLibraryA(name); }

void* GetProcAddress(HMODULE module, const char* name) {
  return reinterpret_cast<void*>(::GetProcAddress(module, name));
}

void FreeLibrary(HMODULE module) { ::FreeLibrary(module); }

int MessageBox(HWND, const char* text, const char* caption, UINT) {
  std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
  return 1;
}

HANDLE OpenConsole() { return ToHandle(dup(2)); }

void CloseConsole(HANDLE console) { close(ToFd(console)); }

bool WriteConsole(HANDLE console, const void* text, DWORD count) {
  const char* at = static_cast<const char*>(text);
  while (count > 0) {
    ssize_t n = write(ToFd(console), at, count);
    if (n <= 0) return false;
    at += n;
    count -= static_cast<DWORD>(n);
  }
  return true;
}

HANDLE CreateFile(const char* path, DWORD access, DWORD share, bool inherit, DWORD disposition, DWORD flags) {
  SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, inherit ? TRUE : FALSE};
  HANDLE file = ::CreateFileA(path, access, share, &security, disposition, flags, 0);
  if (file != INVALID_HANDLE_VALUE && IsDirectory(path)) {
    ::CloseHandle(file);
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

bool ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* done) {
  return ::ReadFile(file, buffer, count, done, nullptr) != 0;
}

bool WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* done) {
  return ::WriteFile(file, buffer, count, done, nullptr) != 0;
}

bool SetFilePointer(HANDLE file, int64_t distance, DWORD origin, int64_t* position) {
  LARGE_INTEGER to{};
  to.QuadPart = distance;
  LARGE_INTEGER at{};
  if (!::SetFilePointerEx(file, to, &at, origin)) return false;
  if (position) *position = at.QuadPart;
  return true;
}

bool SetEndOfFile(HANDLE file) { return ::SetEndOfFile(file) != 0; }

bool GetFileSize(HANDLE file, int64_t* size) {
  LARGE_INTEGER length{};
  if (!::GetFileSizeEx(file, &length)) return false;
  *size = length.QuadPart;
  return true;
}

bool FlushFileBuffers(HANDLE file) { return ::FlushFileBuffers(file) != 0; }

bool LockFile(HANDLE file, uint64_t offset, uint64_t count) {
  return ::LockFile(file, static_cast<DWORD>(offset), static_cast<DWORD>(offset >> 32), static_cast<DWORD>(count),
                    static_cast<DWORD>(count >> 32)) != 0;
}

bool UnlockFile(HANDLE file, uint64_t offset, uint64_t count) {
  return ::UnlockFile(file, static_cast<DWORD>(offset), static_cast<DWORD>(offset >> 32), static_cast<DWORD>(count),
                      static_cast<DWORD>(count >> 32)) != 0;
}

bool CloseHandle(HANDLE file) { return ::CloseHandle(file) != 0; }

bool IsDirectory(const char* path) {
  DWORD attributes = ::GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace {

void Take(const WIN32_FIND_DATAA& data, FindData* found) {
  found->name = data.cFileName;
  found->directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

HANDLE FindFirstFile(const char* pattern, FindData* found) {
  WIN32_FIND_DATAA data{};
  HANDLE search = ::FindFirstFileA(pattern, &data);
  if (search != INVALID_HANDLE_VALUE) Take(data, found);
  return search;
}

bool FindNextFile(HANDLE search, FindData* found) {
  WIN32_FIND_DATAA data{};
  if (!::FindNextFileA(search, &data)) return false;
  Take(data, found);
  return true;
}

void FindClose(HANDLE search) { ::FindClose(search); }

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
