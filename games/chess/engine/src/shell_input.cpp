// The shell's message dispatcher: roles, the mouse state of the window,
// mouse routing with drags and popups, keys and the input method.
#include "chess/engine/base_app.h"
#include "chess/engine/gui_shell.h"
#include "engine/shell/update_timer.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/user/winuser.h"

namespace chess::engine {

namespace {

bool IsVisibleElement(const GUI* element) { return element != nullptr && element->IsVisible(); }

// Button index (0 left, 1 right, 2 middle) of a button message, -1 for others.
int ButtonIndex(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: return 0;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return 1;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: return 2;
    default: return -1;
  }
}

bool IsDown(UINT m) { return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN; }
bool IsUp(UINT m) { return m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP; }
bool IsDouble(UINT m) { return m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDBLCLK; }

// Indexed by the result of ButtonIndex, so the order must stay left, right, middle.
constexpr int32_t kButtonCodes[3] = {kShellButtonLeft, kShellButtonRight, kShellButtonMiddle};

void TellButton(GUI* element, int index, int32_t x, int32_t y, int32_t state) {
  if (index == 0) element->OnLButton(x, y, state);
  if (index == 1) element->OnRButton(x, y, state);
  if (index == 2) element->OnMButton(x, y, state);
}

// Roles whose setting makes the element active, and whose clearing makes the shell active.
bool Activates(int32_t role) {
  return role == kRoleFocus || role == kRoleModal || role == kRolePopup || role == kRoleTopPopup;
}

bool ShowsAndHides(int32_t role) { return role == kRoleModal || role == kRolePopup || role == kRoleTopPopup; }

}  // namespace

// --- roles ---

GUI* GuiShell::SetRoleHolder(int32_t role, GUI* element) {
  if (role < 0 || role >= kRoleCount) return nullptr;
  // Clearing the active role hands it to the shell instead of leaving it empty.
  if (role == kRoleActive && element == nullptr) element = this;
  GUI* previous = roles_[role];
  if (previous == element) return previous;
  // Stored before the callbacks, so code run from Show or OnShellRole already sees the new holder.
  roles_[role] = element;
  if (ShowsAndHides(role)) {
    if (previous != nullptr) previous->Show(FALSE);
    if (element != nullptr) element->Show(TRUE);
  }
  // The old holder hears of its loss before the new one hears of its gain.
  if (previous != nullptr) previous->OnShellRole(role, FALSE);
  if (element != nullptr) element->OnShellRole(role, TRUE);
  // Clearing kRolePopup, for example, makes the shell active. kRoleActive is not an activating
  // role itself, so the nested call goes no deeper.
  if (Activates(role)) SetRoleHolder(kRoleActive, element != nullptr ? element : this);
  return previous;
}

// The index is used unchecked and must be 0, 1 or 2.
GUI* GuiShell::SetButtonElement(int index, GUI* element, BOOL activate) {
  GUI* previous = buttons_[index];
  buttons_[index] = element;
  if (element != nullptr && activate) SetRoleHolder(kRoleActive, element);
  if (index == 0 && element != nullptr) {
    // Distance from the element's corner to the mouse, which OnMouseMessage subtracts while
    // dragging so that the element keeps its place under the cursor. With the mouse at 105 and the
    // element at 100 the offset is 5, and a move to 125 puts the element at 120.
    grabOffset_ = {mousePoint_.x - element->GetScreenX(), mousePoint_.y - element->GetScreenY()};
    // A new press does not count as a drag yet; dragged_ is set once the element has really moved.
    dragged_ = nullptr;
  }
  return previous;
}

GUI* GuiShell::SetHoverElement(GUI* element) {
  GUI* previous = hover_;
  if (previous == element) return previous;
  hover_ = element;
  if (previous != nullptr) previous->OnMouseLeave();
  if (element != nullptr) element->OnMouseEnter();
  // The tooltip target survives a hover change as long as the new element lies within it, so
  // moving between its children does not reset the tooltip.
  if (tooltipTarget_ != nullptr && (element == nullptr || !tooltipTarget_->Contains(element))) SetTooltipTarget(nullptr);
  if (element == nullptr) SetCursor(0);
  return previous;
}

