// The root's element roles, button holders, hover and tooltip, the routing
// of mouse, key and input-method messages and the release of elements.
#include "base/system.h"
#include "tilematch/engine/shell/ui_root.h"
#include "tilematch/engine/surface/surface.h"

namespace tilematch::engine {

namespace sys = ::engine::sys;

namespace {

// Null on either side gives false, so callers can pass empty roles directly.
bool InsideOrSelf(const GUI* e, const GUI* ancestor) {
  return e != nullptr && ancestor != nullptr && (e == ancestor || e->IsDescendantOf(ancestor));
}

bool Shown(const GUI* e) { return e != nullptr && e->IsVisible(); }

}  // namespace

// A null e makes the root itself active, so the role is not empty afterwards. In that case the
// previous holder is told of its loss, but the root gets no gain notice.
GUI* uiRoot::SetActiveElement(GUI* e) {
  GUI* previous = roles_[kRoleActive];
  GUI* next = e != nullptr ? e : this;
  // Stored before the notices go out, so an OnShellRole handler that reads the role sees the new
  // holder.
  roles_[kRoleActive] = next;
  if (previous == e) return previous;
  if (previous != nullptr) previous->OnShellRole(kRoleActive, FALSE);
  if (e != nullptr) e->OnShellRole(kRoleActive, TRUE);
  return previous;
}

// The loser is told before the winner. Setting the same element again sends nothing.
void uiRoot::TellRole(GUI* previous, GUI* next, int32_t role) {
  if (previous == next) return;
  if (previous != nullptr) previous->OnShellRole(role, FALSE);
  if (next != nullptr) next->OnShellRole(role, TRUE);
}

// Goes through the named setters so that their notices and side effects are kept. An unknown role
// gives null, which looks the same as a role nobody held.
GUI* uiRoot::SetRole(int32_t role, GUI* e) {
  switch (role) {
    case kRoleActive: return SetActiveElement(e);
    case kRoleCallback: return SetCallbackElement(e);
    case kRoleModal: return SetModalElement(e);
    case kRolePopup: return SetPopup(e);
    case kRoleTopPopup: return SetTopPopup(e);
    case kRoleTooltip: return SetTooltipHolder(e);
    case kRoleFocus: return SetKeyboardFocus(e);
    default: return nullptr;
  }
}

// Changes the role silently: no notice is sent and the active element stays.
GUI* uiRoot::SetCallbackElement(GUI* e) { return std::exchange(roles_[kRoleCallback], e); }

// The role is stored first, then both sides are told, and then e becomes active. Clearing such a
// role therefore passes activity back to the root.
#define TILEMATCH_ROLE_SETTER(Name, role)          \
  GUI* uiRoot::Name(GUI* e) {                      \
    GUI* previous = std::exchange(roles_[role], e); \
    TellRole(previous, e, role);                   \
    SetActiveElement(e);                           \
    return previous;                               \
  }
TILEMATCH_ROLE_SETTER(SetModalElement, kRoleModal)
TILEMATCH_ROLE_SETTER(SetPopup, kRolePopup)
TILEMATCH_ROLE_SETTER(SetTopPopup, kRoleTopPopup)
TILEMATCH_ROLE_SETTER(SetKeyboardFocus, kRoleFocus)
#undef TILEMATCH_ROLE_SETTER

GUI* uiRoot::SetTooltipHolder(GUI* e) {
  // Unlike the setters made by the macro, this one leaves the active element alone.
  GUI* previous = std::exchange(roles_[kRoleTooltip], e);
  TellRole(previous, e, kRoleTooltip);
  return previous;
}

// The button is 0 for left, 1 for right and anything else for middle. A holder that loses its
// button gets a button call with kButtonReleasedElsewhere, so it can leave its pressed state
// without a click. The new holder is stored before that call.
GUI* uiRoot::SetButtonHolder(GUI*& holder, GUI* e, int button) {
  GUI* previous = std::exchange(holder, e);
  if (previous != e && previous != nullptr) {
    if (button == 0) {
      // The drag is ended first, while the element has not yet been told that its button is gone.
      if (previous->IsBeingDragged()) previous->OnDragEnd();
      previous->OnLButton(0, 0, kButtonReleasedElsewhere);
    } else if (button == 1) {
      previous->OnRButton(0, 0, kButtonReleasedElsewhere);
    } else {
      previous->OnMButton(0, 0, kButtonReleasedElsewhere);
    }
  }
  SetActiveElement(e);
  return previous;
}

GUI* uiRoot::SetLButtonElement(GUI* e) { return SetButtonHolder(lButton_, e, 0); }
GUI* uiRoot::SetRButtonElement(GUI* e) { return SetButtonHolder(rButton_, e, 1); }
GUI* uiRoot::SetMButtonElement(GUI* e) { return SetButtonHolder(mButton_, e, 2); }

// For moments when the button-up message may not arrive, such as lost focus or a press on the
// window frame.
void uiRoot::ReleaseButtonHolders() {
  SetLButtonElement(nullptr);
  SetRButtonElement(nullptr);
  SetMButtonElement(nullptr);
}

GUI* uiRoot::SetTooltipTarget(GUI* e) {
  GUI* previous = std::exchange(tooltipTarget_, e);
  // The tooltip holder hears about a change of target, not about the same target being set again.
  if (previous != e && roles_[kRoleTooltip] != nullptr) roles_[kRoleTooltip]->OnTooltipTarget(e);
  return previous;
}

// The old element gets its leave call after hover_ has changed. With a null e the default cursor
// is put back and the tooltip target is kept.
GUI* uiRoot::SetHoverElement(GUI* e) {
  GUI* previous = std::exchange(hover_, e);
  if (previous == e) return previous;
  if (previous != nullptr) previous->OnMouseLeave();
  if (e == nullptr) {
    sys::SetCursor(defaultCursor_);
    return previous;
  }
  // Moving onto a child of the target keeps the tooltip; moving to an element outside it ends it.
  if (tooltipTarget_ != nullptr && !InsideOrSelf(e, tooltipTarget_)) SetTooltipTarget(nullptr);
  return previous;
}

// Run calls this in each frame, so leaving the window is noticed without a mouse message.
void uiRoot::CheckMouseOutside() {
  if (window_ == 0) return;
  POINT cursor = sys::CursorPos();
  POINT local = sys::ScreenToClient(window_, cursor);
  RECT client = sys::ClientRect(window_);
  // The right and bottom edges are exclusive: with a client width of 800, x 799 is inside and 800
  // is not. WindowFromPoint rules out a spot covered by another window.
  bool inside = local.x >= client.left && local.y >= client.top && local.x < client.right &&
                local.y < client.bottom && sys::WindowFromPoint(cursor) == window_;
  if (inside) {
    mouseOutside_ = FALSE;
    return;
  }
  mouseOutside_ = TRUE;
  SetHoverElement(nullptr);
  sys::SetCursor(defaultCursor_);
}

LRESULT uiRoot::OnMouseMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  lastMessage_ = message;
  lastWparam_ = wparam;
  lastLparam_ = lparam;
  lastTick_ = sys::TickCount();
  // The halves are signed. With the mouse captured, a point left of or above the window is
  // negative: 0xFFFB is -5, not 65531.
  POINT at = {static_cast<int16_t>(LOWORD(lparam)), static_cast<int16_t>(HIWORD(lparam))};
  // The wheel message carries screen coordinates, while the other mouse messages carry client
  // ones.
  if (message == WM_MOUSEWHEEL) at = sys::ScreenToClient(window_, at);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (mouseOutside_) return 0;
      sys::SetFocus(window_);
      // Capture brings the button-up to this window even when the pointer has left it by then.
      sys::SetCapture(window_);
      break;
    case WM_LBUTTONUP:
      // Capture is kept while an element still holds another button, so that button's release is
      // not lost.
      if (rButton_ == nullptr && mButton_ == nullptr) sys::ReleaseCapture();
      // A release outside is not dispatched. The setter tells the holder instead, with
      // kButtonReleasedElsewhere.
      if (mouseOutside_) {
        SetLButtonElement(nullptr);
        return 0;
      }
      break;
    case WM_RBUTTONUP:
      if (lButton_ == nullptr && mButton_ == nullptr) sys::ReleaseCapture();
      if (mouseOutside_) {
        SetRButtonElement(nullptr);
        return 0;
      }
      break;
    case WM_MBUTTONUP:
      if (lButton_ == nullptr && rButton_ == nullptr) sys::ReleaseCapture();
      if (mouseOutside_) {
        SetMButtonElement(nullptr);
        return 0;
      }
      break;
    default: break;
  }
  mouseX_ = at.x;
  mouseY_ = at.y;

  // Double-click messages don't count as a press here, so they do not close popups.
  bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  GUI* topPopup = roles_[kRoleTopPopup];
  // The layers are asked from the top: top popup, popup, modal, then the whole tree. The first
  // three take part only while visible.
  if (Shown(topPopup)) {
    if (GUI* hit = topPopup->FindElementAt(at)) {
      hit->DispatchMouse(message, wparam, lparam);
      return 0;
    }
    // A press beside the top popup hides it and then goes on to the layers below, so the same
    // press can still hit something there.
    if (press) topPopup->Show(FALSE);
  }
  GUI* popup = roles_[kRolePopup];
  if (Shown(popup)) {
    if (GUI* hit = popup->FindElementAt(at)) {
      hit->DispatchMouse(message, wparam, lparam);
      return 0;
    }
    if (press) popup->Show(FALSE);
    // With a popup open, a message that misses it goes to the root itself and not to the element
    // under the pointer, so the closing press does not also click that element.
    DispatchMouse(message, wparam, lparam);
    return 0;
  }
  GUI* modal = roles_[kRoleModal];
  if (Shown(modal)) {
    // A miss falls to the root, so elements outside the modal one are not reached from here.
    GUI* hit = modal->FindElementAt(at);
    (hit != nullptr ? hit : this)->DispatchMouse(message, wparam, lparam);
    return 0;
  }
  GUI* hit = FindElementAt(at);
  (hit != nullptr ? hit : this)->DispatchMouse(message, wparam, lparam);
  return 0;
}

