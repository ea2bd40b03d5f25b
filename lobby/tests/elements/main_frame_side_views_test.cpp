// The frame's side windows and the commands and notifications that drive
// them: the message panel and its questions, the user information panel,
// the contacts host, the update client's answers, the props page, the
// unread count, the menu commands, the reminder's slots and the tips.
#include "main_frame_fixture.h"

#include "catalog_nodes.h"
#include "lobby/LobbyState.h"
#include "lobby/NoticeBar.h"
#include "lobby/PlayerProfileDlg.h"
#include "lobby/SidePanels.h"
#include "lobby_stand_ins.h"
#include "lobby/ServerSession.h"
#include "peers/lobby_server.h"
#include "transport_support.h"
#include "panel/PanelNotifyRecord.h"
#include "panel/SendPanelNotify.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace lobby {
namespace {

using lobby_test::Calls;
using lobby_test::FrameCommand;
using lobby_test::MainFrameWindowTest;
using lobby_test::Navigations;

// 0x2400 codes that reach the windowed panels, in order, with the window's name.
std::vector<std::string> g_panelNotices;

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == MainFrame::kModuleNotify && lparam != 0) {
    char name[32] = {};
    GetWindowTextA(window, name, sizeof name);
    const auto* record = reinterpret_cast<const PanelNotifyRecord*>(lparam);
    char code[16];
    std::snprintf(code, sizeof code, " 0x%X", record->code);
    std::string notice = name + std::string(code);
    // The skin colour's six words.
    if ((record->code == 0x5011 || record->code == 0x2005) && record->b != 0) {
      for (int i = 0; i < 6; ++i) notice += " " + std::to_string(reinterpret_cast<const int32_t*>(record->b)[i]);
    }
    g_panelNotices.push_back(notice);
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

HWND MakePanelWindow(const char* name) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PanelProc;
  wc.lpszClassName = "SidePanelStandIn";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "SidePanelStandIn", name, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
}

// The stand-in panels with a window of their own (senders and receivers of 0x2400).
class WindowedLoginPanel : public lobby_test::StandInLoginPanel {
 public:
  WindowedLoginPanel() : window(MakePanelWindow("login")) {}
  ~WindowedLoginPanel() { DestroyWindow(window); }
  HWND GetWindow() override { return window; }
  HWND window;
};
class WindowedCatalogPanel : public lobby_test::StandInCatalogPanel {
 public:
  explicit WindowedCatalogPanel(GameCatalogObject* catalog) : StandInCatalogPanel(catalog), window(MakePanelWindow("catalog")) {}
  ~WindowedCatalogPanel() { DestroyWindow(window); }
  HWND GetWindow() override { return window; }
  HWND window;
};

class SideViewsTest : public MainFrameWindowTest {
 protected:
  void SetUp() override {
    MainFrameWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    frame_->SetPatchManager(&updates_);
    frame_->SetContactsHost(&contacts_);
    frame_->loginModule().panel = &login_;
    g_panelNotices.clear();
    lobby_test::TakeTooltipCalls();
  }
  void TearDown() override {
    if (frame_ != nullptr) {
      frame_->loginModule().panel = nullptr;
      frame_->catalogModule().panel = nullptr;
      frame_->SetPatchManager(nullptr);
      frame_->SetContactsHost(nullptr);
    }
    MainFrameWindowTest::TearDown();
  }
  LRESULT Notify(HWND source, uint32_t code, uintptr_t a = 0, uintptr_t b = 0) {
    return SendPanelNotify(window_, source, code, a, b);
  }
  // The frame's messages shown in its real message panel.
  widgets::MsgDlg* ShowRealMessages() {
    frame_->showMessages = true;
    MessagePanel* panel = frame_->GetMessagePanel();
    return panel != nullptr ? panel->view() : nullptr;
  }

  lobby_test::StandInPatchManager updates_;
  lobby_test::StandInContactsHost contacts_;
  WindowedLoginPanel login_;
};

// --- the message panel ---

