// The two replay panels: the control panel of a replay being played back
// (names, progress, seven buttons) and the record panel shown while shots
// are recorded (frame count, Save and Stop). Both slide in from 100 pixels
// to the right and out the same way over 0.15 s.
#pragma once

#include <array>
#include <cstdint>

#include "billiards/table/controls.h"
#include "billiards/table/gui_ex.h"
#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"

namespace billiards::view {

// Notifications to the panels' event target.
inline constexpr uint32_t kNotifyRecordSave = 1131;
inline constexpr uint32_t kNotifyRecordStop = 1133;
inline constexpr uint32_t kNotifyReplayPlay = 1134;
inline constexpr uint32_t kNotifyReplayPause = 1135;
inline constexpr uint32_t kNotifyReplayPre = 1136;
inline constexpr uint32_t kNotifyReplayNext = 1137;
inline constexpr uint32_t kNotifyReplayFirst = 1138;
inline constexpr uint32_t kNotifyReplayLast = 1139;
inline constexpr uint32_t kNotifyReplayExit = 1140;

class ReplayControlPanel : public MotionGUIEx {
 public:
  enum Button { kPlay = 0, kPause, kPre, kNext, kFirst, kLast, kExit, kButtonCount };

  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // Names "未知", position 0 of 0, play state off, Play shown.
  void Reset();
  // One name (second null: practice) centred on the panel, or two with "VS".
  void SetNames(const char* first, const char* second);
  void SetFrameCount(int32_t count);
  // "%d/%d", the progress and the buttons' states for position p.
  void ShowPosition(int32_t p);
  // The shooter's name green, the other's red.
  void MarkShooter(uint32_t index);
  void EnableAll();
  // Slides in at (x, y) of the parent.
  void Open(int32_t x, int32_t y);
  void Close();

  int32_t position() const { return position_; }
  int32_t frameCount() const { return frameCount_; }
  BOOL playing() const { return playing_; }
  engine::uiButton* button(Button b) const { return buttons_[b]; }
  engine::uiTextCtrl* name(int i) const { return names_[static_cast<size_t>(i)]; }
  engine::uiTextCtrl* vs() const { return vs_; }
  engine::uiTextCtrl* positionText() const { return positionText_; }
  uiProgressBar* progress() const { return progress_; }

 private:
  void SetPlaying(BOOL on);

  std::array<engine::uiButton*, kButtonCount> buttons_{};
  std::array<engine::uiTextCtrl*, 2> names_{};
  engine::uiTextCtrl* vs_ = nullptr;
  engine::uiTextCtrl* positionText_ = nullptr;
  uiProgressBar* progress_ = nullptr;
  int32_t position_ = 0;
  int32_t frameCount_ = 0;
  BOOL playing_ = FALSE;
};

class RecordPanel : public MotionGUIEx {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  void SetCount(int32_t frames);
  void Open(int32_t x, int32_t y);
  void Close();

  engine::uiButton* save() const { return save_; }
  engine::uiButton* stop() const { return stop_; }
  engine::uiTextCtrl* count() const { return count_; }

 private:
  engine::uiButton* save_ = nullptr;
  engine::uiButton* stop_ = nullptr;
  engine::uiTextCtrl* label_ = nullptr;
  engine::uiTextCtrl* count_ = nullptr;
};

}  // namespace billiards::view
