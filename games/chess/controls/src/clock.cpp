#include "chess/controls/clock.h"

#include "platform/kernel/clock.h"

namespace chess::controls {

const EngineTypeInfo uiClock::kTypeInfo = {"uiClock", sizeof(uiClock), &GUI::kTypeInfo};
const EngineTypeInfo* uiClock::GetTypeInfo() const { return &kTypeInfo; }

void uiClock::SetStyle(const ClockStyle& style) {
  style_ = style;
  if (background_ != nullptr) background_->SetAnimation(style_.background.c_str(), 0, 0, TRUE);
  for (GUI* digit : {tens_, units_})
    if (digit != nullptr) digit->SetAnimation(style_.digits.c_str(), 0, 0, TRUE);
  if (IsRealized()) {
    if (background_ != nullptr) SetSize(background_->GetWidth(), background_->GetHeight());
    ShowDigits();
  }
}

GUI* uiClock::MakePart(const char* name, const std::string& animation) {
  auto* part = new GUI;
  if (!part->CreateWithAnimation(name, animation.c_str(), 0, 0, this, 0) || !AddChild(part, 0, 0)) {
    delete part;
    return nullptr;
  }
  part->Enable(FALSE);
  part->Show(TRUE);
  return part;
}

BOOL uiClock::OnCreate(int32_t, int32_t) {
  if ((background_ = MakePart("时钟背景", style_.background)) == nullptr) return FALSE;
  if ((tens_ = MakePart("时钟数字", style_.digits)) == nullptr) return FALSE;
  if ((units_ = MakePart("时钟数字", style_.digits)) == nullptr) return FALSE;
  SetSize(background_->GetWidth(), background_->GetHeight());
  return TRUE;
}

void uiClock::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (tens_ != nullptr) tens_->SetPosition(style_.digitX, style_.digitY);
  if (tens_ != nullptr && units_ != nullptr)
    units_->SetPosition(style_.digitX + tens_->GetWidth() + 1, style_.digitY);
}

void uiClock::ShowDigits() {
  const int32_t look = remaining_ <= kWarnAt ? kWarnFrames : 0;
  if (tens_ != nullptr) tens_->SetFrame(static_cast<int32_t>(remaining_ / 10) + look, FALSE, FALSE);
  if (units_ != nullptr) units_->SetFrame(static_cast<int32_t>(remaining_ % 10) + look, FALSE, FALSE);
}

void uiClock::Reset() {
  remaining_ = 0;
  for (GUI* digit : {tens_, units_})
    if (digit != nullptr) digit->SetFrame(0, FALSE, FALSE);
  running_ = false;
  value_ = 0;
  Show(FALSE);
}

void uiClock::Start(int32_t value, uint32_t seconds) {
  if (seconds == 0 || seconds > kMaxSeconds) return;
  Reset();
  remaining_ = seconds;
  value_ = value;
  lastTick_ = GetTickCount();
  running_ = true;
  WantUpdates();
  ShowDigits();
  Show(TRUE);
}

void uiClock::Stop() { Reset(); }

BOOL uiClock::OnUpdate(float) {
  if (!running_) {
    RestUpdate(UpdateOf<uiClock>());  // until it starts
    return TRUE;
  }
  // Unsigned, so a wrapped tick count still counts.
  if ((GetTickCount() - lastTick_) / 1000 == 0) return TRUE;
  --remaining_;
  if (remaining_ < style_.warnSeconds && !style_.effect.empty()) PlaySound(style_.effect.c_str());
  lastTick_ = GetTickCount();
  ShowDigits();
  if (remaining_ == 0) {
    const int32_t value = value_;
    running_ = false;
    value_ = 0;
    for (GUI* digit : {tens_, units_})
      if (digit != nullptr) digit->SetFrame(kWarnFrames, FALSE, FALSE);
    Invalidate(nullptr, TRUE);
    Notify(kNotifyClockEnd, static_cast<WPARAM>(value), 0);
  }
  return TRUE;
}

}  // namespace chess::controls
