// What the generations' shells do alike to their window: moving and sizing
// it, and its cursor.
#include "engine/shell/gui_shell.h"

#include "base/system.h"

namespace engine {

BOOL GuiShell::SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, BOOL redraw, BOOL client_size) {
  if (!sys::IsWindow(window_)) return FALSE;
  RECT rect{x, y, x + width, y + height};
  if (client_size) rect = sys::AdjustWindowRect(rect, sys::WindowStyle(window_), sys::WindowExStyle(window_));
  return sys::MoveWindow(window_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, redraw != 0)
             ? TRUE
             : FALSE;
}

void GuiShell::SetCursor(HCURSOR cursor) {
  currentCursor_ = cursor != 0 ? cursor : defaultCursor_;
  sys::SetCursor(currentCursor_);
}

}  // namespace engine
