// The few platform services the engine core calls, in one place: module file
// names, debugger output, the message box, files, directory search and
// read-only mappings. Signatures follow the Win32 calls they stand for.
#pragma once

#include "platform/user/winuser.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sys {

// Module handle of the running program.
HMODULE ProgramModule();
// Handle of the program or module library that holds this code.
HMODULE CurrentModule();
// File name of a module as the system sees it ('\' separators); "" when unknown.
std::string ModuleFileName(HMODULE module);
void DebugOutput(const char* text);
// A UTF-8 text in the ANSI code page (GBK).
std::string Utf8ToAnsiCodePage(std::string_view utf8);
// Value of an environment variable; nullopt when it is unset.
std::optional<std::string> EnvironmentVariable(const char* name);
// Asks the system to page out as much of this process as it can
// (SetProcessWorkingSetSize with -1, -1); the call's result.
BOOL TrimProcessWorkingSet();
// Module loading by system name ("X.DLL").
HMODULE LoadLibrary(const char* name);
void* GetProcAddress(HMODULE module, const char* name);
void FreeLibrary(HMODULE module);
// Modal message box through the layer's one handler; returns the button id.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// Removes one waiting message of the window and dispatches it; false when
// none waits.
bool DispatchWaitingMessage(HWND window);
// The data of a module's embedded resource (type text, numeric id) as it
// lies in the module image, with its size; null when missing or empty.
const void* FindModuleResource(HMODULE module, const char* type, WORD id, DWORD* size);

// Console copy of the log. The console is the process's standard error:
// AllocateConsole is false when it cannot be written to (closed, or open
// for reading only); ConsoleOutput gives a handle of its own to write to,
// or INVALID_HANDLE_VALUE when the process can open no more handles.
bool AllocateConsole();
HANDLE ConsoleOutput();
void CloseConsole(HANDLE console);
bool WriteConsole(HANDLE console, const void* text, DWORD count);

inline constexpr UINT kMbOk = 0x0;
inline constexpr UINT kMbYesNo = 0x4;
inline constexpr UINT kMbIconError = 0x10;
inline constexpr UINT kMbIconWarning = 0x30;
inline constexpr UINT kMbSystemModal = 0x1000;
inline constexpr int kIdYes = 6;

inline constexpr DWORD kGenericRead = 0x80000000u;
inline constexpr DWORD kGenericWrite = 0x40000000u;
inline constexpr DWORD kShareRead = 0x1;
inline constexpr DWORD kShareWrite = 0x2;
inline constexpr DWORD kCreateNew = 1;
inline constexpr DWORD kCreateAlways = 2;
inline constexpr DWORD kOpenExisting = 3;
inline constexpr DWORD kOpenAlways = 4;
inline constexpr DWORD kAttributeNormal = 0x80;
inline constexpr DWORD kFlagSequentialScan = 0x08000000u;
inline constexpr DWORD kFlagRandomAccess = 0x10000000u;
inline constexpr DWORD kFlagNoBuffering = 0x20000000u;
inline constexpr DWORD kFlagWriteThrough = 0x80000000u;

HANDLE CreateFile(const char* path, DWORD access, DWORD share, bool inherit, DWORD disposition, DWORD flags);
bool ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* done);
bool WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* done);
// origin 0 begin, 1 current, 2 end.
bool SetFilePointer(HANDLE file, int64_t distance, DWORD origin, int64_t* position);
bool SetEndOfFile(HANDLE file);
bool GetFileSize(HANDLE file, int64_t* size);
bool FlushFileBuffers(HANDLE file);
bool LockFile(HANDLE file, uint64_t offset, uint64_t count);
bool UnlockFile(HANDLE file, uint64_t offset, uint64_t count);
bool CloseHandle(HANDLE file);
// Whether the path names an existing directory.
bool IsDirectory(const char* path);
// One folder; false when it cannot be made (also when it exists).
bool CreateDirectory(const char* path);

struct FindData {
  std::string name;  // system spelling (GBK)
  bool directory = false;
};
// Whether a file or folder of that path exists.
bool PathExists(const char* path);
// Pattern search with '*' and '?' in the last component.
HANDLE FindFirstFile(const char* pattern, FindData* found);
bool FindNextFile(HANDLE search, FindData* found);
void FindClose(HANDLE search);

// A whole file mapped read-only.
class MappedView {
 public:
  MappedView() = default;
  ~MappedView() { Close(); }
  MappedView(const MappedView&) = delete;
  MappedView& operator=(const MappedView&) = delete;
  bool Open(const char* path);
  void Close();
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  intptr_t state_ = 0;
};

}  // namespace engine::sys

