// Window helpers shared by the programs' skinned windows: a sizing grip at
// the bottom-right corner, maximized bounds from the monitor's work area,
// and the procedure of the browser host window.
#pragma once

#include "platform/user/winuser.h"
#include "platform/wintypes.h"

namespace engine {

inline constexpr WPARAM kSizeBottomRightCommand = 0xF008;  // SC_SIZE | WMSZ_BOTTOMRIGHT
inline constexpr WPARAM kDragMoveCommand = 0xF012;         // SC_MOVE | HTCAPTION

// Sizing state of a window: the command a press starts and the size of the
// corner area in pixels (0: the grip is off).
struct ResizeGrip {
  WPARAM sizingCommand = 0;
  int gripSize = 0;

  // 1 when the message was handled (`result` is then 0). A mouse move of a
  // window neither maximized nor capturing the mouse picks the command: in
  // the corner area it shows the diagonal sizing cursor; a left press with
  // a command runs the system's sizing loop through WM_SYSCOMMAND.
  BOOL FilterMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
};

// Maximized size and position from the work area of the window's monitor,
// the smallest tracking size given, the largest the work area. Returns 0.
LRESULT FillMinMaxToWorkArea(HWND window, MINMAXINFO* info, LONG min_width, LONG min_height);

inline constexpr char kWebShellWndClass[] = "WebShellWndClass";
// Procedure of the browser host class: WM_PAINT is validated, everything
// else goes to the default procedure.
LRESULT WebShellWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace engine
