// The engine start of the 2.9.558 profile: its version word only, the
// version line, and the plain message loop's log lines.
#include "engine/app/base_app.h"
#include "engine/log/engine_log.h"
#include "line_log.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// Starts and shuts down the engine repeatedly and reads back the log file each start leaves
// behind. The name built here joins the process id and the running test's name, so parallel test
// processes keep separate logs. Each case takes the log's path while the engine is up, shuts the
// engine down, reads the lines and removes the file.
std::string StartLogName() {
  return "PlainStart" + std::to_string(getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

TEST(PlainEngineStart, OnlyTheProfilesVersionWordStarts) {
  struct Case {
    DWORD word;
    bool starts;
  };
  // The word packs the version as one byte, one byte and 16 bits: 0x0209022E is 2, 9 and 0x22E =
  // 558. The last case differs by one, 559, and shows that a newer build number is refused too.
  const Case cases[] = {{0x0209022E, true}, {0x020901A4, false}, {0x0209022F, false}};
  std::string name = StartLogName();
  for (const Case& c : cases) {
    EngineStartInfo info;
    // The record holds a bare pointer here, so name is declared outside the loop and outlives
    // every start.
    info.logName = name.c_str();
    EXPECT_EQ(InitEngine(c.word, 0, &info, "banner") != 0, c.starts) << std::hex << c.word;
    EngineLog* log = GetEngineLog();
    if (!c.starts) {
      EXPECT_EQ(log, nullptr) << "a refused start is silent: no log";
      continue;
    }
    ASSERT_NE(log, nullptr);
    // Copied as a string before the shutdown, since the file is read after it.
    std::string path = log->FilePath();
    ShutdownEngine("bye");
    auto texts = test::LineTexts(path);
    std::remove(test::LinuxForm(path).c_str());
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "banner");
    EXPECT_EQ(texts[1], "Version: 2.9.558");
  }
}

LRESULT CALLBACK PlainWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

TEST(PlainEngineStart, RunWithoutAnEngineWindowLogsAndQuits) {
  test::StartHeadlessDesktop();
  WNDCLASSA wc{};
  wc.lpfnWndProc = PlainWindowProc;
  wc.lpszClassName = "PlainRunTest";
  RegisterClassA(&wc);
  HWND foreign = CreateWindowExA(0, "PlainRunTest", "foreign", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(foreign, 0u);
  struct Case {
    HWND window;
    std::vector<std::string> lines;
  };
  // A window that is not the engine's own gives two lines: it is rejected first and then counts as
  // no main window at all.
  const Case cases[] = {
      {0, {"BaseApp::Run() => Has no main window."}},
      {foreign, {"BaseApp::Run() => Non-standard BaseWnd window.", "BaseApp::Run() => Has no main window."}},
  };
  for (const Case& c : cases) {
    std::string name = StartLogName();
    EngineStartInfo info;
    info.logName = name.c_str();
    ASSERT_TRUE(InitEngine(0x0209022E, 0, &info, nullptr));
    std::string path = GetEngineLog()->FilePath();
    BaseApp app;
    EXPECT_EQ(app.Run(c.window), 0) << "the posted WM_QUIT ends the loop";
    ShutdownEngine(nullptr);
    auto texts = test::LineTexts(path);
    // Both cases build the same log name, so the file is removed before the next start.
    std::remove(test::LinuxForm(path).c_str());
    ASSERT_GE(texts.size(), 1 + c.lines.size());
    // One line precedes those of Run because no banner was given. For the foreign window, texts[1]
    // and texts[2] are compared, and at least three lines are needed.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.begin() + 1 + static_cast<long>(c.lines.size())),
              c.lines);
  }
  DestroyWindow(foreign);
}

}  // namespace
}  // namespace engine