TEST_F(SideViewsTest, TheMessagePanelFitsItsTextAndStaysCentred) {
  widgets::MsgDlg* view = ShowRealMessages();
  ASSERT_NE(view, nullptr);
  MessagePanel* panel = frame_->GetMessagePanel();
  const HWND window = panel->GetWindow();
  EXPECT_FALSE(IsWindowVisible(window));  // nothing shown yet
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  int32_t widths[2] = {};
  const char* texts[2] = {"大厅消息一二三", "大厅消息一二三大厅消息一二三"};
  for (int i = 0; i < 2; ++i) {
    frame_->ShowMessage(texts[i], 0x2001, 0, 0);
    RECT at{};
    GetWindowRect(window, &at);
    widths[i] = at.right - at.left;
    EXPECT_TRUE(IsWindowVisible(window)) << i;
    EXPECT_EQ(widths[i], panel->TextWidth(texts[i]) + MessagePanel::kTextMargin) << i;
    EXPECT_EQ(at.bottom - at.top, MessagePanel::kHeight) << i;
    EXPECT_EQ(at.left, desktop.left + (desktop.right - desktop.left - widths[i]) / 2) << i;
    EXPECT_EQ(at.top, desktop.top + (desktop.bottom - desktop.top - MessagePanel::kHeight) / 2) << i;
    EXPECT_STREQ(view->messageText()->GetText(), texts[i]);
  }
  EXPECT_GT(panel->TextWidth(texts[0]), 0);
  EXPECT_EQ(widths[1] - widths[0], panel->TextWidth(texts[0]));

  // Closing the panel tells the frame (code 0), which hides it; the panel stays.
  frame_->TakeCommands();
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(frame_->TakeCommands(), (std::vector<FrameCommand>{{0x102, 0, 0}}));
  Notify(window, 1);
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(SideViewsTest, TheCloseQuestionsButtonsAct) {
  widgets::MsgDlg* view = ShowRealMessages();
  ASSERT_NE(view, nullptr);
  const HWND room = MakeWindow("FrameRoom");
  ASSERT_TRUE(frame_->labelBar()->AddTab(room, 1, 2, "象棋", 0));
  frame_->labelBar()->SelectTab(room);
  const HWND panel = frame_->GetMessagePanel()->GetWindow();
  struct Case {
    engine::uiButton* button;
    bool closesLobby;
  };
  const Case cases[] = {{view->cancelButton(), false}, {view->exitRoomButton(), false}, {view->exitLobbyButton(), true}};
  for (const Case& c : cases) {
    ASSERT_EQ(frame_->CanClose(), 0);
    ASSERT_TRUE(IsWindowVisible(panel));
    ASSERT_NE(c.button, nullptr);
    ASSERT_TRUE(c.button->IsVisible());
    lobby_test::PressInWindow(panel, c.button);
    EXPECT_FALSE(IsWindowVisible(panel));
    if (!c.closesLobby) {
      Pump([] { return false; }, 50);
      EXPECT_TRUE(IsWindow(window_));
    }
  }
  EXPECT_TRUE(Pump([&] { return !IsWindow(window_); }));
}

// --- commands ---

TEST_F(SideViewsTest, LoggingInAgainWaitsForAPendingLobbyUpdate) {
  struct Case {
    int updateReady, preUpdateReady;
    bool starts;
  };
  for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{0, 1, false}}) {
    updates_.updateReady = c.updateReady;
    updates_.preUpdateReady = c.preUpdateReady;
    login_.starts.clear();
    SendLobbyCommand(0x101, 1, 0);
    const auto shown = frame_->TakeMessages();
    if (c.starts) {
      EXPECT_EQ(login_.starts, (std::vector<int>{static_cast<int>(GetLobbyVersion())}));
      EXPECT_TRUE(shown.empty());
    } else {
      EXPECT_TRUE(login_.starts.empty());
      EXPECT_EQ(shown, (std::vector<lobby_test::ShownMessage>{{"请按确定开始更新大厅...", 0x4001, 22117, 0}}));
    }
  }
}

