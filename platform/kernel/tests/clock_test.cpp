/*
 * Tests the clock calls against a test clock that stands still until it is advanced, so tick
 * counts and dates can be compared exactly. The last test sets no test clock and reads the
 * performance counter as it is.
 */
#include "platform/kernel/clock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct ClockTest : ::testing::Test {
  // The test clock is state shared by the whole process, so each test puts the real one back for
  // the next.
  void TearDown() override { platform::clock::UseRealClock(); }
};

TEST_F(ClockTest, FrozenClockMovesOnlyByAdvanceAndSleep) {
  platform::clock::SetTestClock(1000, 0.0);
  EXPECT_EQ(GetTickCount(), 1000u);
  platform::clock::Advance(250);
  EXPECT_EQ(GetTickCount(), 1250u);
  Sleep(3000);  // a frozen clock advances by the sleep instead of waiting
  EXPECT_EQ(GetTickCount(), 4250u);
}

TEST_F(ClockTest, TickCountWrapsAt32Bits) {
  platform::clock::SetTestClock(0xFFFFFFFFull - 5, 0.0);
  DWORD before = GetTickCount();
  platform::clock::Advance(10);
  DWORD after = GetTickCount();
  // The count goes from 0xFFFFFFFA past the 32-bit end to 4, yet the unsigned difference is still
  // 10; the 64-bit count does not wrap.
  EXPECT_LT(after, before);
  EXPECT_EQ(static_cast<DWORD>(after - before), 10u);
  EXPECT_EQ(GetTickCount64(), 0xFFFFFFFFull + 5);
}

TEST_F(ClockTest, WallTimeFollowsTheTestClock) {
  // 2020-01-02 03:04:05.678 UTC
  platform::clock::SetTestClock(0, 0.0, 1577934245678);
  SYSTEMTIME st;
  GetSystemTime(&st);
  EXPECT_EQ(st.wYear, 2020);
  EXPECT_EQ(st.wMonth, 1);
  EXPECT_EQ(st.wDay, 2);
  EXPECT_EQ(st.wHour, 3);
  EXPECT_EQ(st.wSecond, 5);
  EXPECT_EQ(st.wMilliseconds, 678);
  platform::clock::Advance(1000);
  GetSystemTime(&st);
  EXPECT_EQ(st.wSecond, 6);
}

TEST_F(ClockTest, WaitEndsOnJumpPastDeadline) {
  platform::clock::SetTestClock(0, 0.0);
  std::mutex m;
  std::condition_variable_any cv;
  bool done = false;
  std::thread jumper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    platform::clock::Advance(5000);
  });
  std::unique_lock<std::mutex> lock(m);
  // `done` never becomes true, so only the jump to 5000, past the deadline at 3000, can end the
  // wait.
  bool got = platform::clock::WaitFor(cv, lock, 3000, [&] { return done; });
  lock.unlock();
  jumper.join();
  EXPECT_FALSE(got);
  EXPECT_GE(GetTickCount(), 3000u);
}

TEST_F(ClockTest, CounterIsMonotonic) {
  LARGE_INTEGER f, a, b;
  ASSERT_TRUE(QueryPerformanceFrequency(&f));
  EXPECT_EQ(f.QuadPart, 10000000);
  QueryPerformanceCounter(&a);
  QueryPerformanceCounter(&b);
  // Two reads in a row may fall in the same tick, so equal values pass.
  EXPECT_LE(a.QuadPart, b.QuadPart);
}

}  // namespace
