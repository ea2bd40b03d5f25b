// Every engine call to the platform passes here. The console is a stand-in
// (stderr) until the layer offers one, so switching is a change of this file.
#include "base/system.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/module.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/resource.h"
#include "platform/user/winuser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine::sys {
namespace {

HANDLE ToHandle(int fd) { return fd < 0 ? INVALID_HANDLE_VALUE : static_cast<HANDLE>(fd); }
int ToFd(HANDLE h) { return h == INVALID_HANDLE_VALUE ? -1 : static_cast<int>(h); }

}  // namespace

HMODULE ProgramModule() { return ::GetModuleHandleA(nullptr); }

// The module that holds this engine instance: the engine is linked into each
// program and module library with hidden symbols.
HMODULE CurrentModule() { return platform::ModuleFromAddress(reinterpret_cast<const void*>(&CurrentModule)); }

std::string ModuleFileName(HMODULE module) {
  char buffer[4096];
  DWORD n = ::GetModuleFileNameA(module, buffer, sizeof buffer);
  return std::string(buffer, n);
}

void DebugOutput(const char* text) { ::OutputDebugStringA(text); }

HMODULE LoadLibrary(const char* name) { return ::LoadLibraryA(name); }

void* GetProcAddress(HMODULE module, const char* name) {
  return reinterpret_cast<void*>(::GetProcAddress(module, name));
}

void FreeLibrary(HMODULE module) { ::FreeLibrary(module); }

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return ::MessageBoxA(owner, text, caption, type);
}

bool PostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return ::PostMessageA(window, message, wparam, lparam) != 0;
}

bool DispatchWaitingMessage(HWND window) {
  MSG msg{};
  if (!::PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) return false;
  ::TranslateMessage(&msg);
  ::DispatchMessageA(&msg);
  return true;
}

const void* FindModuleResource(HMODULE module, const char* type, WORD id, DWORD* size) {
  HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), type);
  if (found == 0) return nullptr;
  DWORD bytes = ::SizeofResource(module, found);
  HGLOBAL loaded = bytes == 0 ? 0 : ::LoadResource(module, found);
  const void* data = loaded == 0 ? nullptr : ::LockResource(loaded);
  if (data == nullptr) return nullptr;
  if (size != nullptr) *size = bytes;
  return data;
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
  std::unique_ptr<platform::MappedFile> file = platform::MappedFile::Open(path);
  if (!file || file->size() == 0) return false;
  data_ = file->data();
  size_ = file->size();
  state_ = reinterpret_cast<intptr_t>(file.release());
  return true;
}

void MappedView::Close() {
  delete reinterpret_cast<platform::MappedFile*>(state_);
  state_ = 0;
  data_ = nullptr;
  size_ = 0;
}

}  // namespace engine::sys