TEST_F(SideViewsTest, TheAnswersReachTheUpdateClient) {
  lobby_test::TestNode root(1, catalog_kind::kRoot);
  lobby_test::TestNode item(2, catalog_kind::kGame, &root);
  auto game = lobby_test::Game(7, "xiangqi", "象棋", "TableRoom");
  item.content = game.get();
  lobby_test::TestNode named(3, catalog_kind::kGame, &root, "中国象棋");
  named.content = game.get();
  struct Case {
    const char* what;
    int32_t id;
    uint32_t answer;
    uintptr_t context;
    int updateReady, preUpdateReady;
    Calls calls;
    Calls contacts;
    bool quits;
  };
  const Case cases[] = {
      {"contacts download", 1382, 1, 0, 0, 0, {"DownloadGame 好友模块 LumioMain 1"}, {"Logout"}, false},
      {"contacts refused", 1382, 2, 0, 0, 0, {}, {}, false},
      {"game download", 1380, 1, reinterpret_cast<uintptr_t>(&item), 0, 0, {"DownloadGame 象棋 xiangqi 1"}, {}, false},
      {"game with its own text", 1380, 1, reinterpret_cast<uintptr_t>(&named), 0, 0,
       {"DownloadGame 中国象棋 xiangqi 1"}, {}, false},
      {"game without an item", 1380, 1, 0, 0, 0, {}, {}, false},
      {"prepared update", 22117, 1, 0, 1, 1, {"StartUpdate 0 '' 2 0"}, {}, true},
      {"downloaded update", 22117, 1, 0, 1, 0, {"StartUpdate 1 '' 2 0"}, {}, true},
      {"no update", 22117, 1, 0, 0, 0, {}, {}, false},
      {"reminder", 0x7777, 1, 0, 1, 1, {}, {}, false},
  };
  for (const Case& c : cases) {
    updates_.updateReady = c.updateReady;
    updates_.preUpdateReady = c.preUpdateReady;
    updates_.Take();
    contacts_.Take();
    frame_->OnQuestionAnswer(c.id, c.answer, c.context);
    EXPECT_EQ(updates_.Take(), c.calls) << c.what;
    EXPECT_EQ(contacts_.Take(), c.contacts) << c.what;
    MSG quit{};
    EXPECT_EQ(PeekMessageA(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE) != 0, c.quits) << c.what;
  }
  EXPECT_EQ(frame_->pendingInstalls().count("LumioMain"), 1u);
  EXPECT_EQ(frame_->pendingInstalls().at("xiangqi"), &named);
}

TEST_F(SideViewsTest, TheContactsWindowOpensWhenItsProgramIsCurrent) {
  struct Case {
    const char* what;
    int installed;
    int32_t code;
    int pending;
    std::vector<lobby_test::ShownMessage> shown;
    Calls contacts;
  };
  const Case cases[] = {
      {"missing", 0, 0, 1, {{"确定要下载 好友模块 吗？", 0x2003, 1382, 0}}, {}},
      {"outdated", 1, 3, 1, {{"好友模块 需要更新到最新版本？(3)", 0x2003, 1382, 0}}, {}},
      {"no update server", 1, 1, 1, {{"连接更新服务器失败，请确认网络连接是否正常。(1)", 0x4001, 0, 0}}, {}},
      {"queue full", 0, 0, 3, {{"下载队列已满,请等待其他任务完成时继续..", 0x4001, 0, 0}}, {}},
      {"current", 1, 0, 1, {}, {"Login 0 0  0", "ShowContactsWindow 5"}},
      {"second time: no check", 1, 4, 1, {}, {"Login 0 0  0", "ShowContactsWindow 5"}},
  };
  for (const Case& c : cases) {
    updates_.installed = c.installed;
    updates_.checkCode = c.code;
    updates_.pendingTasks = c.pending;
    updates_.Take();
    SendLobbyCommand(0x103, 1, 0);
    EXPECT_EQ(frame_->TakeMessages(), c.shown) << c.what;
    EXPECT_EQ(contacts_.Take(), c.contacts) << c.what;
    const Calls calls = updates_.Take();
    const bool checked = std::find(calls.begin(), calls.end(), "CheckGameUpdate LumioMain 1") != calls.end() ||
                         std::find(calls.begin(), calls.end(), "CheckGameUpdate LumioMain 0") != calls.end();
    EXPECT_EQ(checked, c.installed != 0 && std::string(c.what) != "second time: no check") << c.what;
  }
  // Logged in already: only shown.
  contacts_.loginState = ContactsHost::kLoggedIn;
  SendLobbyCommand(0x103, 1, 0);
  EXPECT_EQ(contacts_.Take(), (Calls{"ShowContactsWindow 5"}));
}

TEST_F(SideViewsTest, TheUserInformationPanelShowsOnlyAfterALogin) {
  UserInfoPanel* panel = frame_->GetUserInfoPanel();
  ASSERT_NE(panel, nullptr);
  const HWND window = panel->GetWindow();
  EXPECT_FALSE(IsWindowVisible(window));
  SendLobbyCommand(0x401, 1, 0);
  EXPECT_FALSE(IsWindowVisible(window));  // no login yet

  login_.record.numberId = 4242;
  login_.record.SetNickname("甲");
  frame_->OnLoginDone(7, 2);
  SendLobbyCommand(0x401, 1, 0);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(panel->view()->record().numberId, 4242);
  RECT at{};
  GetWindowRect(window, &at);
  EXPECT_EQ(at.left, (GetSystemMetrics(SM_CXSCREEN) - (at.right - at.left)) / 2);
  EXPECT_EQ(at.right - at.left, 500);

  // Closing only hides it; 0x402 takes the panel's record back.
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window));
  LoginRecord changed = login_.record;
  changed.numberId = 99;
  panel->view()->SetRecord(&changed);
  SendLobbyCommand(0x402, 0, 0);
  EXPECT_EQ(frame_->loginRecord().numberId, 99);
}

