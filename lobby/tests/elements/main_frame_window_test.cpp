// The frame's window: its creation in a shell, the room-window list, the
// sizing limits, the boss key over other engine windows and the tray, and
// the closing question; the auto-login record of the command line.
#include "main_frame_fixture.h"

#include "lobby/CommandLineOptions.h"
#include "lobby/LobbyState.h"
#include "lobby/NoticeBar.h"
#include "panel/PanelNotifyRecord.h"

#include <cstring>

namespace lobby {
namespace {

using lobby_test::g_roomMessages;
using lobby_test::MainFrameWindowTest;
using lobby_test::Navigations;
using lobby_test::RoomMessage;

TEST_F(MainFrameWindowTest, CreationMakesTheElementsTheTrayIconAndTheBossKey) {
  EXPECT_EQ(CurrentMainFrame(), frame_);
  EXPECT_NE(frame_->titleBar(), nullptr);
  EXPECT_NE(frame_->panelBar(), nullptr);
  EXPECT_NE(frame_->splitBar(), nullptr);
  EXPECT_NE(frame_->labelBar(), nullptr);
  EXPECT_NE(frame_->mainWebView(), nullptr);
  EXPECT_NE(frame_->announcement(), nullptr);
  EXPECT_NE(frame_->skinPanel(), nullptr);
  EXPECT_TRUE(frame_->bossKeyRegistered());
  EXPECT_TRUE(frame_->TakeMessages().empty());
  const auto tray = Tray();
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0].callback_message, MainFrame::kTrayCallback);
  EXPECT_EQ(tray[0].tip, "游戏大厅");
}

TEST_F(MainFrameWindowTest, RoomWindowsGetTheLobbysMovesByRegistration) {
  const HWND twice = MakeWindow("FrameRoom");
  const HWND once = MakeWindow("FrameRoom");
  const HWND gone = MakeWindow("FrameRoom");
  for (HWND window : {twice, twice, once, gone}) Send(MainFrame::kRegisterRoomWindow, window);
  DestroyWindow(gone);
  Send(WM_WINDOWPOSCHANGED);
  EXPECT_EQ(MovesOf(twice), 2u);
  EXPECT_EQ(MovesOf(once), 1u);
  EXPECT_EQ(MovesOf(gone), 0u);
  EXPECT_EQ(frame_->roomWindows(), (std::vector<HWND>{twice, twice, once}));  // the destroyed one is dropped

  g_roomMessages.clear();
  Send(MainFrame::kUnregisterRoomWindow, twice);
  Send(WM_WINDOWPOSCHANGING);
  EXPECT_EQ(MovesOf(twice), 1u);
  EXPECT_EQ(MovesOf(once), 1u);
}

TEST_F(MainFrameWindowTest, SizingStopsAtTheLobbysSmallestSize) {
  MINMAXINFO info{};
  EXPECT_EQ(Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
  EXPECT_EQ(info.ptMinTrackSize.x, MainFrame::kMinWidth);
  EXPECT_EQ(info.ptMinTrackSize.y, MainFrame::kMinHeight);
  EXPECT_GT(info.ptMaxTrackSize.x, 0);
}

TEST_F(MainFrameWindowTest, TheBossKeyHidesAndBringsBackTheEngineWindowsAndTheTray) {
  const HWND engine = MakeWindow("VeskGuiWindow");
  const HWND old_engine = MakeWindow("VESK'S GAME ENGINE.");
  const HWND lower_case = MakeWindow("veskguiwindow2");
  const HWND other = MakeWindow("OtherWindow");
  ShowWindow(window_, SW_SHOW);
  Send(WM_HOTKEY, MainFrame::kBossKeyId);
  EXPECT_FALSE(IsWindowVisible(window_));
  EXPECT_FALSE(IsWindowVisible(engine));
  EXPECT_FALSE(IsWindowVisible(old_engine));
  EXPECT_FALSE(IsWindowVisible(lower_case));  // the class is compared without case
  EXPECT_TRUE(IsWindowVisible(other));
  EXPECT_TRUE(Tray().empty());

  Send(WM_HOTKEY, MainFrame::kBossKeyId);
  EXPECT_TRUE(IsWindowVisible(window_));
  EXPECT_FALSE(IsIconic(window_));
  EXPECT_TRUE(IsWindowVisible(engine));
  EXPECT_TRUE(IsWindowVisible(old_engine));
  EXPECT_TRUE(IsWindowVisible(lower_case));
  const auto tray = Tray();
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0].callback_message, MainFrame::kTrayCallback);
}

