// The shot clock beside the shooting player's seat, with spoken warnings in
// its last five seconds.
#pragma once

#include "billiards/table/gui_ex.h"

#include <cstdint>

namespace billiards {

class BilliardsClock : public engine::GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void SetSeconds(int32_t seconds) { length_ = seconds; }
  // Runs from now; `code` is the notification sent when the time is up.
  void Start(uint32_t code);
  void Stop();
  BOOL running() const { return running_; }
  // The whole seconds left, never below 0.
  int32_t Remaining() const;
  engine::GUI* tens() const { return tens_; }
  engine::GUI* units() const { return units_; }

  BOOL OnUpdate(float seconds) override;

 protected:
  // Plays one of the clock's sounds (volume 100, speed 1).
  virtual void PlayCue(const char* name);

 private:
  void Display(int32_t remaining);

  engine::GUI* back_ = nullptr;
  engine::GUI* animation_ = nullptr;
  engine::GUI* tens_ = nullptr;
  engine::GUI* units_ = nullptr;
  DWORD startTick_ = 0;
  BOOL running_ = FALSE;
  int32_t length_ = 0;
  uint32_t code_ = 2;
  DWORD paused_ = 0;
  int32_t shown_ = -1;  // the last number shown
};

}  // namespace billiards
