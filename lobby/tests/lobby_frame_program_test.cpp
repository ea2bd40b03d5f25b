// The main frame in the real program: Lobby in a work tree whose Modules
// hold panel stand-ins for SignInPanel and GameCatalog (they write every
// call to a log and send the notifications the test asks for), with other
// programs on the same desktop, driven and pictured with the desktop
// automation.
#include "lobby_program_fixture.h"

#include "platform/automation/testing.h"
#include "catalog_urls.h"
#include "outside/start_record.h"
#include "platform/kernel/clock.h"

#include <algorithm>
#include <cstring>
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
  // Every engine log the lobby wrote in its tree.
  std::string LobbyLog() {
    std::string text;
    for (const auto& entry : fs::directory_iterator(tree_)) {
      const std::string name = entry.path().filename();
      if (entry.path().extension() == ".log" && name != "panels.log" && name != "network.log")
        text += outside_test::ReadFile(entry.path());
    }
    return text;
  }
  // The PromoPopup probe's starts after the first `from`: (align, width,
  // height, address).
  static std::vector<std::string> PromoStarts(size_t from) {
    std::vector<std::string> starts;
    const auto records = outside::ReadStartRecords("PromoPopup");
    for (size_t i = from; i < records.size(); ++i) {
      std::string line;
      for (const char* key : {"PROMOWND_ALIGN=", "PROMOWND_W=", "PROMOWND_H="}) {
        for (const std::string& entry : records[i].environment)
          if (entry.rfind(key, 0) == 0) line += entry.substr(std::strlen(key)) + " ";
      }
      starts.push_back(line + (records[i].args.size() > 1 ? records[i].args[1] : "-"));
    }
    return starts;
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
  // The command line's options are logged (the log, and the debugger
  // output on standard error), the password masked.
  const std::string log = LobbyLog() + Errors(0);
  EXPECT_NE(log.find("CMDLINE: <3><nick><ann><********>"), std::string::npos) << log;
  EXPECT_EQ(log.find("secret"), std::string::npos);
}

TEST_F(LobbyFrameProgramTest, ThreeOptionsOrAnEmptyValueSendNoAutoLoginAndLogNothing) {
  for (const char* arguments : {"-a 3 -u ann -s secret", "-a 3 -n \"\" -u ann -s secret"}) {
    SCOPED_TRACE(arguments);
    const size_t before = PanelLines().size();
    HANDLE lobby = Start(arguments);
    auto window = LobbyWindowOf(lobby);
    ASSERT_TRUE(window) << window.error();
    ASSERT_DONE(automation::WaitUntil([&] { return PanelLines().size() > before && Logged("SignInPanel StartLogin 0"); },
                                      "the login started"));
    PostMessageA(window->hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCode(lobby), 0);
    for (size_t i = before; i < PanelLines().size(); ++i) EXPECT_EQ(PanelLines()[i].find("auto-login"), std::string::npos);
    EXPECT_EQ((LobbyLog() + Errors(errors_.size() - 1)).find("CMDLINE"), std::string::npos);
    fs::remove(panelLog_);
  }
}

