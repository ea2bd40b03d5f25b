// Start-up and release of this generation: the interface version, the log
// and its first lines, the message loop's idle phases, the main window and
// the release's last line.
#include "chess/engine/base_app.h"
#include "chess/engine/resource_manager.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/thread.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace chess::engine {
namespace {

using Lines = std::vector<std::string>;

// The engine log and the permission to start are state of the process, so each test closes the log
// and allows a new start before it begins.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    ::engine::test::StartHeadlessDesktop();
    ::engine::CloseEngineLog();
    ::engine::test::AllowNewEngineStart();
    // The process id and a counter keep log files of parallel runs and of successive tests apart.
    name_ = "ChessStart" + std::to_string(getpid()) + "_" + std::to_string(next_++);
    // This points into name_, which must stay alive and unchanged while info_ is in use.
    info_.logName = name_.c_str();
  }
  // Runs after a failed ASSERT too, so an open log does not reach the next test.
  void TearDown() override { ::engine::CloseEngineLog(); }
  // Texts of the log file (time stamps cut off).
  Lines LogOf(const std::string& path) {
    // The text is read back from the file, so lines still buffered in an open log have to be
    // written first.
    if (::engine::EngineLog* log = ::engine::GetEngineLog()) log->Flush();
    Lines texts;
    for (const std::string& line : ::engine::test::SplitCrLf(::engine::test::ReadBytes(path))) {
      // Cuts after the first "] " only: "[stamp] a] b" becomes "a] b". A line without a stamp is
      // kept whole.
      size_t stamp = line.find("] ");
      texts.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
    }
    return texts;
  }
  std::string LogPath() const {
    ::engine::EngineLog* log = ::engine::GetEngineLog();
    // The path is known only while the log is open, so tests fetch it before they close the log or
    // call Release.
    return log != nullptr ? log->FilePath() : std::string();
  }
  EngineStartInfo info_;
  std::string name_;
  static int next_;
};
int StartUp::next_ = 0;

