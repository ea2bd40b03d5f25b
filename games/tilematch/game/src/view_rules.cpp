/*
 * Computes what the view shows from plain values, without touching any element. Only LinkTimer
 * keeps state between calls; its remaining time is what LayOutTimerBar accepts, from 30000 ms down
 * to 0.
 */
#include "tilematch/game/view_rules.h"

namespace tilematch::game {

const char* LevelTitle(int64_t score) {
  static const char* const kTitles[] = {"游民",   "游侠",   "刀客",     "剑客",     "侠士",     "侠客",  "小飞侠",
                                        "假面客", "蒙面客", "黑侠",     "蜘蛛侠",   "蝙蝠侠",   "青蜂侠", "火箭侠",
                                        "罗宾汉", "机械战警", "未来战士", "大力水手", "侠圣"};
  if (score <= 0) return "爱好者";
  int64_t bound = 100;
  for (const char* title : kTitles) {
    // Bounds are inclusive: 250 passes 100 and 200 and stops at 400, the third title.
    if (score <= bound) return title;
    bound *= 2;
  }
  return "侠尊";
}

TimerBarLayout LayOutTimerBar(uint32_t remaining) {
  TimerBarLayout bar;
  if (remaining > kLinkTime) return bar;
  bar.drawn = true;
  bar.n = int((kLinkTime - remaining) * 311 / kLinkTime);
  for (int i = 0; i < TimerBarLayout::kTopCaps; ++i) bar.topCaps[i] = i < bar.n;
  // Segments 11 and 12 stay off: segment 11 would need n = 331, and n ends at 311.
  for (int k = 0; k <= 10; ++k) bar.segments[k] = 34 + 27 * k <= bar.n;
  bool anyBottom = false;
  for (int j = 0; j < TimerBarLayout::kBottomCaps; ++j) {
    bar.bottomCaps[j] = 305 + j <= bar.n;
    anyBottom = anyBottom || bar.bottomCaps[j];
  }
  if (!anyBottom && bar.n >= 7) {
    int s = (bar.n - 6) / 27;
    // For n = 155, s is 5 and rest is 155 - 135 - 6 = 14 lines.
    int rest = bar.n - 27 * s - 6;
    if (rest >= 1) {
      bar.fillSegment = s;
      bar.fillLines = rest;
    }
  }
  return bar;
}

LinkTimer::Step LinkTimer::Advance(uint32_t now) {
  Step step;
  if (running_ && !frozen_) {
    step.ran = true;
    // Unsigned subtraction stays right when the tick count wraps.
    uint32_t elapsed = now - stamp_;
    remaining_ -= doubleSpeed_ ? 2 * elapsed : elapsed;
    // Overshooting zero wraps: 3 - 33 becomes a huge number, caught by the first test.
    if (remaining_ > kLinkTime || remaining_ == 0) {
      running_ = false;
      step.timedOut = true;
    } else {
      step.notify = remaining_ >= 5000 && remaining_ <= 5999;
    }
  }
  // Stamped even while frozen or stopped, so that time is not charged later.
  stamp_ = now;
  return step;
}

std::array<ItemButtonState, kItems> ItemButtonsForCounts(const std::array<uint8_t, kItems>& counts) {
  std::array<ItemButtonState, kItems> buttons;
  for (int i = 0; i < kItems; ++i) {
    if (counts[i] > 0) {
      buttons[i] = {true, true, true};
    } else {
      // Hint and reset stay in sight, unusable; the others go.
      buttons[i] = {i < 2, false, false};
    }
  }
  return buttons;
}

int ItemButtonIndex(uint8_t item) {
  switch (item) {
    case kItemHint: return 0;
    case kItemReset: return 1;
    case kItemBomb: return 2;
    case kItemHand: return 3;
    case kItemObstacle: return 4;
    case kItemSpeed: return 5;
    default: return -1;
  }
}

SeatPlacement PlaceSeat(int seat, int ownSeat) {
  // C++ keeps the sign in %, so seat 0 seen from seat 3 gives -3, then 1.
  int r = ((seat - ownSeat) % kSeats + kSeats) % kSeats;
  int x0 = 200 * r;
  return {x0 - 155, 40, x0 - 145, 145, x0 - 145, 160, x0 - 187, 35};
}

bool ReadyClockStarts(const std::array<uint32_t, kSeats>& states, int ownSeat) {
  // Guards the states[ownSeat] index below.
  if (ownSeat < 0 || ownSeat >= kSeats) return false;
  int notReady = 0;
  for (uint32_t s : states)
    if (s != kSeatEmpty && s != kSeatReady) ++notReady;
  return notReady == 1 && states[ownSeat] == kSeatSeated;
}

}  // namespace tilematch::game