TEST_F(SideViewsTest, TheBindingCommandsStartTheServerSessionOnlyWithOne) {
  // Without a session nothing is started (and nothing breaks).
  EXPECT_EQ(SendLobbyCommand(lobby_command::kBindMachine, 0, 0), 0);
  EXPECT_EQ(SendLobbyCommand(lobby_command::kUnbindMachine, 0, 0), 0);
}

TEST_F(SideViewsTest, ABindingGoesToTheServerOfTheLoginAndItsAnswerIsShown) {
  outside_test::Transport transport;
  ASSERT_TRUE(transport.loaded());
  auto state = std::make_shared<peers::LobbyServerState>();
  state->answer.flags = 0x10;
  peers::PeerOptions options;
  options.make_role = [state] { return std::make_unique<peers::LobbyServerRole>(state); };
  peers::PeerServer server(options);
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  ServerSession session(transport.factory);
  frame_->SetServerSession(&session);

  // The login's server (the login block) is where the binding goes.
  login_.block.port = server.port();
  std::snprintf(login_.block.host, sizeof login_.block.host, "%s", "127.0.0.1");
  login_.record.numberId = 4711;
  login_.record.SetAccountName("ann");
  frame_->OnLoginDone(7, 2);
  EXPECT_EQ(frame_->serverPort(), server.port());
  EXPECT_EQ(frame_->serverHost(), "127.0.0.1");
  frame_->TakeMessages();
  SendLobbyCommand(lobby_command::kBindMachine, 0, 0);
  EXPECT_TRUE(Pump([&] { return !frame_->messages.empty(); }, 10000));
  EXPECT_EQ(frame_->TakeMessages(), (std::vector<lobby_test::ShownMessage>{{"机器绑定成功！", 0x2001, 0, 0}}));
  EXPECT_EQ(frame_->loginRecord().accountFlags, 0x10u);
  const auto checks = state->Checks();
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].number_id, 4711u);
  EXPECT_EQ(checks[0].account, "ann");
  frame_->SetServerSession(nullptr);
}

TEST_F(SideViewsTest, MenuCommandsBecomeLobbyCommands) {
  struct Case {
    UINT id;
    std::vector<FrameCommand> sent;
  };
  const Case cases[] = {{20000, {{0x101, 1, 0}}}, {20001, {{0x202, 1, 0}}}, {20004, {{0x205, 1, 0}}},
                        {20008, {{0x209, 1, 0}}}, {21000, {{0x103, 1, 0}}}, {20009, {}},
                        {19999, {}}};
  updates_.installed = 0;  // 0x103 only asks
  for (const Case& c : cases) {
    frame_->TakeCommands();
    Send(WM_COMMAND, c.id, 0);
    EXPECT_EQ(frame_->TakeCommands(), c.sent) << c.id;
    frame_->TakeMessages();
  }
  frame_->OnMenuCommand(WM_USER, 20000, 0);  // not a window command
  EXPECT_TRUE(frame_->TakeCommands().empty());
}

// --- notifications ---