TEST_F(LobbyFrameProgramTest, AFinishedLoginRunsItsStepsAndTheEndStartsTheExitPromotions) {
  // The catalogue's web entries: the switches, the real-name page, two login
  // promotions and two exit promotions (the last with its size reversed).
  const std::string list = tree_ + "/catalog.dat";
  outside_test::WriteFile(list, lobby_test::WebUrlListBytes({
                                    {17, "{\"open_im\": 0, \"open_maclock\": 1}", ""},
                                    {30, "http://127.0.0.1:1/realname", ""},
                                    {31, "http://127.0.0.1:1/p31", ""},
                                    {33, "http://127.0.0.1:1/p33", ""},
                                    {16, "http://127.0.0.1:1/x16", "300,200"},
                                    {40, "http://127.0.0.1:1/x40", "300,200"},
                                }));
  setenv("LOBBY_TEST_CATALOG", list.c_str(), 1);
  setenv("LOBBY_TEST_LOGIN_WORD", "ok", 1);
  fs::copy_file(GAME_PROBE, tree_ + "/PromoPopup");
  // The tinted scheme is the stored choice: the chooser reports it while it is made.
  fs::create_directories(tree_ + "/Users/7");
  outside_test::WriteFile(tree_ + "/Users/7/Config.ini", "[DISPLAY]\r\nSkin=1\r\n");
  const size_t promotions = outside::ReadStartRecords("PromoPopup").size();

  // The login starts with the lobby's version of the versions file (1.2.3.4).
  outside_test::WriteFile(tree_ + "/versions.dat", "[VERSIONS]\r\nLobby=1.2.3.4\r\n[CHECKSUM]\r\nLobby=00\r\n");

  HANDLE lobby = Start();
  auto window = LobbyWindowOf(lobby);
  ASSERT_TRUE(window) << window.error() << Errors(0);
  ASSERT_DONE(automation::WaitUntil([&] { return Logged("SignInPanel StartLogin 4195428"); }, "the login started"));
  EXPECT_TRUE(Logged("SignInPanel SetGameCatalog object"));
  EXPECT_TRUE(Logged("SignInPanel notify 0x5011 0 0 123 85 21 1"));

  auto login = automation::WaitForWindow(automation::WindowTitled("登录对话框", GetProcessId(lobby)));
  ASSERT_TRUE(login) << login.error();
  const size_t before = PanelLines().size();
  SendMessageA(login->hwnd, kAskNotify, 0x5003, 7);
  ASSERT_DONE(automation::WaitUntil([&] { return PromoStarts(promotions).size() >= 2; }, "the login promotions"));
  const auto lines = PanelLines();
  const std::vector<std::string> after(lines.begin() + static_cast<long>(before), lines.end());
  // In order: the login panel hidden, the archives loaded, the real-name page.
  std::vector<std::string> steps;
  for (const std::string& line : after) {
    if (line == "SignInPanel Show 0" || line.rfind("GameCatalog LoadGameCatalog ", 0) == 0 ||
        line.rfind("SignInPanel notify 0x5010", 0) == 0)
      steps.push_back(line.rfind("GameCatalog LoadGameCatalog ", 0) == 0 ? "GameCatalog LoadGameCatalog" : line);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"SignInPanel Show 0", "GameCatalog LoadGameCatalog",
                                             "SignInPanel notify 0x5010 http://127.0.0.1:1/realname"}));
  // (The children write their records in their own order.)
  auto sorted = [](std::vector<std::string> starts) {
    std::sort(starts.begin(), starts.end());
    return starts;
  };
  EXPECT_EQ(sorted(PromoStarts(promotions)),
            (std::vector<std::string>{"9 0 0 http://127.0.0.1:1/p31", "9 0 0 http://127.0.0.1:1/p33"}));
  ShowWindow(window->hwnd, SW_SHOW);
  Picture(window->hwnd);

  PostMessageA(window->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(lobby), 0) << Errors(0);
  ASSERT_DONE(automation::WaitUntil([&] { return PromoStarts(promotions).size() >= 4; }, "the exit promotions"));
  const auto all = PromoStarts(promotions);
  EXPECT_EQ(sorted(std::vector<std::string>(all.begin() + 2, all.end())),
            (std::vector<std::string>{"5 200 300 http://127.0.0.1:1/x40", "5 300 200 http://127.0.0.1:1/x16"}));
  unsetenv("LOBBY_TEST_CATALOG");
  unsetenv("LOBBY_TEST_LOGIN_WORD");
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

  // 0x5004 hides the login panel before the archives load again.
  const size_t reload = PanelLines().size();
  SendMessageA(login->hwnd, kAskNotify, 0x5004, 7);
  ASSERT_DONE(automation::WaitUntil([&] { return Logged("GameCatalog LoadCatalogFile"); }, "the archives reloaded"));
  const auto again = PanelLines();
  EXPECT_EQ(std::vector<std::string>(again.begin() + static_cast<long>(reload), again.end()),
            (std::vector<std::string>{"SignInPanel Show 0", "GameCatalog LoadCatalogFile"}));

  PostMessageA(window->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(lobby), 0) << Errors(0);
}

}  // namespace
}  // namespace lobby