GUI* GuiShell::SetTooltipTarget(GUI* element) {
  GUI* previous = tooltipTarget_;
  GUI* holder = roles_[kRoleTooltip];
  // Setting the same target again is reported as OnTooltipHover, while a real change is reported
  // as OnTooltipTarget.
  if (previous == element) {
    if (element != nullptr && holder != nullptr) holder->OnTooltipHover(element);
    return previous;
  }
  tooltipTarget_ = element;
  if (holder != nullptr) holder->OnTooltipTarget(element);
  return previous;
}

void GuiShell::ReleaseButton(int index) {
  GUI* holder = buttons_[index];
  if (holder == nullptr) return;
  // Emptied before the callbacks, so a holder that looks at the button state from them finds it
  // free.
  buttons_[index] = nullptr;
  // OnDragEnd is sent only if the press led to a move; a plain click leaves dragged_ null.
  if (index == 0 && dragged_ == holder) {
    holder->OnDragEnd();
    dragged_ = nullptr;
  }
  if (holder != hover_) TellButton(holder, index, 0, 0, kButtonReleasedElsewhere);
}

void GuiShell::ReleaseButtons() {
  for (int i = 0; i < 3; ++i) ReleaseButton(i);
  dragged_ = nullptr;
}

void GuiShell::HideTopPopup() {
  if (roles_[kRoleTopPopup] != nullptr) SetRoleHolder(kRoleTopPopup, nullptr);
}

// Clears the shell's pointers to whatever the element contains: tooltip target, hover, drag,
// buttons and roles. Call it while the element and its children are still alive, since the held
// ones receive callbacks from here.
void GuiShell::ForgetElement(GUI* element) {
  if (element == nullptr || element == this) return;
  auto inside = [element](GUI* held) { return held != nullptr && element->Contains(held); };
  // Done before the hover is cleared, so that SetHoverElement finds no tooltip target and does not
  // report the loss a second time.
  if (inside(tooltipTarget_)) {
    tooltipTarget_ = nullptr;
    if (roles_[kRoleTooltip] != nullptr) roles_[kRoleTooltip]->OnTooltipTarget(nullptr);
  }
  if (inside(hover_)) SetHoverElement(nullptr);
  if (inside(dragged_)) dragged_ = nullptr;
  for (int i = 0; i < 3; ++i) {
    GUI* holder = buttons_[i];
    if (!inside(holder)) continue;
    // Unlike ReleaseButton, this sends no OnDragEnd, because dragged_ has already been dropped
    // above.
    buttons_[i] = nullptr;
    if (holder != hover_) TellButton(holder, i, 0, 0, kButtonReleasedElsewhere);
  }
  for (int32_t role = 0; role < kRoleCount; ++role) {
    GUI* holder = roles_[role];
    if (!inside(holder)) continue;
    roles_[role] = nullptr;
    if (ShowsAndHides(role)) holder->Show(FALSE);
    holder->OnShellRole(role, FALSE);
    if (role == kRoleActive) {
      roles_[kRoleActive] = this;
      OnShellRole(kRoleActive, TRUE);
    } else if (Activates(role)) {
      // Losing a focus, modal or popup holder makes the shell active even when the active element
      // lies outside the forgotten one. If the shell is active already, the call changes nothing.
      SetRoleHolder(kRoleActive, this);
    }
  }
}

// --- mouse state ---

void GuiShell::CheckMouseState() {
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT client{};
  GetClientRect(window_, &client);
  POINT origin = {0, 0};
  ClientToScreen(window_, &origin);
  // The right and bottom edges are exclusive: a client area 800 wide with its origin at 100 covers
  // x from 100 to 899. WindowFromPoint makes the mouse count as outside while another window
  // covers that spot.
  bool inside = cursor.x >= origin.x && cursor.y >= origin.y && cursor.x < origin.x + client.right &&
                cursor.y < origin.y + client.bottom && WindowFromPoint(cursor) == window_;
  // mouseState_ is 2 for inside and 1 for outside, and the guards let enter and leave fire only
  // when it changes. With any other starting value the first check reports one of the two.
  if (inside && mouseState_ != 2) {
    mouseState_ = 2;
    OnWindowEnter();
  } else if (!inside && mouseState_ != 1) {
    mouseState_ = 1;
    OnWindowLeave();
    SetHoverElement(nullptr);
    // SetHoverElement returns early when nothing was hovered, which would leave a tooltip target
    // in place, so that case is handled here.
    if (tooltipTarget_ != nullptr) {
      tooltipTarget_ = nullptr;
      if (roles_[kRoleTooltip] != nullptr) roles_[kRoleTooltip]->OnTooltipTarget(nullptr);
    }
  }
}