LRESULT uiRoot::OnKeyMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  GUI* target = roles_[kRoleFocus];
  GUI* modal = roles_[kRoleModal];
  // A visible modal element takes the keys unless the focus is on it or inside it; a focused edit
  // box in a dialog keeps its input.
  if (Shown(modal) && !InsideOrSelf(target, modal)) target = modal;
  if (target == nullptr) return 0;
  UINT key = static_cast<UINT>(wparam);
  switch (message) {
    case WM_KEYDOWN: target->OnKey(key, lparam, TRUE); break;
    case WM_KEYUP: target->OnKey(key, lparam, FALSE); break;
    case WM_CHAR: target->OnChar(key, lparam); break;
    case WM_SYSKEYDOWN: target->OnSysKey(key, lparam, TRUE); break;
    case WM_SYSKEYUP: target->OnSysKey(key, lparam, FALSE); break;
    default: break;
  }
  return 0;
}

// A visible modal element gets the message itself, even when the focus is on one of its children.
// The root is skipped as a target, since this is its own handler.
LRESULT uiRoot::OnImeMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  GUI* modal = roles_[kRoleModal];
  GUI* target = Shown(modal) ? modal : roles_[kRoleFocus];
  if (target != nullptr && target != this) target->OnImeMessage(message, wparam, lparam);
  return 0;
}

