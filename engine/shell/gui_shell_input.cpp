// The shell's input: mouse routing with drag, popups and modal elements,
// keys and input-method messages, and the mouse-outside check.
#include "engine/shell/gui_shell.h"

#include "base/system.h"

namespace engine {
namespace {

bool IsButtonPress(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

}  // namespace

void GuiShell::CheckMouseOutside() {
  if (!sys::IsWindow(window_)) return;
  POINT cursor = sys::CursorPos();
  POINT local = sys::ScreenToClient(window_, cursor);
  RECT client = sys::ClientRect(window_);
  bool inside = local.x >= 0 && local.y >= 0 && local.x < client.right - client.left &&
                local.y < client.bottom - client.top && sys::WindowFromPoint(cursor) == window_;
  if (inside) {
    mouseOutside_ = FALSE;
    return;
  }
  if (mouseOutside_) return;
  mouseOutside_ = TRUE;
  SetHoverElement(nullptr);
  tooltipTarget_ = nullptr;
  if (GUI* holder = roles_[kRoleTooltipHolder]) holder->OnTooltipTarget(nullptr);
}

void GuiShell::RouteMouseMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  mouseMessage_.message = message;
  mouseMessage_.wparam = wparam;
  mouseMessage_.lparam = lparam;
  mouseMessage_.tick = sys::TickCount();
  POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};

  switch (message) {
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const int button = message == WM_LBUTTONUP ? 0 : (message == WM_RBUTTONUP ? 1 : 2);
      GUI* others[2] = {button == 0 ? rButton_ : lButton_, button == 2 ? rButton_ : mButton_};
      if (others[0] == nullptr && others[1] == nullptr) sys::ReleaseCapture();
      CheckMouseOutside();
      if (mouseOutside_) {
        SetButtonHolder(button, nullptr, FALSE);
        drag_ = nullptr;
        return;
      }
      break;
    }
    case WM_MOUSEWHEEL:
      point = sys::ScreenToClient(window_, point);
      break;
    case WM_MOUSEMOVE:
      CheckMouseOutside();
      break;
    default:
      CheckMouseOutside();
      if (mouseOutside_) return;
      sys::SetFocus(window_);
      sys::SetCapture(window_);
      break;
  }
  mouseMessage_.point = point;
  lastMouse_ = point;

  if (message == WM_MOUSEMOVE && lButton_ != nullptr && lButton_->IsVisible()) {
    GUI* holder = lButton_;
    POINT to{point.x - grabOffset_.x, point.y - grabOffset_.y};
    if (holder->IsEnabled() && holder->IsDraggable() && (to.x != holder->GetScreenX() || to.y != holder->GetScreenY())) {
      holder->OnDragging(&to);
      holder->SetScreenPositionFromPoint(&to);
      holder->OnDragged();
      drag_ = holder;
    }
    if (holder != hover_) holder->OnMouseMove(point.x - holder->GetScreenX(), point.y - holder->GetScreenY());
  }

  const bool press = IsButtonPress(message);
  GUI* top = roles_[kRoleTopPopup];
  if (top != nullptr && top->IsVisible()) {
    if (GUI* hit = top->FindElementAt(&point, TRUE)) {
      hit->DispatchMouse();
      return;
    }
    if (press) top->Show(FALSE);
  }
  GUI* popup = roles_[kRolePopup];
  if (popup != nullptr && popup->IsVisible()) {
    if (GUI* hit = popup->FindElementAt(&point, TRUE)) {
      hit->DispatchMouse();
      return;
    }
    if (press) popup->Show(FALSE);
    DispatchMouse();
    return;
  }
  GUI* modal = roles_[kRoleModal];
  GUI* root = modal != nullptr && modal->IsVisible() ? modal : this;
  GUI* hit = root->FindElementAt(&point, TRUE);
  (hit != nullptr ? hit : this)->DispatchMouse();
}

void GuiShell::RouteKeyMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  GUI* target = roles_[kRoleFocus];
  GUI* modal = roles_[kRoleModal];
  if (modal != nullptr && modal->IsVisible() &&
      (target == nullptr || (target != modal && !target->IsDescendantOf(modal))))
    target = modal;
  if (target == nullptr || (!kShellKeysToHiddenFocus && !target->IsVisible())) return;
  const UINT code = static_cast<UINT>(wparam);
  switch (message) {
    case WM_KEYDOWN: target->OnKey(code, lparam, TRUE); break;
    case WM_KEYUP: target->OnKey(code, lparam, FALSE); break;
    case WM_CHAR: target->OnChar(code, lparam); break;
    case WM_SYSKEYDOWN: target->OnSysKey(code, lparam, TRUE); break;
    case WM_SYSKEYUP: target->OnSysKey(code, lparam, FALSE); break;
    case WM_SYSCHAR: target->OnSysChar(code, lparam); break;
    default: break;
  }
}

void GuiShell::RouteImeMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  GUI* modal = roles_[kRoleModal];
  GUI* target = modal != nullptr && modal->IsVisible() ? modal : roles_[kRoleFocus];
  if (target != nullptr && target->IsVisible()) target->OnImeMessage(message, wparam, lparam);
}

void GuiShell::OnParentNotify(UINT event, LPARAM) {
  if (event != WM_LBUTTONDOWN && event != WM_RBUTTONDOWN && event != WM_MBUTTONDOWN) return;
  if (GUI* top = roles_[kRoleTopPopup]) top->Show(FALSE);
}

}  // namespace engine
