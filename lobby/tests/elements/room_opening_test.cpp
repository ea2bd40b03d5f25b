// Entering rooms from the game tree: a hand-made catalogue tree, the update
// client's stand-in, the real tab bar in an engine window, and a room module
// stand-in "TableRoom.dll" whose panels record every call and make their
// window as a child of the frame's window.
#include "lobby_test_kit.h"
#include "widget_window.h"

#include "catalog_nodes.h"
#include "frame_stand_ins.h"
#include "lobby/LabelBar.h"
#include "lobby/MainFrame.h"
#include "lobby/RoomOpening.h"
#include "platform/kernel/module.h"
#include "room/TableRoomPanel.h"

#include <string>
#include <vector>

namespace lobby {
namespace {

using lobby_test::Calls;
using lobby_test::ShownMessage;
using lobby_test::TestNode;

// What every room panel was asked, in order ("<panel number>.<call>").
Calls g_calls;
// Numbers the panels in order of creation. SetUp sets it back to 0, so the first panel of each
// test logs as "1.".
int g_panels = 0;
LabelBar* g_bar = nullptr;  // the tabs counted when a panel enters

class RecordingRoomPanel final : public lobby_test::WindowlessPanel<TableRoomPanelInterface> {
 public:
  RecordingRoomPanel() : name_(std::to_string(++g_panels)) {}
  // Logs first, since the name goes with the object. The panel owns its window and itself, so
  // nothing may touch it after this call.
  void Release() override {
    Log("Release");
    if (window_ != 0) DestroyWindow(window_);
    delete this;
  }
  // The log line tells whether a parent was handed over, which shows that the room window becomes
  // a child and not a window of its own.
  HWND Create(const char* name, HWND parent, int, const char*) override {
    Log(std::string("Create ") + name + (parent != 0 ? " child" : " no parent"));
    window_ = CreateWindowExA(0, "static", name, WS_CHILD, 0, 0, 100, 100, parent, 0, 0, nullptr);
    return window_;
  }
  HWND GetWindow() override { return window_; }
  int Reserved9(int, int) override { return 0; }
  int OnHostNotify(HWND, int code, int, void*) override {
    Log("OnHostNotify " + std::to_string(code));
    return 0;
  }
  // The record arrives as raw bytes of LoginRecord::kSize. Decoding them and logging the number
  // proves the encoded form intact: 4711 has to come out again.
  int SetLoginRecord(const void* record) override {
    LoginRecord decoded;
    DecodeLoginRecord(static_cast<const uint8_t*>(record), LoginRecord::kSize, &decoded);
    Log("SetLoginRecord " + std::to_string(decoded.numberId));
    return 1;
  }
  // Logging the tab count at this moment pins the order: "tabs 2" means that the new tab already
  // stood beside the home tab when the room was entered. Without a bar it logs -1.
  int EnterRoom(const RoomRecord* room) override {
    Log("EnterRoom " + std::to_string(room->room_id) + " " + room->host + " tabs " +
        std::to_string(g_bar != nullptr ? g_bar->CountTabs() : -1));
    return 1;
  }
  void SetGameCatalog(GameCatalogObject* catalog) override { Log(catalog != nullptr ? "SetGameCatalog" : "SetGameCatalog null"); }
  int HasRoomFrame(int) override { return 0; }
  int ConnectRoom(int) override { return 0; }
  int QueryLeave() override { return 1; }

