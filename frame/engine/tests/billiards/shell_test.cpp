// The 2.20.0 build: its start words and version line, the core's shell
// driven by an update thread of its own on the test clock, the main window
// ending the message loop, the teardown with the thread in every state and
// the codes of this build's controls.
#include "engine/app/base_app.h"
#include "engine/controls/button_codes.h"
#include "engine/controls/scroll_bar_codes.h"
#include "engine/log/engine_log.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/slowdown.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// Drives engine starts, the shell and its update thread, mostly on a clock that stands still
// unless something moves it. The BilliardsShell fixture puts a StepRecorder into a fresh window;
// after Start the update thread posts ticks, the test pumps messages, and the recorder keeps each
// time step and can run a hook in the middle of an update. Through that hook the tests stall the
// clock or destroy windows. Destroying the window has to end the thread, so shell_ and recorder_
// are good only until the window wrapper is destroyed.
constexpr DWORD kWord = 0x00020014;

TEST(BilliardsEngineStart, OnlyItsInterfaceWordStarts) {
  struct Case {
    DWORD word;
    bool starts;
  };
  // 0x00020015 is just one above the accepted word and shares its upper half, so the match has to
  // be exact, not a minimum or a test of the upper half.
  const Case cases[] = {{kWord, true}, {0x020901A4, false}, {0x00020015, false}, {0x00020019, false}};
  // The process id keeps the logs of test processes running side by side apart.
  const std::string name = "BilliardsStart" + std::to_string(getpid());
  for (const Case& c : cases) {
    // Needed on each pass, because the loop starts the engine several times in one process.
    test::AllowNewEngineStart();
    EngineStartInfo info;
    info.logName = name.c_str();
    EXPECT_EQ(InitEngine(c.word, 0, &info, "banner") != 0, c.starts) << std::hex << c.word;
    EngineLog* log = GetEngineLog();
    if (!c.starts) {
      EXPECT_EQ(log, nullptr) << "a refused start opens no log";
      continue;
    }
    ASSERT_NE(log, nullptr);
    // Copied while the log exists: after ShutdownEngine only the path is used, and the file is
    // read once the engine is done with it.
    const std::string path = log->FilePath();
    ShutdownEngine("bye");
    const std::string text = test::ReadBytes(path);
    std::remove(test::LinuxForm(path).c_str());
    const size_t banner = text.find("banner");
    const size_t version = text.find("VXR Version: 2.20.0(Build20110331)");
    ASSERT_NE(banner, std::string::npos) << text;
    ASSERT_NE(version, std::string::npos) << text;
    // Both are offsets into the same text, so the smaller one was written first.
    EXPECT_LT(banner, version);
  }
}

TEST(BilliardsEngineStart, WithoutAnInputMethodTheStartLogsItAndGoesOn) {
  test::StartHeadlessDesktop();
  test::AllowNewEngineStart();
  const std::string name = "BilliardsIme" + std::to_string(getpid());
  EngineStartInfo info;
  info.logName = name.c_str();
  BaseApp app;
  ASSERT_TRUE(app.Initialize(0, &info, nullptr)) << "the layer has no input method library";
  ASSERT_NE(GetEngineLog(), nullptr);
  const std::string path = GetEngineLog()->FilePath();
  app.Release(nullptr);
  test::AllowNewEngineStart();
  const std::string text = test::ReadBytes(path);
  std::remove(test::LinuxForm(path).c_str());
  EXPECT_NE(text.find("Can't load input method module!"), std::string::npos) << text;
}

TEST(BilliardsEngineStart, ItsControlsSendTheCoresCodes) {
  // The core's codes, where the 2.9 line's buttons send 528 and its scroll
  // bars 544 and 545.
  EXPECT_EQ(kNotifyButtonClick, 544u);
  EXPECT_EQ(kNotifyHScroll, 560u);
  EXPECT_EQ(kNotifyVScroll, 561u);
}

// Counts the owner callbacks, so a test can tell that a refused Start made none of them.
class CountingWnd : public BaseWnd {
 public:
  BOOL OnLoadResources(GuiShell*) override {
    ++loads;
    return TRUE;
  }
  BOOL OnInitialize(GuiShell* shell) override {
    ++initializes;
    if (onInitialize) onInitialize(shell);
    return TRUE;
  }
  int loads = 0;
  int initializes = 0;
  std::function<void(GuiShell*)> onInitialize;
};

// Records each update's time step and runs a hook from it.
class StepRecorder : public GUI {
 public:
  // The step is stored before the hook runs, so a hook that reads steps.size() already counts the
  // current tick: 2 means the second one.
  BOOL OnUpdate(float seconds) override {
    steps.push_back(seconds);
    if (onUpdate) onUpdate();
    return GUI::OnUpdate(seconds);
  }
  std::vector<float> steps;
  std::function<void()> onUpdate;
};

