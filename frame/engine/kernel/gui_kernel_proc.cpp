// The window kernel's messages: size and suspension, focus, paint, keys
// (Alt+F4 and Alt+Enter dropped), input method, mouse, close.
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
  if (GUI* callback = roles_[kRoleCallback]) callback->OnWindowDestroyed();
}

LRESULT GuiKernel::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      OnWindowSize(static_cast<UINT>(wparam), LOWORD(lparam), HIWORD(lparam));
      return 0;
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
    case WM_ERASEBKGND:
      return 1;
    case WM_WINDOWPOSCHANGED: {
      const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lparam);
      UINT flags = pos != nullptr ? pos->flags : 0;
      if (flags & SWP_SHOWWINDOW) {
        if (surface_ != nullptr) surface_->SetActive(TRUE);
      } else if (flags & SWP_HIDEWINDOW) {
        if (surface_ != nullptr) surface_->SetActive(FALSE);
      } else {
        sys::DefWindowProc(window_, message, wparam, lparam);
      }
      return 0;
    }
    case WM_NCLBUTTONDOWN:
      OnNcLButtonDown();
      return sys::DefWindowProc(window_, message, wparam, lparam);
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
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_SETCONTEXT:
    case WM_IME_NOTIFY:
    case WM_IME_CONTROL:
    case WM_IME_COMPOSITIONFULL:
    case WM_IME_SELECT:
    case WM_IME_REQUEST:
    case WM_IME_KEYDOWN:
    case WM_IME_KEYUP:
      RouteImeMessage(message, wparam, lparam);
      return sys::DefWindowProc(window_, message, wparam, lparam);
    case WM_IME_CHAR:
      RouteImeMessage(message, wparam, lparam);
      return 0;
    case WM_PARENTNOTIFY:
      OnParentNotify(LOWORD(wparam), lparam);
      return 0;
    default:
      if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) {
        RouteMouseMessage(message, wparam, lparam);
        return 0;
      }
      return sys::DefWindowProc(window_, message, wparam, lparam);
  }
}

void GuiKernel::OnWindowSize(UINT type, int32_t width, int32_t height) {
  if (type == SIZE_RESTORED || type == SIZE_MAXIMIZED) {
    if (surface_ != nullptr && sys::IsWindowVisible(window_)) surface_->SetActive(TRUE);
    SetSize(width, height);
  } else if (type == SIZE_MINIMIZED) {
    if (surface_ != nullptr) surface_->SetActive(FALSE);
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

void GuiKernel::OnNcLButtonDown() {
  SetLButtonElement(this, TRUE);
  SetRButtonElement(nullptr, TRUE);
  SetMButtonElement(nullptr, TRUE);
}

}  // namespace engine
