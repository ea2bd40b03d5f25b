// The framework root in-process on the headless desktop: its start from the
// store and "FrameworkConfig.xml", the windows and their requests, the
// routing of the server's messages against the game peer on 127.0.0.1, the
// services and the close countdown.
#include "chess/framework/game_framework.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chess/engine/gui_shell.h"
#include "chess/engine/text_ctrl.h"
#include "chess/browser/web_implement.h"
#include "chess/controls/rich_view.h"
#include "chess/framework/runner.h"
#include "platform/kernel/codepage.h"
#include "platform/page/browser.h"
#include "frame/core/launch_data.h"
#include "framework_fixture.h"
#include "started_framework.h"
#include "peers/game_role.h"
#include "peers/peer_server.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/process.h"
#include "protocol/v10/ids.h"
#include "transport_support.h"

namespace chess::framework {
namespace {

using ::chess::engine::GUI;
using peers::Bytes;
namespace V10 = Protocol::V10;
namespace Seat = Protocol::V10::Game::GameSeat;

// A game view that keeps its game packets and its calls.
class RecordingArea : public GameArea {
 public:
  struct Packet {
    uint16_t id;
    Bytes body;
  };
  int OnGamePacket(uint16_t id, const void* data, uint16_t size) override {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The bytes are copied, so a test can compare packets long after this call has returned.
    packets.push_back({id, Bytes(bytes, bytes + size)});
    return 0;
  }
  int OnFrameworkControlEvent(uint32_t, uint32_t, uint32_t, const char*) override { return 0; }
  // AgainstThePeer expects this same number in the version request that the peer receives.
  int GetGameVersion(uint32_t* version) override {
    *version = 100000601;
    return 0;
  }
  // Keeps the arguments in call order, which is not the order of the message: the peer test sends
  // 3, 1001, 7, 8, 9 and expects 1001, 3, 8, 7 here.
  int OnGameValues(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override {
    values = {a, b, c, d};
    return 0;
  }
  // Records the tick first and then answers 1, which stops the countdown, when the seconds left
  // equal stopAt. The stopping tick is therefore in the list as well.
  int OnCountdownTick(int32_t id, int32_t left) override {
    ticks.push_back({id, left});
    return left == stopAt ? 1 : 0;
  }
  int OnFrameworkPlaced() override { return ++placed; }
  int OnAfterLayout() override { return ++layouts; }
  // Seats and positions map to themselves, so seat numbers in the tests need no conversion.
  int GetSeatOfPosition(int32_t position) override { return position; }
  int16_t GetViewPosition(int32_t seat) override { return static_cast<int16_t>(seat); }

  std::vector<Packet> packets;
  std::vector<uint32_t> values;
  std::vector<std::pair<int32_t, int32_t>> ticks;
  // With -1 no tick of a positive countdown matches, so countdowns run on unless a test sets a
  // value.
  int32_t stopAt = -1;
  int placed = 0, layouts = 0;
};

// Goes through SetData, the way a player data message would fill the record, so the look-ups see a
// seat and state that belong together.
PlayerRecord TablePlayer(uint32_t bid, uint32_t nid, uint16_t seat, uint16_t state) {
  PlayerDataMessage data;
  data.bid = bid, data.nid = nid, data.seat = seat, data.state = state;
  PlayerRecord player;
  player.SetData(data);
  return player;
}

using TestHooks = test::AreaHooks<RecordingArea>;

// The offset and size here are the numbers that the placement checks expect of the game-area
// window: 20, 40, 500 and 400.
constexpr char kPlaceholder[] = R"(<GUI Key="KW_GAME_VIEW" Type="Gui" Caption="gv" Size="500,400" Offset="20,40"/>)";
// Builds the group for the game view's own window. It shares its key with the placeholder inside
// the frame group, but here the key names a top-level group; extra controls go in beside the area.
std::string GameViewGroup(const std::string& more) {
  return R"(<GUI Key="KW_GAME_VIEW" Type="Gui" Caption="game view" Size="500,400">)"
         R"(<GUI Key="KW_GAME_AREA" Type="Gui" Caption="area" Offset="0,0" Size="500,400"/>)" +
         more + "</GUI>";
}
const std::string kGameViewGroup = GameViewGroup("");

// Children are placed inside the frame, so passing an empty string gives a frame without a
// placeholder.
std::string FrameGroup(const std::string& children) {
  return R"(<GUI Key="KW_FRAMEWORK" Type="Gui" Caption="frame" Size="800,600">)" + children + "</GUI>";
}

// Combines the framework runner with hooks that make a RecordingArea, so a test can start the
// framework and then inspect what its game view was told.
class GameFrameworkTest : public test::FrameworkRun {
 protected:
  // The base class is constructed before hooks_, so its constructor may keep this address but must
  // not use the object yet.
  GameFrameworkTest() : FrameworkRun(&hooks_) {}

