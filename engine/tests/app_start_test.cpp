// The application object: the start steps and their failures, the message
// loop with idle processing, and the teardown.
#include "engine/app/base_app.h"
#include "engine/base/engine_globals.h"
#include "engine/log/engine_log.h"
#include "engine/pool/object_pools.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/update_timer.h"
#include "platform/kernel/thread.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

std::string LogName(const char* what) { return std::string("AppStart") + what + std::to_string(getpid()); }

// Initialize with a log of the given name; the log's text after Release.
class LoggedStart {
 public:
  explicit LoggedStart(const char* what) : name_(LogName(what)) {}
  BOOL Initialize(BaseApp& app, EngineStartInfo* info) {
    info->logName = name_.c_str();
    test::AllowNewEngineStart();
    BOOL ok = app.Initialize(0, info, nullptr);
    if (GetEngineLog() != nullptr) path_ = GetEngineLog()->FilePath();
    return ok;
  }
  std::string ReleaseAndRead(BaseApp& app) {
    app.Release(nullptr);
    std::string text = path_.empty() ? std::string() : test::ReadBytes(path_);
    if (!path_.empty()) std::remove(test::LinuxForm(path_).c_str());
    return text;
  }

 private:
  std::string name_;
  std::string path_;
};

bool Has(const std::string& log, const char* line) { return log.find(line) != std::string::npos; }

TEST(AppStart, AWrongInterfaceVersionTouchesNothing) {
  Globals().module = 0x1234;
  EngineStartInfo info;
  info.flags = EngineStartInfo::kLogConsole;
  EXPECT_FALSE(InitEngine(0x20018, 0, &info, "title"));
  EXPECT_EQ(Globals().module, 0x1234u) << "the context is untouched";
  EXPECT_EQ(GetEngineLog(), nullptr);
  EXPECT_EQ(info.flags, EngineStartInfo::kLogConsole);
}

TEST(AppStart, TheConsoleBitIsClearedOnlyWhenALogFileIsOpened) {
  struct Case {
    uint8_t flags;
    uint8_t after;
  } cases[] = {
      {EngineStartInfo::kLogConsole | EngineStartInfo::kNoVersionLine, EngineStartInfo::kNoVersionLine},
      {EngineStartInfo::kLogConsole | EngineStartInfo::kNoLogFile,
       EngineStartInfo::kLogConsole | EngineStartInfo::kNoLogFile},
  };
  test::StartHeadlessDesktop();
  for (const Case& c : cases) {
    BaseApp app;
    EngineStartInfo info;
    info.flags = c.flags;
    LoggedStart start("Console");
    ASSERT_TRUE(start.Initialize(app, &info));
    EXPECT_EQ(info.flags, c.after) << int(c.flags);
    const std::string log = start.ReleaseAndRead(app);
    if (!(c.flags & EngineStartInfo::kNoLogFile)) {
      EXPECT_TRUE(Has(log, "] VESK'S GAME ENGINE.")) << log;
      EXPECT_FALSE(Has(log, "VXR Version")) << "suppressed";
      EXPECT_TRUE(Has(log, "] Successful release.")) << log;
    }
  }
}

TEST(AppStart, AFailingSoundStartStillSucceeds) {
  test::StartHeadlessDesktop();
  BaseApp app;
  EngineStartInfo info;
  info.flags = EngineStartInfo::kEnableSound;
  info.soundModule = "NoSuchSoundLibrary.dll";
  LoggedStart start("Sound");
  EXPECT_TRUE(start.Initialize(app, &info));
  const std::string log = start.ReleaseAndRead(app);
  EXPECT_TRUE(Has(log, "VXR Version: 2.25.1(Build20111120)")) << log;
  EXPECT_TRUE(Has(log, "Can't init sound system.")) << log;
}

TEST(AppStart, AFailingPoolStartFailsTheStart) {
  if (Pools().surfaces.size() != 0) GTEST_SKIP() << "the pools of this process exist already";
  ASSERT_TRUE(Pools().scenes.Init(256));  // the pool start then fails at the scene pool
  BaseApp app;
  EngineStartInfo info;
  LoggedStart start("Pools");
  EXPECT_FALSE(start.Initialize(app, &info));
  EXPECT_FALSE(UpdateTimer::Instance().Running()) << "nothing after the pools was started";
  const std::string log = start.ReleaseAndRead(app);
  EXPECT_TRUE(Has(log, "Can't init graph system.")) << log;
  Pools().fonts.Init(256);
  Pools().surfaces.Init(256);
}