TEST_F(SideViewsTest, TheUnreadCountSwitchesTheTrayAndTheBadge) {
  auto catalog = lobby_test::CatalogWithUrls({{17, "{\"open_im\": 1}"}});
  ASSERT_NE(catalog, nullptr);
  lobby_test::StandInCatalogPanel catalogPanel(catalog.get());
  frame_->catalogModule().panel = &catalogPanel;
  SendLobbyCommand(1, 0, 0);  // a login shows the contacts button and sets the host up
  frame_->catalogModule().panel = nullptr;
  contacts_.Take();
  const HWND host = contacts_.GetWindow();
  ASSERT_NE(host, 0);
  ASSERT_NE(frame_->titleBar()->FindToolbarButton(TitleBar::kContactsCommand), nullptr);
  const UINT id = Tray().at(0).id;
  struct Case {
    uint32_t count;
    UINT callback;
    const char* tip;
  };
  for (const Case& c : {Case{5, 6582, "你有新的消息"}, Case{0, 6581, "游戏大厅"}, Case{12, 6582, "你有新的消息"}}) {
    EXPECT_EQ(Notify(host, MainFrame::kUnreadCount, c.count), 0);
    const auto tray = Tray();
    ASSERT_EQ(tray.size(), 1u) << c.count;
    EXPECT_EQ(tray[0].callback_message, c.callback) << c.count;
    EXPECT_EQ(tray[0].tip, c.tip) << c.count;
    EXPECT_EQ(tray[0].id, id) << c.count;
    EXPECT_EQ(frame_->titleBar()->indicator()->count(), static_cast<int32_t>(c.count));
  }
  // The same code from another window is not the host's.
  Notify(login_.window, MainFrame::kUnreadCount, 0);
  EXPECT_EQ(Tray().at(0).callback_message, 6582u);
  // A double click on the unread icon opens the next conversation.
  Send(MainFrame::kUnreadTrayCallback, 0, WM_LBUTTONDBLCLK);
  EXPECT_EQ(contacts_.Take(), (Calls{"OpenNextUnread"}));
}

class NoContactsButtonTest : public SideViewsTest {
 protected:
  std::string ToolbarXml() override {
    return "<ToolBar><Button Name=\"商城\" Animation=\"ToolBar.Message\" Command=\"20001\" ReConfirm=\"1\" "
           "Tips=\"商城\"/></ToolBar>";
  }
};

TEST_F(NoContactsButtonTest, TheUnreadCountChangesNothing) {
  contacts_.Setup(window_);
  Notify(contacts_.GetWindow(), MainFrame::kUnreadCount, 5);
  EXPECT_EQ(Tray().at(0).callback_message, 6581u);
  EXPECT_EQ(frame_->titleBar()->indicator()->count(), 0);
}

// A room panel whose skin colours (host code 4: the five words it reads)
// and broadcasts (code 3) go to the panels' log.
NoticeBar* g_strip = nullptr;
class SkinRoomPanel final : public lobby_test::WindowlessPanel<TableRoomPanelInterface> {
 public:
  void Release() override { delete this; }
  int Reserved9(int, int) override { return 0; }
  int OnHostNotify(HWND, int code, int value, void* data) override {
    if (code == room_host_code::kBroadcast) {
      // The text the room reads, and the announcements queued at that moment.
      g_panelNotices.push_back("room 3 " + std::to_string(value) + " " +
                               (data != nullptr ? static_cast<const char*>(data) : "-") + " queued " +
                               std::to_string(g_strip != nullptr ? g_strip->queue().size() : 0));
      return 0;
    }
    if (code != room_host_code::kSkinTint || data == nullptr) return 0;
    const auto* tint = static_cast<const SkinTintRecord*>(data);
    g_panelNotices.push_back("room 4 " + std::to_string(tint->unused) + " " + std::to_string(tint->alpha) + " " +
                             std::to_string(tint->hue) + " " + std::to_string(tint->saturation) + " " +
                             std::to_string(tint->lightness));
    return 0;
  }
  int SetLoginRecord(const void*) override { return 1; }
  int EnterRoom(const RoomRecord*) override { return 1; }
  void SetGameCatalog(GameCatalogObject*) override {}
  int HasRoomFrame(int) override { return 0; }
  int ConnectRoom(int) override { return 0; }
  int QueryLeave() override { return 1; }
};

TEST_F(SideViewsTest, TheContactsHostsBroadcastGoesToTheRoomsFirstThenToTheAnnouncement) {
  contacts_.Setup(window_);
  const HWND room = MakeWindow("FrameRoom");
  ASSERT_TRUE(frame_->AddRoomPanel(room, new SkinRoomPanel));
  g_strip = frame_->announcement();
  const std::string json =
      "{\"broadcast\":{\"display\":{\"mode\":1},\"repeat\":{\"count\":2,\"timer\":3},\"messages\":{\"text\":\"a+b\"}}}";
  const auto text = reinterpret_cast<uintptr_t>(json.c_str());
  struct Case {
    const char* what;
    uintptr_t a, b;
    LRESULT result;
    size_t queued;
    std::string room;
  };
  const Case cases[] = {
      {"the host's form: the text in b", 0, text, 0, 1, "room 3 0 " + json + " queued 0"},
      {"the text in a", text, 0, 0, 1, "room 3 " + std::to_string(static_cast<int>(text)) + " - queued 1"},
      {"no JSON", 0, reinterpret_cast<uintptr_t>("{"), 1, 0, "room 3 0 { queued 2"},
  };
  for (const Case& c : cases) {
    g_panelNotices.clear();
    const size_t before = frame_->announcement()->queue().size();
    EXPECT_EQ(Notify(contacts_.GetWindow(), MainFrame::kBroadcast, c.a, c.b), c.result) << c.what;
    ASSERT_EQ(frame_->announcement()->queue().size(), before + c.queued) << c.what;
    if (c.queued != 0) { EXPECT_STREQ(frame_->announcement()->queue().back().text, "a b") << c.what; }
    EXPECT_EQ(g_panelNotices, (std::vector<std::string>{c.room})) << c.what;
  }
  g_strip = nullptr;
}