// --- dispatcher ---

void GuiShell::OnDestroyMessage() {
  started_.store(false);
  updateThread_.Stop();
}

LRESULT GuiShell::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // Tick and start messages are taken before the callback role is asked, so a callback element
  // cannot swallow them.
  if (message == kShellTickMessage) {
    OnTick();
    return 0;
  }
  if (message == kShellStartMessage) {
    StartUpdateThread();
    return 0;
  }
  if (message == WM_WINDOWPOSCHANGED) HoldTicksWhileHidden();
  // The callback holder sees a message before the normal handling. Once it sets handled, its
  // result is returned and the switch below does not run.
  if (GUI* callback = roles_[kRoleCallback]) {
    BOOL handled = FALSE;
    LRESULT result = callback->OnShellMessage(message, wparam, lparam, &handled);
    if (handled) return result;
  }
  // In the Win32 numbering this range covers move, the left, right and middle button messages and
  // the vertical wheel. Extra button messages lie above it and end up in DefWindowProcA.
  if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) return OnMouseMessage(message, wparam, lparam);
  switch (message) {
    case WM_SIZE:
      if (wparam == SIZE_MINIMIZED) {
        // SetSize is skipped on minimising, so the shell keeps its last size until the window is
        // restored.
        if (surface_ != nullptr) surface_->SetVisible(FALSE);
      } else if (wparam == SIZE_RESTORED || wparam == SIZE_MAXIMIZED) {
        if (surface_ != nullptr && IsWindowVisible(window_)) surface_->SetVisible(TRUE);
        SetSize(LOWORD(lparam), HIWORD(lparam));
      }
      return 0;
    case WM_ACTIVATE: return 0;
    case WM_SETFOCUS: MarkWholeCanvas(); return 0;
    case WM_KILLFOCUS:
      HideTopPopup();
      ReleaseButtons();
      // A focus holder that is hidden at this moment keeps its role.
      if (IsVisibleElement(roles_[kRoleFocus])) SetRoleHolder(kRoleFocus, nullptr);
      MarkWholeCanvas();
      return 0;
    case WM_ENABLE:
      if (!wparam) ReleaseButtons();
      MarkWholeCanvas();
      return 0;
    case WM_PAINT: {
      // BeginPaint and EndPaint must run even when nothing is passed to the surface: they validate
      // the update region, and without that Windows would keep sending WM_PAINT.
      PAINTSTRUCT ps{};
      BeginPaint(window_, &ps);
      if (surface_ != nullptr && ps.rcPaint.right > ps.rcPaint.left && ps.rcPaint.bottom > ps.rcPaint.top)
        surface_->InvalidateRect(&ps.rcPaint, nullptr);
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_CLOSE:
      // The owner can veto the close by returning FALSE from OnClose; a shell without an owner
      // closes directly.
      if (owner_ == nullptr || owner_->OnClose(this)) {
        // DestroyWindow fails when called from a thread that did not create the window, for
        // instance; WM_DESTROY is then posted instead.
        if (!DestroyWindow(window_))
          ::engine::PostThreadMessageChecked(window_, WM_DESTROY, GetCurrentThreadId(), static_cast<LPARAM>(window_));
      }
      return 0;
    // A nonzero result tells Windows that the background is already erased, so it does not fill
    // the window before painting.
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR: {
      // The hovered element's own cursor wins; a hidden element or one with cursor 0 falls back to
      // the default.
      HCURSOR cursor = IsVisibleElement(hover_) && hover_->GetCursor() != 0 ? hover_->GetCursor() : defaultCursor_;
      currentCursor_ = cursor;
      ::SetCursor(cursor);
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lparam);
      if (surface_ != nullptr && pos != nullptr) {
        if (pos->flags & SWP_HIDEWINDOW) surface_->SetVisible(FALSE);
        if (pos->flags & SWP_SHOWWINDOW) surface_->SetVisible(TRUE);
      }
      // DefWindowProcA derives WM_SIZE and WM_MOVE from this message, so without this call the
      // WM_SIZE case would miss ordinary resizes.
      return DefWindowProcA(window_, message, wparam, lparam);
    }
    case WM_NCLBUTTONDOWN:
      SetButtonElement(0, this, TRUE);
      ReleaseButton(1);
      ReleaseButton(2);
      // Paints what is pending first, because DefWindowProcA may stay in its own move or size loop
      // until the button is let go.
      UpdateWindow(window_);
      return DefWindowProcA(window_, message, wparam, lparam);
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_SYSCHAR:
      RouteKey(message, wparam, lparam);
      return 0;
    case WM_IME_STARTCOMPOSITION: case WM_IME_ENDCOMPOSITION: case WM_IME_COMPOSITION: case WM_IME_SETCONTEXT:
    case WM_IME_NOTIFY: case WM_IME_CONTROL: case WM_IME_COMPOSITIONFULL: case WM_IME_SELECT: case WM_IME_CHAR:
    case WM_IME_REQUEST: case WM_IME_KEYDOWN: case WM_IME_KEYUP:
      return RouteIme(message, wparam, lparam);
    case WM_PARENTNOTIFY: {
      // The low word holds the child window's event. A press in a child does not come through the
      // mouse path here, so the top popup is closed from this notification.
      UINT event = LOWORD(wparam);
      if (event == WM_LBUTTONDOWN || event == WM_RBUTTONDOWN || event == WM_MBUTTONDOWN) {
        HideTopPopup();
        SetRoleHolder(kRoleActive, this);
      }
      return 0;
    }
    case WM_CAPTURECHANGED: return 0;
    default: return DefWindowProcA(window_, message, wparam, lparam);
  }
}

