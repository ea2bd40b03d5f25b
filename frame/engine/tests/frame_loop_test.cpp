// The frame loop of the window kernel on the layer's test clock: the frame
// rate clamps, the time step after a stall, the end by WM_QUIT after one
// more due frame, the message pump, and the rest of frames that draw
// nothing.
#include "engine/kernel/frame_loop.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class FrameLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartHeadlessDesktop();
    // Frozen: the clock moves by Advance and by every Sleep's own length.
    platform::clock::SetTestClock(5000, 0);
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    }
  }
  void TearDown() override { platform::clock::UseRealClock(); }
};

TEST_F(FrameLoop, FrameRatesAreClamped) {
  const uint32_t cases[][2] = {{0, 30}, {5000, 1000}, {1000, 1000}, {1001, 1000}, {1, 1}, {60, 60}};
  for (const auto& c : cases) {
    EXPECT_EQ(FrameLoopConfig::ClampRate(c[0]), c[1]) << c[0];
    EXPECT_FLOAT_EQ(FramePacer(c[0]).intervalMs(), 1000.0f / static_cast<float>(c[1])) << c[0];
  }
}

TEST_F(FrameLoop, AStallGivesTheNominalStep) {
  FramePacer pacer(30);
  float seconds = -1;
  platform::clock::Advance(20);
  EXPECT_FALSE(pacer.Poll(&seconds)) << "not due before 33.3 ms";
  platform::clock::Advance(15);
  ASSERT_TRUE(pacer.Poll(&seconds));
  EXPECT_NEAR(seconds, 0.035f, 1e-4f) << "the measured time";
  platform::clock::Advance(2000);
  ASSERT_TRUE(pacer.Poll(&seconds));
  EXPECT_NEAR(seconds, 0.0333f, 1e-4f) << "2 s of stall give the nominal step";
  platform::clock::Advance(200);
  ASSERT_TRUE(pacer.Poll(&seconds));
  EXPECT_NEAR(seconds, 0.2f, 1e-4f) << "0.2 s is no stall yet";
}

TEST_F(FrameLoop, WmQuitEndsTheLoopAfterOneMoreDueFrame) {
  struct Case {
    uint32_t advance_after_quit;  // ms the clock moves in the frame that posts WM_QUIT
    uint32_t frames;
  };
  for (const Case& c : {Case{0, 3}, Case{40, 4}}) {
    FrameLoopConfig config;
    volatile uint32_t running = 1;
    std::vector<float> steps;
    uint32_t frames = RunFrameLoop(config, TRUE, &running, [&](float seconds) {
      steps.push_back(seconds);
      if (steps.size() == 3) {
        PostQuitMessage(0);
        platform::clock::Advance(c.advance_after_quit);
      }
      return true;
    });
    EXPECT_EQ(frames, c.frames) << c.advance_after_quit;
    EXPECT_EQ(steps.size(), c.frames);
    EXPECT_EQ(running, 0u);
    EXPECT_NEAR(steps[1], 0.034f, 1e-3f) << "1 ms polls at 30 frames a second";
  }
}

LRESULT CALLBACK CountPosts(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_USER + 7) ++*reinterpret_cast<int*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

TEST_F(FrameLoop, MessagesAreDispatchedOnlyWhenPumping) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = CountPosts;
  wc.lpszClassName = "ClientFrameLoopTest";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "ClientFrameLoopTest", "loop", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(window, 0u);
  int posts = 0;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&posts));
  for (BOOL pump : {FALSE, TRUE}) {
    posts = 0;
    PostMessageA(window, WM_USER + 7, 0, 0);
    FrameLoopConfig config;
    volatile uint32_t running = 1;
    int frames = 0;
    RunFrameLoop(config, pump, &running, [&](float) {
      if (++frames == 2) running = 0;
      return true;
    });
    EXPECT_EQ(posts, pump ? 1 : 0) << "pump " << pump;
    MSG msg;
    EXPECT_EQ(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE) != 0, !pump) << "the post waits unless the loop pumps";
  }
  DestroyWindow(window);
}

// Frames at 30 a second that draw nothing: the loop rests (a frame every
// 100 ms) after a fifth of a second of them, or a whole second after a
// person's input. Input or a drawing frame brings the full rate back; any
// other message gets one frame at once.
TEST_F(FrameLoop, FramesThatDrawNothingRestUntilAMessage) {
  struct Case {
    const char* what;
    UINT message;  // posted in frame 20 (0: none)
    bool draws_in_20;
    int full_rate_frames_after_20;  // frames 21.. at 30 a second before the rest
  };
  const Case cases[] = {
      {"a posted message", WM_USER + 3, false, 1},
      {"a key", WM_KEYDOWN, false, 30},
      {"a drawing frame", 0, true, 6},
  };
  for (const Case& c : cases) {
    FrameLoopConfig config;
    volatile uint32_t running = 1;
    std::vector<float> steps;
    RunFrameLoop(config, TRUE, &running, [&](float seconds) {
      steps.push_back(seconds);
      if (steps.size() == 20 && c.message != 0) PostThreadMessageA(GetCurrentThreadId(), c.message, 0, 0);
      if (steps.size() == 80) running = 0;
      return steps.size() == 20 && c.draws_in_20;
    });
    ASSERT_EQ(steps.size(), 80u) << c.what;
    auto rested = [&](size_t frame) { return steps[frame - 1] > 0.09f; };  // frame numbers from 1
    for (size_t frame = 1; frame <= 6; ++frame) EXPECT_FALSE(rested(frame)) << c.what << " frame " << frame;
    for (size_t frame = 7; frame <= 20; ++frame) EXPECT_TRUE(rested(frame)) << c.what << " frame " << frame;
    const size_t last_full = 20 + static_cast<size_t>(c.full_rate_frames_after_20);
    for (size_t frame = 21; frame <= last_full; ++frame) EXPECT_FALSE(rested(frame)) << c.what << " frame " << frame;
    for (size_t frame = last_full + 1; frame <= 80; ++frame) EXPECT_TRUE(rested(frame)) << c.what << " frame " << frame;
  }
}

TEST_F(FrameLoop, ALoopThatDoesNotPumpNeverRests) {
  FrameLoopConfig config;
  volatile uint32_t running = 1;
  std::vector<float> steps;
  RunFrameLoop(config, FALSE, &running, [&](float seconds) {
    steps.push_back(seconds);
    if (steps.size() == 40) running = 0;
    return false;
  });
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], 0.05f) << "frame " << i + 1;
}

}  // namespace
}  // namespace engine
