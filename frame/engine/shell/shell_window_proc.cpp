// The window procedure of this line's windows: WM_DESTROY ends the frame
// loop and tells the role-1 holder; with an update thread the tick and the
// start message are the kernel's own and the main window's WM_NCDESTROY
// ends the message loop; every other message goes to the kernel.
#include "base/system.h"
#include "engine/app/base_app.h"
#include "engine/client_profile.h"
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
  if constexpr (ClientProfile::kUpdateThread) {
    if (message == ClientProfile::kFrameTickMessage) {
      kernel->OnFrameTick();
      return 0;
    }
    if (message == ClientProfile::kStartUpdateMessage) {
      kernel->StartUpdateThread();
      return 0;
    }
    if (message == WM_NCDESTROY && window == BaseApp::GetMainWindow()) sys::PostQuitMessage(0);
  }
  return kernel->HandleMessage(message, wparam, lparam);
}

}  // namespace engine