void GuiShell::RouteKey(UINT message, WPARAM wparam, LPARAM lparam) {
  GUI* target = roles_[kRoleFocus];
  GUI* modal = roles_[kRoleModal];
  // A visible modal element takes the keys unless the focus holder is inside it, so an edit field
  // in a dialog still receives its typing.
  if (IsVisibleElement(modal) && (target == nullptr || !modal->Contains(target))) target = modal;
  if (!IsVisibleElement(target)) return;
  switch (message) {
    case WM_KEYDOWN: target->OnKeyDown(wparam, lparam); break;
    case WM_KEYUP: target->OnKeyUp(wparam, lparam); break;
    case WM_CHAR: target->OnChar(wparam, lparam); break;
    case WM_SYSKEYDOWN: target->OnSysKeyDown(wparam, lparam); break;
    case WM_SYSKEYUP: target->OnSysKeyUp(wparam, lparam); break;
    case WM_SYSCHAR: target->OnSysChar(wparam, lparam); break;
    default: break;
  }
}

LRESULT GuiShell::RouteIme(UINT message, WPARAM wparam, LPARAM lparam) {
  // Here a visible modal element wins even when the focus holder lies inside it, unlike in
  // RouteKey.
  GUI* target = IsVisibleElement(roles_[kRoleModal]) ? roles_[kRoleModal] : roles_[kRoleFocus];
  if (IsVisibleElement(target)) target->OnImeMessage(message, wparam, lparam);
  // DefWindowProcA would turn WM_IME_CHAR into WM_CHAR, and the same text would then arrive again
  // through RouteKey.
  if (message == WM_IME_CHAR) return 0;
  return DefWindowProcA(window_, message, wparam, lparam);
}

// --- mouse ---