TEST_F(MainFrameWindowTest, ClosingWithRoomsOpenAsksAndTheAnswerActs) {
  EXPECT_EQ(frame_->CanClose(), 1);  // the lobby tab alone
  const HWND room = MakeWindow("FrameRoom");
  ASSERT_TRUE(frame_->labelBar()->AddTab(room, 1, 2, "象棋", 0));
  frame_->labelBar()->SelectTab(room);
  EXPECT_EQ(frame_->CanClose(), 0);
  const auto asked = frame_->TakeMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "还有未退出的游戏房间，确定要关闭大厅吗？");
  EXPECT_EQ(asked[0].flags, 0x401Au);
  EXPECT_EQ(asked[0].id, MainFrame::kCloseQuestion);
  EXPECT_EQ(asked[0].context, static_cast<uintptr_t>(room));

  // Only a room the frame holds a panel for is asked to close; other answers do nothing.
  for (uint32_t answer : {1u, 2u, 32u, 16u}) frame_->OnQuestionAnswer(MainFrame::kCloseQuestion, answer, room);
  Pump([] { return false; }, 100);
  EXPECT_TRUE(g_roomMessages.empty());
  EXPECT_TRUE(IsWindow(window_));
  frame_->OnQuestionAnswer(MainFrame::kCloseQuestion, 8, room);
  EXPECT_TRUE(Pump([&] { return !IsWindow(window_); }));
}

TEST_F(MainFrameWindowTest, ReleasingAPanelAndClosingAllRoomsAnswerZero) {
  EXPECT_EQ(Send(MainFrame::kReleaseRoomPanel, 0, 12345), 0);
  EXPECT_EQ(Send(MainFrame::kCloseAllRooms), 0);
}

struct Place {
  int32_t x, y, w, h;
  bool operator==(const Place&) const = default;
};
Place PlaceOf(engine::GUI* element) {
  return {element->GetPosition().x, element->GetPosition().y, element->GetWidth(), element->GetHeight()};
}
std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << "(" << p.x << ", " << p.y << ") " << p.w << " x " << p.h;
}

TEST_F(MainFrameWindowTest, TheLayoutFollowsThePanelBarAndTheStatusBar) {
  struct Case {
    const char* what;
    bool panelShown, statusShown;
    Place panel, split, view, tabs;
  };
  const Case cases[] = {
      {"both shown", true, true, {-2, 102, 281, 603}, {279, 102, 5, 606}, {284, 102, 737, 603}, {5, 704, 1020, 33}},
      {"panel bar hidden", false, true, {-2, 102, 281, 603}, {-2, 102, 5, 606}, {3, 102, 1018, 603}, {5, 704, 1020, 33}},
      {"status bar hidden", true, false, {-2, 102, 281, 603}, {279, 102, 5, 636}, {284, 102, 737, 603}, {5, 734, 1020, 33}},
  };
  for (const Case& c : cases) {
    frame_->statusBar()->SetSize(1024, 30);
    frame_->statusBar()->Show(c.statusShown);
    frame_->panelBar()->Show(TRUE);
    frame_->OnSize(1024, 738);  // the panel bar's place while shown
    frame_->panelBar()->Show(c.panelShown);
    frame_->OnSize(1024, 738);
    EXPECT_EQ(PlaceOf(frame_->titleBar()), (Place{0, 0, 1024, 102})) << c.what;
    EXPECT_EQ(PlaceOf(frame_->panelBar()), c.panel) << c.what;
    EXPECT_EQ(PlaceOf(frame_->splitBar()), c.split) << c.what;
    EXPECT_EQ(PlaceOf(frame_->mainViewFrame()), c.view) << c.what;
    EXPECT_EQ(PlaceOf(frame_->mainWebView()), c.view) << c.what;
    EXPECT_EQ(PlaceOf(frame_->labelBar()), c.tabs) << c.what;
    EXPECT_EQ(PlaceOf(frame_->announcement()), (Place{290, c.tabs.y + 5, 500, 26})) << c.what;
  }
}

