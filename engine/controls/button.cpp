/*
 * Implements a click button with four looks and a two-look push button that keeps a checked state.
 * Mouse events choose the look, which is simply a frame of the button's animation, and clicks go
 * out through Notify. For auto-repeat, a press stores its time and asks for updates, and OnUpdate
 * then sends further clicks while the button is held. The push button settles its new state before
 * it reports.
 */
#include "engine/controls/button.h"

#include "base/system.h"

namespace engine {

const EngineTypeInfo uiButton::kTypeInfo = {"uiButton", sizeof(uiButton), &GUI::kTypeInfo};
const EngineTypeInfo uiPushButton::kTypeInfo = {"uiPushButton", sizeof(uiPushButton), &GUI::kTypeInfo};

namespace {
constexpr int32_t kButtonLooks = 4;
constexpr int32_t kPushButtonLooks = 2;
}  // namespace

const EngineTypeInfo* uiButton::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiButton::Create(const char* name, const char* animation, GUI* event_target, uint32_t user_value) {
  return Create(name, animation, 0, event_target, user_value);
}

BOOL uiButton::Create(const char* name, const char* animation, int32_t first_frame, GUI* event_target,
                      uint32_t user_value) {
  return CreateWithAnimationEx(name, animation, first_frame, kButtonLooks, 0, 0, event_target, user_value);
}

void uiButton::SetState(int32_t look, BOOL redraw) {
  SetFrame(look, TRUE, FALSE);
  if (redraw) Invalidate(nullptr, FALSE);
}

void uiButton::SetEnable(BOOL enabled) {
  enabled_ = enabled ? 1 : 0;
  WantUpdates();
  // The order sets the priority: disabled beats pressed, pressed beats hover. A button enabled
  // under the pointer thus shows hover at once without waiting for a mouse event.
  SetState(!enabled_ ? kButtonLookDisabled : HoldsButton() ? kButtonLookPressed : Hovered() ? kButtonLookHover : kButtonLookNormal, TRUE);
}

void uiButton::Click() { Notify(kNotifyButtonClick, static_cast<WPARAM>(enabled_), 0); }

void uiButton::OnLButton(int32_t, int32_t, int32_t state) {
  if (!enabled_) return;
  switch (state) {
    case kButtonDown:
      SetState(kButtonLookPressed, TRUE);
      pressTime_ = sys::TickCount();
      if (autoRepeat_) WantUpdates();
      break;
    case kButtonUp:
      SetState(kButtonLookHover, TRUE);
      break;
    case kButtonReleasedElsewhere:
      SetState(kButtonLookNormal, TRUE);
      break;
    case kButtonClick:
      Click();
      break;
    default:
      // A double click counts as another click only when doubleClick_ is set; otherwise it just
      // refreshes the look, as do states not listed above.
      if (state == kButtonDoubleClick && doubleClick_)
        Click();
      else
        SetState(Hovered() ? kButtonLookHover : kButtonLookNormal, TRUE);
      break;
  }
}

void uiButton::OnMouseEnter() {
  if (enabled_) SetState(HoldsButton() ? kButtonLookPressed : kButtonLookHover, TRUE);
}

void uiButton::OnMouseLeave() {
  // A held button keeps its pressed look even when the pointer slides off it.
  if (enabled_) SetState(HoldsButton() ? kButtonLookPressed : kButtonLookNormal, TRUE);
}

BOOL uiButton::OnUpdate(float seconds) {
  BOOL result = GUI::OnUpdate(seconds);
  if (enabled_ && autoRepeat_ && HoldsButton()) {
    // pressTime_ is not renewed by a repeat, so once the delay has passed each update with the
    // pointer over the button sends a click, and the repeat rate follows the update rate. Off the
    // button the clicks pause, but frames are still requested so that they can resume.
    if (Hovered() && sys::TickCount() - pressTime_ > kRepeatDelayMs) Click();
    RequestFrameWithin(0);  // the repeats go on while the button is held
  } else {
    RestOwnUpdate(typeid(uiButton));  // until a press with auto-repeat
  }
  return result;
}

const EngineTypeInfo* uiPushButton::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiPushButton::Create(const char* name, const char* animation, GUI* event_target, uint32_t user_value) {
  return CreateWithAnimationEx(name, animation, 0, kPushButtonLooks, 0, 0, event_target, user_value);
}

void uiPushButton::ShowChecked(BOOL checked) {
  // Reduced to 0 or 1 because the value serves as the frame number too.
  checked_ = checked ? 1 : 0;
  SetFrame(checked_, TRUE, FALSE);
  Invalidate(nullptr, FALSE);
}

BOOL uiPushButton::SetCheck(BOOL checked) {
  return ApplyGroupCheck(*this, checked, [](uiPushButton& button, BOOL on) { button.ShowChecked(on); });
}

void uiPushButton::Click() {
  // The message differs for grouped buttons, and both carry the current checked_.
  Notify(group_ != kNoGroup ? kNotifyGroupButtonChanged : kNotifyPushButtonChanged, static_cast<WPARAM>(checked_), 0);
}

void uiPushButton::OnLButton(int32_t, int32_t, int32_t state) {
  if (!enabled_ || state != kButtonClick) return;
  // The state changes first so that Click reports the new value.
  SetCheck(CheckOnClick(group_, checked_));
  Click();
}

}  // namespace engine