LRESULT GuiShell::OnMouseMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // The signed casts matter while the mouse is captured: left of the window the low word may be
  // 0xFFFB, which must read as -5 and not 65531.
  POINT point = {static_cast<int16_t>(LOWORD(lparam)), static_cast<int16_t>(HIWORD(lparam))};
  // Wheel messages carry screen coordinates, while the other mouse messages handled here carry
  // client ones.
  if (message == WM_MOUSEWHEEL) ScreenToClient(window_, &point);
  lastMouse_ = ShellMouseMessage{message, wparam, lparam, GetTickCount(), point.x, point.y};
  const int index = ButtonIndex(message);
  if (IsDown(message) || IsDouble(message)) {
    CheckMouseState();
    // A press that is not over the window is dropped before focus, capture or routing.
    if (mouseState_ != 2) return 0;
    SetFocus(window_);
    // Capture keeps moves and the release coming after the mouse has left the window.
    SetCapture(window_);
    // A double click skips this notification but is still routed below.
    if (IsDown(message)) OnButtonPressed(kButtonCodes[index], point.x, point.y);
  } else if (IsUp(message)) {
    auto other_holder = [this, index]() {
      // Capture must last while another button is held, or the release of that button outside the
      // window would be lost.
      for (int i = 0; i < 3; ++i)
        if (i != index && buttons_[i] != nullptr) return true;
      return false;
    };
    if (index == 0) {
      CheckMouseState();
      if (!other_holder()) ReleaseCapture();
    } else {
      if (!other_holder()) ReleaseCapture();
      CheckMouseState();
    }
    if (mouseState_ == 2) {
      OnButtonReleasedInside(kButtonCodes[index], point.x, point.y);
    } else {
      OnButtonReleasedOutside(kButtonCodes[index], point.x, point.y);
      // An outside release is not routed to an element under the point; the button's holder is let
      // go here instead.
      ReleaseButton(index);
      return 0;
    }
  }
  // Must precede RouteMouse, since a SetButtonElement call made during dispatch takes its grab
  // offset from this point.
  mousePoint_ = point;
  GUI* holder = buttons_[0];
  if (message == WM_MOUSEMOVE && IsVisibleElement(holder) && holder != this && holder->IsDraggable()) {
    POINT to = {point.x - grabOffset_.x, point.y - grabOffset_.y};
    POINT delta = {to.x - holder->GetScreenX(), to.y - holder->GetScreenY()};
    // With the mouse at 130, a grab offset of 5 and the element at 120, the target is 125 and the
    // delta 5. OnDragging receives the delta by pointer and may change it, for example to hold one
    // axis; setting both parts to zero cancels the step.
    if (delta.x != 0 || delta.y != 0) {
      holder->OnDragging(&delta);
      if (delta.x != 0 || delta.y != 0) {
        holder->SetPosition(holder->GetX() + delta.x, holder->GetY() + delta.y);
        holder->OnDragged();
        dragged_ = holder;
      }
    }
    // A holder that is not the hovered element still gets the move, in coordinates relative to its
    // own corner.
    if (holder != hover_) holder->OnMouseMove(point.x - holder->GetScreenX(), point.y - holder->GetScreenY());
  }
  RouteMouse(message, point);
  return 0;
}

// Looks for the target in the order top popup, popup, modal, then the shell's own tree. A miss on
// the top popup lets the search go on, while a miss on a popup or modal sends the message to the
// shell, which shields the elements beneath.
void GuiShell::RouteMouse(UINT message, POINT point) {
  const bool press = IsDown(message) || IsDouble(message);
  GUI* target = nullptr;
  GUI* top = roles_[kRoleTopPopup];
  if (IsVisibleElement(top)) {
    target = top->HitTest(point.x, point.y, TRUE);
    // A press beside the top popup closes it and then continues, so the same press can still reach
    // what lies below. Other messages leave it open.
    if (target == nullptr && press) {
      SetRoleHolder(kRoleTopPopup, nullptr);
      SetRoleHolder(kRoleActive, this);
    }
  }
  GUI* popup = roles_[kRolePopup];
  if (target == nullptr && IsVisibleElement(popup)) {
    target = popup->HitTest(point.x, point.y, TRUE);
    if (target == nullptr) {
      target = this;
      // The press that closes a popup goes to the shell, so it does not also click an element
      // under the popup.
      if (press) {
        SetRoleHolder(kRolePopup, nullptr);
        SetRoleHolder(kRoleActive, this);
      }
    }
  }
  GUI* modal = roles_[kRoleModal];
  if (target == nullptr && IsVisibleElement(modal)) {
    target = modal->HitTest(point.x, point.y, TRUE);
    // A miss does not close a modal element, not even on a press.
    if (target == nullptr) target = this;
  }
  if (target == nullptr) target = HitTest(point.x, point.y, TRUE);
  if (target == nullptr) target = this;
  target->DispatchMouse();
}

}  // namespace chess::engine
