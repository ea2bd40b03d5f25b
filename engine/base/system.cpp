// Every engine call to the platform passes here. The console is a stand-in
// (stderr) until the layer offers one, so switching is a change of this file.
#include "base/system.h"

#include "platform/gdi/wingdi.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/env.h"
#include "platform/kernel/module.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "platform/kernel/resource.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/user/clipboard.h"
#include "platform/user/window_dc.h"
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

std::string Utf8ToAnsiCodePage(std::string_view utf8) { return platform::Utf8ToGbk(utf8); }

void DebugOutput(const char* text) { ::OutputDebugStringA(text); }

std::optional<std::string> EnvironmentVariable(const char* name) {
  return platform::env::Get(name);
}

BOOL TrimProcessWorkingSet() {
  return ::SetProcessWorkingSetSize(::GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

HMODULE LoadLibrary(const char* name) { return ::LoadLibraryA(name); }

void* GetProcAddress(HMODULE module, const char* name) {
  return reinterpret_cast<void*>(::GetProcAddress(module, name));
}

void FreeLibrary(HMODULE module) { ::FreeLibrary(module); }

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return ::MessageBoxA(owner, text, caption, type);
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

bool AllocateConsole() {
  const int flags = fcntl(2, F_GETFL);
  return flags != -1 && (flags & O_ACCMODE) != O_RDONLY;
}

HANDLE ConsoleOutput() { return ToHandle(dup(2)); }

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

bool CreateDirectory(const char* path) { return ::CreateDirectoryA(path, nullptr) != 0; }

namespace {

void Take(const WIN32_FIND_DATAA& data, FindData* found) {
  found->name = data.cFileName;
  found->directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

bool PathExists(const char* path) { return path != nullptr && ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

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

// Windows, messages and input of the window shell and the application loop.
namespace engine::sys {

bool ClassExists(HINSTANCE instance, const char* name) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  // The layer falls back to a class of another module of the process; only
  // this module's own class counts here.
  return ::GetClassInfoExA(instance, name, &wc) != 0 && wc.hInstance == instance;
}

bool RegisterWindowClass(const WindowClass& c) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = c.style;
  wc.lpfnWndProc = c.procedure;
  wc.hInstance = c.instance;
  wc.hIcon = c.icon;
  wc.hIconSm = c.smallIcon;
  wc.hCursor = c.cursor;
  wc.lpszClassName = c.name;
  return ::RegisterClassExA(&wc) != 0;
}

bool GetWindowClass(HWND window, WindowClass* out) {
  if (!::IsWindow(window) || out == nullptr) return false;
  out->style = ::GetClassLongA(window, GCL_STYLE);
  out->icon = static_cast<HICON>(::GetClassLongPtrA(window, GCLP_HICON));
  out->smallIcon = static_cast<HICON>(::GetClassLongPtrA(window, GCLP_HICONSM));
  out->cursor = static_cast<HCURSOR>(::GetClassLongPtrA(window, GCLP_HCURSOR));
  return true;
}

HWND CreateWindow(DWORD ex_style, const char* class_name, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HINSTANCE instance, void* param) {
  return ::CreateWindowExA(ex_style, class_name, title, style, x, y, width, height, parent, 0, instance, param);
}

bool DestroyWindow(HWND window) { return ::DestroyWindow(window) != 0; }
bool IsWindow(HWND window) { return window != 0 && ::IsWindow(window) != 0; }
bool IsWindowVisible(HWND window) { return ::IsWindowVisible(window) != 0; }

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return ::DefWindowProcA(window, message, wparam, lparam);
}

bool PostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return ::PostMessageA(window, message, wparam, lparam) != 0;
}

bool PostThreadMessage(DWORD thread, UINT message, WPARAM wparam, LPARAM lparam) {
  return ::PostThreadMessageA(thread, message, wparam, lparam) != 0;
}

void PostQuitMessage(int code) { ::PostQuitMessage(code); }
DWORD WindowThread(HWND window) { return ::GetWindowThreadProcessId(window, nullptr); }
DWORD CurrentThreadId() { return ::GetCurrentThreadId(); }
DWORD LastError() { return ::GetLastError(); }

int GetMessage(MSG* msg) { return ::GetMessageA(msg, 0, 0, 0); }
bool PeekMessage(MSG* msg, bool remove) { return ::PeekMessageA(msg, 0, 0, 0, remove ? PM_REMOVE : PM_NOREMOVE) != 0; }

void TranslateAndDispatch(const MSG* msg) {
  ::TranslateMessage(msg);
  ::DispatchMessageA(msg);
}

HICON LoadIcon(HINSTANCE instance, int id) { return ::LoadIconA(instance, MAKEINTRESOURCEA(id)); }
HCURSOR LoadArrowCursor() { return ::LoadCursorA(0, IDC_ARROW); }
HCURSOR SetCursor(HCURSOR cursor) { return ::SetCursor(cursor); }

POINT CursorPos() {
  POINT point{};
  ::GetCursorPos(&point);
  return point;
}

HWND WindowFromPoint(POINT point) { return ::WindowFromPoint(point); }

bool TrackMouseLeave(HWND window) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = window;
  return ::TrackMouseEvent(&track) != FALSE;
}

POINT ScreenToClient(HWND window, POINT point) {
  ::ScreenToClient(window, &point);
  return point;
}

RECT ClientRect(HWND window) {
  RECT rect{};
  ::GetClientRect(window, &rect);
  return rect;
}

DWORD WindowStyle(HWND window) { return static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE)); }
DWORD WindowExStyle(HWND window) { return static_cast<DWORD>(::GetWindowLongA(window, GWL_EXSTYLE)); }
void SetCapture(HWND window) { ::SetCapture(window); }
HWND GetCapture() { return ::GetCapture(); }
void ReleaseCapture() { ::ReleaseCapture(); }
void SetFocus(HWND window) { ::SetFocus(window); }
bool ShowWindow(HWND window, int command) { return ::ShowWindow(window, command) != 0; }

