#include "engine/kernel/frame_loop.h"

#include "engine/shell/idle_frames.h"
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"

#include <algorithm>

namespace engine {
namespace {

// What wakes a resting pumping loop: every message but a paint, which the
// next frame's pass takes.
constexpr DWORD kWakeMask = QS_ALLINPUT & ~QS_PAINT;

}  // namespace

DWORD FramePacer::MsUntilDue() const {
  const double left = static_cast<double>(intervalMs()) - ElapsedMs();
  return left > 0 ? static_cast<DWORD>(left) : 0;
}

uint32_t RunFrameLoop(const FrameLoopConfig& config, BOOL pump, volatile uint32_t* running,
                      const std::function<bool(float)>& frame) {
  FramePacer pacer(config.framesPerSecond);
  IdleFrames idle;
  bool resting = false;
  bool woken = false;  // a message came while resting
  uint32_t frames = 0;
  while (*running) {
    if (pump) {
      MSG msg{};
      while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
          *running = 0;
          break;
        }
        // A person's input brings the full rate back; anything else gets its
        // frame at once, which ends the rest if it draws.
        idle.NoteMessage(msg.message);
        if (IsPersonsInput(msg.message)) {
          idle.Reset();
          resting = false;
        } else {
          woken = true;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    float seconds = 0;
    const double rest_left = resting && !woken ? kRestingFrameIntervalMs - pacer.ElapsedMs() : 0;
    if (rest_left > 0 || !pacer.Poll(&seconds)) {
      const DWORD due = rest_left > 0 ? static_cast<DWORD>(rest_left) : pacer.MsUntilDue();
      const DWORD rest = std::max<DWORD>(config.sleepMs, due);
      // A frozen test clock moves by Sleep only.
      if (pump && !platform::clock::IsTestClock()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, rest, kWakeMask);
      } else {
        Sleep(rest);
      }
      continue;
    }
    ++frames;
    woken = false;
    const bool drew = frame(seconds);
    // A frame that draws (an animation a poll started) ends a rest too. Only
    // a pumping loop sees the messages that end one.
    if (drew) resting = false;
    if (pump && idle.Count(!drew, pacer.framesPerSecond())) resting = true;
  }
  return frames;
}

}  // namespace engine
