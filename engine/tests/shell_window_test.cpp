// Engine windows on the headless desktop: creation, classes and styles,
// frame messages and the update timer, destruction and the window map.
#include "engine/base/engine_globals.h"
#include "engine/log/engine_log.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "engine/shell/shell_system.h"
#include "engine/shell/update_timer.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

using test::EngineWindowTest;
using test::PumpUntil;

// Set class_name and icon before Create. An icon of 0 leaves the icons in the parameters as they
// came.
class TestWindow : public BaseWnd {
 public:
  const char* GetClassName() override { return class_name; }
  void PreCreateWindow(ShellCreateParams* params) override {
    if (icon != 0) params->largeIcon = params->smallIcon = icon;
  }
  const char* class_name = nullptr;
  HICON icon = 0;
};

// An element that counts its updates.
class Counter : public GUI {
 public:
  // Passes the call on to the base class, so counting does not replace the ordinary update.
  BOOL OnUpdate(float seconds) override {
    ++updates;
    return GUI::OnUpdate(seconds);
  }
  int updates = 0;
};

using ShellWindow = EngineWindowTest;

TEST_F(ShellWindow, FlagsGiveTheWindowStyleAndTheClassStyle) {
  TestWindow popup;
  // Style and icons belong to the window class, not to the single window. Each window here gets a
  // class name of its own, otherwise the second would inherit the first one's class style and hide
  // the effect of its flag.
  popup.class_name = "ShellTestPlain";
  HWND window = popup.Create("styles", 50, 40, kShellPopup | kShellCaption, 0, 0);
  ASSERT_NE(window, 0u);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  const DWORD wanted = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  EXPECT_EQ(style & wanted, wanted);
  EXPECT_EQ(style & (WS_CHILD | WS_SYSMENU | WS_MINIMIZE), 0u);
  EXPECT_EQ(GetClassLongA(window, GCL_STYLE) & CS_DBLCLKS, 0u);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 50) << "the size is the client size";
  EXPECT_EQ(client.bottom, 40);
  EXPECT_NE(GetClassLongPtrA(window, GCLP_HICON), 0u) << "the module's icon 32512";

  TestWindow clicks;
  clicks.class_name = "ShellTestDoubleClicks";
  HWND second = clicks.Create("double clicks", 20, 20, kShellPopup | kShellDoubleClicks, 0, 0);
  ASSERT_NE(second, 0u);
  EXPECT_NE(GetClassLongA(second, GCL_STYLE) & CS_DBLCLKS, 0u);
  // The handle of the existing window comes back; the new title and flags create nothing.
  EXPECT_EQ(clicks.Create("again", 20, 20, kShellPopup, 0, 0), second) << "a live window is kept";
}

TEST_F(ShellWindow, ASecondWindowOfAClassKeepsTheFirstWindowsIcons) {
  HICON first_icon = LoadIconA(0, IDI_APPLICATION);
  HICON second_icon = LoadIconA(0, IDI_WARNING);
  // With equal icons the final check could not tell whose icon the class kept.
  ASSERT_NE(first_icon, second_icon);
  TestWindow a;
  a.class_name = "ShellTestShared";
  a.icon = first_icon;
  TestWindow b;
  b.class_name = "ShellTestShared";
  b.icon = second_icon;
  HWND wa = a.Create("a", 10, 10, kShellPopup, 0, 0);
  HWND wb = b.Create("b", 10, 10, kShellPopup, 0, 0);
  ASSERT_NE(wa, 0u);
  ASSERT_NE(wb, 0u);
  // The class was registered with the icon of the first window, and the second window joins it
  // without changing that.
  EXPECT_EQ(GetClassLongPtrA(wb, GCLP_HICON), static_cast<ULONG_PTR>(first_icon));
}

TEST_F(ShellWindow, FrameRateGivesTheTimerInterval) {
  struct Case {
    uint32_t asked;
    uint32_t rate;
    float nominal;
  } cases[] = {{0, 30, 0.033f}, {250, 100, 0.010f}, {60, 60, 0.016f}};
  for (const Case& c : cases) {
    TestWindow w;
    ASSERT_NE(w.Create("rate", 10, 10, kShellPopup, 0, 0), 0u);
    ASSERT_TRUE(w.Start(0, 0, c.asked, 0, 0));
    GuiShell* shell = w.GetShell();
    ASSERT_TRUE(PumpUntil([&] { return shell->frameCounter() >= 2; })) << c.asked;
    EXPECT_EQ(shell->frameRate(), c.rate);
    EXPECT_FLOAT_EQ(shell->nominalFrameTime(), c.nominal) << c.asked;
  }
}