bool ShowWindowInPlace(HWND window, bool show) {
  return ::SetWindowPos(window, 0, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                            (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW)) != 0;
}

void UpdateWindow(HWND window) { ::UpdateWindow(window); }

void ValidatePaint(HWND window) {
  PAINTSTRUCT paint{};
  ::BeginPaint(window, &paint);
  ::EndPaint(window, &paint);
}

RECT AdjustWindowRect(RECT rect, DWORD style, DWORD ex_style) {
  ::AdjustWindowRectEx(&rect, style, FALSE, ex_style);
  return rect;
}

SIZE ScreenSize() { return SIZE{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}; }

bool MoveWindow(HWND window, int x, int y, int width, int height, bool redraw) {
  return ::MoveWindow(window, x, y, width, height, redraw ? TRUE : FALSE) != 0;
}

int64_t PerformanceCounter() {
  LARGE_INTEGER count{};
  ::QueryPerformanceCounter(&count);
  return count.QuadPart;
}

int64_t PerformanceFrequency() {
  LARGE_INTEGER frequency{};
  ::QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

DWORD TickCount() { return ::GetTickCount(); }
void Sleep(DWORD ms) { ::Sleep(ms); }

HANDLE CreateThread(DWORD (*start)(void*), void* argument) {
  return ::CreateThread(nullptr, 0, start, argument, 0, nullptr);
}

HANDLE CreateEvent(bool manual_reset, bool initial) {
  return ::CreateEventA(nullptr, manual_reset ? TRUE : FALSE, initial ? TRUE : FALSE, nullptr);
}

bool SetEvent(HANDLE event) { return ::SetEvent(event) != 0; }
bool ResetEvent(HANDLE event) { return ::ResetEvent(event) != 0; }
HANDLE CreateSemaphore(LONG initial, LONG maximum) { return ::CreateSemaphoreA(nullptr, initial, maximum, nullptr); }
bool ReleaseSemaphore(HANDLE semaphore) { return ::ReleaseSemaphore(semaphore, 1, nullptr) != 0; }
DWORD Wait(HANDLE handle, DWORD ms) { return ::WaitForSingleObject(handle, ms); }
bool CloseKernelHandle(HANDLE handle) { return ::CloseHandle(handle) != 0; }

}  // namespace engine::sys

