/*
 * Builds two sliding panels, one to control the playback of a replay and one to show how many
 * frames are recorded. Clicks do not touch the table from here: they become notify codes sent to
 * the panel's event target, which does the work. The playback panel derives its text, progress bar
 * and enabled buttons from the position and the frame count, so the frame count has to be set
 * before the position is shown.
 */
#include "billiards/view/replay_panels.h"

#include <memory>

#include "billiards/view/parts.h"
#include "engine/controls/button_codes.h"

namespace billiards::view {

namespace {

constexpr uint32_t kVsColour = 0xFFECE63Bu;
constexpr uint32_t kNameColour = 0xFFF0FF00u;
constexpr uint32_t kShooterColour = 0xFF489302u;
constexpr uint32_t kOtherColour = 0xFFB92A0Eu;
constexpr uint32_t kRecordTextColour = 0xFFF0FF00u;
constexpr uint32_t kRecordCountColour = 0xFFFF0000u;
constexpr int32_t kNameWidth = 106;
constexpr int32_t kSlideDistance = 100;
constexpr float kSlideSeconds = 0.15f;

// Indexed by button number, like buttons_ and kCodes; the three must keep the same order, or a
// button gets another one's look or code.
constexpr const char* kLooks[ReplayControlPanel::kButtonCount] = {
    "Game.RecConPad_BtnPlay", "Game.RecConPad_BtnPause", "Game.RecConPad_BtnPre",  "Game.RecConPad_BtnNext",
    "Game.RecConPad_BtnFirst", "Game.RecConPad_BtnLast",  "Game.RecConPad_BtnExit"};
constexpr uint32_t kCodes[ReplayControlPanel::kButtonCount] = {kNotifyReplayPlay, kNotifyReplayPause, kNotifyReplayPre,
                                                                kNotifyReplayNext, kNotifyReplayFirst, kNotifyReplayLast,
                                                                kNotifyReplayExit};

// A background of the look; the panel takes its size.
BOOL AddBack(MotionGUIEx* panel, const char* look) {
  engine::GUI* back = AddPicture(panel, "背景", look, 0, 0);
  if (back == nullptr) return FALSE;
  panel->SetSize(back->GetSize().cx, back->GetSize().cy);
  return TRUE;
}

// A panel without an event target drops the code silently.
void Tell(engine::GUI* from, uint32_t code) {
  if (engine::GUI* target = from->GetEventTarget()) target->OnNotify(from, code, 0, 0);
}

// Uses the present width, so the text and its size must be set before: a text 60 wide centred on
// 55 starts at 25.
void CentreTextOnX(engine::uiTextCtrl* text, int32_t x) {
  text->SetPosition(x - text->GetSize().cx / 2, text->GetPosition().y);
}

}  // namespace

// --- ReplayControlPanel ---

BOOL ReplayControlPanel::OnCreate(int32_t width, int32_t height) {
  if (!AddBack(this, "Game.RecConPad_Back")) return FALSE;
  if ((vs_ = AddLabel(this, "VS", "VS", kVsColour, 0, 4)) == nullptr) return FALSE;
  vs_->CenterHorizontally(this, 0);
  // These x values are provisional: Reset() below calls SetNames, which centres the names on 55
  // and 190 and keeps their y.
  const int32_t name_x[2] = {4, 136};
  for (int i = 0; i < 2; ++i) {
    if ((names_[static_cast<size_t>(i)] = AddLabel(this, "名字", "未知", kNameColour, name_x[i], 4)) == nullptr)
      return FALSE;
  }
  progress_ = AddPart(this, std::make_unique<uiProgressBar>(), "进度条", nullptr, 4, 19);
  if (progress_ == nullptr) return FALSE;
  progress_->SetLook("Game.RecConPad_ProgressBar");
  progress_->SetOrigin(2);
  progress_->SetLength(191);
  progress_->Enable(FALSE);
  if ((positionText_ = AddLabel(this, "进度比", "0/0", kNameColour, 204, 20)) == nullptr) return FALSE;
  for (int b = 0; b < kButtonCount; ++b) {
    if ((buttons_[static_cast<size_t>(b)] = AddButton(this, "录像", kLooks[b], 0, 34)) == nullptr) return FALSE;
  }
  // First, Pre, Play (Pause in its place), Next, Last 13 apart, Exit 18 after Last.
  int32_t x = 6;
  for (Button b : {kFirst, kPre, kPlay, kNext, kLast}) {
    buttons_[b]->SetPosition(x, 34);
    x += buttons_[b]->GetSize().cx + 13;
  }
  // Pause can share the place of Play because SetPlaying shows just one of the two.
  buttons_[kPause]->SetPosition(buttons_[kPlay]->GetPosition().x, 34);
  // x already holds the gap of 13 that follows Last, so it is taken off before the 18 is added.
  buttons_[kExit]->SetPosition(x - 13 + 18, 34);
  // Reset() writes to the labels, the progress bar and the buttons without null checks, so it must
  // come after all of them are made.
  Reset();
  GUI::Show(FALSE);
  return MotionGUIEx::OnCreate(width, height);
}

void ReplayControlPanel::Reset() {
  SetNames("未知", "未知");
  // Cleared before ShowPosition(0): with position and count both 0, First, Pre, Play, Next and
  // Last are all disabled, and Exit stays usable.
  frameCount_ = 0;
  SetPlaying(FALSE);
  ShowPosition(0);
}

void ReplayControlPanel::SetNames(const char* first, const char* second) {
  names_[0]->SetText(first, 0);
  // Caps the width at kNameWidth and leaves shorter names alone. A name 140 wide becomes 106 and,
  // centred on 55, starts at 2.
  names_[0]->SetSize(std::min(names_[0]->GetSize().cx, kNameWidth), names_[0]->GetSize().cy);
  // Null means a replay with one player, as in practice: the name goes to the middle and VS
  // disappears. An empty string still gives the layout for two.
  if (second == nullptr) {
    names_[0]->CenterHorizontally(this, 0);
    names_[1]->Show(FALSE);
    vs_->Show(FALSE);
    return;
  }
  names_[1]->SetText(second, 0);
  names_[1]->SetSize(std::min(names_[1]->GetSize().cx, kNameWidth), names_[1]->GetSize().cy);
  CentreTextOnX(names_[0], 55);
  CentreTextOnX(names_[1], 190);
  names_[1]->Show(TRUE);
  vs_->Show(TRUE);
}

// Stores the count without redrawing; the text and the buttons follow at the next ShowPosition.
void ReplayControlPanel::SetFrameCount(int32_t count) { frameCount_ = count; }

void ReplayControlPanel::ShowPosition(int32_t p) {
  position_ = p;
  positionText_->SetTextFormat("%d/%d", p, frameCount_);
  // Whole percent, rounded down: position 3 of 8 gives 37. The test avoids a division by zero
  // before a replay is loaded.
  progress_->SetValue(frameCount_ > 0 ? p * 100 / frameCount_ : 0);
  // Everything is enabled first and then switched off case by case, so nothing stays disabled from
  // the position shown before.
  EnableAll();
  if (p == 0) {
    buttons_[kFirst]->SetEnable(FALSE);
    buttons_[kPre]->SetEnable(FALSE);
  }
  if (p == frameCount_) {
    SetPlaying(FALSE);
    buttons_[kPlay]->SetEnable(FALSE);
  }
  // With 8 frames, position 7 is the last frame: there is none to step to, but it can still be
  // played. At position 8 Play is disabled as well.
  if (p == frameCount_ || p == frameCount_ - 1) {
    buttons_[kNext]->SetEnable(FALSE);
    buttons_[kLast]->SetEnable(FALSE);
  }
}

void ReplayControlPanel::MarkShooter(uint32_t index) {
  for (uint32_t i = 0; i < 2; ++i) names_[i]->SetTextColor(i == index ? kShooterColour : kOtherColour);
}

void ReplayControlPanel::EnableAll() {
  for (engine::uiButton* b : buttons_) b->SetEnable(TRUE);
}

void ReplayControlPanel::SetPlaying(BOOL on) {
  playing_ = on;
  buttons_[kPlay]->Show(!on);
  buttons_[kPause]->Show(on);
}

void ReplayControlPanel::Open(int32_t x, int32_t y) {
  SetPosition(x, y);
  SlideIn(kSlideRight, kSlideDistance, kSlideSeconds);
}

void ReplayControlPanel::Close() { SlideOut(kSlideRight, kSlideDistance, kSlideSeconds); }

LRESULT ReplayControlPanel::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick) {
    for (int b = 0; b < kButtonCount; ++b) {
      if (sender != buttons_[static_cast<size_t>(b)]) continue;
      if (b == kPlay) {
        Tell(this, kNotifyReplayPlay);
        SetPlaying(TRUE);
        return 0;
      }
      // Any button but Play first pauses, then sends its own code: Next sends Pause and then Next.
      // The Pause button sends its code just once.
      Tell(this, kNotifyReplayPause);
      SetPlaying(FALSE);
      if (b != kPause) Tell(this, kCodes[b]);
      return 0;
    }
  }
  return MotionGUIEx::OnNotify(sender, code, wparam, lparam);
}

