// The game clock: minutes and seconds in digit sprites, counting down in
// whole seconds on the system tick count, the last ten seconds spoken, and
// one notification (18, 0, 0) when it reaches zero.
#pragma once

#include "chess/engine/gui.h"

#include <cstdint>

namespace chess::table {

using chess::engine::GUI;

inline constexpr uint32_t kNotifyClockZero = 18;

class DigitClock : public GUI {
 public:
  // Digit frames 0 to 9, the separator frame 10.
  static constexpr int32_t kSeparatorFrame = 10;

  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;

  void SetTime(uint32_t seconds);
  void Start();
  void Stop() { tick_ = 0; }
  void Display(uint32_t seconds);

  uint32_t total() const { return total_; }
  uint32_t remaining() const { return remaining_; }
  bool running() const { return tick_ != 0; }
  // 0 minutes tens, 1 minutes units, 2 separator, 3 seconds tens, 4 seconds units.
  GUI* digit(int index) const { return digits_[index]; }

 private:
  uint32_t total_ = 0;
  uint32_t remaining_ = 0;
  DWORD tick_ = 0;
  BOOL expired_ = FALSE;
  GUI* digits_[5] = {};
};

}  // namespace chess::table
