// What the engine generations' window shells share about their window:
// the style flags of creation and their window styles, the window record
// the owner may change, the default class and icon, and the last mouse
// message.
#pragma once

#include "platform/user/winuser.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

inline constexpr const char* kDefaultShellClassName = "VeskGuiWindow";
inline constexpr int kDefaultShellIconId = 32512;  // IDI_APPLICATION

// Style flags of BaseWnd::Create / GuiShell::Create.
enum ShellFlags : uint32_t {
  kShellPopup = 0x001,
  kShellChild = 0x002,
  kShellBorder = 0x004,
  kShellMinimize = 0x008,
  kShellCaption = 0x010,
  kShellSysMenu = 0x020,
  kShellMinimizeBox = 0x040,
  kShellMaximizeBox = 0x080,
  kShellDoubleClicks = 0x100,  // class style CS_DBLCLKS
};

// The window record: handed to the window owner before the class is
// registered (BaseWnd::PreCreateWindow, the line's OnCreateWindow).
struct ShellCreateParams {
  char title[256];  // informational copy (255 characters)
  int32_t x;
  int32_t y;
  HICON largeIcon;
  HICON smallIcon;
  HCURSOR cursor;
};

// The last mouse message a shell received.
struct ShellMouseMessage {
  UINT message = 0;
  WPARAM wparam = 0;
  LPARAM lparam = 0;
  DWORD tick = 0;
  POINT point{};  // signed 16-bit halves of lParam
};

// The class name an owner asked for, or the default for null or empty.
inline const char* ShellClassName(const char* asked) {
  return asked != nullptr && asked[0] != 0 ? asked : kDefaultShellClassName;
}

// The window record of a new window: the title (at most 255 characters)
// and, without a parent, the position that centres it on the screen.
ShellCreateParams NewWindowRecord(const char* title, int32_t width, int32_t height, HWND parent);
// Empty icons become the module's icon 32512, an empty cursor the arrow.
void FillWindowRecordDefaults(ShellCreateParams* record, HINSTANCE instance);
// Registers the window class of the engine's window procedure with the
// record's icons and cursor (CS_DBLCLKS with kShellDoubleClicks).
bool RegisterShellClass(HINSTANCE instance, const char* class_name, const ShellCreateParams& record, uint32_t flags);
// The window at the record's position whose client area has the size, with
// the styles of the flags; `param` goes with the creation.
HWND CreateShellWindow(HINSTANCE instance, const char* class_name, const char* title, const ShellCreateParams& record,
                       int32_t width, int32_t height, uint32_t flags, HWND parent, void* param);

// The window style of a set of ShellFlags.
inline DWORD ShellWindowStyle(uint32_t flags) {
  DWORD style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (flags & kShellPopup) style |= WS_POPUP;
  if (flags & kShellChild) style |= WS_CHILD;
  if (flags & kShellBorder) style |= WS_BORDER;
  if (flags & kShellMinimize) style |= WS_MINIMIZE;
  if (flags & kShellCaption) style |= WS_CAPTION;
  if (flags & kShellSysMenu) style |= WS_SYSMENU;
  if (flags & kShellMinimizeBox) style |= WS_MINIMIZEBOX;
  if (flags & kShellMaximizeBox) style |= WS_MAXIMIZEBOX;
  return style;
}

}  // namespace engine
