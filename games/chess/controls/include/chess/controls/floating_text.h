// Text controls of the engine's static text: a text whose opacity follows a
// per-frame list, floating texts that appear, drift away and fade out one
// after another, and a text clock of hours, minutes and seconds counting up
// or down once a second.
#pragma once

#include "chess/engine/text_ctrl.h"
#include "engine/base/tick_timer.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace chess::controls {

using ::chess::engine::EngineTypeInfo;
using ::chess::engine::GUI;

inline constexpr uint32_t kNotifyTextClockEnd = 1105;

class uiTextCtrlEx : public ::chess::engine::uiTextCtrl {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;
  // The eased paths; the linear one rounds each point by + 0.05.
  BOOL MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append) override;
  BOOL MoveAccelerated(int32_t x, int32_t y, int32_t steps, BOOL append) override;
  BOOL MoveDecelerated(int32_t x, int32_t y, int32_t steps, BOOL append) override;
  // The next opacity becomes the text colour's top byte; redrawn.
  BOOL OnUpdate(float seconds) override;
  // Rising over `fade_in` frames, 255 for the frames left over, falling over
  // `fade_out` frames.
  void SetFadeProfile(int32_t frames, int32_t fade_in, int32_t fade_out);
  const std::deque<int32_t>& opacities() const { return opacities_; }

 private:
  std::deque<int32_t> opacities_;
};

class uiMovingText : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;
  ~uiMovingText() override;

  // The texts float over other elements and take no mouse input: a press
  // on them reaches what lies below.
  BOOL OnCreate(int32_t width, int32_t height) override;
  GUI* HitTest(int32_t, int32_t) override { return nullptr; }

  // Queued texts start one interval apart while there are any.
  BOOL OnUpdate(float seconds) override;
  // A text that finished its move goes back to the pool. 0.
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  // The pool's last control, else a new "MovingText"; null when one cannot
  // be made.
  virtual ::chess::engine::uiTextCtrl* GetTextCtrl();
  // The next queued text, centred, fading and moving by the offset.
  virtual void ShowNext();
  virtual BOOL AddText(const char* text);

  void SetFont(DWORD font) { font_ = font; }
  void SetLineLimit(int32_t limit) { lineLimit_ = limit; }
  void SetTextColor(uint32_t colour) { textColour_ = colour; }
  void SetBackColor(uint32_t colour) { backColour_ = colour; }
  void SetInterval(uint32_t ms) { interval_ = ms; }
  void SetOffset(int32_t x, int32_t y) {
    offsetX_ = x;
    offsetY_ = y;
  }
  void SetSteps(int32_t steps) { steps_ = steps; }
  void SetFadeIn(int32_t frames) { fadeIn_ = frames; }
  void SetFadeOut(int32_t frames) { fadeOut_ = frames; }
  size_t QueuedCount() const { return queue_.size(); }
  size_t PooledCount() const { return pool_.size(); }
  const ::engine::TickTimer& timer() const { return timer_; }

 private:
  std::deque<std::string> queue_;
  std::vector<uiTextCtrlEx*> pool_;
  ::engine::TickTimer timer_;
  DWORD font_ = 0;
  int32_t lineLimit_ = 512;
  uint32_t textColour_ = 0xFFFFFFFFu;
  uint32_t backColour_ = 0;
  uint32_t interval_ = 500;
  int32_t offsetX_ = 0, offsetY_ = -400;
  int32_t steps_ = 400;
  int32_t fadeIn_ = 100, fadeOut_ = 100;
};

// Paints as a static text; answers as a plain element.
class uiTextClock : public ::chess::engine::uiTextCtrl {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;
  // "<prefix>hh:mm:ss" from the time, counting from now.
  virtual void Start(int32_t hours, int32_t minutes, int32_t seconds);
  // Stopped and hidden.
  void Stop();
  void SetPrefix(const std::string& prefix) { prefix_ = prefix; }
  void SetCountsUp(BOOL up) { countsUp_ = up; }
  BOOL IsRunning() const { return running_; }
  // A second after the last: up, or down to 00:00:00, where the count
  // stops and tells 1105.
  BOOL OnUpdate(float seconds) override;

 private:
  void ShowTime();
  int32_t hours_ = 0, minutes_ = 0, seconds_ = 0;
  BOOL countsUp_ = TRUE;
  uint32_t lastTick_ = 0;
  BOOL running_ = FALSE;
  std::string prefix_;
};

}  // namespace chess::controls
