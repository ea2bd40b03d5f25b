// The window kernel of the 2.9.558 profile: the start with its four words,
// the update thread's ticks on the test clock, the first frame drawn before
// the window shows, the main window ending the message loop, the
// mouse-outside check per tick and the teardown with a thread running.
#include "engine/app/base_app.h"
#include "engine/surface/surface.h"
#include "kernel_window.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Runs a window kernel whose frame ticks come from a separate update thread and are handled by the
// window's message loop. Most tests hand RunSteps a list of small steps that run inside that loop,
// then compare the tick times gathered in steps_ or the calls counted by wnd_ and notes_. The
// clock is frozen, so time passes through the thread's 1 ms polls or an explicit Advance. Where a
// test stops its window, it must fetch window_ and kernel_ again before the next start.
class PlainKernel : public test::KernelWindow {
 protected:
  // A step that answers true on its n-th call: n frames pass.
  static Step Frames(int n) {
    // The counter lives in the closure, so every call of Frames starts its own count; with n = 3
    // the step answers false, false, true.
    return [n, calls = 0]() mutable { return ++calls >= n; };
  }
};

TEST_F(PlainKernel, FrameRatesOfTheStartRecord) {
  struct Case {
    uint32_t asked, runs;
  };
  const Case cases[] = {{0, 30}, {5000, 1000}, {1000, 1000}};
  for (const Case& c : cases) {
    // The checks below index from the front, so times of the previous rate must be gone.
    steps_.clear();
    // Each start on a fresh window.
    if (&c != cases) {
      // The previous pass destroyed its window, so the owner is stopped and both window_ and
      // kernel_ are renewed; the old kernel pointer no longer serves.
      wnd_.Stop();
      window_ = wnd_.Create("kernel", width_, height_, flags_, 0);
      kernel_ = wnd_.GetKernel();
      ASSERT_NE(kernel_, nullptr);
    }
    ASSERT_TRUE(RunSteps({[] {}, [] {}}, Config(kClear, c.asked)));
    EXPECT_EQ(kernel_->framesPerSecond(), c.runs) << c.asked;
    // The thread polls 1 ms apart on the frozen clock: a tick is at most
    // 1 ms late.
    ASSERT_GE(steps_.size(), 3u);
    // Asked for 0, the kernel runs at 30: the period is 33.3 ms, the poll at 34 ms finds it due,
    // and the 0.7 ms difference stays within the 1.1 ms allowed.
    EXPECT_NEAR(steps_[2], 1.0f / static_cast<float>(c.runs), 0.0011f) << c.asked;
    EXPECT_TRUE(kernel_->updateThread().Started()) << "WM_QUIT ends the message loop only";
    // DestroyWindow sends WM_DESTROY before it returns, so the two checks after it need no message
    // pumping.
    ASSERT_TRUE(DestroyWindow(window_));
    EXPECT_FALSE(kernel_->IsRunning());
    EXPECT_FALSE(kernel_->updateThread().Started()) << "WM_DESTROY ends the thread";
  }
}

TEST_F(PlainKernel, AStallOfAQuarterSecondGivesOnePeriod) {
  size_t stalled = 0;
  EXPECT_TRUE(RunSteps({[&] {
                          // The size is the index the next tick will take: steps_[stalled] is the
                          // first time measured across the jump, steps_[stalled - 1] the last one
                          // before it.
                          stalled = steps_.size();
                          platform::clock::Advance(250);
                        },
                        Frames(3)}));
  ASSERT_GT(steps_.size(), stalled + 1);
  EXPECT_NEAR(steps_[stalled], 1.0f / 30.0f, 1e-6f) << "the tick after the stall";
  EXPECT_NEAR(steps_[stalled - 1], 0.034f, 1e-4f) << "a tick before it: 34 polls of 1 ms";
}

TEST_F(PlainKernel, ASecondStartCallsNoOwnerCallback) {
  EXPECT_TRUE(RunSteps({[&] {
    ASSERT_EQ(wnd_.initialized, 1);
    // Colour and rate both differ from the running values, so a refused start that still copied
    // part of its record would show below.
    EXPECT_FALSE(wnd_.Start(Config(0xFF112233u, 60)));
    EXPECT_FALSE(kernel_->Start(Config(0xFF112233u, 60)));
    EXPECT_EQ(wnd_.initialized, 1);
    EXPECT_EQ(kernel_->clearColor(), kClear);
    EXPECT_EQ(kernel_->framesPerSecond(), 30u);
  }}));
}

TEST_F(PlainKernel, AFailedCallbackStillCountsAsTheStart) {
  wnd_.initialize = FALSE;
  EXPECT_FALSE(wnd_.Start(Config()));
  EXPECT_TRUE(kernel_->IsRunning()) << "the flag is set before the callbacks";
  wnd_.initialize = TRUE;
  // The owner would now agree, yet the start is refused because the running flag is still set;
  // initialized staying at 1 shows the callback was not asked again.
  EXPECT_FALSE(wnd_.Start(Config()));
  EXPECT_EQ(wnd_.initialized, 1);
}

