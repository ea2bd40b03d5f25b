// The window kernel's own messages: focus, paint, close, keys (Alt+F4 and
// Alt+Enter dropped), and its surface resize.
#include "engine/kernel/gui_kernel.h"

#include "base/system.h"
#include "engine/shell/base_wnd.h"
#include "engine/surface/surface.h"

namespace engine {

LRESULT GuiKernel::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (GUI* callback = roles_[kRoleCallback]) return callback->WindowProc(message, wparam, lparam);
  return WindowProc(message, wparam, lparam);
}

void GuiKernel::OnWindowDestroy() {
  running_ = 0;
  // The thread keeps no time for a window that is gone (it only waits for
  // its tick or sleeps, so the join is short).
  updateThread_.Stop();
  if (GUI* callback = roles_[kRoleCallback]) callback->OnWindowDestroyed();
}

LRESULT GuiKernel::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (HandleSharedMessage(message, wparam, lparam, &result)) return result;
  switch (message) {
    case WM_SETFOCUS: {
      GUI* focus = roles_[kRoleFocus];
      if (focus != nullptr && focus->IsVisible()) SetActiveElement(focus);
      if (surface_ != nullptr) surface_->InvalidateAll();
      return 0;
    }
    case WM_KILLFOCUS:
      OnKillFocus();
      return 0;
    case WM_SETCURSOR:
    case WM_ACTIVATE:
      return 0;
    case WM_PAINT:
      PresentWhole();
      sys::ValidatePaint(window_);
      return 0;
    case WM_CLOSE:
      if (owner_ == nullptr || owner_->OnClose(this)) DestroyWindow();
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+Enter and Alt+F4 reach no element.
      if (wparam == VK_RETURN || wparam == VK_F4) return 0;
      RouteKeyMessage(message, wparam, lparam);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      RouteKeyMessage(message, wparam, lparam);
      return 0;
    default:
      return sys::DefWindowProc(window_, message, wparam, lparam);
  }
}

void GuiKernel::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (surface_ == nullptr) return;
  // The resize draws itself; the loop skips drawing meanwhile.
  std::lock_guard<std::recursive_mutex> lock(renderLock_);
  resizing_ = TRUE;
  if (surface_->Resize(width, height)) DrawFrame(0);
  resizing_ = FALSE;
}

void GuiKernel::OnKillFocus() {
  if (GUI* top = roles_[kRoleTopPopup]) top->Show(FALSE);
  SetLButtonElement(nullptr, FALSE);
  SetRButtonElement(nullptr, FALSE);
  SetMButtonElement(nullptr, FALSE);
  drag_ = nullptr;
  if (surface_ != nullptr) surface_->InvalidateAll();
}

}  // namespace engine
