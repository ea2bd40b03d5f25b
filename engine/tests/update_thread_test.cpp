// The per-window update thread: one tick outstanding at a time, the time
// step it publishes on the test clock, a failed post, the stop and join in
// every state, a hold, and no CPU time while it waits for a tick.
#include "engine/shell/update_thread.h"

#include "engine/base/engine_globals.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

// WM_USER plus 100, or 0x0464, a number in the range left to window classes, so a filter on this
// one value picks out the ticks.
constexpr UINT kTick = 0x0400 + 100;

LRESULT CALLBACK TickWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// The clock counts the CPU time of all threads of the process, so a busy update thread shows up
// even while the test thread sleeps. 1 s and 500000 ns give 1000.5.
double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

class UpdateThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartHeadlessDesktop();
    WNDCLASSA wc{};
    wc.lpfnWndProc = TickWindowProc;
    wc.lpszClassName = "UpdateThreadTest";
    // The result goes unread: SetUp runs again for each test, and by then the class name may be
    // registered already.
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, "UpdateThreadTest", "ticks", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(window_, 0u);
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    }
  }
  void TearDown() override {
    // The tests that set the test clock leave it set, and the next one would inherit it without
    // this.
    platform::clock::UseRealClock();
    // One test destroys the window itself, hence the check.
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  UpdateThreadConfig Config(uint32_t rate, DWORD sleep_ms = 1) const {
    UpdateThreadConfig config;
    config.window = window_;
    config.tickMessage = kTick;
    config.framesPerSecond = rate;
    config.sleepMs = sleep_ms;
    return config;
  }
  // Waits (real time) until the thread has posted `frames` ticks.
  static bool WaitForFrames(const FrameUpdateThread& thread, uint32_t frames) {
    // Gives up after 3000 rests of 1 ms, so a thread that never posts fails the test instead of
    // hanging it. A count that has run past the target still passes.
    for (int i = 0; i < 3000 && thread.frames() < frames; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return thread.frames() >= frames;
  }
  // Removes the waiting ticks; their number.
  int TakeTicks() {
    int ticks = 0;
    MSG msg;
    while (PeekMessageA(&msg, window_, kTick, kTick, PM_REMOVE)) ++ticks;
    return ticks;
  }
  HWND window_ = 0;
};

TEST_F(UpdateThreadTest, OneTickIsOutstandingUntilTheFrameIsDone) {
  platform::clock::SetTestClock(5000, 0);
  FrameUpdateThread thread;
  // At 30 frames a second the interval is 33.33 ms. Whole steps of 1 ms first pass it at the 34th,
  // which is why the delta below is 0.034 s and not 0.0333 s.
  ASSERT_TRUE(thread.Start(Config(30)));
  EXPECT_FALSE(thread.Start(Config(30))) << "started once";
  ASSERT_TRUE(WaitForFrames(thread, 1));
  // Real time in which a thread that ignored the outstanding tick would post a second one.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(thread.frames(), 1u) << "no second tick before FrameDone";
  EXPECT_EQ(TakeTicks(), 1);
  // 34 polls of 1 ms on the frozen clock at 30 frames a second.
  EXPECT_NEAR(thread.delta(), 0.034f, 1e-4f);
  thread.FrameDone();
  ASSERT_TRUE(WaitForFrames(thread, 2));
  EXPECT_EQ(TakeTicks(), 1);
  thread.Stop();
  EXPECT_FALSE(thread.Started());
}

TEST_F(UpdateThreadTest, RatesAreTheCallersClamp) {
  struct Case {
    uint32_t asked;
    FrameRateClamp clamp;
    float intervalMs;
  };
  // Zero is no special case: it is raised to the lower bound, 30 or 60. 5000 is cut to 1000,
  // giving 1 ms, and 500 to 100, giving 10 ms.
  const Case cases[] = {{0, {30, 1000}, 1000.0f / 30}, {5000, {30, 1000}, 1.0f}, {0, {60, 100}, 1000.0f / 60},
                        {500, {60, 100}, 10.0f}, {100, {60, 100}, 10.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(UpdatePacer(c.asked, c.clamp).intervalMs(), c.intervalMs) << c.asked;
}

TEST_F(UpdateThreadTest, AFailedPostIsLoggedSkipsTheFrameAndGoesOn) {
  platform::clock::SetTestClock(5000, 0);
  EngineGlobals::Initialize(0);
  ASSERT_TRUE(OpenEngineLog(("UpdateThreadTest" + std::to_string(getpid())).c_str(), 0, FALSE));
  // Copied while the log is open, because the file is read after CloseEngineLog.
  const std::string log = GetEngineLog()->FilePath();
  FrameUpdateThread thread;
  UpdateThreadConfig config = Config(100);
  config.postFailedLine = "no tick for the window";
  ASSERT_TRUE(thread.Start(config));
  ASSERT_TRUE(WaitForFrames(thread, 1));
  DestroyWindow(window_);
  // The only FrameDone of this test. The count then climbs from 1 to 4 without another, so a
  // failed post must not be left as the outstanding tick.
  thread.FrameDone();
  ASSERT_TRUE(WaitForFrames(thread, 4)) << "no tick can wait for a window that is gone";
  // The join comes before the counter is read, so no further post can fail between closing the log
  // and comparing the numbers.
  thread.Stop();
  EXPECT_GE(thread.failedPosts(), 2u);
  CloseEngineLog();
  size_t logged = 0;
  for (const std::string& line : test::SplitCrLf(test::ReadBytes(log)))
    if (line.find("] no tick for the window") != std::string::npos) ++logged;
  std::remove(test::LinuxForm(log).c_str());
  EXPECT_EQ(logged, thread.failedPosts()) << "one line a failed post";
}

TEST_F(UpdateThreadTest, StopJoinsInEveryState) {
  platform::clock::SetTestClock(5000, 0);
  enum State { kNeverStarted, kJustStarted, kTickOutstanding, kPolling };
  // kPolling has to stay last, since it switches to the real clock and nothing in the loop
  // switches back.
  for (State state : {kNeverStarted, kJustStarted, kTickOutstanding, kPolling}) {
    // The real clock with a long period keeps the thread polling.
    if (state == kPolling) platform::clock::UseRealClock();
    auto thread = std::make_unique<FrameUpdateThread>();
    if (state != kNeverStarted) {
      // One frame a second means a wait of 1000 ms, long enough for Stop to arrive in the middle
      // of it.
      ASSERT_TRUE(thread->Start(Config(state == kPolling ? 1 : 30))) << state;
    }
    if (state == kTickOutstanding) {
      ASSERT_TRUE(WaitForFrames(*thread, 1));
    }
    thread->Stop();
    EXPECT_FALSE(thread->Started()) << state;
    thread->Stop();  // a second Stop does nothing
    TakeTicks();
    // Started again after a stop, and ended by the destructor.
    if (state != kNeverStarted) {
      EXPECT_TRUE(thread->Start(Config(30))) << state;
    }
    thread.reset();
  }
}

TEST_F(UpdateThreadTest, AHeldThreadPostsNoTickUntilReleasedAndStopsWhileHeld) {
  FrameUpdateThread thread;
  ASSERT_TRUE(thread.Start(Config(100)));
  ASSERT_TRUE(WaitForFrames(thread, 1));
  TakeTicks();
  // The hold must be in place before FrameDone, or the thread could post its next tick in between.
  thread.Hold(true);
  thread.FrameDone();
  const double cpu_before = ProcessCpuMs();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const double cpu_ms = ProcessCpuMs() - cpu_before;
  EXPECT_EQ(thread.frames(), 1u) << "ten frames' time held";
  EXPECT_EQ(TakeTicks(), 0);
  EXPECT_LT(cpu_ms, 20.0) << "CPU milliseconds over 100 ms held";
  thread.Hold(false);
  ASSERT_TRUE(WaitForFrames(thread, 2)) << "released";
  // One tick, not ten: the time spent held is not made up.
  EXPECT_EQ(TakeTicks(), 1);
  thread.Hold(true);
  thread.FrameDone();
  // Stop has to wake a thread that is held with no tick outstanding, or the join would never
  // return.
  thread.Stop();
  EXPECT_FALSE(thread.Started());
}

TEST_F(UpdateThreadTest, ARestUntilTheNextFrameUsesNoCpuTime) {
  // No least rest: the thread waits for the next frame's time in one wait,
  // never polls the clock.
  FrameUpdateThread thread;
  ASSERT_TRUE(thread.Start(Config(4, 0)));
  ASSERT_TRUE(WaitForFrames(thread, 1));
  TakeTicks();
  // Read before FrameDone so that the whole 250 ms rest falls inside the measurement. A loop
  // polling the clock would use close to 250 ms of CPU.
  const double cpu_before = ProcessCpuMs();
  thread.FrameDone();
  ASSERT_TRUE(WaitForFrames(thread, 2));
  const double cpu_ms = ProcessCpuMs() - cpu_before;
  EXPECT_LT(cpu_ms, 25.0) << "CPU milliseconds over a 250 ms rest";
  thread.Stop();
}

TEST_F(UpdateThreadTest, AWaitingThreadUsesNoCpuTime) {
  FrameUpdateThread thread;
  // No least rest: only the wait for the tick keeps it idle.
  ASSERT_TRUE(thread.Start(Config(1000, 0)));
  // The tick is left in the queue and FrameDone is never called, so the thread stays in its wait
  // although its frame interval is only 1 ms.
  ASSERT_TRUE(WaitForFrames(thread, 1));
  const double cpu_before = ProcessCpuMs();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const double cpu_ms = ProcessCpuMs() - cpu_before;
  EXPECT_EQ(thread.frames(), 1u);
  EXPECT_LT(cpu_ms, 30.0) << "CPU milliseconds over 300 ms of waiting";
  thread.Stop();
}

}  // namespace
}  // namespace engine