TEST_F(MainFrameWindowTest, ASkinColourGoesToTheRoomsAndTheLoginRecordToTheCard) {
  LoginRecord record;
  record.areaId = 9;
  record.areaTypeId = 4;
  record.SetAccountName("ann");
  EXPECT_EQ(frame_->SetLoginRecord(&record), 0);
  EXPECT_EQ(GetEnvInt("ZK_ENVAR_AREAID", 0), 9);
  EXPECT_EQ(GetEnvInt("ZK_ENVAR_AREATYPEID", 0), 4);
  EXPECT_EQ(frame_->SetLoginRecord(nullptr), 0);  // the copy again
  EXPECT_EQ(frame_->loginRecord().areaId, 9);
  // The skin panel's choice with nothing bound reaches no one and changes nothing.
  const SkinTint tint = kTintedScheme;
  EXPECT_EQ(frame_->OnNotify(frame_->skinPanel(), MainFrame::kSkinColourChosen, 0, reinterpret_cast<LPARAM>(&tint)), 0);
}

// --- commands ---

TEST_F(MainFrameWindowTest, TabAndToolbarCommands) {
  SendLobbyCommand(0x201, 0, 0);
  EXPECT_FALSE(frame_->mainWebView()->IsVisible());
  SendLobbyCommand(0x201, 1, 0);
  EXPECT_TRUE(frame_->mainWebView()->IsVisible());

  std::vector<std::pair<int, std::string>> urls;
  for (int entry = 1; entry <= 24; ++entry) urls.push_back({entry, "http://127.0.0.1:1/e" + std::to_string(entry)});
  auto catalog = lobby_test::CatalogWithUrls(urls);
  ASSERT_NE(catalog, nullptr);
  lobby_test::StandInCatalogPanel panel(catalog.get());
  frame_->catalogModule().panel = &panel;
  const size_t before = Navigations(frame_->mainWebView()).size();
  for (uint32_t code = 0x202; code <= 0x209; ++code) SendLobbyCommand(code, 1, 0);
  const std::vector<std::string> all = Navigations(frame_->mainWebView());
  frame_->catalogModule().panel = nullptr;
  ASSERT_EQ(all.size(), before + 8);
  std::vector<std::string> opened(all.begin() + before, all.end());
  std::vector<std::string> expected;
  for (int entry : {6, 7, 14, 1, 2, 11, 15, 24}) expected.push_back("http://127.0.0.1:1/e" + std::to_string(entry));
  EXPECT_EQ(opened, expected);
}

TEST_F(MainFrameWindowTest, BindingOutcomesShowTheirMessageAndABindingIsStored) {
  struct Case {
    uint32_t code;
    const char* text;
    uint32_t flags;
    bool stores;
  };
  const Case cases[] = {{0x803, "机器绑定成功！", 0x2001, true},
                        {0x804, "机器绑定失败！", 0x4001, false},
                        {0x805, "机器解绑成功！", 0x2001, true},
                        {0x806, "机器解绑失败！", 0x4001, false}};
  uint32_t value = 40;
  for (const Case& c : cases) {
    const uint32_t before = frame_->loginRecord().accountFlags;
    SendLobbyCommand(c.code, ++value, 0);
    const auto shown = frame_->TakeMessages();
    ASSERT_EQ(shown.size(), 1u) << c.code;
    EXPECT_EQ(shown[0].text, c.text);
    EXPECT_EQ(shown[0].flags, c.flags);
    EXPECT_EQ(frame_->loginRecord().accountFlags, c.stores ? value : before) << c.code;
  }
}

TEST_F(MainFrameWindowTest, ALoginClosesTheRoomsHidesTheLoginPanelAndReadsTheSwitches) {
  struct Case {
    const char* json;
    int32_t openIm, openMacLock;
  };
  const Case cases[] = {{"{\"open_im\": 1, \"open_maclock\": 1}", 1, 1},
                        {"not json", 1, 1},  // left as it was
                        {"{\"open_im\": 0}", 0, 0}};
  for (const Case& c : cases) {
    auto catalog = lobby_test::CatalogWithUrls({{17, c.json}});
    ASSERT_NE(catalog, nullptr);
    lobby_test::StandInCatalogPanel catalogPanel(catalog.get());
    frame_->catalogModule().panel = &catalogPanel;
    const HWND room = MakeWindow("FrameRoom");
    ASSERT_TRUE(frame_->labelBar()->AddTab(room, 1, 2, "象棋", 0));
    g_roomMessages.clear();
    SendLobbyCommand(1, 7, 2);
    frame_->catalogModule().panel = nullptr;
    EXPECT_EQ(frame_->labelBar()->CountTabs(), 1) << c.json;  // the room tab closed
    EXPECT_EQ(OpenIm(), c.openIm) << c.json;
    EXPECT_EQ(OpenMacLock(), c.openMacLock) << c.json;
  }
}

