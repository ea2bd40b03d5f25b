#include "doudizhu/engine/widgets/widgets.h"
#include "platform/kernel/clock.h"

namespace doudizhu::engine {

const EngineTypeInfo uiButton::kTypeInfo{"uiButton", 24, &GUI::kTypeInfo};

const EngineTypeInfo* uiButton::GetTypeInfo() const { return &kTypeInfo; }

int uiButton::Create(const char* name, const char* animation, int32_t first, GUI* event_target) {
  return CreateWithAnimationEx(name, animation, first, 4, 0, 0, event_target, nullptr);
}

int uiButton::IsPressed() const { return GetButtonHolder(0) == this && GetHoverElement() == this; }

void uiButton::SetEnable(int flag) {
  enabled_ = flag;
  WantUpdates();
  if (flag == 0)
    SetFrame(kButtonDisabled, 0);
  else if (GetButtonHolder(0) == this)
    SetFrame(kButtonDown, 0);
  else
    SetFrame(GetHoverElement() == this ? kButtonHover : kButtonNormal, 0);
}

void uiButton::OnClick() { Notify(kNotifyButtonClick, static_cast<WPARAM>(command_id_), enabled_); }

void uiButton::OnMouseEnter() {
  if (enabled_ == 0) return;
  if (GetButtonHolder(0) == this)
    SetFrame(kButtonDown, 0);
  else
    SetFrame(kButtonHover, IsSoundOn());
}

void uiButton::OnMouseLeave() {
  if (enabled_ == 0) return;
  GUI::OnMouseLeave();
  SetFrame(kButtonNormal, 0);
}

void uiButton::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (enabled_ == 0) return;
  switch (state) {
    case kButtonClicked:
      OnClick();
      break;
    case kButtonPressed:
      SetFrame(kButtonDown, IsSoundOn());
      press_time_ = GetTickCount();
      WantUpdates();  // held from now on
      break;
    case kButtonReleased:
      SetFrame(kButtonHover, 0);
      break;
    case kButtonDoubleClick:
      SetFrame(GetHoverElement() == this ? kButtonHover : kButtonNormal, 0);
      break;
    case kButtonCancelled:
      SetFrame(kButtonNormal, 0);
      break;
    default:
      break;
  }
  GUI::OnLButton(x, y, state);
}

int uiButton::OnUpdate(float seconds) {
  if (enabled_ != 0 && auto_repeat_ != 0 && GetButtonHolder(0) == this) {
    if (IsPressed() != 0 && GetTickCount() - press_time_ > kRepeatDelayMs) OnClick();
  } else {
    RestOwnUpdate(typeid(uiButton));  // until a press, enable or auto-repeat
  }
  return GUI::OnUpdate(seconds);
}

void uiButton::SetAutoRepeat(int flag) {
  auto_repeat_ = flag;
  WantUpdates();
}

}  // namespace doudizhu::engine
