/*
 * Shows short texts that drift and fade, and a clock that counts up or down. Added texts wait in a
 * queue; the per-frame update shows one per interval, each in a text control that moves and fades
 * in step. When its move finishes, the notification takes the control off the screen and back into
 * a pool for the next text. Both the text queue and the clock ask for updates when they have work
 * and give them up when idle.
 */
#include "chess/controls/floating_text.h"

#include "chess/controls/gui_ex.h"
#include "platform/kernel/clock.h"

namespace chess::controls {

using ::chess::engine::kNotifyMoveFinished;
using ::chess::engine::uiTextCtrl;

const EngineTypeInfo uiTextCtrlEx::kTypeInfo = {"uiTextCtrlEx", sizeof(uiTextCtrlEx), &uiTextCtrl::kTypeInfo};
const EngineTypeInfo uiMovingText::kTypeInfo = {"uiMovingText", sizeof(uiMovingText), &GUI::kTypeInfo};
const EngineTypeInfo uiTextClock::kTypeInfo = {"uiTextClock", sizeof(uiTextClock), &GUI::kTypeInfo};
const EngineTypeInfo* uiTextCtrlEx::GetTypeInfo() const { return &kTypeInfo; }
const EngineTypeInfo* uiMovingText::GetTypeInfo() const { return &kTypeInfo; }
const EngineTypeInfo* uiTextClock::GetTypeInfo() const { return &kTypeInfo; }

// --- uiTextCtrlEx ---

BOOL uiTextCtrlEx::MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append) {
  // The path starts at the control's present position, and x and y are its end point, not a
  // distance.
  return QueueMovePath(MoveQueue(), POINT{GetX(), GetY()}, x, y, steps, append, MovePath::kLinear, 0.05);
}
BOOL uiTextCtrlEx::MoveAccelerated(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueueMovePath(MoveQueue(), POINT{GetX(), GetY()}, x, y, steps, append, MovePath::kAccelerated, 0.5);
}
BOOL uiTextCtrlEx::MoveDecelerated(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueueMovePath(MoveQueue(), POINT{GetX(), GetY()}, x, y, steps, append, MovePath::kDecelerated, 0.5);
}

BOOL uiTextCtrlEx::OnUpdate(float seconds) {
  if (!opacities_.empty()) {
    const auto alpha = static_cast<uint32_t>(opacities_.front());
    opacities_.pop_front();
    // One opacity is used per update and replaces the top byte of the colour: alpha 127 on
    // 0xFF102030 gives 0x7F102030. Once the list is empty the last colour stays.
    SetTextColor((alpha & 0xFFu) << 24 | (record().color & 0xFFFFFFu));
  }
  Invalidate(nullptr, FALSE);
  return uiTextCtrl::OnUpdate(seconds);
}

void uiTextCtrlEx::SetFadeProfile(int32_t frames, int32_t fade_in, int32_t fade_out) {
  opacities_.clear();
  // With 10 frames, a fade in of 4 and a fade out of 2, the list is 0, 63, 127, 191, four times
  // 255, then 255 and 127. The fades are part of the total, and a fade of 0 skips its loop, so
  // nothing is divided by zero.
  for (int32_t i = 0; i < fade_in; ++i) opacities_.push_back(static_cast<int32_t>(i * 255.0 / fade_in));
  for (int32_t i = 0; i < frames - fade_in - fade_out; ++i) opacities_.push_back(255);
  for (int32_t i = 0; i < fade_out; ++i) opacities_.push_back(static_cast<int32_t>(255.0 - i * 255.0 / fade_out));
}

// --- uiMovingText ---

uiMovingText::~uiMovingText() {
  // The pool holds only idle texts; one that is still showing is a child and not in this list.
  for (uiTextCtrlEx* text : pool_) delete text;
}

BOOL uiMovingText::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  SetCaptureHits(TRUE);
  return TRUE;
}

BOOL uiMovingText::AddText(const char* text) {
  // A null text is queued as an empty one and still takes its turn.
  queue_.emplace_back(text != nullptr ? text : "");
  WantUpdates();
  return TRUE;
}

