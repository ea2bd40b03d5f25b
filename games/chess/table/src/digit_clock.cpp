/*
 * Shows a countdown as five animation frames in a row and tells the parent once when it reaches
 * zero. SetTime loads a time and leaves the clock stopped, Start takes the reference tick, and
 * OnUpdate subtracts whole seconds from then on. A tick_ of 0 means stopped in all of them.
 */
#include "chess/table/digit_clock.h"

#include "platform/kernel/clock.h"

#include <algorithm>
#include <cstdio>

namespace chess::table {

namespace {

enum DigitIndex { kMinutesTens = 0, kMinutesUnits = 1, kSeparator = 2, kSecondsTens = 3, kSecondsUnits = 4 };

}  // namespace

BOOL DigitClock::OnCreate(int32_t, int32_t) {
  static constexpr DigitIndex kCreationOrder[] = {kMinutesTens, kSecondsTens, kMinutesUnits, kSecondsUnits, kSeparator};
  for (DigitIndex index : kCreationOrder) {
    auto* digit = new GUI;
    const char* name = index == kSeparator ? "点" : "分";
    if (!digit->CreateWithAnimation(name, "Game.TimerCnt", 0, 0, this, 0) || !AddChild(digit, 0, 0)) {
      delete digit;
      return FALSE;
    }
    digits_[index] = digit;
  }
  // One row, each next one two thirds of the previous width further on plus a gap.
  static constexpr int32_t kGapAfter[] = {5, 5, 3, 5};
  int32_t x = 0, height = 0;
  // Positions follow the array index, not the creation order. With digits 30 wide the steps are
  // 25, 25, 23 and 25, and the total width is 118.
  for (int i = 0; i < 5; ++i) {
    digits_[i]->SetPosition(x, 0);
    height = std::max(height, digits_[i]->GetHeight());
    x += 2 * digits_[i]->GetWidth() / 3 + (i < 4 ? kGapAfter[i] : 0);
  }
  SetSize(x, std::max(height, 0));
  Display(0);
  return TRUE;
}

void DigitClock::Display(uint32_t t) {
  if (digits_[0] == nullptr) return;
  // 754 seconds gives 1, 2, separator, 3, 4. The minutes wrap at 100, so 6000 seconds shows zeros.
  const int32_t frames[5] = {static_cast<int32_t>((t / 600) % 10), static_cast<int32_t>((t / 60) % 10),
                             kSeparatorFrame, static_cast<int32_t>(((t % 60) / 10) % 10),
                             static_cast<int32_t>((t % 60) % 10)};
  for (int i = 0; i < 5; ++i) digits_[i]->SetFrame(frames[i], TRUE, TRUE);
}

void DigitClock::SetTime(uint32_t seconds) {
  total_ = seconds;
  tick_ = 0;
  // A zero time leaves expired_ as it was; only a nonzero time arms the notification again.
  if (seconds != 0) {
    remaining_ = seconds;
    expired_ = FALSE;
  } else {
    remaining_ = 0;
  }
  Display(remaining_);
}

void DigitClock::Start() {
  if (remaining_ != 0) {
    tick_ = GetTickCount();
    WantUpdates();
  }
}

BOOL DigitClock::OnUpdate(float seconds) {
  if (tick_ != 0) {
    // Unsigned subtraction keeps the difference right when the tick counter wraps.
    const DWORD elapsed = GetTickCount() - tick_;
    if (elapsed >= 1000) {
      const uint32_t whole = elapsed / 1000;
      // The fraction of a second stays counted towards the next step.
      tick_ += whole * 1000;
      // Taking the smaller value keeps the unsigned remainder from wrapping below zero after a
      // long pause.
      remaining_ -= std::min(remaining_, whole);
      Display(remaining_);
      if (remaining_ == 0) {
        tick_ = 0;
        if (!expired_) {
          expired_ = TRUE;
          Notify(kNotifyClockZero, 0, 0);
        }
      } else if (remaining_ <= 10) {
        char sound[16];
        std::snprintf(sound, sizeof sound, "Sound.R%u", remaining_);
        PlaySound(sound);
      }
    }
  }
  // A stopped clock rests until it starts.
  if (tick_ == 0) RestUpdate(UpdateOf<DigitClock>());
  return GUI::OnUpdate(seconds);
}

}  // namespace chess::table
