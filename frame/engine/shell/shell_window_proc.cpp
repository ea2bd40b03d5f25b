// The window procedure of this line's windows: WM_DESTROY ends the frame
// loop and tells the role-1 holder; every other message goes to the kernel.
#include "base/system.h"
#include "engine/kernel/gui_kernel.h"
#include "engine/shell/shell_system.h"

namespace engine {

LRESULT GuiShellWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  GuiKernel* kernel = FindShellByWindow(window);
  if (kernel == nullptr) return sys::DefWindowProc(window, message, wparam, lparam);
  if (message == WM_DESTROY) {
    kernel->OnWindowDestroy();
    return 0;
  }
  return kernel->HandleMessage(message, wparam, lparam);
}

}  // namespace engine
