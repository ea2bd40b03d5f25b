// The frame loop of the client engine line's window kernel: a start record,
// pacing by the performance counter, and the loop that is also the
// thread's message loop.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <functional>

namespace engine {

// Passed by value to BaseWnd::Start and GuiKernel::Run.
struct FrameLoopConfig {
  uint32_t mode = 0;              // 1: a thread of its own; else the calling thread
  uint32_t clearColor = 0;        // ARGB the surface is cleared with per frame; 0: none
  uint32_t framesPerSecond = 30;  // 0 is 30, above 1000 is 1000
  uint32_t sleepMs = 1;           // Sleep between polls while no frame is due

  static constexpr uint32_t kDefaultRate = 30;
  static constexpr uint32_t kMaxRate = 1000;
  static uint32_t ClampRate(uint32_t rate) { return rate == 0 ? kDefaultRate : rate > kMaxRate ? kMaxRate : rate; }
};

// Decides when the next frame is due and its time step.
class FramePacer {
 public:
  explicit FramePacer(uint32_t frames_per_second);

  // 1 when a frame is due (the time step in seconds goes to `seconds`): the
  // measured time since the last frame, or the nominal interval after a
  // stall of more than 0.2 s.
  BOOL Poll(float* seconds);
  // Whole milliseconds until the next frame is due (0 when it is).
  DWORD MsUntilDue() const;
  float intervalMs() const { return intervalMs_; }

 private:
  float intervalMs_;
  double msPerTick_;
  int64_t last_;
};

// Runs frames while `running` is set: when `pump` is set, every waiting
// message of the thread is dispatched first (WM_QUIT clears `running`, and
// the pass still completes with a frame when one is due); between polls it
// rests until the next frame is due, at least `sleepMs` (a pumping loop
// wakes at once for a message, paints wait for the frame), so a window at
// rest costs its frames only. `frame` gets the time step. Returns the frames
// run.
uint32_t RunFrameLoop(const FrameLoopConfig& config, BOOL pump, volatile uint32_t* running,
                      const std::function<void(float)>& frame);

}  // namespace engine
