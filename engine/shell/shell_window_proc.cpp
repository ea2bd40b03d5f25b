// The window procedure of engine windows: every message to the window's
// shell.
#include "base/system.h"
#include "engine/app/base_app.h"
#include "engine/shell/gui_shell.h"
#include "engine/shell/shell_system.h"

namespace engine {

LRESULT GuiShellWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  GuiShell* shell = FindShellByWindow(window);
  if (shell == nullptr) return sys::DefWindowProc(window, message, wparam, lparam);
  LRESULT result = shell->HandleMessage(message, wparam, lparam);
  if (message == WM_DESTROY) return 0;
  if (message == WM_NCDESTROY) {
    if (window == BaseApp::GetMainWindow()) sys::PostQuitMessage(0);
    return 0;
  }
  return result;
}

}  // namespace engine