namespace engine::sys {

bool IsZoomed(HWND window) { return ::IsZoomed(window) != 0; }

LRESULT SendMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return ::SendMessageA(window, message, wparam, lparam);
}

HCURSOR LoadSizeNwseCursor() { return ::LoadCursorA(0, IDC_SIZENWSE); }

RECT MonitorWorkArea(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) {
    const SIZE screen = ScreenSize();
    return RECT{0, 0, screen.cx, screen.cy};
  }
  return info.rcWork;
}

}  // namespace engine::sys

// Services of the engine controls.
namespace engine::sys {

bool IsLeadByte(unsigned char c) { return ::IsDBCSLeadByte(c) != 0; }

bool IsKeyDown(int virtual_key) { return (::GetKeyState(virtual_key) & 0x8000) != 0; }

bool OpenClipboard(HWND owner) { return ::OpenClipboard(owner) != 0; }

void CloseClipboard() { ::CloseClipboard(); }

bool EmptyClipboard() { return ::EmptyClipboard() != 0; }

bool SetClipboardText(const char* text, size_t bytes) {
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes + 1);
  if (memory == 0) return false;
  auto* to = static_cast<char*>(::GlobalLock(memory));
  if (to == nullptr) {
    ::GlobalFree(memory);
    return false;
  }
  std::memcpy(to, text, bytes);
  to[bytes] = 0;
  ::GlobalUnlock(memory);
  if (::SetClipboardData(CF_TEXT, memory) == 0) {
    ::GlobalFree(memory);
    return false;
  }
  return true;
}

std::string GetClipboardText() {
  HANDLE memory = ::GetClipboardData(CF_TEXT);
  if (memory == 0) return {};
  const auto* from = static_cast<const char*>(::GlobalLock(memory));
  if (from == nullptr) return {};
  std::string text(from, strnlen(from, ::GlobalSize(memory)));
  ::GlobalUnlock(memory);
  return text;
}

HDC CreateCanvasDC() {
  HDC dc = ::CreateCompatibleDC(platform::user::WindowDC(::GetDesktopWindow()).get());
  if (dc == 0) return 0;
  ::SetMapMode(dc, MM_TEXT);
  ::SetTextColor(dc, 0x00FFFFFF);
  ::SetBkColor(dc, 0);
  ::SetBkMode(dc, TRANSPARENT);
  return dc;
}

void DeleteDC(HDC dc) {
  if (dc != 0) ::DeleteDC(dc);
}

HBITMAP CreateBitmap32(int32_t width, int32_t height, const void* bits) {
  return ::CreateBitmap(width, height, 1, 32, bits);
}

int32_t BitmapRowBytes(HBITMAP bitmap) {
  BITMAP info{};
  if (::GetObjectA(bitmap, sizeof info, &info) == 0) return 0;
  return info.bmWidthBytes;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) { return ::SelectObject(dc, object); }

void DeleteObject(HGDIOBJ object) {
  if (object != 0) ::DeleteObject(object);
}

int32_t GetBitmapBits(HBITMAP bitmap, int32_t bytes, void* out) { return ::GetBitmapBits(bitmap, bytes, out); }

int32_t SetBitmapBits(HBITMAP bitmap, int32_t bytes, const void* bits) {
  return ::SetBitmapBits(bitmap, static_cast<DWORD>(bytes), bits);
}

}  // namespace engine::sys
