// Dispatches this thread's messages until a condition holds or the wait
// (times the build's slow-down) has passed; notes a WM_QUIT seen.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/kernel/slowdown.h"
#include "platform/user/winuser.h"

namespace doudizhu::engine::test {

inline bool PumpUntil(const std::function<bool()>& done, int ms, bool* quit = nullptr) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(platform::testing::Scaled(ms));
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT && quit != nullptr) *quit = true;
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace doudizhu::engine::test