TEST_F(StartUp, TheStartTable) {
  struct Case {
    const char* label;
    DWORD version;
    uint8_t flags;
    BOOL result;
    bool logOpen;
    Lines log;
  };
  // A wrong version fails before a log is opened. The no-log flag still lets the start succeed,
  // and the no-version flag drops just the second line.
  const Case cases[] = {
      {"the old interface version", 0x20019, 0, FALSE, false, {}},
      {"no log file", kEngineInterfaceVersion, EngineStartInfo::kNoLogFile, TRUE, false, {}},
      {"banner and version line", kEngineInterfaceVersion, 0, TRUE, true,
       {"VESK'S DIRECTUI CLIENT.", "Version: 3.1.0(Build20110331)"}},
      {"no version line", kEngineInterfaceVersion, EngineStartInfo::kNoVersionLine, TRUE, true,
       {"VESK'S DIRECTUI CLIENT."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ::engine::CloseEngineLog();
    info_.flags = c.flags;
    EXPECT_EQ(chess::engine::InitEngine(c.version, 0, &info_, kEngineBanner), c.result);
    EXPECT_EQ(::engine::GetEngineLog() != nullptr, c.logOpen);
    if (c.logOpen) {
      const std::string path = LogPath();
      EXPECT_TRUE(OpenEngineLog("other", 0)) << "a second open reports success";
      EXPECT_EQ(LogPath(), path) << "and changes nothing";
      EXPECT_EQ(LogOf(path), c.log);
      ::engine::CloseEngineLog();
      std::remove(::engine::test::LinuxForm(path).c_str());
    }
  }
}

// Counts its idle calls; posts what the script says at a count.
class IdleApp : public BaseApp {
 public:
  // The expected counts are 0, 1, 2, 3, then 0, 1, 2. At 3 a message is posted that restarts the
  // idle phase; at 2 of the second phase come four messages that must not restart it, and the
  // phase ends with FALSE on a further call, if there is one.
  BOOL OnIdle(int32_t count) override {
    counts.push_back(count);
    if (phase == 2) return FALSE;
    if (phase == 0 && count == 3) {
      PostThreadMessageA(GetCurrentThreadId(), WM_USER + 7, 0, 0);
      phase = 1;
    } else if (phase == 1 && count == 2) {
      for (UINT m : {WM_PAINT, WM_MOUSEMOVE, WM_NCMOUSEMOVE, 0x0118u}) PostMessageA(window, m, 0, 0);
      // The loop then waits for the next message: the quit from another thread.
      quitter = std::thread([thread = GetCurrentThreadId()] {
        // The pause gives the loop time to take the four posted messages and go to sleep before
        // the quit arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        PostThreadMessageA(thread, WM_QUIT, 9, 0);
      });
      phase = 2;
    }
    return TRUE;
  }
  BOOL IsIdleMessage(const MSG* msg) override {
    BOOL idle = BaseApp::IsIdleMessage(msg);
    // Notes the messages for which the base class restarts the idle phase, without changing its
    // answer.
    if (idle) restarts.push_back(msg->message);
    return idle;
  }
  std::vector<UINT> restarts;
  ~IdleApp() override {
    // Destroying a std::thread that is still joinable ends the process, so it is joined before the
    // members go.
    if (quitter.joinable()) quitter.join();
  }
  std::vector<int32_t> counts;
  HWND window = 0;
  int phase = 0;
  std::thread quitter;
};

TEST_F(StartUp, IdlePhasesAndTheLoop) {
  IdleApp app;
  info_.flags = 0;
  ASSERT_TRUE(app.Initialize(0, &info_, nullptr));
  const std::string path = LogPath();
  BaseWnd owner;
  HWND window = owner.Create("main", 40, 30, kShellPopup, 0, 0);
  ASSERT_NE(window, 0u);
  app.window = window;
  EXPECT_EQ(owner.Create("main", 40, 30, kShellPopup, 0, 0), window) << "the same window";
  for (UINT m : {WM_PAINT, WM_MOUSEMOVE, WM_NCMOUSEMOVE, 0x0118u, WM_USER + 7, WM_KEYDOWN}) {
    MSG msg{};
    msg.message = m;
    // Calls the base version directly, so these probes are not added to `restarts`, which is
    // compared after the loop.
    EXPECT_EQ(app.BaseApp::IsIdleMessage(&msg), m == WM_USER + 7 || m == WM_KEYDOWN) << m;
  }
  // Run returns the wParam of WM_QUIT, here 9.
  EXPECT_EQ(app.Run(window), 9);
  // The idle phase ends with the messages posted at count 2 (a call more
  // when they arrive after the next look).
  ASSERT_GE(app.counts.size(), 7u);
  EXPECT_EQ(std::vector<int32_t>(app.counts.begin(), app.counts.begin() + 7), (std::vector<int32_t>{0, 1, 2, 3, 0, 1, 2}));
  // A count of 0 marks the start of an idle phase: one at the beginning and one after WM_USER + 7.
  EXPECT_EQ(std::count(app.counts.begin(), app.counts.end(), 0), 2) << "paint, mouse moves and 0x0118 restart nothing";
  EXPECT_EQ(app.restarts, (std::vector<UINT>{WM_USER + 7}));
  EXPECT_EQ(GetMainWindow(), window);
  // An empty text selects the default last line, as the null banner given to Initialize selected
  // the default first line.
  app.Release("");
  EXPECT_EQ(GetMainWindow(), 0u);
  EXPECT_FALSE(IsWindow(window)) << "the release deletes the shells";
  Lines log = LogOf(path);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "VESK'S DIRECTUI CLIENT.");
  EXPECT_EQ(log.back(), "Successful release.");
  std::remove(::engine::test::LinuxForm(path).c_str());
}

TEST_F(StartUp, RunWithoutAShellWindow) {
  BaseApp app;
  info_.flags = 0;
  ASSERT_TRUE(app.Initialize(0, &info_, "棋"));
  const std::string path = LogPath();
  WNDCLASSA wc{};
  // A real window, but with the default procedure and no BaseWnd behind it, which is what Run and
  // SetMainWindow have to refuse.
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "ChessPlainWindow";
  RegisterClassA(&wc);
  HWND plain = CreateWindowExA(0, "ChessPlainWindow", "plain", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(plain, 0u);
  EXPECT_EQ(app.Run(plain), 0);
  EXPECT_FALSE(BaseApp::SetMainWindow(plain));
  Lines log = LogOf(path);
  // Guards the `end() - 2` below, which needs two lines.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(Lines(log.end() - 2, log.end()),
            (Lines{"BaseApp::Run() => Non-standard BaseWnd window.", "BaseApp::Run() => Has no main window."}));
  EXPECT_EQ(log.front(), "棋");
  DestroyWindow(plain);
  BaseWnd owner;
  EXPECT_EQ(owner.Start(0, 0, 30, 0, 1), FALSE) << "no window";
  app.Release("done");
  EXPECT_EQ(LogOf(path).back(), "done");
  std::remove(::engine::test::LinuxForm(path).c_str());
}

TEST_F(StartUp, StartWithoutTheResourceManager) {
  ::engine::test::EnsurePools();
  // Released before the window is created: Create does not need the resource manager, but Start
  // does.
  GetResourceManager()->Release();
  BaseWnd owner;
  ASSERT_NE(owner.Create("w", 20, 20, kShellPopup, 0, 0), 0u);
  EXPECT_FALSE(owner.Start(0, 0, 30, 0, 1));
}

}  // namespace
}  // namespace chess::engine
