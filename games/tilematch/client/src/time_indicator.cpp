// The remaining-time display.
#include "tilematch/client/time_indicator.h"

#include <algorithm>
#include <memory>

#include "platform/kernel/clock.h"
#include "tilematch/engine/gui/adopt_child.h"

namespace tilematch::client {

using engine::GUI;
using engine::TypeInfo;

namespace {

// Indexes into parts_, in order from left to right. The layout and the digit table rely on this
// order.
enum Part { kMinuteTens = 0, kMinuteUnits, kColon, kSecondTens, kSecondUnits };

}  // namespace

const TypeInfo TimeIndicator::kTypeInfo = {"TimeIndicator", sizeof(TimeIndicator), &GUI::kTypeInfo};
const TypeInfo* TimeIndicator::GetTypeInfo() { return &kTypeInfo; }

BOOL TimeIndicator::OnCreate(int32_t, int32_t) {
  for (int i = 0; i < 5; ++i) {
    parts_[i] = engine::AdoptChild(this, std::make_unique<GUI>(), [&](GUI& part) {
      return (i == kColon ? part.CreateWithAnimationEx("点", "Default.number2", 0, 1, 0, 0, this, 0)
                          : part.CreateWithAnimation("分", "Default.number2", 0, 0, this, 0)) != FALSE;
    });
    if (parts_[i] == nullptr) return FALSE;
  }
  int w[5], height = 0;
  for (int i = 0; i < 5; ++i) {
    w[i] = parts_[i]->GetWidth();
    height = std::max(height, parts_[i]->GetHeight());
  }
  // Neighbours overlap by a few pixels to close the gaps in the digit pictures. With five parts 20
  // wide, the positions are 0, 17, 31, 45 and 65 and the total width is 85. In the seconds-only
  // format the seconds start at 0 and 20, and the width is 40.
  const int x1 = w[kMinuteTens] - 3;
  const int xc = x1 + w[kMinuteUnits] - 6;
  const int x3 = secondsOnly_ != 0 ? 0 : xc + w[kColon] - 6;
  const int x4 = x3 + w[kSecondTens];
  const int xs[5] = {0, x1, xc, x3, x4};
  for (int i = 0; i < 5; ++i) parts_[i]->SetPosition(xs[i], 0);
  // In the seconds-only format the minute digits and the colon lie over the
  // seconds; they stay hidden until a start in the other format shows them.
  if (secondsOnly_ != 0)
    for (int i : {kMinuteTens, kMinuteUnits, kColon}) parts_[i]->Show(FALSE);
  SetSize(x4 + w[kSecondUnits], height);
  return TRUE;
}

void TimeIndicator::ShowTime(uint32_t t) {
  // 754 seconds give 1, 2, 3, 4, shown as 12:34. The colon's entry is a placeholder that the loop
  // below skips. The minutes wrap at 100, so 6000 shows 00:00.
  const uint32_t digits[5] = {(t / 600) % 10, (t / 60) % 10, 0, (t % 60) / 10, t % 60 % 10};
  for (int i : {kMinuteTens, kMinuteUnits, kSecondTens, kSecondUnits}) {
    if (parts_[i] != nullptr) parts_[i]->SetFrame(static_cast<int32_t>(digits[i]), FALSE, FALSE);
  }
}

void TimeIndicator::SetTime(uint32_t seconds) {
  total_ = remaining_ = seconds;
  Stop();
  ShowTime(seconds);
}

// Counts on from remaining_, so SetTime must have given a time first. With nothing left it returns
// before touching the parts.
void TimeIndicator::Start() {
  if (remaining_ == 0) return;
  startTick_ = GetTickCount();
  if (startTick_ == 0) startTick_ = 1;  // 0 means stopped
  const BOOL minutes = secondsOnly_ == 0;
  for (int i : {kMinuteTens, kMinuteUnits, kColon}) {
    if (parts_[i] != nullptr) parts_[i]->Show(minutes);
  }
  for (int i : {kSecondTens, kSecondUnits}) {
    if (parts_[i] != nullptr) parts_[i]->Show(TRUE);
  }
}

BOOL TimeIndicator::OnUpdate(float time) {
  if (startTick_ != 0) {
    const uint32_t now = GetTickCount();
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x400 is
    // 0x500, or 1280 ms, which takes off one second.
    const uint32_t elapsed = now - startTick_;
    if (elapsed >= 1000) {
      startTick_ = now == 0 ? 1 : now;
      // The minimum keeps the unsigned remainder from going below 0 after a long pause between
      // updates.
      remaining_ -= std::min(remaining_, elapsed / 1000);
      ShowTime(remaining_);
      if (remaining_ == 0) Stop();
    }
  }
  return GUI::OnUpdate(time);
}

}  // namespace tilematch::client