// A window of this build on the frozen test clock: the update thread's 1 ms
// sleeps move it, so frames come at whole milliseconds.
class BilliardsShell : public test::EngineWindowTest {
 protected:
  void SetUp() override {
    EngineWindowTest::SetUp();
    // The clock is frozen before the window is made, so the shell never mixes real times with test
    // times.
    platform::clock::SetTestClock(5000, 0);
    window_ = wnd_.Create("billiards", 120, 80, kShellPopup, 0, 0);
    ASSERT_NE(window_, 0u);
    shell_ = wnd_.GetShell();
    // The test does not delete it: after AddChild this is a borrowed pointer, not to be used once
    // the window wrapper is destroyed.
    recorder_ = new StepRecorder;
    ASSERT_TRUE(recorder_->Create("recorder", 1, 1, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(recorder_, 0, 0));
  }
  void TearDown() override {
    // The window goes first, so that its thread ends while the test clock is still in force.
    wnd_.Destroy();
    platform::clock::UseRealClock();
    EngineWindowTest::TearDown();
  }
  // n counts from the recorder's creation, not from this call: after Updates(2), Updates(3) waits
  // for one more step.
  bool Updates(size_t n) {
    return test::PumpUntil([&] { return recorder_->steps.size() >= n; });
  }

  CountingWnd wnd_;
  HWND window_ = 0;
  GuiShell* shell_ = nullptr;
  StepRecorder* recorder_ = nullptr;
};

TEST_F(BilliardsShell, FrameRatesOfTheStartRecord) {
  struct Case {
    uint32_t asked, runs;
  };
  // 0 takes the default of 30, and 250 is cut to the upper limit of 100; 30 and 100 pass
  // unchanged.
  const Case cases[] = {{0, 30}, {30, 30}, {100, 100}, {250, 100}};
  for (const Case& c : cases) {
    // The first case uses the window from SetUp. Later ones need a new window, shell and recorder,
    // because each pass ends by destroying its window.
    if (&c != cases) {
      wnd_.Destroy();
      window_ = wnd_.Create("billiards", 120, 80, kShellPopup, 0, 0);
      shell_ = wnd_.GetShell();
      recorder_ = new StepRecorder;
      ASSERT_TRUE(recorder_->Create("recorder", 1, 1, nullptr, 0));
      ASSERT_TRUE(shell_->AddChild(recorder_, 0, 0));
    }
    ASSERT_TRUE(wnd_.Start(0, 0xFF000000u, c.asked, 0, 1)) << c.asked;
    EXPECT_EQ(shell_->frameRate(), c.runs) << c.asked;
    ASSERT_TRUE(Updates(3)) << c.asked;
    EXPECT_TRUE(shell_->updateThread().Started());
    // Polls 1 ms apart on the frozen clock: a tick is at most 1 ms late.
    EXPECT_NEAR(recorder_->steps[2], 1.0f / static_cast<float>(c.runs), 0.0011f) << c.asked;
    // Destroys only the window, not the wrapper, so the shell can still be asked about its state
    // below.
    ASSERT_TRUE(DestroyWindow(window_));
    EXPECT_FALSE(shell_->IsRunning()) << "WM_DESTROY clears the running flag";
    EXPECT_FALSE(shell_->updateThread().Started()) << "and ends the thread";
  }
}

TEST_F(BilliardsShell, ATickDelayedByMoreThanAFifthOfASecondReportsOnePeriod) {
  // Runs inside the second tick, so the jump of 300 ms falls between steps[1] and steps[2].
  recorder_->onUpdate = [this] {
    if (recorder_->steps.size() == 2) platform::clock::Advance(300);
  };
  ASSERT_TRUE(wnd_.Start(0, 0, 30, 0, 1));
  ASSERT_TRUE(Updates(4));
  // A period at 30 frames is 33.3 ms, and the clock moves in whole milliseconds, so the tick comes
  // due at 34. The step after the jump would be at least 0.3 s, beyond the 0.2 s limit, and is
  // reported as 1/30 instead.
  EXPECT_NEAR(recorder_->steps[1], 0.034f, 1e-4f) << "34 polls of 1 ms";
  EXPECT_FLOAT_EQ(recorder_->steps[2], 1.0f / 30.0f) << "the tick after the stall";
}

TEST_F(BilliardsShell, IdleSleepZeroYieldsWithoutMovingTheClock) {
  ASSERT_TRUE(wnd_.Start(0, 0, 30, 0, 0));
  // Without a running thread, the absence of steps below would prove nothing.
  ASSERT_TRUE(test::PumpUntil([&] { return shell_->updateThread().Started(); }));
  // Sleep(0) moves no frozen clock: no frame is due until the test moves it
  // (50 ms of real time, pumping).
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  MSG msg{};
  while (std::chrono::steady_clock::now() < until) {
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(recorder_->steps.size(), 0u);
  std::atomic<bool> done{false};
  // The clock has to be moved from a second thread, because Updates keeps this one busy pumping.
  // At 5 ms a turn, a 33.3 ms period is over after seven turns.
  std::thread mover([&] {
    while (!done.load()) {
      platform::clock::Advance(5);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  // Not an ASSERT: returning early would skip the join, and destroying a joinable std::thread
  // terminates the process.
  EXPECT_TRUE(Updates(2));
  done.store(true);
  mover.join();
}

TEST_F(BilliardsShell, ASecondStartCallsNoOwnerCallback) {
  ASSERT_TRUE(wnd_.Start(0, 0, 30, 0, 1));
  EXPECT_TRUE(shell_->IsRunning());
  // Colour and rate differ from the first Start, so the checks below would show it if the refused
  // call had stored either.
  EXPECT_FALSE(wnd_.Start(0, 0xFF123456u, 60, 0, 1));
  EXPECT_EQ(wnd_.loads, 1);
  EXPECT_EQ(wnd_.initializes, 1);
  EXPECT_EQ(shell_->frameRate(), 30u);
  EXPECT_EQ(shell_->backgroundColor(), 0u);
}

TEST_F(BilliardsShell, ClosingTheMainWindowEndsRunAnotherWindowDoesNot) {
  CountingWnd other;
  HWND second = other.Create("other", 60, 40, kShellPopup, 0, 0);
  ASSERT_NE(second, 0u);
  ASSERT_TRUE(other.Start(0, 0, 30, 0, 1));
  int after_other = 0;
  bool after_main = false;
  // Takes one action per update: the first destroys the other window, the next five are counted,
  // and the one after that destroys the main window. An update after that would set after_main.
  recorder_->onUpdate = [&] {
    if (IsWindow(second)) {
      DestroyWindow(second);
    } else if (after_other < 5) {
      ++after_other;
    } else if (IsWindow(window_)) {
      DestroyWindow(window_);
    } else {
      after_main = true;
    }
  };
  ASSERT_TRUE(wnd_.Start(0, 0, 30, 0, 1));
  EXPECT_EQ(app_.Run(window_), 0);
  EXPECT_EQ(after_other, 5) << "closing the other window kept the loop";
  EXPECT_FALSE(after_main);
  EXPECT_FALSE(IsWindow(second));
  other.Destroy();
}

TEST_F(BilliardsShell, DestroyedWithTheThreadInEveryState) {
  struct Case {
    const char* what;
    bool startThread;  // 1125 handled
    bool tickWaiting;  // a tick posted and not handled
  };
  for (const Case& c : {Case{"right after the start", false, false}, Case{"thread waiting", true, false},
                        Case{"tick outstanding", true, true}}) {
    // Destroy at the end of a pass leaves the wrapper without a shell, so each case after the
    // first makes its own window.
    if (wnd_.GetShell() == nullptr) {
      window_ = wnd_.Create("billiards", 120, 80, kShellPopup, 0, 0);
      shell_ = wnd_.GetShell();
    }
    ASSERT_TRUE(wnd_.Start(0, 0, 30, 0, 1)) << c.what;
    MSG msg{};
    if (c.startThread) {
      // The filter lets through message 1125 alone, so the thread starts and no tick is handled by
      // accident.
      ASSERT_TRUE(PeekMessageA(&msg, window_, 1125, 1125, PM_REMOVE)) << c.what;
      DispatchMessageA(&msg);
      EXPECT_TRUE(shell_->updateThread().Started()) << c.what;
    }
    if (c.tickWaiting) {
      // Nothing is pumped while waiting, so the posted tick stays in the queue. The count then
      // stops at 1, as no second tick is posted before the first is handled.
      for (int i = 0; i < platform::testing::Scaled(2000) && shell_->updateThread().frames() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      EXPECT_EQ(shell_->updateThread().frames(), 1u) << c.what;
    }
    // The shell is deleted with its window: its thread ends first.
    EXPECT_TRUE(wnd_.Destroy()) << c.what;
    EXPECT_FALSE(IsWindow(window_)) << c.what;
    // Empties the queue without dispatching, so leftovers of the destroyed window do not reach the
    // next case.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    }
  }
}

}  // namespace
}  // namespace engine