TEST_F(PlainKernel, TheFirstFrameIsDrawnBeforeTheWindowShows) {
  const std::string dir = LINE_TEST_PICTURES;
  std::filesystem::create_directories(dir);
  // Both values start out wrong, so the test also fails if the show callback is not called.
  bool visible = true;
  uint32_t pixel = 0;
  wnd_.onShowWindow = [&](GuiKernel*) {
    visible = IsWindowVisible(window_) != 0;
    pixel = Pixel(width_ / 2, height_ / 2);
    EXPECT_TRUE(platform::display::SaveWindowPng(window_, dir + "/plain_first_frame.png"));
  };
  const uint32_t clear = 0xFF2050A0u;
  EXPECT_TRUE(RunSteps({[] {}}, Config(clear)));
  EXPECT_FALSE(visible);
  // The mask drops the alpha byte: 0xFF2050A0 is compared as 0x2050A0.
  EXPECT_EQ(pixel, clear & 0xFFFFFFu);
  SIZE size = kernel_->GetSize();
  EXPECT_EQ(size.cx, width_) << "the kernel takes the client size";
  EXPECT_EQ(size.cy, height_);
}

TEST_F(PlainKernel, ClosingTheMainWindowEndsRun) {
  test::RecordingWnd other;
  HWND second = other.Create("other", 60, 40, flags_, 0);
  ASSERT_NE(second, 0u);
  ASSERT_TRUE(other.Start(Config()));
  int after_other = 0;
  bool after_main = false;
  std::vector<std::function<bool()>> steps{
      [&] { return DestroyWindow(second) != 0; },
      [&] { return ++after_other >= 5; },
      [&] { return DestroyWindow(window_) != 0; },
      [&] {
        after_main = true;
        return true;
      },
  };
  // The steps run from an element of the main window's tree.
  class Runner : public GUI {
   public:
    explicit Runner(std::vector<std::function<bool()>>* steps) : steps_(steps) {}
    BOOL OnUpdate(float seconds) override {
      // The bounds test comes first, so nothing is called past the last step. A step is called
      // once per update until it answers true, which is why after_other stops at exactly 5.
      if (next_ < steps_->size() && (*steps_)[next_]()) ++next_;
      return GUI::OnUpdate(seconds);
    }
    // Borrowed: the vector belongs to the test body and must outlive the updates.
    std::vector<std::function<bool()>>* steps_;
    size_t next_ = 0;
  };
  auto* runner = new Runner(&steps);
  ASSERT_TRUE(runner->Create("runner", 1, 1, nullptr, 0));
  wnd_.onInitialize = [runner](GuiKernel* kernel) { EXPECT_TRUE(kernel->AddChild(runner, 0, 0)); };
  ASSERT_TRUE(wnd_.Start(Config()));
  BaseApp app;
  EXPECT_EQ(app.Run(window_), 0);
  EXPECT_EQ(after_other, 5) << "closing another window kept the loop";
  EXPECT_FALSE(after_main) << "closing the main window ended it";
  EXPECT_FALSE(IsWindow(second));
  other.Stop();
}

TEST_F(PlainKernel, LeavingTheClientAreaSendsOneLeave) {
  AddElement<GUI>("plain", 10, 10, 40, 30);
  EXPECT_TRUE(RunSteps({
      MouseTo(20, 20),
      [&] {
        EXPECT_EQ(notes_.Count(82), 1u);
        RECT rect{};
        GetWindowRect(window_, &rect);
        // The rectangle is in screen coordinates, so this point lies 40 pixels beyond the right
        // and bottom edges. The six frames that follow give a repeated notification time to
        // appear.
        platform::user::InjectMouseMove(rect.right + 40, rect.bottom + 40);
      },
      Frames(6),
  }));
  EXPECT_EQ(notes_.Count(83), 1u) << "once, not on every tick";
}

TEST_F(PlainKernel, DestroyedWithTheThreadRunningOrATickOutstanding) {
  struct Case {
    const char* what;
    bool startThread;   // the start message handled
    bool tickWaiting;  // a tick posted and not handled
  };
  for (const Case& c : {Case{"right after the start", false, false}, Case{"thread waiting", true, false},
                        Case{"tick outstanding", true, true}}) {
    // Stop in the previous case left the owner without a kernel; the first case still has the
    // fixture's window.
    if (wnd_.GetKernel() == nullptr) {
      window_ = wnd_.Create("kernel", width_, height_, flags_, 0);
      kernel_ = wnd_.GetKernel();
    }
    ASSERT_TRUE(wnd_.Start(Config())) << c.what;
    MSG msg{};
    if (c.startThread) {
      // Using 1125 as both ends of the filter takes out this message alone and leaves the others
      // queued.
      ASSERT_TRUE(PeekMessageA(&msg, window_, 1125, 1125, PM_REMOVE)) << c.what;
      DispatchMessageA(&msg);
      EXPECT_TRUE(kernel_->updateThread().Started()) << c.what;
    }
    if (c.tickWaiting) {
      // Nothing is dispatched while waiting, so the first tick stays outstanding and the count
      // holds at 1. The limit of 2000 sleeps keeps a thread without ticks from hanging the test.
      for (int i = 0; i < 2000 && kernel_->updateThread().frames() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      EXPECT_EQ(kernel_->updateThread().frames(), 1u) << c.what;
    }
    EXPECT_TRUE(wnd_.Stop()) << c.what;
    EXPECT_FALSE(IsWindow(window_)) << c.what;
    // Messages left by this case must not reach the window of the next one.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    }
  }
}

}  // namespace
}  // namespace engine