// Windows, messages and input of the window shell and the application loop.
namespace engine::sys {

struct WindowClass {
  UINT style = 0;
  WNDPROC procedure = nullptr;
  HINSTANCE instance = 0;
  HICON icon = 0;
  HICON smallIcon = 0;
  HCURSOR cursor = 0;
  const char* name = nullptr;
};
// Whether the module has a class of that name.
bool ClassExists(HINSTANCE instance, const char* name);
// Registers the class (no background brush, no menu); false on failure.
bool RegisterWindowClass(const WindowClass& wc);
// The class style, icons and cursor of a window's class.
bool GetWindowClass(HWND window, WindowClass* out);
HWND CreateWindow(DWORD ex_style, const char* class_name, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HINSTANCE instance, void* param);
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);
bool IsWindowVisible(HWND window);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
bool PostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
bool PostThreadMessage(DWORD thread, UINT message, WPARAM wparam, LPARAM lparam);
void PostQuitMessage(int code);
DWORD WindowThread(HWND window);
DWORD CurrentThreadId();
DWORD LastError();
// 1 message, 0 quit, -1 error.
int GetMessage(MSG* msg);
bool PeekMessage(MSG* msg, bool remove);
void TranslateAndDispatch(const MSG* msg);
HICON LoadIcon(HINSTANCE instance, int id);
HCURSOR LoadArrowCursor();
HCURSOR SetCursor(HCURSOR cursor);
POINT CursorPos();
HWND WindowFromPoint(POINT point);
// WM_MOUSELEAVE to the window once the mouse leaves its client area.
bool TrackMouseLeave(HWND window);
POINT ScreenToClient(HWND window, POINT point);
RECT ClientRect(HWND window);
DWORD WindowStyle(HWND window);
DWORD WindowExStyle(HWND window);
void SetCapture(HWND window);
HWND GetCapture();
void ReleaseCapture();
void SetFocus(HWND window);
bool ShowWindow(HWND window, int command);
// Shows or hides without moving, sizing or changing the z-order.
bool ShowWindowInPlace(HWND window, bool show);
void UpdateWindow(HWND window);
// Begin and end painting, nothing drawn.
void ValidatePaint(HWND window);
RECT AdjustWindowRect(RECT rect, DWORD style, DWORD ex_style);
SIZE ScreenSize();
bool MoveWindow(HWND window, int x, int y, int width, int height, bool redraw);

// Counters, threads and waits.
int64_t PerformanceCounter();
int64_t PerformanceFrequency();
DWORD TickCount();
void Sleep(DWORD ms);
HANDLE CreateThread(DWORD (*start)(void*), void* argument);
HANDLE CreateEvent(bool manual_reset, bool initial);
bool SetEvent(HANDLE event);
bool ResetEvent(HANDLE event);
HANDLE CreateSemaphore(LONG initial, LONG maximum);
bool ReleaseSemaphore(HANDLE semaphore);
// WAIT_OBJECT_0, WAIT_TIMEOUT, WAIT_ABANDONED or WAIT_FAILED.
DWORD Wait(HANDLE handle, DWORD ms);
bool CloseKernelHandle(HANDLE handle);
inline constexpr DWORD kWaitObject0 = 0;
inline constexpr DWORD kWaitAbandoned = 0x80;
inline constexpr DWORD kWaitTimeout = 258;
inline constexpr DWORD kInfinite = 0xFFFFFFFFu;

}  // namespace engine::sys

// Window helpers shared by programs: sizing grips, maximized bounds.
namespace engine::sys {

bool IsZoomed(HWND window);
LRESULT SendMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The diagonal (north-west to south-east) sizing cursor.
HCURSOR LoadSizeNwseCursor();
// The work area of the monitor nearest to the window.
RECT MonitorWorkArea(HWND window);

}  // namespace engine::sys

// Services of the engine controls: the lead-byte test, key states, the text
// clipboard and the GDI canvas of the paint control.
namespace engine::sys {

bool IsLeadByte(unsigned char c);
// The high bit of GetKeyState.
bool IsKeyDown(int virtual_key);

bool OpenClipboard(HWND owner);
void CloseClipboard();
bool EmptyClipboard();
// Hands `bytes` bytes of text and a terminator to the open clipboard as
// CF_TEXT in movable global memory, which the clipboard then owns.
bool SetClipboardText(const char* text, size_t bytes);
// The CF_TEXT of the open clipboard; "" when it has none.
std::string GetClipboardText();

// A memory DC compatible with the desktop window's DC, set up for drawing
// white text on black in transparent mode (MM_TEXT); 0 on failure.
HDC CreateCanvasDC();
void DeleteDC(HDC dc);
// A 32-bit bitmap of one plane initialised from `bits` (may be null).
HBITMAP CreateBitmap32(int32_t width, int32_t height, const void* bits);
// Bytes per row of a bitmap, 0 for a bad handle.
int32_t BitmapRowBytes(HBITMAP bitmap);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
void DeleteObject(HGDIOBJ object);
int32_t GetBitmapBits(HBITMAP bitmap, int32_t bytes, void* out);
int32_t SetBitmapBits(HBITMAP bitmap, int32_t bytes, const void* bits);

}  // namespace engine::sys
