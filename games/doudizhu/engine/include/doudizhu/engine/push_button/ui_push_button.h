// uiPushButton: a toggle button drawn from four frames (frame 1 checked,
// frame 0 unchecked). Buttons of one group under one parent act as a radio
// group. Every change is reported with 7155 (0, checked).
#pragma once

#include "doudizhu/engine/gui/gui.h"

namespace doudizhu::engine {

inline constexpr int32_t kNotifyPushButton = 7155;

class uiPushButton : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr int32_t kNoGroup = -1;

  uiPushButton() = default;
  ~uiPushButton() override = default;
  const EngineTypeInfo* GetTypeInfo() const override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;

  // Four frames of `animation` from `first`; the button takes their size.
  int Create(const char* name, const char* animation, int32_t first, GUI* event_target);
  int Create(const char* name, const char* animation, GUI* event_target) {
    return Create(name, animation, 0, event_target);
  }
  using GUI::Create;

  // In a group a zero state changes nothing; the notification goes out in
  // every case.
  void SetChecked(int state);
  int IsChecked() const { return checked_; }
  int SetAutoToggle(int flag) { return auto_toggle_ = flag; }
  int GetAutoToggle() const { return auto_toggle_; }
  int32_t SetGroup(int32_t group) { return group_ = group; }
  int32_t GetGroup() const { return group_; }

 private:
  int auto_toggle_ = 1;
  int checked_ = 0;
  int32_t group_ = kNoGroup;
};

}  // namespace doudizhu::engine