  // A failed assertion here returns from this helper alone; the calling test goes on and fails at
  // its next check.
  void Publish(uint16_t port) { ASSERT_TRUE(test::PublishLaunchRecord(writer_, key_, port)); }
  void StartPeer(const peers::GamePeerConfig& config) { server_ = test::StartGamePeer(config); }
  // Passes the key without REPLAYMODE, so this start goes on to the server link; a peer has to be
  // listening on the published port.
  bool StartNormally() {
    return Start(key_, {FrameGroup(kPlaceholder), kGameViewGroup});
  }
  // Searches the batch that TakeLog returns. Tests also call TakeLog just to drop old lines, so do
  // not expect a second search to find the same line again.
  bool Logged(const std::string& text) {
    for (const std::string& line : TakeLog())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  RecordingArea* Area() const { return hooks_.area_; }
  // Dereferences server_, so StartPeer must have run first.
  std::vector<peers::Message> Received() const { return server_->recorder().Snapshot(); }

  TestHooks hooks_;
};

TEST_F(GameFrameworkTest, StartErrorsOfTheCommandLineAndTheStore) {
  // A valid record is published under key_, so each failure below comes from the command line
  // words and not from an empty store.
  Publish(1);
  struct Case {
    std::string words;
    std::string line;
  };
  const Case cases[] = {
      {"", "错误 : 命令行数据不完整!"},
      {"nosuchkey", "错误 : 获取动态数据 nosuchkey 失败!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    TakeLog();
    EXPECT_FALSE(Start(c.words, {FrameGroup(kPlaceholder), kGameViewGroup}));
    const auto log = TakeLog();
    // The lines are addressed from the end of the log, so at least two must exist before the index
    // size - 2 is formed.
    ASSERT_GE(log.size(), 2u);
    // The specific cause is logged first and the general start failure last, so the cause is the
    // last line but one.
    EXPECT_NE(log[log.size() - 2].find(c.line), std::string::npos) << log[log.size() - 2];
    EXPECT_NE(log.back().find("错误 : 初始化客户端失败!"), std::string::npos);
  }
}

TEST_F(GameFrameworkTest, ConfigurationFailures) {
  Publish(1);
  struct Case {
    const char* name;
    std::vector<std::string> groups;
    bool makeArea;
    bool starts;
    std::vector<std::string> lines;
  };
  // A missing game view group is fatal only if nothing else offers KW_GAME_AREA. In the third case
  // the frame itself holds that control, so the error is logged and the start still succeeds.
  const std::vector<Case> cases = {
      {"no placeholder", {FrameGroup(""), kGameViewGroup}, true, false, {"外框XML没有配置游戏区"}},
      {"no frame group", {kGameViewGroup}, true, false, {}},
      {"game view unbuilt, the frame holds the area",
       {FrameGroup(std::string(kPlaceholder) + R"(<GUI Key="KW_GAME_AREA" Type="Gui" Caption="a" Size="90,90"/>)")},
       true, true, {"创建游戏区CfgGui失败"}},
      {"game view unbuilt, no area", {FrameGroup(kPlaceholder)}, true, false, {"创建游戏区CfgGui失败", "游戏区主GUI获取失败"}},
      {"no game area made", {FrameGroup(kPlaceholder), kGameViewGroup}, false, false, {"错误 : 创建游戏区失败!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lets a case make the hooks supply no game area, although both groups are valid.
    hooks_.makeArea = c.makeArea;
    TakeLog();
    // Replay mode keeps the server out of these cases, so the result depends on the groups and the
    // hook.
    EXPECT_EQ(Start(key_ + " REPLAYMODE", c.groups), c.starts);
    const auto log = TakeLog();
    for (const std::string& text : c.lines) {
      bool found = false;
      // Collects matches over the whole log, since the expected line may stand anywhere in it.
      for (const std::string& line : log) found |= line.find(text) != std::string::npos;
      EXPECT_TRUE(found) << text;
    }
    if (c.starts) {
      // A start on the frame's own area has no separate game-area window, and the group name GV
      // then leads to the frame window.
      EXPECT_EQ(framework_->gameAreaWindow(), nullptr);
      EXPECT_EQ(framework_->WindowOfGroup("GV"), framework_->frameWindow());
      // The started framework is removed so that a later case begins without its windows.
      DropFramework();
    }
  }
}

TEST_F(GameFrameworkTest, WindowsOverThePlaceholderAndTheirServices) {
  Publish(1);
  ASSERT_TRUE(Start(key_ + " REPLAYMODE", {FrameGroup(std::string(kPlaceholder) +
                                                      R"(<GUI Key="KW_TITLE_BAR" Type="Gui" Caption="t" Size="800,30"/>)"),
                                           GameViewGroup(R"(<GUI Key="hand" Type="PlayCard" Caption="hand"/>)")}));
  EXPECT_TRUE(framework_->replayMode());
  EXPECT_EQ(framework_->link().state(), frame::GameServerLink::kClosed);
  uint32_t low = 1, high = 1;
  EXPECT_EQ(framework_->GetSelfId(&low, &high), 0);  // no record in replay mode
  ASSERT_NE(framework_->gameArea(), nullptr);
  // The game area is a child of the KW_GAME_AREA control in the game-area window, not of the
  // frame's view.
  EXPECT_EQ(framework_->gameArea()->GetParent(), framework_->FindControl("GV", "KW_GAME_AREA"));

  // After a size change the game-area window covers the placeholder.
  framework_->SetSize(700, 500);
  RECT placed{};
  GetWindowRect(framework_->gameAreaWindow()->GetWindowHandle(), &placed);
  POINT origin{0, 0};
  // GetWindowRect answers in screen coordinates, while the placeholder's offset is relative to the
  // frame. Subtracting the client origin makes the two comparable wherever the frame stands.
  ClientToScreen(window_, &origin);
  EXPECT_EQ(placed.left - origin.x, 20);
  EXPECT_EQ(placed.top - origin.y, 40);
  EXPECT_EQ(placed.right - placed.left, 500);
  EXPECT_EQ(placed.bottom - placed.top, 400);
  EXPECT_GE(Area()->layouts, 1);

  // Groups and the search order.
  EXPECT_EQ(framework_->FindControl("", "KW_TITLE_BAR"), framework_->FindControl("FW", "KW_TITLE_BAR"));
  EXPECT_EQ(framework_->FindControl("GV", "KW_TITLE_BAR"), nullptr);  // the group's window alone
  EXPECT_NE(framework_->FindControl("", "KW_GAME_AREA"), nullptr);
  // MN still reaches the title bar in the frame window, unlike GV, which has a window of its own
  // and is not searched beyond it.
  EXPECT_EQ(framework_->FindControl("MN", "KW_TITLE_BAR"), framework_->FindControl("FW", "KW_TITLE_BAR"));
  EXPECT_EQ(framework_->FindControl("FW", ""), framework_->frameWindow()->view());  // an empty key: the view
  EXPECT_EQ(framework_->ControlRequestA("", "KW_TITLE_BAR"), 1);
  EXPECT_EQ(framework_->ControlRequestB("", "nobody"), 0);
  // A group name without a window gives -1, the same answer as a request that no window takes.
  EXPECT_EQ(framework_->SendWindowRequest("XX", 15, nullptr, 0), -1);

  // A key of 63 characters fits its field, one of 64 is refused.
  const std::string key63(63, 'k');
  EXPECT_EQ(framework_->FindControl("", key63.c_str()), nullptr);
  EXPECT_EQ(framework_->ShowByName(key63.c_str(), 0), -1);
  const std::string key64(64, 'k');
  EXPECT_EQ(framework_->ShowByName(key64.c_str(), 0), -1);
  ASSERT_NE(framework_->CreateNamedWindow("extra",
                                          (folder_ + "\\" + kFrameworkConfig).c_str(), "KW_GAME_VIEW"), nullptr);
  MainViewWindow* first = framework_->WindowOfGroup("extra");
  ASSERT_NE(framework_->CreateNamedWindow("extra",
                                          (folder_ + "\\" + kFrameworkConfig).c_str(), "KW_GAME_VIEW"), nullptr);
  // A second window under the same name takes over that name. The old pointer is compared and not
  // dereferenced, as its window may be gone by now.
  EXPECT_NE(framework_->WindowOfGroup("extra"), first);
  EXPECT_EQ(framework_->CreateNamedWindow("broken", (folder_ + "\\" + kFrameworkConfig).c_str(), "NONE"), nullptr);
  // A failed creation must leave no entry behind, otherwise later requests to that name would
  // reach a half-built window.
  EXPECT_EQ(framework_->WindowOfGroup("broken"), nullptr);
  EXPECT_EQ(framework_->MoveNamedWindow("extra", 1, 2, 30, 40, TRUE), 1);
  // The game-area window and the named window both hold "KW_GAME_AREA": the
  // offer stops at the first that takes it.
  EXPECT_EQ(framework_->ShowByName("KW_GAME_AREA", 0), 0);
  // The game-area window was offered the command before the named one, so its control is hidden
  // and the other stays as it was.
  EXPECT_FALSE(framework_->FindControl("GV", "KW_GAME_AREA")->IsVisible());
  EXPECT_TRUE(framework_->FindControl("extra", "KW_GAME_AREA")->IsVisible());
  EXPECT_EQ(framework_->MoveNamedWindow("nobody", 1, 2, 30, 40, TRUE), 0);

  // Named-control commands: the first window that takes one ends the offer.
  GUI* title = framework_->FindControl("FW", "KW_TITLE_BAR");
  EXPECT_EQ(framework_->ShowByName("KW_TITLE_BAR", 0), 0);
  EXPECT_FALSE(title->IsVisible());
  EXPECT_EQ(framework_->ShowByName("nobody", 1), -1);
  EXPECT_EQ(framework_->EnableByName("KW_TITLE_BAR", 1), -1);  // not a button
  EXPECT_EQ(framework_->SetTextByName("KW_TITLE_BAR", std::string(1024, 't').c_str(), 0), -1);
  // Card commands are offered the same way: the frame window has no hand,
  // the game-area window's hand takes the cards and reads them back.
  uint8_t set[390] = "hand";
  set[64] = 2, set[66] = 5, set[67] = 9;
  EXPECT_EQ(framework_->SendWindowRequest("", 220, set, sizeof set), 0);
  uint8_t read[390] = "hand";
  // Naming FW limits the offer to the frame window, which has no such control. The empty group
  // name in the next call lets the request travel on to the game-area window.
  EXPECT_EQ(framework_->SendWindowRequest("FW", 221, read, sizeof read), -1);
  EXPECT_EQ(framework_->SendWindowRequest("", 221, read, sizeof read), 0);
  // The second record went in with nothing but the key set, so the count and codes must have been
  // written by the hand.
  EXPECT_EQ(read[64], 2);
  EXPECT_EQ(read[66], 5);
  EXPECT_EQ(read[67], 9);

  // Texts of the resource request longer than their fields are refused.
  EXPECT_EQ(framework_->AttachWindowResources(std::string(256, 'p').c_str(), "a", "b", ""), 0);
  EXPECT_EQ(framework_->AttachWindowResources("p", "a", "b", std::string(64, 'w').c_str()), 0);
}

// Uses a framework that is constructed but never started, to show that payloads and chat lines are
// still logged when there is no view or panel to take them.
TEST_F(GameFrameworkTest, ChatLinesAndPacketsWithoutAGameView) {
  uiGameFramework::Context context;
  context.baseDirectory = folder_;
  uiGameFramework bare(std::move(context));
  const uint8_t body[2] = {1, 2};
  TakeLog();
  bare.OnGamePayload(300, body, 2);
  EXPECT_TRUE(Logged("PacketFromServer => ID:300, SIZE:2"));
  // A line longer than the 1024-byte buffer ends on a whole character.
  const std::string long_text(1200, '\xB0');  // 600 double-byte characters
  // The top byte of the colour is dropped: 0xFF123456 becomes #123456 in the markup.
  bare.ShowChatLine(0xFF123456u, "%s", long_text.c_str());
  std::string shown;
  for (const std::string& line : TakeLog())
    if (line.find("<FONT COLOR=\"#123456\">") != std::string::npos) shown = line;
  // The text lies between the end of the opening tag and the closing tag. If no line matched,
  // rfind returns npos and the assertion stops the test before the subtraction.
  const size_t start = shown.find("\">") + 2, end = shown.rfind("</FONT>");
  ASSERT_NE(end, std::string::npos);
  // A zero takes one of the 1024 bytes and leaves 1023. That is an odd number, so the last byte
  // would be half a character; dropping it gives 1022.
  EXPECT_EQ(end - start, 1022u);  // 511 whole characters, not the lead byte of the 512th
}

TEST_F(GameFrameworkTest, TheChatInputLine) {
  Publish(1);
  ASSERT_TRUE(Start(key_ + " REPLAYMODE",
                    {FrameGroup(std::string(kPlaceholder) +
                                R"(<GUI Key="KW_CHAT_PANEL_EDIT_CTRL" Type="EditCtrl" Caption="e" Size="200,18"/>)"),
                     kGameViewGroup}));
  // The cast is unchecked and relies on Type="EditCtrl" in the group above. A null result stays
  // null through it, so the following assertion still works.
  auto* edit = static_cast<::chess::engine::uiEditCtrl*>(framework_->FindControl("", "KW_CHAT_PANEL_EDIT_CTRL"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(framework_->SetChatEditText("你好"), 1);
  EXPECT_STREQ(edit->GetText(), "你好");
  // Setting the text also makes the input line the active control, so the player can type on at
  // once.
  EXPECT_EQ(edit->GetShell()->GetRoleHolder(::chess::engine::kRoleActive), edit);
  // Null is accepted as an empty text and still reports 1, because the control was found.
  EXPECT_EQ(framework_->SetChatEditText(nullptr), 1);
  EXPECT_STREQ(edit->GetText(), "");
  // The framework is started anew from a frame without the input line, to get the other answer, 0.
  DropFramework();
  ASSERT_TRUE(Start(key_ + " REPLAYMODE", {FrameGroup(kPlaceholder), kGameViewGroup}));
  EXPECT_EQ(framework_->SetChatEditText("x"), 0);  // no input line
}

TEST_F(GameFrameworkTest, ChatLinesGoToTheChatPanelsView) {
  // The browser control needs OLE on this thread, so this comes before the framework creates the
  // chat view.
  ASSERT_EQ(OleInitialize(nullptr), S_OK);
  // The page is left open on purpose of the check below: chat lines are appended after this text,
  // and the expected page begins with it.
  Write("ChatView.html", "<html><body>");
  Publish(1);
  ASSERT_TRUE(Start(key_ + " REPLAYMODE",
                    {FrameGroup(std::string(kPlaceholder) +
                                R"(<GUI Key="KW_CHAT_PANEL_RICH_VIEW" Type="RichView" Caption="chat" Size="200,80"/>)"),
                     kGameViewGroup}));
  auto* view = static_cast<controls::uiRichView*>(framework_->FindControl("", "KW_CHAT_PANEL_RICH_VIEW"));
  ASSERT_NE(view, nullptr);
  IWebBrowser2* control = nullptr;
  ASSERT_NE(view->GetBrowser()->QueryBrowser(&control), 0);
  platform::com::BrowserEngine* engine = platform::com::EngineOf(control);
  // Gives back the reference that QueryBrowser handed out. The engine is still read further down,
  // which relies on the view keeping its browser until DropFramework.
  control->Release();
  ASSERT_NE(engine, nullptr);
  TakeLog();
  // The format is filled in before the line is written: 3 replaces %d, and 0xFFFF0000 appears as
  // #ff0000.
  framework_->ShowChatLine(0xFFFF0000u, "自动关闭倒计时,剩余%d秒", 3);
  // The browser keeps the page as UTF-8.
  EXPECT_EQ(engine->Record().written_html,
            platform::GbkToUtf8("<html><body><BR><FONT COLOR=\"#ff0000\">自动关闭倒计时,剩余3秒</FONT>"));
  // With a chat panel present the line goes to the panel and not to the log, the reverse of the
  // framework without one.
  EXPECT_FALSE(Logged("<FONT"));
  // The framework goes first, so that its browser objects are released while OLE is still
  // initialised.
  DropFramework();
  OleUninitialize();
}

TEST_F(GameFrameworkTest, NotificationInterface) {
  Publish(1);
  ASSERT_TRUE(Start(key_ + " REPLAYMODE", {FrameGroup(kPlaceholder), kGameViewGroup}));
  FrameworkNotify& notify = framework_->notify();
  void* out = nullptr;
  const GUID other = {9, 9, 9, {9, 9, 9, 9, 9, 9, 9, 9}};
  EXPECT_EQ(notify.QueryInterface(kIidFrameworkNotify, nullptr), kNoOutPointer);
  EXPECT_EQ(notify.QueryInterface(other, &out), kOtherInterface);
  // The notification object also answers to the main-view id, and with the same address.
  EXPECT_EQ(notify.QueryInterface(kIidMainViewWindow, &out), 0);
  EXPECT_EQ(out, &notify);
  uint8_t record[80] = {};
  // A null record is refused, while the null sender in both calls is no obstacle: the same
  // notification with a record returns 0.
  EXPECT_EQ(notify.Notify(nullptr, kNotifyReleaseCapture, nullptr, 0), -1);
  EXPECT_EQ(notify.Notify(nullptr, kNotifyReleaseCapture, record, sizeof record), 0);
  // An unknown code is refused even though its record has the size accepted above.
  EXPECT_EQ(notify.Notify(nullptr, 4242, record, sizeof record), -1);
}

TEST_F(GameFrameworkTest, AgainstThePeer) {
  platform::clock::SetTestClock(500000, 1.0);
  peers::GamePeerConfig config;
  // Game values (9), the game's 256 and 1025, the match text and a
  // framework message (neither reaches the game).
  Bytes nine;
  // Writes each value low byte first, so 1001 becomes E9 03 00 00 and the whole body is 20 bytes.
  for (uint32_t v : {3u, 1001u, 7u, 8u, 9u})
    for (int i = 0; i < 4; ++i) nine.push_back(static_cast<uint8_t>(v >> (8 * i)));
  // The message for 1025 stands last, so its arrival shows that the ones before it have been
  // handled too. That is why the game values can be checked without a further wait.
  config.to_client = {test::InnerMessage(256, {1, 2, 3}), test::InnerMessage(0, {'m', 0}), test::InnerMessage(17, {1}), test::InnerMessage(9, nine),
                      test::InnerMessage(1025, {4, 5})};
  StartPeer(config);
  // The peer must be running before this, because its port is what gets published.
  Publish(server_->port());
  ASSERT_TRUE(StartNormally());
  ASSERT_TRUE(Pump([&] { return Area()->packets.size() == 2; }));
  EXPECT_EQ(framework_->link().state(), frame::GameServerLink::kAccepted);
  EXPECT_EQ(Area()->packets[0].id, 256);
  EXPECT_EQ(Area()->packets[0].body, (Bytes{1, 2, 3}));
  EXPECT_EQ(Area()->packets[1].id, 1025);
  // Each pair arrives swapped: 3, 1001 as 1001, 3 and 7, 8 as 8, 7. The fifth value, 9, is not
  // passed to the view.
  EXPECT_EQ(Area()->values, (std::vector<uint32_t>{1001, 3, 8, 7}));
  uint32_t low = 0, high = 0;
  EXPECT_EQ(framework_->GetSelfId(&low, &high), 1);
  EXPECT_EQ(low, 1001u);
  EXPECT_EQ(high, 3u);

  const auto sent = Received();
  // Guards the four indexed reads that follow.
  ASSERT_GE(sent.size(), 4u);
  EXPECT_EQ(sent[0].id, V10::EncryptVer);
  EXPECT_EQ(sent[1].id, V10::Encrypt::ReqKey);
  EXPECT_EQ(sent[2].id, V10::ReqCheckClientVer);
  V10::U32Body version;
  V10::ReadBody(sent[2].body.data(), sent[2].body.size(), &version);
  EXPECT_EQ(version.value, 100000601u);
  EXPECT_EQ(sent[3].id, Seat::CMDT_REQ_PLAYERCONNECT);

  // Game data: ids of 256 and below, a null body and size 0 are refused.
  const uint8_t body[2] = {5, 6};
  // The border differs by direction: an incoming 256 reached the game above, but 256 may not be
  // sent as game data. 257 is the lowest id sent here.
  EXPECT_EQ(framework_->SendGameData(256, body, 2), 0);
  EXPECT_EQ(framework_->SendGameData(257, nullptr, 2), 0);
  EXPECT_EQ(framework_->SendGameData(257, body, 0), 0);
  EXPECT_EQ(framework_->SendGameData(257, body, 2), 1);
  // The player look-ups over the map.
  PlayerRecord* player = nullptr;
  // The framework knows its own id from the store, yet the player map has no entry for it, so the
  // look-up gives 0.
  EXPECT_EQ(framework_->GetSelfPlayer(&player), 0);
  const PlayerRecord self = TablePlayer(3, 1001, 1, 1);
  const PlayerRecord watcher = TablePlayer(3, 999, 1, 5);
  // The map key has the bid in the upper 32 bits and the nid in the lower. With equal bids 999
  // sorts ahead of 1001, which decides what FindPlayerIf returns further down.
  framework_->players()[(uint64_t{3} << 32) | 999] = watcher;
  EXPECT_EQ(framework_->GetPlayerBySeat(1, &player), 0);  // a spectator is on no seat
  framework_->players()[(uint64_t{3} << 32) | 1001] = self;
  EXPECT_EQ(framework_->GetSelfPlayer(&player), 1);
  EXPECT_EQ(player->Nid(), 1001u);
  // Both records name seat 1 and the spectator comes first in the map, so this result also shows
  // that state 5 is passed over and not just missing.
  EXPECT_EQ(framework_->GetPlayerIdBySeat(1, &low, &high), 1);
  EXPECT_EQ(low, 1001u);
  EXPECT_EQ(framework_->GetPlayerIdBySeat(0, &low, &high), 0);
  EXPECT_EQ(framework_->FindPlayerIf(0, 0, 0, &player), 1);
  EXPECT_EQ(player->Nid(), 999u);  // the first in id order the filter takes

  // The second player is not at the table: nothing is sent.
  EXPECT_EQ(framework_->SendPlayerToPlayer12(1001, 3, 2002, 3, 1, 2), 0);
  framework_->players()[(uint64_t{3} << 32) | 2002] = TablePlayer(3, 2002, 0, 0);
  EXPECT_EQ(framework_->SendPlayerToPlayer12(1001, 3, 2002, 3, 1, 2), 1);
  // Waits for the first inner message at the peer; the loop after it keeps pumping until the
  // second has arrived as well.
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_GAME_TOSERVER, std::chrono::seconds(5)));
  ASSERT_TRUE(Pump([&] {
    int inner_messages = 0;
    // The comparison adds 1 for each match. Of all the sends above just two were accepted, so 2 is
    // the full count.
    for (const auto& m : Received()) inner_messages += m.id == Seat::CMDT_GAME_TOSERVER;
    return inner_messages == 2;
  }));
  std::vector<Bytes> to_server;
  for (const auto& m : Received())
    if (m.id == Seat::CMDT_GAME_TOSERVER) to_server.push_back(m.body);
  // The inner header is the id and the size, 16 bits each with the low byte first: 257 is 1, 1 and
  // the size is 2, 0. The body follows.
  EXPECT_EQ(to_server[0], (Bytes{1, 1, 2, 0, 5, 6}));  // 257, two bytes
  // Four header bytes and six 32-bit values make 28.
  ASSERT_EQ(to_server[1].size(), 28u);                  // 12, the second player first
  EXPECT_EQ(to_server[1][0], 12);
  // Offset 8 is past the header and the second player's bid, so the second nid starts here: 2002
  // is 0x07D2, low byte D2.
  EXPECT_EQ(to_server[1][8], 0xD2);  // 2002
}

TEST_F(GameFrameworkTest, InnerRoutingCountdownsAndTheCloseCountdown) {
  platform::clock::SetTestClock(700000, 0.0);  // timers on the settable clock from the start
  Publish(1);
  ASSERT_TRUE(Start(key_ + " REPLAYMODE", {FrameGroup(kPlaceholder), kGameViewGroup}));
  const uint8_t body[3] = {1, 2, 3};
  framework_->OnGamePayload(300, body, 3);
  // Ids 255 and 0 stay inside the framework, so the area ends up with the packet for 300 and no
  // other.
  framework_->OnGamePayload(255, body, 3);
  framework_->OnGamePayload(0, body, 3);
  ASSERT_EQ(Area()->packets.size(), 1u);
  EXPECT_EQ(Area()->packets[0].id, 300);

  // 15 and 14 are read and change nothing; 2 is kept whole.
  uint8_t two[16] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 4, 0, 5, 0, 6, 0};
  framework_->OnFrameworkMessage(2, two, sizeof two);
  Message2Record kept;
  framework_->GetMessage2Record(&kept);
  EXPECT_EQ(kept.b, 2u);
  EXPECT_EQ(kept.f, 6);
  // A body one byte short must not overwrite the record kept from the full one.
  framework_->OnFrameworkMessage(2, two, sizeof two - 1);  // short: dropped
  framework_->GetMessage2Record(&kept);
  EXPECT_EQ(kept.f, 6);

  // The game countdowns tick once a second on timer 400; the game view's
  // answer stops one.
  Drain();
  EXPECT_EQ(framework_->SetCountdown(7, 3), 1);
  EXPECT_EQ(framework_->SetCountdown(8, 5), 1);
  Area()->stopAt = 5;  // countdown 8 stops at its first tick
  platform::clock::Advance(1000);
  Drain();
  int32_t left = 0;
  EXPECT_EQ(framework_->GetCountdown(7, &left), 1);
  EXPECT_EQ(left, 2);
  EXPECT_EQ(framework_->GetCountdown(8, &left), 0);
  // The view is told the value before it is lowered: countdown 7 reports 3 and then holds 2, while
  // 8 reports 5, is stopped by the answer and can no longer be found.
  EXPECT_EQ(Area()->ticks, (std::vector<std::pair<int32_t, int32_t>>{{7, 3}, {8, 5}}));

  // 11104: a ten-second countdown on the settable clock, then the close.
  framework_->ExitGame(10);  // what 11104 starts
  EXPECT_EQ(framework_->autoCloseLeft(), 10);
  // Nine seconds pass here, one drain per second so that each tick is handled, and 10 falls to 1
  // with the window still open.
  for (int second = 1; second < 10; ++second) {
    platform::clock::Advance(1000);
    Drain();
  }
  EXPECT_EQ(framework_->autoCloseLeft(), 1);
  EXPECT_TRUE(IsWindow(window_));
  EXPECT_TRUE(Logged("自动关闭倒计时,剩余1秒"));
  // The tenth second brings the countdown to its end, and the window is destroyed within this
  // drain.
  platform::clock::Advance(1000);
  Drain();
  EXPECT_FALSE(IsWindow(window_));
}

}  // namespace
}  // namespace chess::framework
