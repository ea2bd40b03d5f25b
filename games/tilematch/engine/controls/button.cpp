// The four-frame push button and the two-state push button.
#include "base/system.h"
#include "tilematch/engine/controls/controls.h"

#include <cstring>
#include <typeinfo>

namespace tilematch::engine {

namespace sys = ::engine::sys;

const TypeInfo uiButton::kTypeInfo = {"uiButton", sizeof(uiButton), &GUI::kTypeInfo};
const TypeInfo* uiButton::GetTypeInfo() { return &kTypeInfo; }

BOOL uiButton::Create(const char* name, const char* animation, GUI* eventTarget) {
  return CreateEx(name, animation, 0, eventTarget);
}

BOOL uiButton::CreateEx(const char* name, const char* animation, uint32_t firstFrame, GUI* eventTarget) {
  return CreateWithAnimationEx(name, animation, firstFrame, 4, 0, 0, eventTarget, 0);
}

void uiButton::SetEnable(BOOL flag) {
  enabled_ = flag;
  if (!flag)
    SetState(3, TRUE);
  else if (HoldsLeftButton())
    SetState(2, TRUE);
  else if (GetHoverElement() != this)
    SetState(0, TRUE);
  else
    SetState(1, TRUE);
}

void uiButton::OnClick() { Notify(kNotifyButtonClick, enabled_, 0); }

void uiButton::SetState(int32_t state, BOOL silent) {
  if (state >= 0 && state <= 3) SetFrame(state, silent, FALSE);
}

BOOL uiButton::OnUpdate(float time) {
  if (enabled_ && autoRepeat_ && HoldsLeftButton() && GetHoverElement() == this &&
      sys::TickCount() - pressTime_ > 500)
    OnClick();
  // Without auto-repeat the own update has nothing to do.
  if (!autoRepeat_) RestOwnUpdate(typeid(uiButton));
  return GUI::OnUpdate(time);
}

void uiButton::OnMouseEnter() {
  if (enabled_) {
    if (HoldsLeftButton())
      SetState(2, TRUE);
    else
      SetState(1, IsShellEffectMuted());
  }
  GUI::OnMouseEnter();
}

void uiButton::OnMouseLeave() {
  GUI::OnMouseLeave();
  if (enabled_) SetState(HoldsLeftButton() ? 2 : 0, TRUE);
}

void uiButton::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (enabled_) {
    switch (state) {
      case kButtonClick: OnClick(); break;
      case kButtonDoubleClick:
        if (doubleClickIsClick_)
          OnClick();
        else
          SetState(GetHoverElement() == this ? 1 : 0, TRUE);
        break;
      case kButtonPressed:
        SetState(2, IsShellEffectMuted());
        pressTime_ = sys::TickCount();
        break;
      case kButtonReleased: SetState(1, TRUE); break;
      case kButtonReleasedElsewhere: SetState(0, TRUE); break;
      default: break;
    }
  }
  GUI::OnLButton(x, y, state);
}

const TypeInfo uiPushButton::kTypeInfo = {"uiPushButton", sizeof(uiPushButton), &GUI::kTypeInfo};
const TypeInfo* uiPushButton::GetTypeInfo() { return &kTypeInfo; }

BOOL uiPushButton::Create(const char* name, const char* animation, GUI* eventTarget) {
  return CreateWithAnimationEx(name, animation, 0, 2, 0, 0, eventTarget, 0);
}

void uiPushButton::UpdateLook() { SetFrame(checked_ ? 1 : 0, TRUE, FALSE); }

void uiPushButton::SetCheck(BOOL checked) {
  if (group_ == -1) {
    checked_ = checked != 0;
    UpdateLook();
    return;
  }
  if (!checked) return;
  if (GUI* parent = GetParent()) {
    for (GUI* sibling = parent->GetNextChild(nullptr); sibling != nullptr; sibling = parent->GetNextChild(sibling)) {
      if (sibling == this || std::strcmp(sibling->TypeName(), "uiPushButton") != 0) continue;
      auto* other = static_cast<uiPushButton*>(sibling);
      if (other->group_ != group_) continue;
      other->checked_ = FALSE;
      other->UpdateLook();
    }
  }
  checked_ = TRUE;
  UpdateLook();
}

void uiPushButton::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (enabled_ && state == kButtonClick) {
    if (group_ != -1)
      SetCheck(TRUE);
    else
      SetCheck(!checked_);
    Notify(kNotifyPushButton, checked_, 0);
  }
  GUI::OnLButton(x, y, state);
}

}  // namespace tilematch::engine