TEST_F(SideViewsTest, PropsOpenTheirPageWithTheAreasSettings) {
  auto catalog = lobby_test::CatalogWithUrls({{9, "http://127.0.0.1:1/props?a={AREAID}&t={AREATYPEID}"}});
  ASSERT_NE(catalog, nullptr);
  lobby_test::StandInCatalogPanel catalogPanel(catalog.get());
  frame_->catalogModule().panel = &catalogPanel;
  SetEnvironmentVariableA("ZK_ENVAR_AREAID", "7");
  SetEnvironmentVariableA("ZK_ENVAR_AREATYPEID", "");
  login_.record.propsAttributes[0] = 11;
  login_.record.propsAttributes[1] = 22;
  login_.record.propsAttributes[2] = 33;

  login_.hasRecord = false;  // no record: nothing happens
  const size_t before = Navigations(frame_->mainWebView()).size();
  Notify(login_.window, MainFrame::kPropsReceived);
  EXPECT_EQ(Navigations(frame_->mainWebView()).size(), before);
  EXPECT_EQ(frame_->propertyValues(), (std::array<int32_t, 3>{0, 0, 0}));

  login_.hasRecord = true;
  Notify(login_.window, MainFrame::kPropsReceived);
  EXPECT_EQ(frame_->propertyValues(), (std::array<int32_t, 3>{11, 22, 33}));
  IWebBrowser2* browser = nullptr;
  ASSERT_EQ(frame_->mainWebView()->browser()->QueryBrowser(&browser), 0);
  const auto& navigations = platform::com::EngineOf(browser)->Record().navigations;
  ASSERT_EQ(navigations.size(), before + 1);
  EXPECT_EQ(navigations.back().url, "http://127.0.0.1:1/props?a=7&t=0&s=2");
  EXPECT_EQ(navigations.back().post_data, "p=1");
  browser->Release();
  frame_->catalogModule().panel = nullptr;
}

TEST_F(SideViewsTest, ASkinColourReachesEveryModuleInOrderAsSixWords) {
  WindowedCatalogPanel catalogPanel(nullptr);
  frame_->catalogModule().panel = &catalogPanel;
  contacts_.Setup(window_);
  contacts_.log = &g_panelNotices;
  const HWND room = MakeWindow("FrameRoom");
  ASSERT_TRUE(frame_->AddRoomPanel(room, new SkinRoomPanel));
  // The chooser's five words (shifts, then the applied flag) reach the
  // login panel as its six (unused, the shifts, the white title) and the
  // rooms as their five (unused, the shifts).
  struct Case {
    int32_t button;
    std::vector<std::string> notices;
  };
  const Case cases[] = {
      {0, {"login 0x5011 0 0 123 85 21 1", "catalog 0x2005 0 0 123 85 21 1", "ApplySkin 0", "room 4 0 0 123 85 21"}},
      {1, {"login 0x5011 0 0 0 0 0 0", "catalog 0x2005 0 0 0 0 0 0", "ApplySkin 0", "room 4 0 0 0 0 0"}},
  };
  for (const Case& c : cases) {
    g_panelNotices.clear();
    frame_->skinPanel()->Choose(c.button);
    EXPECT_EQ(g_panelNotices, c.notices) << c.button;
  }
  ASSERT_TRUE(frame_->skinTint());  // a room opened later gets the latest colour
  EXPECT_EQ(frame_->skinTint()->hue, 0);
  contacts_.log = &contacts_.calls;
  frame_->catalogModule().panel = nullptr;
}

// --- the reminder's slots and the tips ---