// A press in a child window does not arrive as a mouse message here, but Windows reports it to the
// parent. That closes the top popup just as a press beside it would.
LRESULT uiRoot::OnParentNotify(UINT event, LPARAM) {
  if ((event == WM_LBUTTONDOWN || event == WM_RBUTTONDOWN || event == WM_MBUTTONDOWN) &&
      roles_[kRoleTopPopup] != nullptr)
    roles_[kRoleTopPopup]->Show(FALSE);
  return 0;
}

// The window procedure passes 0, which closes the top popup and drops the button holders. Another
// window may get the button-up, and the holders would otherwise stay pressed.
LRESULT uiRoot::OnKillFocus(BOOL flag) {
  if (!flag) {
    if (roles_[kRoleTopPopup] != nullptr) roles_[kRoleTopPopup]->Show(FALSE);
    ReleaseButtonHolders();
  }
  if (surface_ != nullptr) surface_->InvalidateAll();
  return 0;
}

// Clears each role held by e or by one of its descendants, then queues e for deletion. The element
// can thus be released from within its own handler. Pass an element once: the queue is not
// searched for duplicates, and each entry is deleted.
void uiRoot::ReleaseElement(GUI* e) {
  if (e == nullptr) return;
  auto held = [e](GUI* holder) { return InsideOrSelf(holder, e); };
  if (held(roles_[kRoleActive])) SetActiveElement(nullptr);
  if (held(roles_[kRoleCallback])) roles_[kRoleCallback] = nullptr;
  // Going through SetRole gives the holder its loss notice while it still exists.
  for (int32_t role : {kRoleModal, kRolePopup, kRoleTopPopup})
    if (held(roles_[role])) SetRole(role, nullptr);
  if (held(roles_[kRoleTooltip])) SetTooltipHolder(nullptr);
  if (held(roles_[kRoleFocus])) SetKeyboardFocus(nullptr);
  if (held(hover_)) SetHoverElement(nullptr);
  if (held(lButton_)) SetLButtonElement(nullptr);
  if (held(rButton_)) SetRButtonElement(nullptr);
  if (held(mButton_)) SetMButtonElement(nullptr);
  if (held(tooltipTarget_)) tooltipTarget_ = nullptr;
  // FreeDeferred deletes it after a frame's painting or in the root's destructor.
  deferred_.push_back(e);
}

}  // namespace tilematch::engine
