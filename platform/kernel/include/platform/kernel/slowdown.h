// How much longer a test of this build waits for what must happen. The
// sanitizer build runs several times slower than the plain one, and more
// so on a loaded machine; its configuration sets PLATFORM_TEST_SLOWDOWN
// (the top CMakeLists.txt, which also scales ctest's time limit by it).
// For tests and the desktop automation only.
// Scale waits for an outcome and bounds on how long a program may take;
// leave alone the times a test checks the code itself keeps (a time-out of
// 50 ms that must end after about 50 ms) and waits that nothing happens.
#pragma once

#include <chrono>
#include <limits>
#include <type_traits>

namespace platform::testing {

#if defined(PLATFORM_TEST_SLOWDOWN)
inline constexpr int kSlowdown = PLATFORM_TEST_SLOWDOWN;
#else
inline constexpr int kSlowdown = 1;
#endif

// Milliseconds (or any count of time) times the slow-down, at most the
// type's largest value.
template <typename Ms>
  requires std::is_integral_v<Ms>
constexpr Ms Scaled(Ms ms) {
  return ms > std::numeric_limits<Ms>::max() / kSlowdown ? std::numeric_limits<Ms>::max() : static_cast<Ms>(ms * kSlowdown);
}
template <typename Rep, typename Period>
constexpr std::chrono::duration<Rep, Period> Scaled(std::chrono::duration<Rep, Period> span) {
  return span * kSlowdown;
}

}  // namespace platform::testing
