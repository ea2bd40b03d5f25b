// What the generations' shells do alike to their window: creating, moving
// and sizing it, and its cursor.
#include "engine/shell/gui_shell.h"

#include "base/system.h"
#include "engine/base/text.h"
#include "engine/shell/shell_system.h"

namespace engine {

ShellCreateParams NewWindowRecord(const char* title, int32_t width, int32_t height, HWND parent) {
  ShellCreateParams record{};
  CopyText(record.title, sizeof record.title, title);
  if (parent == 0) {
    SIZE screen = sys::ScreenSize();
    record.x = (screen.cx - width) / 2;
    record.y = (screen.cy - height) / 2;
  }
  return record;
}

void FillWindowRecordDefaults(ShellCreateParams* record, HINSTANCE instance) {
  if (record->largeIcon == 0) record->largeIcon = sys::LoadIcon(instance, kDefaultShellIconId);
  if (record->smallIcon == 0) record->smallIcon = sys::LoadIcon(instance, kDefaultShellIconId);
  if (record->cursor == 0) record->cursor = sys::LoadArrowCursor();
}

bool RegisterShellClass(HINSTANCE instance, const char* class_name, const ShellCreateParams& record, uint32_t flags) {
  sys::WindowClass wc;
  wc.style = (flags & kShellDoubleClicks) ? CS_DBLCLKS : 0;
  wc.procedure = GuiShellWindowProc;
  wc.instance = instance;
  wc.icon = record.largeIcon;
  wc.smallIcon = record.smallIcon;
  wc.cursor = record.cursor;
  wc.name = class_name;
  return sys::RegisterWindowClass(wc);
}

HWND CreateShellWindow(HINSTANCE instance, const char* class_name, const char* title, const ShellCreateParams& record,
                       int32_t width, int32_t height, uint32_t flags, HWND parent, void* param) {
  const DWORD style = ShellWindowStyle(flags);
  RECT rect = sys::AdjustWindowRect(RECT{record.x, record.y, record.x + width, record.y + height}, style, 0);
  return sys::CreateWindow(0, class_name, title, style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, instance, param);
}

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