namespace lobby {
namespace {

// A game with one room in the catalogue, its module the TableRoom stand-in.
class LobbyRoomProgramTest : public LobbyFrameProgramTest {
 protected:
  static constexpr int32_t kRoomNode = 101;
  void SetUp() override {
    LobbyFrameProgramTest::SetUp();
    fs::copy_file(ROOM_STAND_IN, tree_ + "/Modules/TableRoom.so");
    // The game is installed (its program), so the update client lets it in.
    fs::create_directories(tree_ + "/Games/xiangqi");
    outside_test::WriteFile(tree_ + "/Games/xiangqi/xiangqi", "");
    const std::string list = tree_ + "/catalog.dat";
    outside_test::WriteFile(
        list, lobby_test::WebUrlListBytes(
                  {}, "<Games><g id=\"7\" keyword=\"xiangqi\" name=\"象棋\" tableroom=\"TableRoom\"/></Games>"
                      "<TableRooms><r id=\"70\" name=\"新手房\" ip=\"127.0.0.1\" port=\"1\" tablecnt=\"10\" "
                      "tablechaircnt=\"2\"/></TableRooms>"
                      "<GameTrees><t id=\"1\" nodename=\"游戏\"><n id=\"100\" nodetypeid=\"4\" contentid=\"7\" "
                      "nodename=\"象棋\"><n id=\"101\" nodetypeid=\"7\" contentid=\"70\" nodename=\"新手房\"/></n>"
                      "</t></GameTrees>"));
    setenv("LOBBY_TEST_CATALOG", list.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("LOBBY_TEST_CATALOG");
    unsetenv("LOBBY_TEST_ROOM_REFUSES");
    LobbyFrameProgramTest::TearDown();
  }
  // The lobby, shown, with the room entered by a double click on its tree item.
  HANDLE StartWithRoom(automation::Window* lobbyWindow) {
    HANDLE lobby = Start();
    auto window = LobbyWindowOf(lobby);
    EXPECT_TRUE(window) << window.error() << Errors(0);
    if (!window) return lobby;
    *lobbyWindow = *window;
    ShowWindow(window->hwnd, SW_SHOW);
    auto catalog = automation::WaitForWindow(automation::WindowTitled("游戏列表", GetProcessId(lobby)));
    EXPECT_TRUE(catalog) << catalog.error();
    if (!catalog) return lobby;
    SendMessageA(catalog->hwnd, kAskNotify, 0x2003, kRoomNode);
    const auto entered = automation::WaitUntil([&] { return Logged("TableRoom EnterRoom"); }, "the room entered");
    EXPECT_TRUE(entered) << entered.error() << outside_test::ReadFile(panelLog_) << Errors(errors_.size() - 1);
    return lobby;
  }
  // Closing the lobby asks the close question; the named button of the
  // message panel answers it (clicked with the desktop automation).
  automation::Status AnswerCloseQuestion(HANDLE lobby, HWND window, const std::string& button, HWND* panelWindow) {
    PostMessageA(window, WM_CLOSE, 0, 0);
    auto panel = MessageShown(lobby, "还有未退出的游戏房间，确定要关闭大厅吗？");
    if (!panel) return automation::Status::Fail(panel.error());
    *panelWindow = panel->hwnd;
    Picture(panel->hwnd);
    auto found = automation::WaitForElement(panel->hwnd, automation::ElementNamed(button));
    if (!found) return automation::Status::Fail(found.error());
    return automation::Click(*found);
  }
  // The message panel once it shows `text`.
  automation::Result<automation::Window> MessageShown(HANDLE lobby, const std::string& text) {
    auto panel = automation::WaitForWindow(automation::WindowTitled("消息面板", GetProcessId(lobby)));
    if (!panel) return panel;
    auto shown = automation::WaitForElement(panel->hwnd, automation::ElementWithText(text));
    if (!shown) return automation::Result<automation::Window>::Fail(shown.error());
    return panel;
  }
};

TEST_F(LobbyRoomProgramTest, WithARoomOpenClosingAsksAndTheButtonsAct) {
  automation::Window window{};
  HANDLE lobby = StartWithRoom(&window);
  ASSERT_FALSE(HasFailure());

  // Cancel: the lobby and its room stay.
  HWND panel = 0;
  ASSERT_DONE(AnswerCloseQuestion(lobby, window.hwnd, "取消按钮", &panel));
  ASSERT_DONE(automation::WaitUntil([&] { return !IsWindowVisible(panel); }, "the question answered"));
  EXPECT_EQ(ExitCode(lobby, 300), -100);
  EXPECT_FALSE(Logged("TableRoom message 0x2300"));

  // Leave the room: the room is asked to close; its window goes, and with it its panel.
  ASSERT_DONE(AnswerCloseQuestion(lobby, window.hwnd, "退出房间按钮", &panel));
  ASSERT_DONE(automation::WaitUntil([&] { return Logged("TableRoom Release"); }, "the room released"));
  EXPECT_TRUE(Logged("TableRoom message 0x2300"));
  EXPECT_EQ(ExitCode(lobby, 300), -100);

  // No room left: closing ends the lobby without a question.
  PostMessageA(window.hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(lobby), 0) << Errors(0);
}

TEST_F(LobbyRoomProgramTest, ALoginClosesTheRoomsOfTheEarlierOneFirst) {
  automation::Window window{};
  HANDLE lobby = StartWithRoom(&window);
  ASSERT_FALSE(HasFailure());
  auto login = automation::WaitForWindow(automation::WindowTitled("登录对话框", GetProcessId(lobby)));
  ASSERT_TRUE(login) << login.error();
  const size_t before = PanelLines().size();
  SendMessageA(login->hwnd, kAskNotify, 0x5003, 7);
  ASSERT_DONE(automation::WaitUntil([&] { return Logged("GameCatalog ClearCatalog"); }, "the login steps"));
  const auto lines = PanelLines();
  std::vector<std::string> steps;
  for (size_t i = before; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("TableRoom ", 0) == 0 || line == "SignInPanel Show 0" || line == "GameCatalog ClearCatalog")
      steps.push_back(line);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"TableRoom message 0x2301", "TableRoom Release", "SignInPanel Show 0",
                                             "GameCatalog ClearCatalog"}));
  // No room is left: the lobby closes without a question.
  PostMessageA(window.hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(lobby), 0) << Errors(0);
}

