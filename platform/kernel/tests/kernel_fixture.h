// Helpers of the kernel tests: a private desktop folder and stepping the
// frozen test clock until a waiting thread is done.
#pragma once

#include "platform/kernel/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace kernel_test {

// Points PLATFORM_DESKTOP at a fresh folder for the life of the fixture.
class DesktopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kproc-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    desktop_ = pattern;
    setenv("PLATFORM_DESKTOP", desktop_.c_str(), 1);
  }
  void TearDown() override {
    platform::clock::UseRealClock();
    unsetenv("PLATFORM_DESKTOP");
    std::error_code ignored;
    std::filesystem::remove_all(desktop_, ignored);
  }
  std::string desktop_;
};

// Moves a frozen clock forward in `step` jumps until `done` is set, with a
// moment of real time between jumps for the waiter to run; returns the
// number of jumps.
inline int AdvanceUntil(const std::atomic<bool>& done, uint64_t step) {
  int jumps = 0;
  while (!done.load() && jumps < 10000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    platform::clock::Advance(step);
    ++jumps;
  }
  return jumps;
}

// Waits (real time, bounded) until a file exists.
inline bool WaitForFile(const std::string& path, int max_ms = 10000) {
  for (int waited = 0; waited < max_ms; waited += 5) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace kernel_test
