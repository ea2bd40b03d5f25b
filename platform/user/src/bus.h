// The desktop bus: calls on windows of other processes. Each process with
// windows owns a slot of the desktop folder and serves a Unix socket there;
// a handle's slot names the process to ask.
#pragma once

#include "internal.h"
#include "platform/user/automation.h"

#include <string>
#include <vector>

namespace platform::user::detail::bus {

// What another process tells about one of its windows.
struct WindowInfo {
  HWND hwnd = 0;
  std::string class_name;
  std::string text;
  DWORD style = 0;
  DWORD ex_style = 0;
  HWND parent = 0;
  HWND owner = 0;
  DWORD thread_id = 0;
  DWORD process_id = 0;
  RECT window{};  // screen coordinates
  RECT client{};  // screen coordinates
  bool visible = false;  // the window and all its parents
  bool enabled = false;  // the window itself
  bool painted = false;  // visible, with nothing waiting to be painted
  int64_t id = 0;        // control id of a child window
  uint64_t z_stamp = 0;
};

// Operations run on the owner thread of a foreign window.
enum class CallOp : uint32_t {
  Show = 1,           // a = command
  SetForeground = 2,  //
  Redraw = 3,         // a = flags, rect given or not
  SetWindowPos = 4,   // a = insert after, b = x, c = y, d = cx, e = cy, f = flags
  Enable = 5,         // a = enable
  BringToTop = 6,
  Flash = 7,          // a = invert
  Deactivate = 8,     // foreground moved elsewhere; a = new foreground
  Hotkey = 9,         // a = id, b = lParam
};

struct CallArgs {
  int64_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  bool has_rect = false;
  RECT rect{};
};

// False when the window does not exist or its process is gone.
bool Query(HWND hwnd, WindowInfo* info);
// Top-level windows of every other live process on the desktop.
std::vector<WindowInfo> ListTopLevel();
// Sends a message to a foreign window; `ok` false when it was not delivered
// (last error set). Served while waiting. timeout INFINITE for SendMessage.
LRESULT Send(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, DWORD timeout_ms, bool* ok);
BOOL Post(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT Call(HWND hwnd, CallOp op, const CallArgs& args, bool* ok);
// One-way notice (no reply awaited).
void Notify(HWND hwnd, CallOp op, const CallArgs& args);

// Whether a message may go to another process's window, and how its
// parameters travel. Private numbers (WM_USER and above) go only to windows
// that allowed them (ChangeWindowMessageFilterEx).
enum class Marshal { Refused, Plain, Private, CopyData, SetText, GetText };
Marshal MarshalFor(UINT msg);
// Messages whose parameters are addresses inside a process; never delivered
// from another process, whatever the receiver allowed.
bool CarriesAddresses(UINT msg);

// Automation requests (automation.cpp for this process's windows).
// Facts of a window of this process or another.
bool QueryAny(HWND hwnd, WindowInfo* info);
std::vector<WindowInfo> LocalTopLevel();
bool LocalChildren(HWND parent, std::vector<WindowInfo>* out);
bool Children(HWND parent, std::vector<WindowInfo>* out);
// 0 or the error: input at a window of this process, or of another.
DWORD ApplyInput(HWND hwnd, const InputAction& action);
DWORD Input(HWND hwnd, const InputAction& action);
// The describe answer made on the calling thread (the window's own), on
// the window's thread of this process, or by another process.
DWORD DescribeHere(HWND hwnd, std::string* json);
DWORD DescribeLocal(HWND hwnd, DWORD timeout_ms, std::string* json);
DWORD Describe(HWND hwnd, DWORD timeout_ms, std::string* json);

// Runs a call locally (the receiving side of Call and of in-process calls).
LRESULT RunCallLocal(HWND hwnd, CallOp op, const CallArgs& args);

}  // namespace platform::user::detail::bus
