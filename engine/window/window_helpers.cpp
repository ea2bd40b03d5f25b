/*
 * Building blocks for window procedures: a resize grip in the bottom-right corner, limits that
 * keep a maximized window to its monitor's work area, and a procedure that leaves painting to
 * others. The grip works in two steps joined by sizingCommand: a mouse move stores the command,
 * and a later button press sends it.
 */
#include "engine/window/window_helpers.h"

#include "base/system.h"

#include "platform/user/messages.h"

namespace engine {

BOOL ResizeGrip::FilterMessage(HWND window, UINT message, WPARAM, LPARAM lparam, LRESULT* result) {
  if (gripSize == 0) return 0;
  auto handled = [result] {
    if (result) *result = 0;
    return 1;
  };
  switch (message) {
    case WM_MOUSEMOVE: {
      if (sys::IsZoomed(window) || sys::GetCapture() == window) return 0;
      // The halves are signed: without the cast, -1 would read as 65535 and fall inside the grip.
      const int x = static_cast<SHORT>(LOWORD(lparam));
      const int y = static_cast<SHORT>(HIWORD(lparam));
      const RECT client = sys::ClientRect(window);
      // With a 200 by 100 client area and gripSize 16, the grip starts at x 184, y 84.
      if (x >= client.right - gripSize && y >= client.bottom - gripSize) {
        sizingCommand = kSizeBottomRightCommand;
        sys::SetCursor(sys::LoadSizeNwseCursor());
        return handled();
      }
      sizingCommand = 0;
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (sys::IsZoomed(window) || sizingCommand == 0 || sizingCommand == kDragMoveCommand) return 0;
      sys::SetCursor(sys::LoadSizeNwseCursor());
      sys::SendMessage(window, WM_SYSCOMMAND, sizingCommand, 0);
      return handled();
    default:
      return 0;
  }
}

LRESULT FillMinMaxToWorkArea(HWND window, MINMAXINFO* info, LONG min_width, LONG min_height) {
  if (!info) return 0;
  const RECT work = sys::MonitorWorkArea(window);
  const LONG width = work.right - work.left;
  const LONG height = work.bottom - work.top;
  info->ptMaxSize = POINT{width, height};
  info->ptMaxPosition = POINT{work.left, work.top};
  info->ptMinTrackSize = POINT{min_width, min_height};
  info->ptMaxTrackSize = POINT{width, height};
  return 0;
}

LRESULT WebShellWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    // WM_PAINT keeps coming while an update region remains.
    sys::ValidatePaint(window);
    return 0;
  }
  return sys::DefWindowProc(window, message, wparam, lparam);
}

}  // namespace engine
