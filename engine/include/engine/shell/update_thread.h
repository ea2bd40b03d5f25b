// The per-window update thread and its pacer. The thread keeps time only:
// when a frame is due it posts a tick message to the window, and before it
// posts the next it waits on the frame event until the window's thread has
// handled the tick (FrameDone), so at most one tick is outstanding. It never touches an
// element; rates and message numbers are the caller's.
#pragma once

#include "engine/shell/update_timer.h"
#include "platform/wintypes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace engine {

// What a rate of 0 becomes and the highest rate.
struct FrameRateClamp {
  uint32_t whenZero = 30;
  uint32_t maximum = 1000;
  uint32_t Apply(uint32_t rate) const { return rate == 0 ? whenZero : rate > maximum ? maximum : rate; }
};

// Decides when the next frame is due and its time step, by the layer's
// performance counter (tests step it on the test clock).
class UpdatePacer {
 public:
  UpdatePacer(uint32_t frames_per_second, FrameRateClamp clamp);

  // 1 when a frame is due (the time step in seconds goes to `seconds`): the
  // measured time since the last frame, or the nominal interval after a
  // stall of more than 0.2 s. The next frame is timed from now.
  BOOL Poll(float* seconds);
  // Milliseconds since the last due frame (or the construction); till the
  // performance counter's `counter` (0 for a counter before it).
  double ElapsedMs() const;
  double ElapsedMsAt(int64_t counter) const;
  // Whole milliseconds until the next frame is due, rounded up (0 when due).
  DWORD MsUntilDue() const;
  float intervalMs() const { return intervalMs_; }

 private:
  float intervalMs_;
  double msPerTick_;
  int64_t last_;
};

struct UpdateThreadConfig {
  HWND window = 0;
  UINT tickMessage = 0;  // posted with wParam and lParam 0
  uint32_t framesPerSecond = 0;
  FrameRateClamp clamp;
  // The least rest while no frame is due; the thread rests until the next
  // frame's time (or a Stop) in one wait.
  DWORD sleepMs = 0;
  // Logged (WriteLog in that mode) each time a tick cannot be posted; null
  // logs nothing.
  const char* postFailedLine = nullptr;
  int postFailedLogMode = 0;
};

class FrameUpdateThread {
 public:
  FrameUpdateThread() = default;
  // Stops and joins the thread.
  ~FrameUpdateThread();
  FrameUpdateThread(const FrameUpdateThread&) = delete;
  FrameUpdateThread& operator=(const FrameUpdateThread&) = delete;

  // Starts the thread once: 0 when it was started already (until Stop), the
  // window is null or the thread cannot be made. Without the frame event
  // "Can't create thread event handle." is logged and 0 returned.
  BOOL Start(const UpdateThreadConfig& config);
  // The window's thread has handled a tick: the thread may time the next.
  void FrameDone();
  // Ends the thread and waits for it; nothing when none was started.
  void Stop();
  // While held the thread posts no tick and sleeps until released or
  // stopped (a hidden window); the first frame after a long hold gets the
  // nominal interval as its time step.
  void Hold(bool held);
  bool held() const { return held_.load(); }

  BOOL Started() const { return thread_.get() != 0 ? TRUE : FALSE; }
  // Written by the thread before each tick is posted.
  float delta() const { return delta_.load(); }
  float previousFrameMs() const { return previousFrameMs_.load(); }
  uint32_t frames() const { return frames_.load(); }
  uint32_t failedPosts() const { return failedPosts_.load(); }

 private:
  static DWORD ThreadMain(void* self);
  void Loop();
  // Real time, ended by a Stop.
  void Rest(DWORD ms);

  UpdateThreadConfig config_;
  SyncHandle frameEvent_;  // manual reset; set while no tick is outstanding
  // Ends a rest before the next frame at a Stop (real time: a layer wait
  // would outlast a clock frozen under it).
  std::mutex restLock_;
  std::condition_variable restWake_;
  SyncHandle thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> held_{false};
  std::atomic<float> delta_{0};
  std::atomic<float> previousFrameMs_{0};
  // The performance counter when the last tick was handled.
  std::atomic<int64_t> doneAt_{0};
  std::atomic<uint32_t> frames_{0};
  std::atomic<uint32_t> failedPosts_{0};
};

}  // namespace engine
