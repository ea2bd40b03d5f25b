#include "engine/kernel/frame_loop.h"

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
                      const std::function<void(float)>& frame) {
  FramePacer pacer(config.framesPerSecond);
  uint32_t frames = 0;
  while (*running) {
    if (pump) {
      MSG msg{};
      while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
          *running = 0;
          break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    float seconds = 0;
    if (!pacer.Poll(&seconds)) {
      const DWORD rest = std::max<DWORD>(config.sleepMs, pacer.MsUntilDue());
      // A frozen test clock moves by Sleep only.
      if (pump && !platform::clock::IsTestClock()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, rest, kWakeMask);
      } else {
        Sleep(rest);
      }
      continue;
    }
    ++frames;
    frame(seconds);
  }
  return frames;
}

}  // namespace engine
