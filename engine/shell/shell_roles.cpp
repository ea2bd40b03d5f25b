// The shell's interaction state: roles, hover, tooltip target, button
// holders, and forgetting an element that leaves the tree.
#include "engine/shell/gui_shell.h"

#include "base/system.h"

namespace engine {

void GuiShell::WakeFrames() {
  // A change in a frame shows in that frame's drawing.
  if (!framesAsleep_ || inFrame_) return;
  framesAsleep_ = FALSE;
  // Any message brings the frames back at the full rate.
  sys::PostMessage(window_, WM_NULL, 0, 0);
}

void GuiShell::RequestFrameWithin(DWORD ms) {
  if (ms < frameRequest_) frameRequest_ = ms;
  if (!inFrame_) WakeFrames();
}

GUI* GuiShell::GetRole(int32_t role) const {
  if (role < 0 || role >= kRoleCount) return nullptr;
  return roles_[role];
}

GUI* GuiShell::SetRole(int32_t role, GUI* element) {
  switch (role) {
    case kRoleActive: return SetActiveElement(element);
    case kRoleCallback: return SetCallbackElement(element);
    case kRoleTooltipHolder: return SetTooltipHolder(element);
    case kRoleFocus:
    case kRoleModal:
    case kRolePopup:
    case kRoleTopPopup: return SetActivatingRole(role, element);
    default: return nullptr;
  }
}

namespace {

GUI* SwapRole(GUI** slot, int32_t role, GUI* element) {
  GUI* old = *slot;
  *slot = element;
  if (old != element) {
    if (old != nullptr) old->OnShellRole(role, FALSE);
    if (element != nullptr) element->OnShellRole(role, TRUE);
  }
  return old;
}

}  // namespace

GUI* GuiShell::SetActiveElement(GUI* element) {
  return SwapRole(&roles_[kRoleActive], kRoleActive, element != nullptr ? element : this);
}

GUI* GuiShell::SetCallbackElement(GUI* element) {
  GUI* old = roles_[kRoleCallback];
  roles_[kRoleCallback] = element;
  return old;
}

GUI* GuiShell::SetActivatingRole(int32_t role, GUI* element) {
  GUI* old = SwapRole(&roles_[role], role, element);
  SetActiveElement(element);
  return old;
}

GUI* GuiShell::SetKeyboardFocus(GUI* element) { return SetActivatingRole(kRoleFocus, element); }
GUI* GuiShell::SetTooltipHolder(GUI* element) { return SwapRole(&roles_[kRoleTooltipHolder], kRoleTooltipHolder, element); }
GUI* GuiShell::SetModalElement(GUI* element) { return SetActivatingRole(kRoleModal, element); }
GUI* GuiShell::SetPopup(GUI* element) { return SetActivatingRole(kRolePopup, element); }
GUI* GuiShell::SetTopPopup(GUI* element) { return SetActivatingRole(kRoleTopPopup, element); }

GUI* GuiShell::SetHoverElement(GUI* element) {
  GUI* old = hover_;
  if (old == element) return old;
  hover_ = element;
  if (old != nullptr) old->OnMouseLeave();
  if (element != nullptr) element->OnMouseEnter();
  if (tooltipTarget_ != nullptr && tooltipTarget_ != element &&
      !(element != nullptr && element->IsDescendantOf(tooltipTarget_))) {
    tooltipTarget_ = nullptr;
    if (GUI* holder = roles_[kRoleTooltipHolder]) holder->OnTooltipTarget(nullptr);
  }
  return old;
}

GUI* GuiShell::SetTooltipTarget(GUI* element) {
  GUI* old = tooltipTarget_;
  GUI* holder = roles_[kRoleTooltipHolder];
  if (element != nullptr && element == old) {
    if (holder != nullptr) holder->OnTooltipHover(element);
    return old;
  }
  tooltipTarget_ = element;
  if (holder != nullptr) holder->OnTooltipTarget(element);
  return old;
}

GUI* GuiShell::SetButtonHolder(int button, GUI* element, BOOL also_active) {
  GUI** slot = button == 0 ? &lButton_ : (button == 1 ? &rButton_ : &mButton_);
  GUI* old = *slot;
  if (old != nullptr && old != element) {
    if (element != nullptr || old != hover_) {
      int32_t x = lastMouse_.x - old->GetScreenX();
      int32_t y = lastMouse_.y - old->GetScreenY();
      if (button == 0)
        old->OnLButton(x, y, kButtonReleasedElsewhere);
      else if (button == 1)
        old->OnRButton(x, y, kButtonReleasedElsewhere);
      else
        old->OnMButton(x, y, kButtonReleasedElsewhere);
    }
    if (button == 0 && old == drag_) old->OnDragEnd();
  }
  *slot = element;
  if (button == 0 && element != nullptr) {
    SetHoverElement(element);
    grabOffset_ = POINT{lastMouse_.x - element->GetScreenX(), lastMouse_.y - element->GetScreenY()};
  }
  drag_ = nullptr;
  if (also_active) SetActiveElement(element);
  return old;
}

GUI* GuiShell::SetLButtonElement(GUI* element, BOOL also_active) { return SetButtonHolder(0, element, also_active); }
GUI* GuiShell::SetRButtonElement(GUI* element, BOOL also_active) { return SetButtonHolder(1, element, also_active); }
GUI* GuiShell::SetMButtonElement(GUI* element, BOOL also_active) { return SetButtonHolder(2, element, also_active); }

void GuiShell::ForgetElement(GUI* element) {
  if (element == nullptr) return;
  auto inside = [element](GUI* held) { return held != nullptr && (held == element || held->IsDescendantOf(element)); };
  for (int32_t role = 0; role < kRoleCount; ++role) {
    GUI* held = roles_[role];
    if (role == kRoleActive && held == this) continue;
    if (inside(held)) SetRole(role, nullptr);
  }
  if (inside(tooltipTarget_)) {
    tooltipTarget_ = nullptr;
    if (GUI* holder = roles_[kRoleTooltipHolder]) holder->OnTooltipTarget(nullptr);
  }
  if (inside(hover_)) SetHoverElement(nullptr);
  if (inside(lButton_)) SetLButtonElement(nullptr, FALSE);
  if (inside(rButton_)) SetRButtonElement(nullptr, FALSE);
  if (inside(mButton_)) SetMButtonElement(nullptr, FALSE);
  if (inside(drag_)) drag_ = nullptr;
}

}  // namespace engine
