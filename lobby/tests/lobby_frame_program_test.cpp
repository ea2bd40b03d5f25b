// The main frame in the real program: Lobby in a work tree whose Modules
// hold panel stand-ins for SignInPanel and GameCatalog (they write every
// call to a log and send the notifications the test asks for), with other
// programs on the same desktop, driven and pictured with the desktop
// automation.
#include "lobby_program_fixture.h"

#include "platform/automation/testing.h"
#include "platform/kernel/clock.h"

#include <algorithm>
#include <sstream>

namespace lobby {
namespace {

namespace automation = platform::automation;
using lobby_test::LobbyProgramTest;
namespace fs = std::filesystem;

constexpr UINT kAskNotify = WM_USER + 0x700;  // the stand-ins' "send this notification"
constexpr const char* kBossKeyFailure = "ATL+L 老板键初始化失败，请确认是否被其他程序占用。";

class LobbyFrameProgramTest : public LobbyProgramTest {
 protected:
  void SetUp() override {
    LobbyProgramTest::SetUp();
    fs::copy_file(SIGNIN_STAND_IN, tree_ + "/Modules/SignInPanel.so");
    fs::copy_file(CATALOG_STAND_IN, tree_ + "/Modules/GameCatalog.so");
    panelLog_ = tree_ + "/panels.log";
    setenv("LOBBY_TEST_PANEL_LOG", panelLog_.c_str(), 1);
    fs::create_directories(LOBBY_TEST_PICTURES);
  }
  void TearDown() override {
    for (HANDLE probe : probes_) {
      TerminateProcess(probe, 9);
      WaitForSingleObject(probe, 5000);
      CloseHandle(probe);
    }
    LobbyProgramTest::TearDown();
  }
  // The desktop window probe with a window of this class (and Alt+L held).
  DWORD StartProbe(const std::string& className, bool holdAltL) {
    std::string line = platform::ToSystemPath(DESKTOP_WINDOW_PROBE) + " \"" + className + "\"" + (holdAltL ? " hold" : "");
    STARTUPINFOA startup{};
    PROCESS_INFORMATION started{};
    EXPECT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started));
    CloseHandle(started.hThread);
    probes_.push_back(started.hProcess);
    return started.dwProcessId;
  }
  std::vector<std::string> PanelLines() {
    std::vector<std::string> lines;
    if (!fs::exists(panelLog_)) return lines;
    std::istringstream in(outside_test::ReadFile(panelLog_));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  bool Logged(const std::string& line) {
    const auto lines = PanelLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  void Picture(HWND window) {
    const auto picture = automation::SavePicture(window, LOBBY_TEST_PICTURES);
    EXPECT_TRUE(picture) << picture.error();
  }

  std::string panelLog_;
  std::vector<HANDLE> probes_;
};

TEST_F(LobbyFrameProgramTest, CreationBindsThePanelsFillsTheAutoLoginAndReportsATakenBossKey) {
  const DWORD holder = StartProbe("AltLHolder", true);
  ASSERT_TRUE(automation::WaitForWindow(automation::WindowOfClass("AltLHolder", holder)));

  HANDLE lobby = Start("-a 3 -n nick -u ann -s secret");
  auto window = LobbyWindowOf(lobby);
  ASSERT_TRUE(window) << window.error() << Errors(0);
  ASSERT_DONE(automation::WaitUntil([&] { return Logged("SignInPanel StartLogin 0"); }, "the login started"));

  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  const std::vector<std::string> expected = {
      "SignInPanel Create 登录对话框",
      "SignInPanel Move " + std::to_string((sw - 402) / 2) + " " + std::to_string((sh - 282) / 2) + " 402 282",
      "SignInPanel Show 0",
      "GameCatalog Create 游戏列表",
      "GameCatalog Move 0 0 300 300",
      "GameCatalog Show 1",
      "SignInPanel auto-login 1 7 3 ann secret 0",
      "SignInPanel SetGameCatalog none",
      "SignInPanel StartLogin 0",
  };
  std::vector<std::string> seen;
  for (const std::string& line : PanelLines())
    if (std::find(expected.begin(), expected.end(), line) != expected.end()) seen.push_back(line);
  EXPECT_EQ(seen, expected);

  // The login panel is hidden, the catalogue panel shown.
  auto login = automation::WaitForWindow(automation::WindowTitled("登录对话框", GetProcessId(lobby)));
  ASSERT_TRUE(login) << login.error();
  EXPECT_FALSE(login->visible);
  EXPECT_EQ(login->window.right - login->window.left, 402);

  // Alt+L is another program's: the message panel says so and the lobby runs on.
  auto panel = automation::WaitForWindow(automation::WindowTitled("消息面板", GetProcessId(lobby)));
  ASSERT_TRUE(panel) << panel.error();
  auto text = automation::WaitForElement(panel->hwnd, automation::ElementWithText(kBossKeyFailure));
  ASSERT_TRUE(text) << text.error();
  ASSERT_DONE(automation::WaitUntil([&] { return IsWindowVisible(panel->hwnd) != 0; }, "the message shown"));
  Picture(panel->hwnd);
  ShowWindow(window->hwnd, SW_SHOW);
  Picture(window->hwnd);

  // No room is open: closing ends the lobby.
  PostMessageA(window->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(lobby), 0) << Errors(0);
  EXPECT_TRUE(Logged("SignInPanel Release"));
}

TEST_F(LobbyFrameProgramTest, ATopPageTheBossKeyTheGripAndAFinishedLogin) {
  const DWORD other = StartProbe("VeskGuiWindow", false);
  auto engineWindow = automation::WaitForWindow(automation::WindowOfClass("VeskGuiWindow", other));
  ASSERT_TRUE(engineWindow) << engineWindow.error();
  ASSERT_DONE(automation::WaitUntil([&] { return IsWindowVisible(engineWindow->hwnd) != 0; }, "the probe shown"));

  // A top page for the login makes the login panel 404 x 344.
  fs::create_directories(tree_ + "/Users/7");
  outside_test::WriteFile(tree_ + "/Users/7/Config.ini", "[WEBURL]\r\nLobbyTop=http://127.0.0.1:1/top?a={AREAID}\r\n");
  HANDLE lobby = Start();
  auto window = LobbyWindowOf(lobby);
  ASSERT_TRUE(window) << window.error() << Errors(0);
  ASSERT_DONE(automation::WaitUntil([&] { return Logged("SignInPanel StartLogin 0"); }, "the login started"));
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_TRUE(Logged("SignInPanel Move " + std::to_string((sw - 404) / 2) + " " + std::to_string((sh - 344) / 2) +
                     " 404 344"));
  ShowWindow(window->hwnd, SW_SHOW);
  ASSERT_DONE(automation::WaitUntil([&] { return IsWindowVisible(window->hwnd) != 0; }, "the lobby shown"));

  auto pressAltL = [&] {
    EXPECT_DONE(automation::KeyDown(window->hwnd, VK_MENU));
    EXPECT_DONE(automation::PressKey(window->hwnd, 'L'));
    EXPECT_DONE(automation::KeyUp(window->hwnd, VK_MENU));
  };
  pressAltL();
  EXPECT_DONE(automation::WaitUntil(
      [&] { return !IsWindowVisible(window->hwnd) && !IsWindowVisible(engineWindow->hwnd); }, "both hidden"));
  pressAltL();
  EXPECT_DONE(automation::WaitUntil(
      [&] { return IsWindowVisible(window->hwnd) && IsWindowVisible(engineWindow->hwnd); }, "both back"));
  EXPECT_FALSE(IsIconic(window->hwnd));
  Picture(window->hwnd);

  // The grip at the bottom-right corner starts the sizing loop, which keeps
  // the lobby at 1024 x 738 at least (here the work area is no larger, so
  // the window is made smaller first, as only the loop keeps the minimum).
  auto size = [&] {
    RECT at{};
    GetWindowRect(window->hwnd, &at);
    return SIZE{at.right - at.left, at.bottom - at.top};
  };
  SetWindowPos(window->hwnd, 0, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_DONE(automation::WaitUntil([&] { return size().cx == 900; }, "the lobby made smaller"));
  // A pause after each step, as a hand makes: the loop starts where the button went down.
  const POINT grip{890, 690};
  EXPECT_DONE(automation::MoveMouse(window->hwnd, grip));
  Sleep(100);
  EXPECT_DONE(automation::ButtonDown(window->hwnd, grip));
  Sleep(200);
  EXPECT_DONE(automation::MoveMouse(window->hwnd, {grip.x - 100, grip.y - 100}));
  Sleep(200);
  EXPECT_DONE(automation::ButtonUp(window->hwnd, {grip.x - 100, grip.y - 100}));
  EXPECT_DONE(automation::WaitUntil([&] { return size().cx == 1024 && size().cy == 738; },
                                    "the lobby sized to its smallest", 5000, window->hwnd));

  // A finished login (0x5003) hides the login panel and reloads the catalogue.
  auto login = automation::WaitForWindow(automation::WindowTitled("登录对话框", GetProcessId(lobby)));
  ASSERT_TRUE(login) << login.error();
  const size_t before = PanelLines().size();
  SendMessageA(login->hwnd, kAskNotify, 0x5003, 7);
  ASSERT_DONE(automation::WaitUntil([&] { return PanelLines().size() > before + 1; }, "the login steps"));
  const auto lines = PanelLines();
  const std::vector<std::string> after(lines.begin() + static_cast<long>(before), lines.end());
  const auto hidden = std::find(after.begin(), after.end(), "SignInPanel Show 0");
  const auto cleared = std::find(after.begin(), after.end(), "GameCatalog ClearCatalog");
  EXPECT_NE(hidden, after.end());
  EXPECT_NE(cleared, after.end());
  EXPECT_LT(hidden - after.begin(), cleared - after.begin());

  PostMessageA(window->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(lobby), 0) << Errors(0);
}

}  // namespace
}  // namespace lobby
