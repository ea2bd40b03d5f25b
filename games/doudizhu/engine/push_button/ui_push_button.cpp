/*
 * Implements a button that stays pressed, alone or as one of a group in which setting one clears
 * the others. A click goes from OnLButton to SetChecked, which updates checked_ and the shown
 * frame together and then notifies. Groups are not stored anywhere: members are found among the
 * parent's children by class name and group_.
 */
#include "doudizhu/engine/push_button/ui_push_button.h"

#include <cstring>

namespace doudizhu::engine {

const EngineTypeInfo uiPushButton::kTypeInfo{"uiPushButton", 20, &GUI::kTypeInfo};

const EngineTypeInfo* uiPushButton::GetTypeInfo() const { return &kTypeInfo; }

int uiPushButton::Create(const char* name, const char* animation, int32_t first, GUI* event_target) {
  return CreateWithAnimationEx(name, animation, first, 4, 0, 0, event_target, nullptr);
}

void uiPushButton::SetChecked(int state) {
  if (group_ == kNoGroup) {
    checked_ = state;
    SetFrame(state != 0 ? 1 : 0, 1);
  } else if (state != 0) {
    if (GUI* parent = GetParent(); parent != nullptr) {
      for (int32_t i = 0; i < parent->GetChildCount(); ++i) {
        GUI* child = parent->GetChild(i);
        // The class name must match exactly before the cast below; other kinds of children are
        // passed over.
        if (child == this || std::strcmp(child->GetTypeInfo()->className, kTypeInfo.className) != 0) continue;
        auto* other = static_cast<uiPushButton*>(child);
        if (other->group_ != group_) continue;
        other->checked_ = 0;
        other->SetFrame(0, 1);
      }
    }
    checked_ = 1;
    SetFrame(1, 1);
  }
  // Sent even when nothing changed, as when a grouped button is given state 0. Siblings cleared
  // above send no notice of their own.
  Notify(kNotifyPushButton, 0, checked_);
}

void uiPushButton::OnLButton(int32_t x, int32_t y, int32_t state) {
  // In a group a click can only set the button. The state changes before the base handler runs, so
  // whatever that triggers sees the new value.
  if (state == kButtonClicked && auto_toggle_ != 0) SetChecked(group_ != kNoGroup ? 1 : (checked_ == 0 ? 1 : 0));
  GUI::OnLButton(x, y, state);
}

}  // namespace doudizhu::engine