 private:
  void Log(const std::string& call) { g_calls.push_back(name_ + "." + call); }
  std::string name_;
  HWND window_ = 0;
};

int ModuleInit() { return 1; }
int ModuleExit() { return 1; }
// The caller gets a bare pointer and ends the panel through Release, which deletes it.
PanelInterface* CreateRoomPanel() { return new RecordingRoomPanel; }

class RoomOpeningTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(lobby_test::AddLabelBarLooks());
    ASSERT_TRUE(lobby_test::AddFrameLooks());
    lobby_test::UseFrameFolders();
    Open(700, 400);
    ASSERT_TRUE(frame_.Create(MainFrame::kElementName, 700, 400, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(&frame_, 0, 0));
    bar_ = new LabelBar;
    ASSERT_TRUE(bar_->Create("uiLabelBar", 600, 30, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(bar_, 0, 0));
    g_bar = bar_;
    frame_.SetLabelBar(bar_);
    frame_.SetPatchManager(&patch_);
    // The frame only borrows this member of the fixture; TearDown sets the pointer to null again.
    frame_.catalogModule().panel = &catalogPanel_;
    LoginRecord record;
    record.numberId = 4711;
    frame_.SetLoginRecord(record);
    frame_.SetContactsSession(&frame_);
    frame_.SetSkinTint(SkinTintNotice{0, 1, 2, 3, 4, 0});
    // The three exports are found by name. The module is registered with its extension, while most
    // entries below name it without, so both spellings have to lead here.
    platform::RegisterModuleStandIn(
        "TableRoom.dll", {{"PanelModelInit", reinterpret_cast<FARPROC>(&ModuleInit)},
                          {"PanelModelExit", reinterpret_cast<FARPROC>(&ModuleExit)},
                          {"PanelInterfaceCreate", reinterpret_cast<FARPROC>(&CreateRoomPanel)}});
    // The globals outlive a test, so what an earlier one left behind is dropped before the first
    // room opens.
    g_calls.clear();
    g_panels = 0;
    // Two games with a site of three rooms each, and a third and fourth game.
    game_entry_ = lobby_test::Game(100, "Chess", "象棋", "TableRoom");
    other_entry_ = lobby_test::Game(200, "Cards", "扑克", "TableRoom");
    // The one entry spelled with the extension. Its room is expected to open like the others.
    third_entry_ = lobby_test::Game(300, "Go", "围棋", "TableRoom.dll");
    fourth_entry_ = lobby_test::Game(400, "Dice", "骰子", "TableRoom");
    mmo_entry_ = lobby_test::Game(500, "Quest", "江湖", "MMORPG");
    // Makes rooms 11, 12 and 13 with hosts h0, h1 and h2, which is why entering room 12 logs "12
    // h1". The last two numbers give 10 * 4 = 40 seats.
    for (int i = 0; i < 3; ++i) rooms_.push_back(lobby_test::Room(11 + i, "房间" + std::to_string(i), "h" + std::to_string(i), 7000 + i, 10, 4));
    game_.content = game_entry_.get();
    other_.content = other_entry_.get();
    third_.content = third_entry_.get();
    fourth_.content = fourth_entry_.get();
    mmo_.content = mmo_entry_.get();
    // The node id doubles as the room id, so id - 11 finds the record: node 12 takes rooms_[1].
    for (TestNode* room : {&room1_, &room2_, &room3_}) room->content = rooms_[room->id - 11].get();
    // These nodes share the first record, so their rooms go by id 11 although the node ids differ.
    for (TestNode* room : {&other_room_, &third_room_, &fourth_room_, &mmo_room_}) room->content = rooms_[0].get();
    mmo_room_.url = "{GAMENAME} {SITENAME}";
  }
  void TearDown() override {
    frame_.ReleasePanelModules();
    frame_.catalogModule().panel = nullptr;
    if (bar_ != nullptr) {
      bar_->RemoveFromParent(FALSE);
      delete bar_;
    }
    // The frame is a member and not a heap object, so it is only detached here and not deleted.
    frame_.RemoveFromParent(FALSE);
    g_bar = nullptr;
    platform::ClearModuleStandIns();
    WidgetWindow::TearDown();
  }
  // Returns the recorded calls and leaves the list empty, so each check sees only what happened
  // since the one before.
  Calls TakeCalls() { return std::exchange(g_calls, {}); }

  lobby_test::RecordingFrame frame_;
  LabelBar* bar_ = nullptr;
  lobby_test::StandInPatchManager patch_;
  std::unique_ptr<GameCatalogObject> catalog_ = catalog::CreateCatalogObject();
  lobby_test::StandInCatalogPanel catalogPanel_{catalog_.get()};
  std::unique_ptr<GameEntry> game_entry_, other_entry_, third_entry_, fourth_entry_, mmo_entry_;
  std::vector<std::unique_ptr<RoomEntry>> rooms_;
  // Two shapes of tree are covered: the first game holds its rooms under a site, while the second,
  // third and fourth have a room directly beneath the game. The parent is given by address.
  TestNode root_{1, catalog_kind::kRoot};
  TestNode game_{2, catalog_kind::kGame, &root_};
  TestNode site_{3, catalog_kind::kSite, &game_, "站点"};
  TestNode room1_{11, catalog_kind::kRoom, &site_, "一号房"};
  TestNode room2_{12, catalog_kind::kRoom, &site_};
  TestNode room3_{13, catalog_kind::kRoom, &site_};
  // A site without rooms, for the case in which there is nothing to enter.
  TestNode empty_site_{4, catalog_kind::kSite, &game_};
  TestNode other_{5, catalog_kind::kGame, &root_};
  TestNode other_room_{51, catalog_kind::kRoom, &other_};
  TestNode third_{6, catalog_kind::kGame, &root_};
  TestNode third_room_{61, catalog_kind::kRoom, &third_};
  TestNode fourth_{7, catalog_kind::kGame, &root_};
  TestNode fourth_room_{71, catalog_kind::kRoom, &fourth_};
  TestNode mmo_{8, catalog_kind::kGame, &root_};
  TestNode mmo_site_{81, catalog_kind::kSite, &mmo_, "一区"};
  TestNode mmo_room_{82, catalog_kind::kRoom, &mmo_site_, "新手村"};
};

TEST_F(RoomOpeningTest, ARoomOpensInANewPanelInThePartsOrder) {
  ASSERT_EQ(frame_.EnterFromTree(&room2_), 1);
  // The whole sequence is compared, not just its members: the login record comes before the window
  // is made, and the catalogue and both notices come before the room is entered.
  EXPECT_EQ(TakeCalls(), (Calls{"1.SetLoginRecord 4711", "1.Create 游戏房间 child", "1.SetGameCatalog",
                                "1.OnHostNotify 2", "1.OnHostNotify 4", "1.EnterRoom 12 h1 tabs 2"}));
  EXPECT_EQ(bar_->CountTabs(), 2);
  EXPECT_EQ(frame_.RoomPanelCount(), 1u);
  EXPECT_NE(bar_->currentTab(), bar_->homeTab());
  EXPECT_EQ(bar_->GetTabRoomId(bar_->GetCurrentWindow()), 12u);
  // The client is first asked whether the game is installed and only then whether it is current.
  EXPECT_EQ(patch_.Take(), (Calls{"IsGameInstalled Chess", "CheckGameUpdate Chess 1"}));
  EXPECT_EQ(catalogPanel_.Take(), (Calls{"UpdateFavorite 100 0"}));
  EXPECT_TRUE(frame_.TakeMessages().empty());
}

TEST_F(RoomOpeningTest, AnotherRoomOfAnOpenGameSwitchesItsTabAndTheSameRoomOnlySelects) {
  ASSERT_EQ(frame_.EnterFromTree(&room1_), 1);
  const HWND window = bar_->GetCurrentWindow();
  // Opening a second game takes the selection away from the first tab; otherwise the later check
  // of the current window would prove nothing.
  ASSERT_EQ(frame_.EnterFromTree(&other_room_), 1);
  TakeCalls();
  ASSERT_EQ(frame_.EnterFromTree(&room3_), 1);
  // Panel 1 is reused for room 13, so no Create appears. The 3 tabs are home and one for each of
  // the two games.
  EXPECT_EQ(TakeCalls(), (Calls{"1.EnterRoom 13 h2 tabs 3"}));
  EXPECT_EQ(bar_->GetCurrentWindow(), window);
  EXPECT_EQ(bar_->GetTabRoomId(window), 13u);
  EXPECT_EQ(bar_->CountTabs(), 3);
  ASSERT_EQ(frame_.EnterFromTree(&room3_), 1);
  // The room is already shown in its tab, so the panel hears nothing and the tab is merely
  // selected.
  EXPECT_EQ(TakeCalls(), Calls{});
  EXPECT_EQ(bar_->GetCurrentWindow(), window);
  // Both games name the same module, so it is registered once although two panels came from it.
  EXPECT_EQ(frame_.moduleRegistry().size(), 1u);
}

TEST_F(RoomOpeningTest, AtMostThreeRoomsAreOpen) {
  // Three different games are needed, since a second room of one game would reuse its tab. With
  // the home tab that makes 4.
  for (TestNode* room : {&room1_, &other_room_, &third_room_}) ASSERT_EQ(frame_.EnterFromTree(room), 1);
  EXPECT_EQ(bar_->CountTabs(), 4);
  TakeCalls();
  frame_.TakeMessages();
  // The result is 1 although no room opens, so the refusal can be told only from the message and
  // the lack of panel calls.
  EXPECT_EQ(frame_.EnterFromTree(&fourth_room_), 1);
  EXPECT_EQ(TakeCalls(), Calls{});
  EXPECT_EQ(frame_.TakeMessages(),
            (std::vector<ShownMessage>{{"超出进入游戏的最大数，请先退出一个游戏", 0x2001, 0, 0}}));
  // At the limit a room of a game already open is still let in, because it reuses that panel and
  // takes no further place.
  EXPECT_EQ(frame_.EnterFromTree(&room2_), 1);
  EXPECT_EQ(TakeCalls(), (Calls{"1.EnterRoom 12 h1 tabs 4"}));
  EXPECT_TRUE(frame_.TakeMessages().empty());
}

TEST_F(RoomOpeningTest, ASiteEntersItsFirstRoomWithSpaceElseItsLast) {
  room1_.currentPlayers = 30;  // 40 seats: full at 30
  room2_.currentPlayers = 29;
  ASSERT_EQ(frame_.EnterFromTree(&site_), 1);
  EXPECT_EQ(TakeCalls().back(), "1.EnterRoom 12 h1 tabs 2");
  // With 30, 35 and 40 players each room is at or over the limit of 30, so the last one, 13, is
  // taken although it is the fullest.
  room2_.currentPlayers = 35;
  room3_.currentPlayers = 40;
  // Panels and tabs are cleared so that the second round has to open a panel again. The numbering
  // runs on, hence "2." below.
  frame_.ReleasePanelModules();
  bar_->CloseAllTabs(TRUE);
  TakeCalls();
  ASSERT_EQ(frame_.EnterFromTree(&site_), 1);
  EXPECT_EQ(TakeCalls().back(), "2.EnterRoom 13 h2 tabs 2");
  frame_.TakeMessages();
  EXPECT_EQ(frame_.EnterFromTree(&empty_site_), 0);
  EXPECT_EQ(frame_.TakeMessages(), (std::vector<ShownMessage>{{"该站点房间尚未开放...", 0x2001, 0, 0}}));
}

TEST_F(RoomOpeningTest, TheUpdateGate) {
  struct Row {
    const char* what;
    int installed;
    int32_t code;
    int pending;
    uint32_t state;
    // A result of 1 does not mean that a room was opened: three of the rows return it with no
    // panel call, and only the full queue gives 0.
    int result;
    // An offer carries 1380 and the game's node as its last two values, even when a room was
    // clicked; plain notices carry 0 in both places.
    std::vector<ShownMessage> messages;
    // The calls show how far the gate went: a game that is not installed is never checked for
    // updates.
    Calls client;
  } rows[] = {
      {"a missing game is offered for download", 0, 0, 0, 1, 1,
       {{"确定要下载 象棋 吗？", 0x2003, 1380, reinterpret_cast<uintptr_t>(&game_)}},
       {"IsGameInstalled Chess"}},
      {"the update server cannot be reached", 1, 1, 0, 1, 1,
       {{"连接更新服务器失败，请确认网络连接是否正常。(1)", 0x4001, 0, 0}},
       {"IsGameInstalled Chess", "CheckGameUpdate Chess 1"}},
      {"an outdated game is offered an update", 1, 5, 2, 1, 1,
       {{"象棋 需要更新到最新版本？(5)", 0x2003, 1380, reinterpret_cast<uintptr_t>(&game_)}},
       {"IsGameInstalled Chess", "CheckGameUpdate Chess 1"}},
      {"a full queue brings the update window forward", 0, 0, 3, 1, 0,
       {{"下载队列已满,请等待其他任务完成时继续..", 0x4001, 0, 0}},
       {"IsGameInstalled Chess", "SendWindowPos 0 -1 -1 -1 -1 0x43"}},
  };
  // Each row sets the four answers of the client and then enters the same room. Two pending tasks
  // still allow an offer, three make the queue full.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    patch_.installed = row.installed;
    patch_.checkCode = row.code;
    patch_.pendingTasks = row.pending;
    patch_.connected = row.state;
    EXPECT_EQ(frame_.EnterFromTree(&room1_), row.result);
    EXPECT_EQ(frame_.TakeMessages(), row.messages);
    EXPECT_EQ(patch_.Take(), row.client);
    EXPECT_EQ(TakeCalls(), Calls{});
  }
  // The game item itself goes through the same gate; a current game does nothing.
  patch_.installed = 0;
  // The last row left 3 tasks pending; back at 0, the download offer is made again instead of the
  // notice about a full queue.
  patch_.pendingTasks = 0;
  EXPECT_EQ(frame_.EnterFromTree(&game_), 1);
  EXPECT_EQ(frame_.TakeMessages().size(), 1u);
  patch_.installed = 1;
  patch_.checkCode = 0;
  patch_.Take();
  EXPECT_EQ(frame_.EnterFromTree(&game_), 1);
  EXPECT_TRUE(frame_.TakeMessages().empty());
  EXPECT_EQ(TakeCalls(), Calls{});
  // State 0 empties the pending installs before asking.
  frame_.pendingInstalls()["Old"] = nullptr;
  patch_.installed = 0;
  patch_.connected = 0;
  frame_.EnterFromTree(&room1_);
  EXPECT_TRUE(frame_.pendingInstalls().empty());
}

TEST_F(RoomOpeningTest, ARefusedModuleNameLoadsNothing) {
  // A name that contains a path is turned down before anything is registered, and the user sees
  // the same notice as for a site without rooms.
  game_entry_->roomModule = "..\\Evil";
  EXPECT_EQ(frame_.EnterFromTree(&room1_), 0);
  EXPECT_EQ(TakeCalls(), Calls{});
  EXPECT_EQ(frame_.moduleRegistry().size(), 0u);
  EXPECT_EQ(frame_.TakeMessages(), (std::vector<ShownMessage>{{"该站点房间尚未开放...", 0x2001, 0, 0}}));
  // A room without a record opens nothing.
  room2_.content = nullptr;
  // Unlike the refused name, a missing record fails silently: the result is 0 and no message is
  // shown.
  EXPECT_EQ(frame_.EnterFromTree(&room2_), 0);
  EXPECT_EQ(frame_.TakeMessages(), std::vector<ShownMessage>{});
}

TEST_F(RoomOpeningTest, LeavingARoom) {
  ASSERT_EQ(frame_.EnterFromTree(&room1_), 1);
  ASSERT_EQ(frame_.EnterFromTree(&other_room_), 1);
  const HWND second = bar_->GetCurrentWindow();
  TakeCalls();
  // Leaving takes two steps: the destroy notice removes the tab, and the panel lives on until
  // ReleaseRoomPanel is called for its window.
  frame_.OnRoomWindowDestroyed(WM_DESTROY, second);
  EXPECT_EQ(bar_->CountTabs(), 2);
  EXPECT_NE(bar_->GetCurrentWindow(), second) << "the earlier room's tab is selected";
  frame_.ReleaseRoomPanel(second);
  EXPECT_EQ(TakeCalls(), (Calls{"2.Release"}));
  EXPECT_EQ(frame_.RoomPanelCount(), 1u);
  // The window is now used only as a key. A second release finds no panel for it and does nothing.
  frame_.ReleaseRoomPanel(second);
  EXPECT_EQ(TakeCalls(), Calls{});
}

}  // namespace
}  // namespace lobby
