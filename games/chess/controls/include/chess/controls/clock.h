// A two-digit countdown of whole seconds from skin animations: a background
// and two digit elements. It counts down once a second, shows the warning
// look for the last five seconds, plays the warning effect in the final
// seconds and tells its event target the caller's value at zero (1106).
#pragma once

#include "chess/engine/gui.h"

#include <cstdint>
#include <string>

namespace chess::controls {

using ::chess::engine::EngineTypeInfo;
using ::chess::engine::GUI;

struct ClockStyle {
  std::string background;  // animation of the background element
  std::string digits;      // 20 frames: 0 to 9, then 0 to 9 in the warning look
  int32_t digitX = 0;      // the tens digit inside the clock; the units follow it
  int32_t digitY = 0;
  std::string effect;        // played during the final seconds; empty: silent
  uint32_t warnSeconds = 0;  // the effect plays when the remaining time drops below this
};

inline constexpr uint32_t kNotifyClockEnd = 1106;

class uiClock : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr uint32_t kMaxSeconds = 99;
  // Remaining seconds at which the digits take their warning frames.
  static constexpr uint32_t kWarnAt = 5;
  static constexpr int32_t kWarnFrames = 10;
  const EngineTypeInfo* GetTypeInfo() const override;

  // The children are built from it when the clock is created; a created
  // clock's children take its looks at once.
  void SetStyle(const ClockStyle& style);
  const ClockStyle& GetStyle() const { return style_; }
  // A countdown of 1 to 99 seconds (another count is ignored) that sends
  // `value` back at zero; shown.
  void Start(int32_t value, uint32_t seconds);
  // Ends the countdown without a notification; hidden.
  void Stop();
  uint32_t GetRemaining() const { return remaining_; }
  bool IsRunning() const { return running_; }
  GUI* Background() const { return background_; }
  GUI* Tens() const { return tens_; }
  GUI* Units() const { return units_; }

  // The background, tens and units elements; the clock takes the
  // background's size. 0 when one cannot be made.
  BOOL OnCreate(int32_t width, int32_t height) override;
  // At most one second a frame, counted from when the last one was; the
  // clock's own look and moves do not advance.
  BOOL OnUpdate(float seconds) override;
  // The digits at their place from the style.
  void OnSize(int32_t width, int32_t height) override;

 private:
  GUI* MakePart(const char* name, const std::string& animation);
  void ShowDigits();
  void Reset();

  GUI* background_ = nullptr;
  GUI* tens_ = nullptr;
  GUI* units_ = nullptr;
  uint32_t remaining_ = 0;
  int32_t value_ = 0;
  uint32_t lastTick_ = 0;
  bool running_ = false;
  ClockStyle style_;
};

}  // namespace chess::controls