BOOL uiMovingText::OnUpdate(float seconds) {
  const uint32_t now = GetTickCount();
  // The first text appears at once. The timer then runs one full interval after each text, even
  // the last, so a text added in that time waits for it to expire.
  if (!timer_.IsRunning()) {
    if (!queue_.empty()) {
      timer_.Start(now, interval_);
      ShowNext();
    }
  } else if (timer_.Expired(now)) {
    if (!queue_.empty()) {
      ShowNext();
      timer_.Start(now, interval_);
    } else {
      timer_.Stop();
    }
  }
  // Nothing queued or showing: it rests until a text is added.
  if (!timer_.IsRunning() && queue_.empty()) RestUpdate(UpdateOf<uiMovingText>());
  return GUI::OnUpdate(seconds);
}

uiTextCtrl* uiMovingText::GetTextCtrl() {
  if (!pool_.empty()) {
    uiTextCtrlEx* text = pool_.back();
    pool_.pop_back();
    return text;
  }
  auto* text = new uiTextCtrlEx;
  if (!text->Create("MovingText", 0, 0, nullptr, 0)) {
    delete text;
    return nullptr;
  }
  return text;
}

void uiMovingText::ShowNext() {
  if (queue_.empty()) return;
  uiTextCtrl* made = GetTextCtrl();
  if (made == nullptr) return;
  auto* text = static_cast<uiTextCtrlEx*>(made);
  if (!AddChild(text, 0, 0)) {
    // The text is still in the queue at this point, so a failed attach loses nothing and it is
    // tried again later.
    pool_.push_back(text);
    return;
  }
  if (font_ != 0) text->SetFont(font_);
  text->SetLineLimit(lineLimit_);
  text->SetTextColor(textColour_);
  text->SetSecondColor(backColour_);
  text->SetText(queue_.front().c_str());
  queue_.pop_front();
  text->CenterOn(this, 0, 0);
  text->SetFadeProfile(steps_, fadeIn_, fadeOut_);
  // The move is relative to the centred position, so centring has to come first. Fade and move
  // share the same step count.
  text->MoveLinear(text->GetX() + offsetX_, text->GetY() + offsetY_, steps_, FALSE);
  text->Show(TRUE);
}

LRESULT uiMovingText::OnNotify(GUI* sender, uint32_t code, WPARAM, LPARAM) {
  // The parent check accepts only texts now showing here, so one already back in the pool is not
  // added twice.
  if (code == kNotifyMoveFinished && sender != nullptr && sender->IsKindOf(&uiTextCtrlEx::kTypeInfo) &&
      sender->GetParent() == this) {
    sender->Show(FALSE);
    RemoveChild(sender, FALSE);
    pool_.push_back(static_cast<uiTextCtrlEx*>(sender));
  }
  return 0;
}

// --- uiTextClock ---

void uiTextClock::ShowTime() { SetTextFormat("%s%02d:%02d:%02d", prefix_.c_str(), hours_, minutes_, seconds_); }

void uiTextClock::Start(int32_t hours, int32_t minutes, int32_t seconds) {
  hours_ = hours;
  minutes_ = minutes;
  seconds_ = seconds;
  // The first second is measured from this moment. Minutes and seconds should be 0 to 59, because
  // counting up carries at exactly 60.
  lastTick_ = GetTickCount();
  ShowTime();
  running_ = TRUE;
  WantUpdates();
}

void uiTextClock::Stop() {
  running_ = FALSE;
  // Stopping also hides the clock, while Start leaves its visibility as it is.
  Show(FALSE);
}

BOOL uiTextClock::OnUpdate(float seconds) {
  const uint32_t now = GetTickCount();
  // The unsigned difference stays right when the tick counter wraps. At most one second is counted
  // per update.
  if (running_ && now - lastTick_ >= 1000) {
    lastTick_ = now;
    if (countsUp_) {
      if (++seconds_ == 60) {
        seconds_ = 0;
        if (++minutes_ == 60) {
          minutes_ = 0;
          ++hours_;
        }
      }
    } else if (seconds_ > 0) {
      --seconds_;
    } else if (minutes_ > 0) {
      // Borrows from the next larger unit: 00:01:00 becomes 00:00:59, and 01:00:00 becomes
      // 00:59:59.
      seconds_ = 59;
      --minutes_;
    } else if (hours_ > 0) {
      minutes_ = 59;
      seconds_ = 59;
      --hours_;
    } else {
      // This is reached on the tick after 00:00:00 was displayed. The flag is cleared before the
      // notification, so a handler that calls Start keeps the clock running.
      running_ = FALSE;
      Notify(kNotifyTextClockEnd, 0, 0);
    }
    ShowTime();
  }
  if (!running_) RestUpdate(UpdateOf<uiTextClock>());
  return uiTextCtrl::OnUpdate(seconds);
}

}  // namespace chess::controls
