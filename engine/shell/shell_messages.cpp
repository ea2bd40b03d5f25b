// The window messages every engine generation's shell handles alike.
#include "engine/shell/gui_shell.h"

#include "base/system.h"
#include "engine/surface/surface.h"

namespace engine {

bool GuiShell::HandleSharedMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  *result = 0;
  switch (message) {
    case WM_SIZE:
      OnWindowSize(static_cast<UINT>(wparam), LOWORD(lparam), HIWORD(lparam));
      return true;
    case WM_ERASEBKGND:
      *result = 1;
      return true;
    case WM_WINDOWPOSCHANGED: {
      const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lparam);
      UINT flags = pos != nullptr ? pos->flags : 0;
      ISurface* s = surface();
      if (flags & SWP_SHOWWINDOW) {
        if (s != nullptr) s->SetActive(TRUE);
      } else if (flags & SWP_HIDEWINDOW) {
        if (s != nullptr) s->SetActive(FALSE);
      } else {
        sys::DefWindowProc(window_, message, wparam, lparam);
      }
      return true;
    }
    case WM_NCLBUTTONDOWN:
      OnNcLButtonDown();
      *result = sys::DefWindowProc(window_, message, wparam, lparam);
      return true;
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
      *result = sys::DefWindowProc(window_, message, wparam, lparam);
      return true;
    case WM_IME_CHAR:
      RouteImeMessage(message, wparam, lparam);
      return true;
    case WM_PARENTNOTIFY:
      OnParentNotify(LOWORD(wparam), lparam);
      return true;
    default:
      if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) {
        RouteMouseMessage(message, wparam, lparam);
        return true;
      }
      return false;
  }
}

void GuiShell::OnWindowSize(UINT type, int32_t width, int32_t height) {
  ISurface* s = surface();
  if (type == SIZE_RESTORED || type == SIZE_MAXIMIZED) {
    if (s != nullptr && sys::IsWindowVisible(window_)) s->SetActive(TRUE);
    SetSize(width, height);
  } else if (type == SIZE_MINIMIZED) {
    if (s != nullptr) s->SetActive(FALSE);
  }
}

void GuiShell::OnNcLButtonDown() {
  SetLButtonElement(this, TRUE);
  SetRButtonElement(nullptr, TRUE);
  SetMButtonElement(nullptr, TRUE);
  sys::UpdateWindow(window_);
}

}  // namespace engine
