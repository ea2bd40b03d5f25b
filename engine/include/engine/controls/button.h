// Push button with four looks and a check or radio button with two.
#pragma once

#include "engine/controls/button_codes.h"
#include "engine/controls/push_button_group.h"
#include "engine/gui/gui.h"

namespace engine {

// Looks of a button: frames of its animation from the first one on.
enum ButtonLook : int32_t {
  kButtonLookNormal = 0,
  kButtonLookHover = 1,
  kButtonLookPressed = 2,
  kButtonLookDisabled = 3,
};

class uiButton : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  // A press held longer than this repeats the click on every update.
  static constexpr uint32_t kRepeatDelayMs = 500;

  using GUI::Create;
  const EngineTypeInfo* GetTypeInfo() const override;

  // The element with four frames of the animation from frame 0 (or from
  // `first_frame`); sized to the animation.
  BOOL Create(const char* name, const char* animation, GUI* event_target, uint32_t user_value = 0);
  BOOL Create(const char* name, const char* animation, int32_t first_frame, GUI* event_target,
              uint32_t user_value = 0);

  // Look 3 when disabled, else 2 while it holds the left button, 1 while
  // hovered, 0 otherwise.
  void SetEnable(BOOL enabled);
  BOOL IsEnable() const { return enabled_; }
  void SetAutoRepeat(BOOL on) {
    autoRepeat_ = on ? 1 : 0;
    WantUpdates();
  }
  // With it a double click clicks as well.
  void SetDoubleClick(BOOL on) { doubleClick_ = on ? 1 : 0; }
  // Shows the frame of a look.
  virtual void SetState(int32_t look, BOOL redraw);
  // Notification 544 with the enabled flag.
  virtual void Click();

  BOOL OnUpdate(float seconds) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;

 private:
  bool HoldsButton() const { return GetLButtonElement() == this; }
  bool Hovered() const { return GetHoverElement() == this; }

  int32_t enabled_ = 1;
  int32_t autoRepeat_ = 0;
  int32_t doubleClick_ = 0;
  uint32_t pressTime_ = 0;
};

class uiPushButton : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr int32_t kNoGroup = kNoButtonGroup;

  using GUI::Create;
  const EngineTypeInfo* GetTypeInfo() const override;

  // Two frames of the animation: unchecked, checked.
  BOOL Create(const char* name, const char* animation, GUI* event_target, uint32_t user_value = 0);

  // Checking a grouped button first unchecks the siblings of its group
  // under the same parent; unchecking a grouped button does nothing.
  // Returns the checked flag.
  BOOL SetCheck(BOOL checked);
  BOOL GetCheck() const { return checked_; }
  void SetGroup(int32_t group) { group_ = group; }
  int32_t GetGroup() const { return group_; }
  void SetEnable(BOOL enabled) { enabled_ = enabled ? 1 : 0; }
  BOOL IsEnable() const { return enabled_; }
  // 546 with the checked flag for a grouped button, else 545.
  virtual void Click();

  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;

 private:
  void ShowChecked(BOOL checked);

  int32_t enabled_ = 1;
  int32_t checked_ = 0;
  int32_t group_ = kNoGroup;
};

}  // namespace engine