TEST_F(SideViewsTest, TheReminderShowsItsTextAndItsMessages) {
  engine::uiTextCtrl* label = frame_->playTimeLabel();
  ASSERT_NE(label, nullptr);
  frame_->playTime().timeTextChanged.Emit(0xFFFF0000u, "您的累计游戏时间：3小时0分钟0秒");
  EXPECT_STREQ(label->GetText(), "您的累计游戏时间：3小时0分钟0秒");
  EXPECT_EQ(label->SetTextColor(0xFFFF0000u), 0xFFFF0000u);  // the colour it had
  frame_->playTime().timeTextChanged.Emit(0xFF000000u, "");  // an empty text changes nothing
  EXPECT_EQ(label->SetTextColor(0xFFFF0000u), 0xFFFF0000u);

  frame_->playTime().reminderRaised.Emit(0xFF000000u, "休息一下");
  frame_->playTime().reminderRaised.Emit(0xFF000000u, "");
  EXPECT_EQ(frame_->TakeMessages(), (std::vector<lobby_test::ShownMessage>{{"休息一下", 0x2083, 0x7777, 0}}));
}

// An information card with a window of its own, recording what it is told.
class RecordingInfoCard : public InfoCard {
 public:
  RecordingInfoCard() : window(MakePanelWindow("card")) { MoveWindow(window, 0, 0, 120, 80, FALSE); }
  ~RecordingInfoCard() override { DestroyWindow(window); }
  void SetLoginRecord(const LoginRecord& record) override { calls.push_back("SetLoginRecord " + std::to_string(record.numberId)); }
  void Show(int value, void* item) override { calls.push_back("Show " + std::to_string(value) + " " + lobby_test::Hex(item)); }
  HWND GetWindow() override { return window; }
  HWND window;
  Calls calls;
};

TEST_F(SideViewsTest, ASidePanelItemOpensTheInformationCardOverTheLobby) {
  frame_->SetInfoCard(nullptr);
  frame_->panelBar()->itemChosen.Emit(nullptr);  // no card: nothing
  RecordingInfoCard card;
  frame_->SetInfoCard(&card);
  LoginRecord record;
  record.numberId = 31;
  frame_->SetLoginRecord(&record);
  int item = 0;
  frame_->panelBar()->itemChosen.Emit(&item);
  EXPECT_EQ(card.calls, (Calls{"SetLoginRecord 31", "Show 1 " + lobby_test::Hex(&item)}));
  RECT main{}, at{};
  GetWindowRect(window_, &main);
  GetWindowRect(card.window, &at);
  EXPECT_EQ(at.right - at.left, 120);
  EXPECT_EQ(at.bottom - at.top, 80);
  EXPECT_EQ(at.left, main.left + (main.right - main.left - 120) / 2);
  EXPECT_EQ(at.top, main.top + (main.bottom - main.top - 80) / 2);
  frame_->SetInfoCard(nullptr);
}

TEST_F(SideViewsTest, AClickOnThePlayerCardOpensTheFramesOwnCard) {
  InfoCard* own = frame_->infoCard();
  ASSERT_NE(own, nullptr);
  const HWND card = own->GetWindow();
  ASSERT_NE(card, static_cast<HWND>(0));
  EXPECT_FALSE(IsWindowVisible(card));
  LoginRecord record;
  record.SetNickname("棋友");
  frame_->SetLoginRecord(&record);

  // A press alone is no click; the click raises the item with the card.
  void* chosen = nullptr;
  struct Receiver : engine::SlotReceiver {
    void** into;
    void Take(void* item) { *into = item; }
  } receiver;
  receiver.into = &chosen;
  PanelBar* bar = frame_->panelBar();
  bar->itemChosen.Connect(&receiver, &Receiver::Take);
  bar->card()->OnLButton(4, 4, 1);
  EXPECT_EQ(chosen, nullptr);
  EXPECT_FALSE(IsWindowVisible(card));
  bar->card()->OnLButton(4, 4, 2);
  EXPECT_EQ(chosen, bar->card());
  EXPECT_TRUE(IsWindowVisible(card));
  RECT main{}, at{};
  GetWindowRect(window_, &main);
  GetWindowRect(card, &at);
  EXPECT_EQ(at.right - at.left, InfoCardPanel::kWidth);
  EXPECT_EQ(at.left, main.left + (main.right - main.left - InfoCardPanel::kWidth) / 2);
  EXPECT_EQ(at.top, main.top + (main.bottom - main.top - InfoCardPanel::kHeight) / 2);
  EXPECT_STREQ(static_cast<InfoCardPanel*>(own)->nameLine()->GetText(), "昵称：棋友");
  ShowWindow(card, SW_HIDE);
}