// --- RecordPanel ---

BOOL RecordPanel::OnCreate(int32_t width, int32_t height) {
  if (!AddBack(this, "Game.RecPad_Back")) return FALSE;
  if ((save_ = AddButton(this, "保存", "Game.RecPad_BtnSave", 156, 0)) == nullptr) return FALSE;
  if ((stop_ = AddButton(this, "停止", "Game.RecPad_BtnStop", 193, 0)) == nullptr) return FALSE;
  if ((label_ = AddLabel(this, "文字", "正在录像，已录制      帧", kRecordTextColour, 4, 0)) == nullptr) return FALSE;
  if ((count_ = AddLabel(this, "帧数", "0", kRecordCountColour, 120, 0)) == nullptr) return FALSE;
  for (engine::GUI* part : {static_cast<engine::GUI*>(save_), static_cast<engine::GUI*>(stop_),
                            static_cast<engine::GUI*>(label_)})
    part->CenterVertically(this, 0);
  // count_ is missing from the list above because SetCount takes its y from label_, which must
  // therefore be centred by now.
  SetCount(0);
  GUI::Show(FALSE);
  return MotionGUIEx::OnCreate(width, height);
}

void RecordPanel::SetCount(int32_t frames) {
  count_->SetTextFormat("%d", frames);
  // Placed anew on each change, so that the number stays centred on 120 as it gets more digits: a
  // width of 20 starts at 110.
  count_->SetPosition(120 - count_->GetSize().cx / 2, label_->GetPosition().y);
}

void RecordPanel::Open(int32_t x, int32_t y) {
  SetPosition(x, y);
  SlideIn(kSlideRight, kSlideDistance, kSlideSeconds);
}

void RecordPanel::Close() { SlideOut(kSlideRight, kSlideDistance, kSlideSeconds); }

LRESULT RecordPanel::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && (sender == save_ || sender == stop_)) {
    Tell(this, sender == save_ ? kNotifyRecordSave : kNotifyRecordStop);
    return 0;
  }
  return MotionGUIEx::OnNotify(sender, code, wparam, lparam);
}

}  // namespace billiards::view
