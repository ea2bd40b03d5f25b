// The frame loop of the client engine line's window kernel: a start record,
// pacing by the performance counter, and the loop that is also the
// thread's message loop.
#pragma once

#include "engine/shell/update_thread.h"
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
  static constexpr FrameRateClamp kClamp{kDefaultRate, kMaxRate};
  static uint32_t ClampRate(uint32_t rate) { return kClamp.Apply(rate); }
};

// The shell's pacer with this line's rate clamp.
class FramePacer : public UpdatePacer {
 public:
  explicit FramePacer(uint32_t frames_per_second)
      : UpdatePacer(frames_per_second, FrameLoopConfig::kClamp), framesPerSecond_(frames_per_second) {}
  // Whole milliseconds until the next frame is due (0 when it is).
  DWORD MsUntilDue() const;
  uint32_t framesPerSecond() const { return FrameLoopConfig::ClampRate(framesPerSecond_); }

 private:
  uint32_t framesPerSecond_;
};

// The interval of a resting loop's frames.
inline constexpr double kRestingFrameIntervalMs = 100.0;

// Runs frames while `running` is set: when `pump` is set, every waiting
// message of the thread is dispatched first (WM_QUIT clears `running`, and
// the pass still completes with a frame when one is due); between polls it
// rests until the next frame is due, at least `sleepMs` (a pumping loop
// wakes at once for a message, paints wait for the frame). `frame` gets the
// time step and says whether it changed the window's picture: a pumping
// loop whose frames change nothing (IdleFrames) rests, a frame every
// kRestingFrameIntervalMs, until a message comes. Returns the frames run.
uint32_t RunFrameLoop(const FrameLoopConfig& config, BOOL pump, volatile uint32_t* running,
                      const std::function<bool(float)>& frame);

}  // namespace engine