class RecordingApp : public BaseApp {
 public:
  BOOL InitGlobalResources() override { return init_result; }
  BOOL OnIdle(int32_t count) override {
    idle.push_back(count);
    if (count < 2) return TRUE;
    if (!staged) return FALSE;
    if (++phases == 1) {
      // Mouse moves never restart idle processing; a later message does.
      for (int i = 0; i < 3; ++i) PostThreadMessageA(GetCurrentThreadId(), WM_MOUSEMOVE, 0, 0);
      DWORD thread = GetCurrentThreadId();
      std::thread([thread] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        PostThreadMessageA(thread, WM_USER + 7, 0, 0);
      }).detach();
    } else {
      PostQuitMessage(5);
    }
    return FALSE;
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    seen.push_back(msg->message);
    return BaseApp::PreTranslateMessage(msg);
  }
  BOOL init_result = TRUE;
  bool staged = true;
  int phases = 0;
  std::vector<int32_t> idle;
  std::vector<UINT> seen;
};

TEST(AppStart, IdleCountsRestartOnlyForIdleMessages) {
  test::StartHeadlessDesktop();
  RecordingApp app;
  EngineStartInfo info;
  info.flags = EngineStartInfo::kNoLogFile;
  test::AllowNewEngineStart();
  ASSERT_TRUE(app.Initialize(0, &info, nullptr));
  BaseWnd window;
  HWND handle = window.Create("main", 10, 10, kShellPopup, 0, 0);
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(app.Run(handle), 5);
  EXPECT_EQ(app.idle, (std::vector<int32_t>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(std::count(app.seen.begin(), app.seen.end(), static_cast<UINT>(WM_MOUSEMOVE)), 3);
  app.Release(nullptr);
}

TEST(AppStart, RunWithoutAMainWindowDrainsTheQueueAndReturns0) {
  test::StartHeadlessDesktop();
  RecordingApp app;
  app.staged = false;
  EngineStartInfo info;
  LoggedStart start("NoMain");
  ASSERT_TRUE(start.Initialize(app, &info));
  PostThreadMessageA(GetCurrentThreadId(), WM_USER + 3, 0, 0);
  EXPECT_EQ(app.Run(0), 0);
  EXPECT_EQ(std::count(app.seen.begin(), app.seen.end(), static_cast<UINT>(WM_USER + 3)), 1);
  const std::string log = start.ReleaseAndRead(app);
  EXPECT_TRUE(Has(log, "BaseApp::Run() => Has no main window!")) << log;
}

TEST(AppStart, ReleaseAfterAFailedStartRunsEveryStep) {
  test::StartHeadlessDesktop();
  RecordingApp app;
  app.init_result = FALSE;
  EngineStartInfo info;
  LoggedStart start("Failed");
  EXPECT_FALSE(start.Initialize(app, &info));
  const std::string log = start.ReleaseAndRead(app);
  EXPECT_TRUE(Has(log, "Can't initialize global resources!")) << log;
  EXPECT_TRUE(Has(log, "] Successful release.")) << log;
  EXPECT_EQ(GetEngineLog(), nullptr);
  BaseApp never_started;
  never_started.Release("never started");  // nothing to stop, unload or close
  EXPECT_FALSE(UpdateTimer::Instance().Running());
}

TEST(AppStart, StartRecordClearKeepsTheUnusedBits) {
  EngineStartInfo info;
  info.flags = 0xFF;
  info.logName = "x";
  info.soundModule = "y";
  info.flashParam = 9;
  info.Clear();
  EXPECT_EQ(info.flags, 0xC8);
  EXPECT_EQ(info.logName, nullptr);
  EXPECT_EQ(info.soundModule, nullptr);
  EXPECT_EQ(info.flashParam, 0u);
}

}  // namespace
}  // namespace engine