TEST_F(ShellWindow, FrameMessagesDriveTheUpdatePass) {
  TestWindow w;
  ASSERT_NE(w.Create("frames", 30, 30, kShellPopup, 0, 0), 0u);
  GuiShell* shell = w.GetShell();
  auto* counter = new Counter;
  ASSERT_TRUE(counter->Create("counter", 5, 5, nullptr, 0));
  ASSERT_TRUE(shell->AddChild(counter, 1, 1));
  ASSERT_TRUE(w.Start(0, 0, 100, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return shell->frameCounter() >= 5; }));
  EXPECT_GE(counter->updates, 5);
  // One window was started, so the timer holds one entry, however many elements the window has.
  EXPECT_EQ(UpdateTimer::Instance().EntryCount(), 1u);
  counter->Show(FALSE);
  // Read after hiding, so that updates made while the element was visible do not count.
  const int before = counter->updates;
  ASSERT_TRUE(PumpUntil([&] { return shell->frameCounter() >= 8; }));
  EXPECT_GT(counter->updates, before) << "hidden elements still update";
}

TEST_F(ShellWindow, AStalledWindowThreadGetsTheNominalDelta) {
  TestWindow w;
  ASSERT_NE(w.Create("stall", 10, 10, kShellPopup, 0, 0), 0u);
  ASSERT_TRUE(w.Start(0, 0, 50, 0, 0));
  GuiShell* shell = w.GetShell();
  ASSERT_TRUE(PumpUntil([&] { return shell->frameCounter() >= 2; }));
  EXPECT_LT(shell->frameDelta(), 0.2f);
  // The thread dispatches nothing for 300 ms, far longer than the 20 ms of a frame at rate 50. The
  // next delta must be the nominal time, not the real gap, so that movement does not jump.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Exactly one more frame message.
  const uint32_t frames = shell->frameCounter();
  MSG msg{};
  // PumpUntil would not do here: it empties the queue before checking, and a further frame would
  // overwrite the delta under test. This loop stops as soon as the counter moves.
  while (shell->frameCounter() == frames) {
    if (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  EXPECT_FLOAT_EQ(shell->frameDelta(), shell->nominalFrameTime());
}

TEST_F(ShellWindow, DestroyingTheMainWindowEndsRunWithTheQuitCode) {
  TestWindow w;
  HWND window = w.Create("main", 10, 10, kShellPopup, 0, 0);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(w.Start(0, 0, 30, 0, 0));
  // Posted before Run starts, so the message waits in the queue until Run dispatches it.
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(app_.Run(window), 0);
  EXPECT_FALSE(IsWindow(window));
  // The main window's handle value is still reported after the window itself is gone.
  EXPECT_EQ(BaseApp::GetMainWindow(), window);
}

TEST_F(ShellWindow, DestroyFromAnotherThreadIsCompletedByTheWindowThread) {
  TestWindow w;
  HWND window = w.Create("elsewhere", 10, 10, kShellPopup, 0, 0);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(BaseApp::SetMainWindow(window));
  GuiShell* shell = w.GetShell();
  BOOL posted = FALSE;
  // A window can be destroyed only by the thread that created it. That thread is blocked in join
  // here, so Destroy must post and return; waiting for an answer would deadlock.
  std::thread([&] { posted = shell->Destroy(); }).join();
  EXPECT_TRUE(posted) << "the refused destruction became a posted WM_DESTROY";
  // The posted message has not been handled yet, so the window lives until Run below pulls it from
  // the queue.
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(app_.Run(0), 0) << "PreTranslateMessage destroyed the main window";
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(ShellWindow, TheWindowMapHoldsNoEntryOfDeletedShells) {
  for (int i = 0; i < 20; ++i) {
    auto* w = new TestWindow;
    HWND window = w->Create("loop", 10, 10, kShellPopup, 0, 0);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(w->Start(0, 0, 100, 0, 0));
    EXPECT_EQ(GetShellOfWindow(window), w->GetShell());
    // Even rounds destroy the window before deleting the object; odd rounds delete it with the
    // window still live. Both ways must clear the map entry, or a look-up would return a dangling
    // shell.
    if (i % 2 == 0) {
      EXPECT_TRUE(w->Destroy());
      EXPECT_EQ(GetShellOfWindow(window), nullptr);
    }
    delete w;
    EXPECT_EQ(GetShellOfWindow(window), nullptr);
  }
  EXPECT_EQ(WindowMap::Size(), 0u);
  EXPECT_EQ(GetShellOfWindow(0), nullptr);
}

TEST_F(ShellWindow, ShutdownDestroysTheWindowsStillRegistered) {
  auto* kept = new TestWindow;
  HWND window = kept->Create("kept", 10, 10, kShellPopup, 0, 0);
  ASSERT_TRUE(kept->Start(0, 0, 100, 0, 0));
  // Called while the window is live and its timer is running, so shutdown itself has to end both.
  ShutdownShellSystem();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(UpdateTimer::Instance().Running());
  delete kept;  // finds no shell any more
  // Started again so that TearDown releases the application with a running shell system, as in the
  // other tests.
  ASSERT_TRUE(StartShellSystem());
}

// Log lines of the failure paths.
class ShellLog : public EngineWindowTest {
 protected:
  // The base fixture starts the application without a log file, so one is opened here afterwards.
  // TearDown closes it before the application is released.
  void SetUp() override {
    EngineWindowTest::SetUp();
    EngineGlobals::Initialize(0);
    name_ = "ShellLog" + std::to_string(getpid());
    ASSERT_TRUE(OpenEngineLog(name_.c_str(), 0, FALSE));
  }
  void TearDown() override {
    CloseEngineLog();
    EngineWindowTest::TearDown();
  }
  // Flushes first, because lines still held in memory would be absent from the file.
  std::string Log() {
    GetEngineLog()->Flush();
    return test::ReadBytes(GetEngineLog()->FilePath());
  }
  std::string name_;
};

TEST_F(ShellLog, PostThreadMessageCheckedNamesTheMessage) {
  HWND dead = 0;
  // The window's thread has ended by the time of the posts, so the stale handle yields thread id 0
  // and posting fails.
  std::thread([&] {
    TestWindow w;
    dead = w.Create("short-lived", 10, 10, kShellPopup, 0, 0);
    w.Destroy();
  }).join();
  ASSERT_NE(dead, 0u);
  EXPECT_FALSE(PostThreadMessageChecked(dead, WM_DESTROY, 5, 0x20));
  EXPECT_FALSE(PostThreadMessageChecked(dead, WM_USER, 0, 0));
  const std::string log = Log();
  // WM_DESTROY is logged by name, while WM_USER appears as the plain number 1024. Parameters are
  // printed in decimal and hexadecimal, so 0x20 reads 32(0x00000020). The comparison stops before
  // the error code.
  EXPECT_NE(log.find("::PostThreadMessage(THREAD-ID:0(0x00000000), MSG:WM_DESTROY(0x0002), WPARAM:5(0x00000005), "
                     "LPARAM:32(0x00000020)) function fails, last error code value: "),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("MSG:1024(0x0400), WPARAM:0(0x00000000), LPARAM:0(0x00000000)) function fails"),
            std::string::npos)
      << log;
}

TEST_F(ShellLog, SyncHandleWaitLogsTimeOutAndAbandonment) {
  SyncHandle none;
  EXPECT_FALSE(none.Wait(0));
  // A manual-reset event that starts nonsignaled: the first wait runs into its 5 ms limit, and
  // after SetEvent the second succeeds.
  SyncHandle event(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  EXPECT_FALSE(event.Wait(5));
  SetEvent(event.get());
  EXPECT_TRUE(event.Wait(5));
  SyncHandle mutex(CreateMutexA(nullptr, FALSE, nullptr));
  std::thread([&] { WaitForSingleObject(mutex.get(), 0); }).join();  // owner ends holding it
  // An abandoned mutex does pass to the waiting thread, yet Wait reports FALSE and logs the
  // abandonment, so FALSE does not prove that the mutex is not held.
  EXPECT_FALSE(mutex.Wait(50));
  event.Close();
  EXPECT_EQ(event.get(), 0u);
  const std::string log = Log();
  EXPECT_NE(log.find("The time-out interval elapsed, and the object's state is nonsignaled."), std::string::npos);
  EXPECT_NE(log.find("The specified object is a mutex object that was not released by the thread that owned the "
                     "mutex object before the owning thread terminated. Ownership of the mutex object is granted "
                     "to the calling thread, and the mutex is set to nonsignaled."),
            std::string::npos)
      << log;
}

}  // namespace
}  // namespace engine