TEST_F(SideViewsTest, TheSideViewTipsFollowTheSelectedTab) {
  SendLobbyCommand(3, 0, 0);  // the lobby tab: expanded
  SendLobbyCommand(3, 1234, 0);  // a room: collapsed
  std::vector<lobby_test::TooltipCall> calls;
  for (const auto& call : lobby_test::TakeTooltipCalls())
    if (call.id == 2004 || call.id == 2005) calls.push_back(call);
  ASSERT_EQ(calls.size(), 4u);
  const struct {
    UINT id;
    RECT rect;
  } expected[] = {{2005, {72, 84, 88, 102}}, {2004, {250, 85, 280, 105}}, {2005, {0, 0, 0, 0}}, {2004, {0, 0, 0, 0}}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(calls[i].added);
    EXPECT_EQ(calls[i].window, window_);
    EXPECT_EQ(calls[i].id, expected[i].id) << i;
    EXPECT_EQ(calls[i].rect.left, expected[i].rect.left) << i;
    EXPECT_EQ(calls[i].rect.top, expected[i].rect.top) << i;
    EXPECT_EQ(calls[i].rect.right, expected[i].rect.right) << i;
    EXPECT_EQ(calls[i].rect.bottom, expected[i].rect.bottom) << i;
  }
}

TEST_F(SideViewsTest, TheLobbysStyleFrameTakesOnlyNineAndThreePieceLooks) {
  for (int frames : {1, 3, 4, 8, 9}) {
    const std::string look = "Test.Pieces" + std::to_string(frames);
    ASSERT_TRUE(widgets::test::AddAnimation(look, 8, 8, std::vector<uint32_t>(frames, 0x102030)));
    LobbyStyleCtrl frame;
    EXPECT_EQ(frame.CreateWithAnimation("框", look.c_str(), 0, 0, nullptr, 0) != FALSE, frames == 3 || frames == 9)
        << frames;
  }
  LobbyStyleCtrl plain;
  EXPECT_TRUE(plain.Create("框", 10, 10, nullptr, 0));  // without a look
}

}  // namespace
}  // namespace lobby

namespace lobby {
namespace {

TEST_F(SideViewsTest, GameTreeClicksAndMenusOpenTheirPagesOnlyFromTheCataloguePanel) {
  auto catalog = lobby_test::CatalogWithUrls({{9, "http://127.0.0.1:1/home"}});
  ASSERT_NE(catalog, nullptr);
  WindowedCatalogPanel catalogPanel(catalog.get());
  frame_->catalogModule().panel = &catalogPanel;
  lobby_test::TestNode root(1, catalog_kind::kRoot);
  lobby_test::TestNode link(2, catalog_kind::kWeb, &root);
  link.url = "http://127.0.0.1:1/link";
  lobby_test::TestNode game(3, catalog_kind::kGame, &root);
  game.url = "http://127.0.0.1:1/game";
  lobby_test::TestNode bare(4, catalog_kind::kGame, &root);
  lobby_test::TestNode site(5, catalog_kind::kSite, &root);
  site.url = "http://127.0.0.1:1/site";
  struct Case {
    const char* what;
    HWND source;
    uint32_t code;
    CatalogNode* item;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"a link", catalogPanel.window, 0x2001, &link, {"http://127.0.0.1:1/link"}},
      {"the root", catalogPanel.window, 0x2001, &root, {"http://127.0.0.1:1/home"}},
      {"a game", catalogPanel.window, 0x2001, &game, {"http://127.0.0.1:1/game"}},
      {"a game without a page", catalogPanel.window, 0x2001, &bare, {}},
      {"a site is no page", catalogPanel.window, 0x2001, &site, {}},
      {"the menu of a site", catalogPanel.window, 0x2004, &site, {"http://127.0.0.1:1/site"}},
      {"a context menu", catalogPanel.window, 0x2002, &link, {}},
      {"a click from the login panel", login_.window, 0x2001, &link, {}},
  };
  for (const Case& c : cases) {
    const size_t before = Navigations(frame_->mainWebView()).size();
    EXPECT_EQ(Notify(c.source, c.code, reinterpret_cast<uintptr_t>(c.item)), 0) << c.what;
    const auto all = Navigations(frame_->mainWebView());
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.opened) << c.what;
  }
  frame_->catalogModule().panel = nullptr;
}

}  // namespace
}  // namespace lobby