// --- notifications ---

TEST_F(MainFrameWindowTest, BroadcastsQueueAnnouncementsOfModeOne) {
  struct Case {
    const char* what;
    std::string json;
    LRESULT result;
    bool queued;
    std::string text;
    uint32_t intervalMs, repeats;
  };
  auto broadcast = [](int mode, int count, int timer, const std::string& text) {
    return "{\"broadcast\":{\"display\":{\"mode\":" + std::to_string(mode) + "},\"repeat\":{\"count\":" +
           std::to_string(count) + ",\"timer\":" + std::to_string(timer) + "},\"messages\":{\"text\":\"" + text +
           "\"}}}";
  };
  const Case cases[] = {
      {"mode 1", broadcast(1, 3, 5, "hello+world%21"), 0, true, "hello world!", 5000, 3},
      {"utf-8 text", broadcast(1, 1, 2, "%E5%A4%A7%E5%8E%85"), 0, true, "大厅", 2000, 1},
      {"mode 2", broadcast(2, 3, 5, "x"), 0, false, "", 0, 0},
      {"count 150", broadcast(1, 150, 5, "x"), 0, false, "", 0, 0},
      {"no json", "{broken", 1, false, "", 0, 0},
  };
  for (const Case& c : cases) {
    NoticeBar* strip = frame_->announcement();
    const size_t before = strip->queue().size();
    EXPECT_EQ(frame_->OnBroadcast(reinterpret_cast<uintptr_t>(c.json.c_str()), 0), c.result) << c.what;
    ASSERT_EQ(strip->queue().size(), before + (c.queued ? 1 : 0)) << c.what;
    if (!c.queued) continue;
    const Notice& notice = strip->queue().back();
    EXPECT_EQ(std::string(notice.text), c.text) << c.what;
    EXPECT_EQ(notice.kind, 2) << c.what;
    EXPECT_EQ(notice.intervalMs, c.intervalMs) << c.what;
    EXPECT_EQ(notice.repeatsLeft, c.repeats) << c.what;
  }
}

TEST_F(MainFrameWindowTest, NotificationsGoByTheirSourceWindow) {
  // From a window that is no panel's, only code 0 (a room's leave request) acts.
  const HWND stranger = MakeWindow("FrameRoom");
  PanelNotifyRecord record;
  record.code = 0x2001;
  EXPECT_EQ(Send(MainFrame::kModuleNotify, stranger, reinterpret_cast<LPARAM>(&record)), 0);
  record.code = 0;
  EXPECT_EQ(Send(MainFrame::kModuleNotify, stranger, reinterpret_cast<LPARAM>(&record)), 0);
  Pump([] { return false; }, 50);
  EXPECT_TRUE(g_roomMessages.empty());  // no room panel holds the window: nothing posted
  EXPECT_EQ(frame_->OnGameTreeClick(nullptr), 0);
  EXPECT_EQ(PercentDecode("a%2Bb+c%zz%4"), "a+b c%zz%4");
}

// --- the auto-login record ---

TEST(AutoLoginFromOptions, FourNonEmptyOptionsMakeTheRecordAndMaskThePassword) {
  SetEnvironmentVariableA("ZK_ENVAR_AREAID", "7");
  const std::string password(40, 'p');
  const std::string account(60, 'u');
  const char* argv[] = {"Lobby", "-a", "3", "-n", "nick", "-u", account.c_str(), "-s", password.c_str()};
  CommandLineOptions options;
  const int count = options.Parse(9, argv);
  std::string line;
  const auto record = AutoLoginFromOptions(options, count, &line);
  ASSERT_TRUE(record);
  EXPECT_EQ(line, "CMDLINE: <3><nick><" + account + "><********>");
  const AutoLoginImage image = EncodeAutoLoginRecord(*record);
  int32_t area = 0, value = 0;
  std::memcpy(&area, &image[4], 4);
  std::memcpy(&value, &image[8], 4);
  EXPECT_EQ(image[0], 1);
  EXPECT_EQ(area, 7);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[12])), std::string(50, 'u'));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[63]), 32), std::string(32, 'p'));
  EXPECT_EQ(image[95], 0);
  EXPECT_EQ(image[194], 0);
}

