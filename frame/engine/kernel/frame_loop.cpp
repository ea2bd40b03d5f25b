#include "engine/kernel/frame_loop.h"

#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kStallSeconds = 0.2f;
// What wakes a resting pumping loop: every message but a paint, which the
// next frame's pass takes.
constexpr DWORD kWakeMask = QS_ALLINPUT & ~QS_PAINT;

int64_t Counter() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

}  // namespace

FramePacer::FramePacer(uint32_t frames_per_second)
    : intervalMs_(1000.0f / static_cast<float>(FrameLoopConfig::ClampRate(frames_per_second))) {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  int64_t ticks_per_ms = frequency.QuadPart / 1000;
  msPerTick_ = ticks_per_ms > 0 ? 1.0 / static_cast<double>(ticks_per_ms) : 0.0;
  last_ = Counter();
}

BOOL FramePacer::Poll(float* seconds) {
  int64_t now = Counter();
  double elapsed = static_cast<double>(now - last_) * msPerTick_;
  if (elapsed < intervalMs_) return FALSE;
  last_ = now;
  float step = static_cast<float>(elapsed * 0.001);
  if (step > kStallSeconds) step = intervalMs_ * 0.001f;
  if (seconds != nullptr) *seconds = step;
  return TRUE;
}

DWORD FramePacer::MsUntilDue() const {
  const double left = intervalMs_ - static_cast<double>(Counter() - last_) * msPerTick_;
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