TEST_F(LobbyRoomProgramTest, TheLobbyButtonClosesTheLobbyAndARefusingRoomKeepsItOpen) {
  automation::Window window{};
  HANDLE lobby = StartWithRoom(&window);
  ASSERT_FALSE(HasFailure());
  HWND panel = 0;
  ASSERT_DONE(AnswerCloseQuestion(lobby, window.hwnd, "退出大厅按钮", &panel));
  EXPECT_EQ(ExitCode(lobby), 0) << Errors(0);
  EXPECT_TRUE(Logged("TableRoom Release"));

  // A room that refuses: its reason is shown and the lobby stays.
  fs::remove(panelLog_);
  setenv("LOBBY_TEST_ROOM_REFUSES", "1", 1);
  HANDLE second = StartWithRoom(&window);
  ASSERT_FALSE(HasFailure());
  PostMessageA(window.hwnd, WM_CLOSE, 0, 0);
  auto refused = MessageShown(second, "请先关闭游戏客户端或退出房间游戏！");
  ASSERT_TRUE(refused) << refused.error();
  Picture(refused->hwnd);
  EXPECT_TRUE(Logged("TableRoom MayClose refused"));
  EXPECT_EQ(ExitCode(second, 300), -100);
}

}  // namespace
}  // namespace lobby