TEST(AutoLoginFromOptions, FewerOptionsOrAnEmptyValueGiveNothing) {
  struct Case {
    const char* what;
    std::vector<const char*> argv;
  };
  const Case cases[] = {
      {"three options", {"Lobby", "-a", "3", "-u", "ann", "-s", "pw"}},
      {"empty -s", {"Lobby", "-a", "3", "-n", "x", "-u", "ann", "-s", ""}},
      {"-n without value", {"Lobby", "-a", "3", "-u", "ann", "-s", "pw", "-n"}},
      {"another fourth option", {"Lobby", "-a", "3", "-b", "x", "-u", "ann", "-s", "pw"}},
  };
  for (const Case& c : cases) {
    CommandLineOptions options;
    const int count = options.Parse(static_cast<int>(c.argv.size()), c.argv.data());
    std::string line;
    EXPECT_FALSE(AutoLoginFromOptions(options, count, &line)) << c.what;
    EXPECT_TRUE(line.empty()) << c.what;
  }
}

}  // namespace
}  // namespace lobby

namespace lobby {
namespace {

TEST_F(MainFrameWindowTest, TheLayoutFollowsTheWindowsSize) {
  SetWindowPos(window_, 0, 0, 0, 1100, 760, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(frame_->GetWidth(), 1100);
  EXPECT_EQ(frame_->GetHeight(), 760);
  EXPECT_EQ(frame_->titleBar()->GetWidth(), 1100);
  EXPECT_EQ(frame_->mainViewFrame()->GetPosition().x + frame_->mainViewFrame()->GetWidth(), 1100 - 3);
}

}  // namespace
}  // namespace lobby

namespace lobby {
namespace {

TEST_F(MainFrameWindowTest, TheFramesEndFreesTheBossKeyAndTheTray) {
  ASSERT_TRUE(frame_->bossKeyRegistered());
  frame_->RemoveFromParent(FALSE);
  delete frame_;
  frame_ = nullptr;
  EXPECT_TRUE(Tray().empty());
  const HWND other = MakeWindow("OtherWindow");
  EXPECT_TRUE(RegisterHotKey(other, 1, MOD_ALT, 'L'));  // free again
  UnregisterHotKey(other, 1);
}

}  // namespace
}  // namespace lobby

namespace lobby {
namespace {

// The update client of the frame's construction: a recording one, whose
// calls are kept when it is released (it ends itself then).
lobby_test::Calls g_clientCalls;
int g_clientState = 0;
bool g_clientAlive = false;

class MadeUpdateClient final : public lobby_test::StandInPatchManager {
 public:
  MadeUpdateClient() {
    connected = g_clientState;
    g_clientAlive = true;
  }
  ~MadeUpdateClient() override { g_clientAlive = false; }
  void Release() override {
    calls.push_back("Release");
    g_clientCalls = calls;
    delete this;
  }
};
PatchManagerProxy* MakeUpdateClient() { return new MadeUpdateClient; }

class MadeUpdateClientTest : public MainFrameWindowTest {
 protected:
  void SetUp() override {
    g_clientCalls.clear();
    g_clientState = 0;
    previous_ = SetPatchManagerFactory(&MakeUpdateClient);
    MainFrameWindowTest::SetUp();
  }
  void TearDown() override {
    MainFrameWindowTest::TearDown();
    SetPatchManagerFactory(previous_);
  }
  PatchManagerFactory previous_ = nullptr;
};

TEST_F(MadeUpdateClientTest, TheConstructionStartsTheClientAndTheWindowsEndStopsIt) {
  auto* client = static_cast<MadeUpdateClient*>(frame_->patchManager());
  ASSERT_NE(client, nullptr);
  const lobby_test::Calls calls = client->calls;
  ASSERT_EQ(calls.size(), 5u);
  // "HALCYONWARE." and the tick count of the construction.
  ASSERT_EQ(calls[0].rfind("SetPlatform HALCYONWARE.", 0), 0u) << calls[0];
  const std::string ticks = calls[0].substr(std::strlen("SetPlatform HALCYONWARE."));
  EXPECT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.find_first_not_of("0123456789"), std::string::npos) << ticks;
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end()),
            (lobby_test::Calls{"Initialize", "SetListener", "SetVersionsPath versions.dat", "SetHwnd"}));
  MSG quit{};
  EXPECT_FALSE(PeekMessageA(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE));

  // WM_DESTROY stops and releases it.
  DestroyWindow(window_);
  EXPECT_FALSE(g_clientAlive);
  ASSERT_GE(g_clientCalls.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(g_clientCalls.end() - 2, g_clientCalls.end()), (lobby_test::Calls{"Shutdown", "Release"}));
  EXPECT_EQ(frame_->patchManager(), nullptr);
}

