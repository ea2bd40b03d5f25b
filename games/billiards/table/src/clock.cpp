/*
 * Counts a turn down in whole seconds on a two-digit display, with sounds for the last five
 * seconds and at zero. Start records the tick count and the code to report; each update then
 * derives the time left from the ticks, and Display acts only when that number changes. At zero
 * the clock stops, hides itself and sends the code to its event target.
 */
#include "billiards/table/clock.h"

#include "platform/kernel/clock.h"

namespace billiards {
namespace {

constexpr const char* kCountSounds[6] = {"Game.snd_r0", "Game.snd_r1", "Game.snd_r2",
                                         "Game.snd_r3", "Game.snd_r4", "Game.snd_r5"};

}  // namespace

BOOL BilliardsClock::OnCreate(int32_t width, int32_t height) {
  back_ = new GUIEx;
  animation_ = new GUIEx;
  tens_ = new GUIEx;
  units_ = new GUIEx;
  if (!back_->CreateWithAnimation("CLOCK_Back", "Game.Clock_Back", 0, 0, nullptr, 0) || !AddChild(back_, 0, 0))
    return FALSE;
  if (!animation_->CreateWithAnimation("Clock_Ani", "Game.Clock_Ani", 0, 0, nullptr, 0) ||
      !AddChild(animation_, 0, 0))
    return FALSE;
  if (!tens_->CreateWithAnimation("CLOCK_NumTen", "Game.Clock_Num", 0, 0, nullptr, 0) || !AddChild(tens_, 8, 13))
    return FALSE;
  if (!units_->CreateWithAnimation("CLOCK_NumUnit", "Game.Clock_Num", 0, 0, nullptr, 0) ||
      !AddChild(units_, tens_->GetRight() + 1, 13))
    return FALSE;
  for (engine::GUI* e : {back_, animation_, tens_, units_}) e->SizeToLook(TRUE);
  // The first placement used the width of tens_ before SizeToLook, so the units are placed again.
  units_->SetPosition(tens_->GetRight() + 1, 13);
  animation_->Show(FALSE);
  for (engine::GUI* e : {back_, animation_, tens_, units_}) e->Enable(FALSE);
  Enable(FALSE);
  if (!GUI::OnCreate(width, height)) return FALSE;
  SetSize(back_->GetWidth(), back_->GetHeight());
  return TRUE;
}

void BilliardsClock::Start(uint32_t code) {
  running_ = TRUE;
  startTick_ = GetTickCount();
  code_ = code;
  paused_ = 0;
  // Remaining never gives -1, so the first update after a start always draws.
  shown_ = -1;
  if (animation_ != nullptr) {
    animation_->SetFrame(0, TRUE, TRUE);
    animation_->Show(TRUE);
  }
}

void BilliardsClock::Stop() {
  running_ = FALSE;
  startTick_ = static_cast<DWORD>(length_) * 1000u;
  if (animation_ != nullptr) animation_->Show(FALSE);
}

int32_t BilliardsClock::Remaining() const {
  // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is
  // 512 ms. Part seconds are dropped, so a length of 30 still shows 29 after 1500 ms.
  const int64_t elapsed = static_cast<int64_t>(static_cast<DWORD>(GetTickCount() - paused_ - startTick_)) / 1000;
  const int64_t remaining = static_cast<int64_t>(length_) - elapsed;
  return remaining > 0 ? static_cast<int32_t>(remaining) : 0;
}

void BilliardsClock::PlayCue(const char* name) { PlaySound(name, 100, 0, 1.0f, FALSE); }

void BilliardsClock::Display(int32_t remaining) {
  if (remaining == shown_) return;
  shown_ = remaining;
  // The digits show two places; the warnings, the stop and the notification
  // follow the whole time left.
  const int32_t n = remaining >= 100 ? remaining % 100 : remaining;
  // The time left indexes the sound table directly, so it must not be negative; Remaining ensures
  // that by stopping at 0.
  if (remaining <= 5) {
    PlayCue(kCountSounds[remaining]);
    PlayCue("Game.snd_Warn");
  }
  // The test uses the whole time, not n: at 100 the digits read 00 but the clock runs on, and 125
  // shows 25.
  if (remaining > 0) {
    tens_->SetFrame(n / 10, TRUE, TRUE);
    units_->SetFrame(n % 10, TRUE, TRUE);
    return;
  }
  tens_->SetFrame(0, TRUE, TRUE);
  units_->SetFrame(0, TRUE, TRUE);
  Stop();
  Show(FALSE);
  // The notification comes last, so a handler that calls Start or Show is not undone by the Stop
  // and Show above.
  if (engine::GUI* target = GetEventTarget()) target->OnNotify(this, code_, 0, 0);
}

BOOL BilliardsClock::OnUpdate(float seconds) {
  if (running_ && tens_ != nullptr) Display(Remaining());
  return GUI::OnUpdate(seconds);
}

}  // namespace billiards
