#include "engine/kernel/frame_loop.h"

#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"

namespace engine {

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
      Sleep(config.sleepMs);
      continue;
    }
    ++frames;
    frame(seconds);
  }
  return frames;
}

}  // namespace engine