TEST_F(MadeUpdateClientTest, AClientThatAsksToQuitEndsTheLoopAndOneNotEndedGoesWithTheFrame) {
  g_clientState = 1;
  auto* frame = new MainFrame;
  MSG quit{};
  EXPECT_TRUE(PeekMessageA(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
  ASSERT_TRUE(g_clientAlive);
  delete frame;  // never a window: its end stops and releases the client
  EXPECT_FALSE(g_clientAlive);
  EXPECT_EQ(std::vector<std::string>(g_clientCalls.end() - 2, g_clientCalls.end()), (lobby_test::Calls{"Shutdown", "Release"}));
  EXPECT_EQ(SendLobbyCommand(0x7FFF, 0, 0), 0);  // the fixture's frame is the handler again
}

}  // namespace
}  // namespace lobby

namespace lobby {
namespace {

// The area's names and the user's [WEBURL] settings at the frame's creation.
class SettingsAtCreationTest : public MainFrameWindowTest {
 protected:
  void PrepareFolder(const std::string& folder) override {
    SetEnvironmentVariableA("ZK_ENVAR_AREANAME", "测试大区");
    SetEnvironmentVariableA("ZK_ENVAR_AREATYPENAME", "体验区");
    SetEnvironmentVariableA("ZK_ENVAR_AREAID", "7");
    SetEnvironmentVariableA("ZK_ENVAR_AREATYPEID", "2");
    engine::test::WriteBytes(folder + "\\Config.ini",
                             "[WEBURL]\r\nLobbyTopAd=http://127.0.0.1:1/ad?a={AREAID}\r\n"
                             "LobbyWebSite=http://127.0.0.1:1/site?t={AREATYPEID}&a={AREAID}\r\n");
  }
  void TearDown() override {
    MainFrameWindowTest::TearDown();
    for (const char* name : {"ZK_ENVAR_AREANAME", "ZK_ENVAR_AREATYPENAME", "ZK_ENVAR_AREAID", "ZK_ENVAR_AREATYPEID"})
      SetEnvironmentVariableA(name, nullptr);
  }
};

TEST_F(SettingsAtCreationTest, TheTitleTheBannerAndTheSiteFollowTheArea) {
  EXPECT_STREQ(frame_->titleBar()->titleLabel()->text(), "测试大区(体验区)");
  ASSERT_NE(frame_->titleBar()->topAd(), nullptr);
  EXPECT_TRUE(frame_->titleBar()->topAd()->IsVisible());
  EXPECT_EQ(Navigations(frame_->titleBar()->topAd()), (std::vector<std::string>{"http://127.0.0.1:1/ad?a=7"}));
  EXPECT_EQ(Navigations(frame_->mainWebView()), (std::vector<std::string>{"http://127.0.0.1:1/site?t=2&a=7"}));
}

TEST_F(MainFrameWindowTest, WithoutTopSettingsTheBannerIsOffAndTheSiteUnchanged) {
  EXPECT_FALSE(frame_->titleBar()->topAd()->IsVisible());
  EXPECT_TRUE(Navigations(frame_->mainWebView()).empty());
}

TEST_F(MainFrameWindowTest, AFailingSkinPanelIsLeftOutAndAFailingSkinButtonStopsTheCreation) {
  frame_->RemoveFromParent(FALSE);
  delete frame_;
  frame_ = nullptr;
  struct Case {
    const char* look;
    bool created;
  };
  // The looks go one after the other (the second case misses both).
  for (const Case& c : {Case{"Default.SkinPanel", true}, Case{"Default.SkinButton", false}}) {
    ASSERT_TRUE(engine::GetResourceManager()->RemoveResource(engine::kResourceAnimation, c.look)) << c.look;
    auto* frame = new lobby_test::RecordingFrame;
    frame->SetCommandLine({"Lobby"});
    ASSERT_TRUE(frame->Create(MainFrame::kElementName, 1024, 738, nullptr, 0));
    EXPECT_EQ(shell_->AddChild(frame, 0, 0) != FALSE, c.created) << c.look;
    if (c.created) {
      EXPECT_EQ(frame->skinPanel(), nullptr);
      EXPECT_NE(frame->titleBar(), nullptr);
      frame->RemoveFromParent(FALSE);
    } else {
      EXPECT_NE(shell_->GetRole(engine::kRoleCallback), frame) << "a failed addition leaves nothing in the shell";
    }
    delete frame;
  }
}

}  // namespace
}  // namespace lobby
