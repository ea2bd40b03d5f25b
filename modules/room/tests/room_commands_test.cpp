// The room window's commands, seat finding, the player menu, the window
// messages and closing the room, against the room peer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "QrLib/Controls/QrSkinMenu.h"
#include "panel/GameCatalogObject.h"
#include "game_room.h"
#include "chat_window_fixture.h"
#include "mode_room.h"
#include "panel/ImSession.h"
#include "panel/PanelNotifyRecord.h"
#include "platform/page/browser.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/env.h"
#include "platform/kernel/process.h"
#include "protocol/v10/ids.h"
#include "room_panel.h"
#include "table_view.h"
#include "chat/chat_page_view.h"
#include "web/web_popup.h"

namespace room_test {
namespace {

namespace RC = Protocol::V10::Game::RoomClient;
using namespace TableRoomOne;
using outside_test::PumpFor;
using outside_test::PumpUntil;

// A room of three desks of two chairs, the other player on desk 1 chair 0.
class RoomWindowCommands : public ::testing::Test {
 protected:
  // The other player is put in place twice, in his record's info and in the view's chair, because
  // the menu tests work from the record and the seat searches meet him in the chair. The ASSERT
  // stops a test before it uses a frame that was never entered.
  void SetUp() override {
    ModeRoomOptions o;
    o.seats = 2;
    room_ = std::make_unique<ModeRoom>(o);
    ASSERT_TRUE(room_->Enter());
    frame_ = room_->frame();
    view_ = frame_->table_view();
    other_ = frame_->FindPlayer(1002, 3);
    other_->info.state = 1, other_->info.table = 1, other_->info.seat = 0;
    view_->SetChairPlayer(1, 0, other_);
    window_ = frame_->GetShellWindow();
    TakeLog();
  }
  // One test sets a test clock and another points Module().contacts at an object on its own stack.
  // That object is gone when TearDown runs, so the pointer has to be cleared before the room
  // itself is destroyed with the fixture.
  void TearDown() override {
    platform::clock::UseRealClock();
    Module().contacts = nullptr;
  }
  // SendMessageA returns after the window procedure has handled the command, so a test can read
  // command_state() straight afterwards. What goes to the peer travels over a connection and needs
  // PumpUntil.
  LRESULT Command(WPARAM id, LPARAM value = 0) { return SendMessageA(window_, WM_COMMAND, id, value); }
  // Separators are skipped, so a position in the result need not be the item's index in the menu.
  // A null menu gives an empty list.
  std::vector<std::string> MenuTexts(QrLib::QrSkinMenu* menu) {
    std::vector<std::string> texts;
    for (int i = 0; menu && i < menu->ItemCount(); ++i)
      if (!menu->Item(i)->separator) texts.push_back(menu->Item(i)->text);
    return texts;
  }
  // Reads the menu kept in command_state(), so MenuFor has to run first; without a menu the answer
  // is false.
  bool MenuHas(uint32_t id) {
    QrLib::QrSkinMenu* menu = frame_->command_state().player_menu.get();
    for (int i = 0; menu && i < menu->ItemCount(); ++i)
      if (menu->Item(i)->commandId == id && !menu->Item(i)->separator) return true;
    return false;
  }
  // Opens the menu and hides it at once. The menu object stays in command_state(), where its items
  // can still be read and its commands sent.
  void MenuFor(PlayerRecord* player) {
    frame_->ShowPlayerMenu(player, POINT{10, 10});
    if (QrLib::QrSkinMenu* menu = frame_->command_state().player_menu.get()) menu->HideAll();
  }

  std::unique_ptr<ModeRoom> room_;
  MainFrame* frame_ = nullptr;
  TableView* view_ = nullptr;
  PlayerRecord* other_ = nullptr;
  HWND window_ = 0;
};

// The LPARAM of the quick seat command is the number of free chairs wanted. With 2, the half-taken
// desk 1 is passed over: from last_desk 0 the search gives 2, then 3, then wraps past 1 to 2
// again.
TEST_F(RoomWindowCommands, QuickSeatWalksTheSuitableDesksAndWraps) {
  // Two free chairs: desks 2 and 3, then desk 2 again; one free chair: desk 1.
  std::vector<int> desks;
  for (int i = 0; i < 3; ++i) {
    Command(kCommandQuickSeat, 2);
    desks.push_back(frame_->command_state().last_desk);
    // The own face taken at once goes again: the chair stays free.
    view_->SetChairPlayer(frame_->command_state().last_desk, frame_->command_state().last_seat, nullptr);
  }
  EXPECT_EQ(desks, (std::vector<int>{2, 3, 2}));
  Command(kCommandQuickSeat, 1);
  EXPECT_EQ(frame_->command_state().last_desk, 1);
  // Chair 0 of desk 1 holds the other player, so the free chair is 1.
  EXPECT_EQ(frame_->command_state().last_seat, 1);
  Command(kCommandQuickSeat, 3);  // no desk has three chairs
  // A search without a result leaves the last desk as it was.
  EXPECT_EQ(frame_->command_state().last_desk, 1);
  ASSERT_TRUE(PumpUntil([&] { return room_->peer().Count(RC::ReqPlayerAct) >= 1; }, 5000));
  // The last two values are the desk and the chair: desk 2, chair 0, which is the first step of
  // the loop above.
  EXPECT_EQ(room_->peer().Last(RC::ReqPlayerAct)->fields, "{1, 2, 0, }") << "the first request; the rest wait for its answer";
}

// Of the sixteen ids, the quick seat is left out, eleven come back as toolbar notifications, two
// reach the services and two do nothing.
TEST_F(RoomWindowCommands, MenuCommandsRepeatTheToolbarAndOthersChangeNothing) {
  NotifyRecorder recorder;
  // With the recorder as event target the toolbar's notifications are written down and not acted
  // on by the frame. The recorder is a local object, so the frame has to be the target again
  // before the test ends.
  frame_->toolbar()->SetEventTarget(&recorder);
  for (WPARAM id = 12816; id <= 12831; ++id)
    if (id != kCommandQuickSeat) Command(id);
  frame_->toolbar()->SetEventTarget(frame_);
  std::vector<std::pair<uint32_t, WPARAM>> seen;
  for (const NotifyRecorder::Seen& n : recorder.seen) seen.emplace_back(n.code, n.wparam);
  // The order is compared too: the notifications must come in the order of the command ids. 0x405
  // is the one that carries a WPARAM of 1.
  EXPECT_EQ(seen, (std::vector<std::pair<uint32_t, WPARAM>>{{0x40D, 0}, {0x402, 0}, {0x404, 0}, {0x40A, 0}, {0x403, 0},
                                                            {0x408, 0}, {0x405, 1}, {0x409, 0}, {0x406, 0}, {0x407, 0},
                                                            {0x40C, 0}}));
  EXPECT_EQ(room_->services.calls, (std::vector<std::string>{"small loudspeaker", "large loudspeaker"}));
  EXPECT_EQ(frame_->command_state().last_desk, 0) << "12816 and 12831 do nothing";
}

TEST_F(RoomWindowCommands, TheDeskFinderOffersWhatTwoChairsAllowAndQuickJoinWraps) {
  // The LPARAM of kNotifyJoin chooses the case: 0 opens the finder menu, 1 further down joins a
  // desk directly.
  frame_->OnNotify(frame_->toolbar(), kNotifyJoin, 0, 0);
  QrLib::QrSkinMenu* menu = frame_->command_state().finder_menu.get();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(MenuTexts(menu), (std::vector<std::string>{"没有人的桌子", "一个空位的桌子"}));
  EXPECT_EQ(menu->Item(0)->commandId, kCommandQuickSeat);
  // The item data is the number of free chairs, the same value the quick seat command takes as its
  // LPARAM: 2 for an empty desk, 1 for a desk with one chair left.
  EXPECT_EQ(menu->Item(0)->itemData, 2u);
  EXPECT_EQ(menu->Item(1)->itemData, 1u);
  menu->HideAll();

  // Desk 3 is the last of the room, so the next search has to start over. Desk 1 still has chair 1
  // free, which gives the request with desk 1 and chair 1.
  frame_->command_state().last_desk = 3;
  frame_->OnNotify(frame_->toolbar(), kNotifyJoin, 0, 1);
  EXPECT_EQ(frame_->command_state().last_desk, 1) << "after the last desk, desk 1";
  ASSERT_TRUE(PumpUntil([&] { return room_->peer().Count(RC::ReqPlayerAct) == 1; }, 5000));
  EXPECT_EQ(room_->peer().Last(RC::ReqPlayerAct)->fields, "{1, 1, 1, }");
}

TEST_F(RoomWindowCommands, ASeatByDeskNumberNeedsTheDeskAndAFreeChair) {
  // Desk numbers start at 1 and the room has three desks, so 0, 0xFFFF and 9 all miss.
  for (WPARAM desk : {WPARAM{0}, WPARAM{0xFFFF}, WPARAM{9}}) {
    // The box is hidden before each message, so that a text found afterwards belongs to that
    // message. The last case relies on this: a hidden box reads as an empty text.
    frame_->message_box()->Show(FALSE);
    SendMessageA(window_, kSeatAtDeskMessage, desk, 0);
    EXPECT_EQ(BoxText(frame_), "未找到指定的桌子，请重新尝试！") << desk;
  }
  // The same record in the second chair is enough to fill desk 1, since the search looks at
  // whether a chair is taken.
  view_->SetChairPlayer(1, 1, other_);
  frame_->message_box()->Show(FALSE);
  SendMessageA(window_, kSeatAtDeskMessage, 1, 0);
  EXPECT_EQ(BoxText(frame_), "第1桌已经没有空位置可以坐下，请稍候尝试！");
  frame_->message_box()->Show(FALSE);
  SendMessageA(window_, kSeatAtDeskMessage, 3, 0);
  EXPECT_EQ(BoxText(frame_), "");
  // A count of one with desk 3 in it shows that the four refused messages before it sent no
  // request.
  ASSERT_TRUE(PumpUntil([&] { return room_->peer().Count(RC::ReqPlayerAct) == 1; }, 5000));
  EXPECT_EQ(room_->peer().Last(RC::ReqPlayerAct)->fields, "{1, 3, 0, }");
}

// A contact service that knows one friend and no blacklisted player.
class Contacts : public IImSession {
 public:
  // Zero stands for no friend yet; the test sets it to 1002 later to turn the other player into
  // one.
  uint32_t friend_number = 0;
  int32_t IsFriend(uint32_t, uint32_t number, const char*) override { return number == friend_number; }
  int32_t IsBlacklisted(uint32_t, uint32_t, const char*) override { return 0; }
  int32_t AddFriend(uint32_t, uint32_t, const char*) override { return 0; }
  int32_t MoveToBlacklist(uint32_t, uint32_t, const char*) override { return 0; }
};

TEST_F(RoomWindowCommands, ThePlayerMenuOffersWhatThePlayerAndTheRoomAllow) {
  // No contact service is set at this point, and the own player is neither a VIP nor at the
  // other's desk, so these optional items are all left out.
  MenuFor(other_);
  EXPECT_FALSE(MenuHas(kMenuAddFriend)) << "no contact service";
  EXPECT_FALSE(MenuHas(kMenuBlacklist));
  EXPECT_FALSE(MenuHas(kMenuLeaveDesk));
  EXPECT_FALSE(MenuHas(kMenuMobileEdition));
  const std::vector<std::string> texts = MenuTexts(frame_->command_state().player_menu.get());
  // The player's figures close the menu, so the last four texts are compared whatever items stand
  // above them. With no games played the rates are 0% and nothing is divided by zero.
  EXPECT_EQ(std::vector<std::string>(texts.end() - 4, texts.end()),
            (std::vector<std::string>{"玩家昵称： other", "战    绩： 0 赢 0 输 0 和", "胜    率： 0%", "逃 跑 率： 0%"}));

  Contacts contacts;
  // The menu is built anew by each MenuFor, so a change to the service or to a record shows only
  // after the next call.
  Module().contacts = &contacts;
  MenuFor(other_);
  EXPECT_TRUE(MenuHas(kMenuAddFriend));
  EXPECT_TRUE(MenuHas(kMenuBlacklist));
  contacts.friend_number = 1002;
  MenuFor(other_);
  EXPECT_FALSE(MenuHas(kMenuAddFriend));

  // The leave-desk item: a VIP at the same desk as a non-VIP.
  PlayerRecord* self = frame_->FindSelf();
  // Sits the own player beside the other one by writing the record alone. The leave-desk item
  // needs the same desk and a member_type, and the steps below change one condition at a time.
  self->info.table = 1, self->info.seat = 1, self->info.state = 1;
  MenuFor(other_);
  EXPECT_FALSE(MenuHas(kMenuLeaveDesk)) << "the own player is no VIP";
  self->info.member_type = 1;
  MenuFor(other_);
  EXPECT_TRUE(MenuHas(kMenuLeaveDesk));
  self->info.table = 2;
  MenuFor(other_);
  EXPECT_FALSE(MenuHas(kMenuLeaveDesk)) << "another desk";

  // Both rates are taken over wins, losses and draws: 3 / (3 + 1) is 75% and 1 / (3 + 1) is 25%.
  // Escapes are not added to the total, or the rates would be 60% and 20%.
  other_->info.wins = 3, other_->info.losses = 1, other_->info.escapes = 1;
  struct Mobile {
    uint32_t kind;
    const char* line;
  };
  // Kind 999 lies just below the first mobile kind and adds no line, so the escape rate stays the
  // last text; the other three each add their own line after it.
  for (const Mobile& m : {Mobile{999, nullptr}, Mobile{1000, "手机游戏版本：手机版"}, Mobile{1100, "手机游戏版本：平板版"},
                          Mobile{1200, "手机游戏版本：普通手机版"}}) {
    other_->info.word_d = m.kind;
    MenuFor(other_);
    const std::vector<std::string> lines = MenuTexts(frame_->command_state().player_menu.get());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "胜    率： 75%"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "逃 跑 率： 25%"), 1);
    EXPECT_EQ(lines.back() == (m.line ? m.line : "逃 跑 率： 25%"), true) << m.kind;
  }
}

TEST_F(RoomWindowCommands, MenuCommandsActOnTheMenusPlayerWhileHeIsThere) {
  // The room's chat view, for the system line.
  OleInitialize(nullptr);
  InstallMessageTheme(room_->host().tree());
  auto* chat = new ChatPageView(ChatPageKind::kPublic);
  ASSERT_TRUE(chat->Create("聊天视图", 300, 200, nullptr, 0));
  ASSERT_TRUE(frame_->AddChild(chat, 0, 0));
  frame_->SetChatView(chat);
  ASSERT_TRUE(PumpUntil([&] { return PageComplete(chat->shell()); }, 5000));
  // On the test clock the nine seconds below pass at once, without a real wait.
  platform::clock::SetTestClock(platform::clock::NowMs(), 1.0);
  MenuFor(other_);
  // Each gift ends in one props call with its own number and a count of one, for the player the
  // menu was opened on, area 3 and number 1002.
  for (WPARAM id : {kMenuRose, kMenuDiamond, kMenuEgg, kMenuBrick}) Command(id);
  Command(kMenuDetails);
  Command(kMenuAddFriend, 0);  // without the item's mark: nothing
  Command(kMenuAddFriend, 1);
  EXPECT_EQ(room_->services.calls, (std::vector<std::string>{"props 50 3/1002 x1", "props 51 3/1002 x1",
                                                              "props 70 3/1002 x1", "props 71 3/1002 x1", "tip 1002",
                                                              "friend 1002"}));
  Command(kMenuLeaveDesk);
  ASSERT_TRUE(PumpUntil([&] { return room_->peer().Count(RC::ReqVipKickUser) == 1; }, 5000));
  EXPECT_EQ(room_->peer().Last(RC::ReqVipKickUser)->fields, "{3, 1002, }");
  // Nine seconds stay inside the limit of ten, so the second command writes the system line in
  // place of a request. The 300 ms of pumping give a wrongly sent request time to reach the peer.
  platform::clock::Advance(9000);
  Command(kMenuLeaveDesk);
  PumpFor(300);
  EXPECT_EQ(room_->peer().Count(RC::ReqVipKickUser), 1u) << "within 10 s";
  EXPECT_NE(PageBodyHtml(chat->shell()).find("您的操作速度过快，请稍微休息一下后再做尝试！"), std::string::npos);

  // The player leaves: the menu's commands do nothing.
  room_->services.calls.clear();
  room_->cues().PushBody(RC::UserLeaveRoom, Protocol::V10::UserLeaveRoomBody{0, 3, 1002});
  // The menu still belongs to player 1002, so the test has to wait until the frame has dropped
  // him; sent earlier, the commands would still find him.
  ASSERT_TRUE(PumpUntil([&] { return frame_->FindPlayer(1002, 3) == nullptr; }, 5000));
  for (WPARAM id : {kMenuRose, kMenuDetails, kMenuPrivateChat, kMenuInvite}) Command(id);
  EXPECT_TRUE(room_->services.calls.empty());
}

TEST_F(RoomWindowCommands, MenusTakeTheColoursOfTheSkinIndex) {
  struct Case {
    const char* index;
    COLORREF top, bottom, band, border;
  };
  // These are COLORREF values, with blue in the high byte: 0xf4c66a is red 0x6a, green 0xc6, blue
  // 0xf4.
  for (const Case& c : {Case{"1", 0x9c9c9c, 0x808080, 0xf4c66a, 0x808080}, Case{"0", 0x2ca7f1, 0x1796e3, 0x4bbbf0, 0x54bff2}}) {
    platform::env::Set("SKIN_INDEX", c.index);
    // The index is read when the menu is made, so it has to be set before this call.
    MenuFor(other_);
    QrLib::QrSkinMenu* menu = frame_->command_state().player_menu.get();
    EXPECT_EQ(menu->m_hotTop, c.top) << c.index;
    EXPECT_EQ(menu->m_hotBottom, c.bottom);
    EXPECT_EQ(menu->m_band, c.band);
    EXPECT_EQ(menu->m_border, c.border);
  }
  platform::env::Set("SKIN_INDEX", "");
}

TEST_F(RoomWindowCommands, WindowMessagesOfTheRoom) {
  // 4 is DLGC_WANTALLKEYS: the window asks for every key itself, so that dialog handling does not
  // take Tab, Enter or the arrows.
  EXPECT_EQ(SendMessageA(window_, WM_GETDLGCODE, 0, 0), 4);
  SendMessageA(window_, WM_MBUTTONDOWN, 0, 0);
  EXPECT_TRUE(room_->LogHas("GuiCount:"));

  // The scrolling text strip below the toolbar, as wide as the split bar allows.
  frame_->toolbar()->SetSize(600, 30);
  frame_->toolbar()->Show(TRUE);
  engine::GUI* split = nullptr;
  // The split bar is found by its name among the frame's children; GetNextChild(nullptr) gives the
  // first child and a null result ends the walk.
  for (engine::GUI* c = frame_->GetNextChild(nullptr); c; c = frame_->GetNextChild(c))
    if (std::strcmp(c->GetName(), "uiSplitBar") == 0) split = c;
  ASSERT_NE(split, nullptr);
  split->SetPosition(500, 40);
  SendMessageA(window_, kPlaceScrollTextMessage, 0, 0);
  RECT r{};
  GetWindowRect(frame_->scroll_text_window(), &r);
  POINT corner{r.left, r.top};
  // GetWindowRect answers in screen coordinates, so the corner is turned into the room's client
  // coordinates before it is compared.
  ScreenToClient(window_, &corner);
  EXPECT_EQ(corner.x, 5);
  // 35 is five more than the toolbar's height of 30. The width of 475 follows from the split bar
  // at 500: the strip starts at 5 and ends at 480, 20 short of the bar.
  EXPECT_EQ(corner.y, 35);
  EXPECT_EQ(r.right - r.left, 475);
  EXPECT_EQ(r.bottom - r.top, 20);
}

TEST_F(RoomWindowCommands, TheRoomsGameTreeSwitchesRoomsByTheReconnectRule) {
  qr_test::StandInCatalog& catalog = room_->host().catalog;
  GameEntry* game = catalog.Game("RiverBoard", "TableRoom.dll");
  game->id = 7;
  // The tree is game, branch, room. The room's handler needs the game node above the room node, as
  // the lone node at the end shows.
  CatalogNode* game_node = catalog.Node(catalog_kind::kGame, "象棋", nullptr, game);
  CatalogNode* branch = catalog.Node(catalog_kind::kBranch, "新手区", game_node);
  RoomEntry* same = catalog.Room("同一服务器");
  // Host and port equal those of the open connection, so only the room id differs and the link can
  // be kept.
  same->host = "127.0.0.1", same->port = room_->peer().port(), same->id = 6;
  CatalogNode* same_node = catalog.Node(catalog_kind::kRoom, "", branch, same);
  // The record and the node travel as plain addresses. That works because SendMessageA stays in
  // this process and returns before the record on the stack goes away.
  PanelNotifyRecord record{panel_notify::kGameTreeDoubleClick, reinterpret_cast<uintptr_t>(same_node), 0};
  SendMessageA(window_, kPanelNotifyMessage, 0, reinterpret_cast<LPARAM>(&record));
  // The first join came from entering the room in SetUp, so the switch is the second.
  ASSERT_TRUE(PumpUntil([&] { return room_->peer().Count(RC::ReqJoinRoom) == 2; }, 5000));
  EXPECT_EQ(room_->peer().Last(RC::ReqJoinRoom)->fields.rfind("{6,", 0), 0u);
  EXPECT_EQ(room_->peer().Count(RC::PlayerConnect), 1u) << "joined over the open link";
  EXPECT_STREQ(frame_->GetCurrentRoomRecord().room_title, "同一服务器") << "the entry's name for an empty text";
  EXPECT_EQ(frame_->GetCurrentRoomRecord().room_node, same_node);

  // Another port: a new connection.
  RoomPeer other_peer(peers::RoomPeerConfig{});
  RoomEntry* far = catalog.Room("另一服务器");
  far->host = "127.0.0.1", far->port = other_peer.port(), far->id = 8;
  CatalogNode* far_node = catalog.Node(catalog_kind::kRoom, "远方", branch, far);
  record.a = reinterpret_cast<uintptr_t>(far_node);
  SendMessageA(window_, kPanelNotifyMessage, 0, reinterpret_cast<LPARAM>(&record));
  // The second peer sees a PlayerConnect of its own, so the switch made a new connection and did
  // not just join over the old one.
  ASSERT_TRUE(PumpUntil([&] { return other_peer.Count(RC::PlayerConnect) == 1; }, 5000));
  EXPECT_STREQ(frame_->GetCurrentRoomRecord().room_title, "远方");

  // A room node without a game node above it, and other codes, do nothing.
  CatalogNode* lone = catalog.Node(catalog_kind::kRoom, "孤立", nullptr, same);
  record.a = reinterpret_cast<uintptr_t>(lone);
  SendMessageA(window_, kPanelNotifyMessage, 0, reinterpret_cast<LPARAM>(&record));
  record.code = panel_notify::kGameTreeClick;
  record.a = reinterpret_cast<uintptr_t>(same_node);
  SendMessageA(window_, kPanelNotifyMessage, 0, reinterpret_cast<LPARAM>(&record));
  PumpFor(200);
  // Either message, had it been handled, would have replaced the title.
  EXPECT_STREQ(frame_->GetCurrentRoomRecord().room_title, "远方");
}

TEST_F(RoomWindowCommands, InProcessMessagesFromAnotherProcessNeverArrive) {
  // Their addresses mean nothing here: handled, they would be read.
  char command[512];
  // The probe gets the window handle as a decimal number on its command line.
  std::snprintf(command, sizeof command, "\"%s\" %u", ROOM_POST_PROBE,
                static_cast<unsigned>(window_));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
  // The wait polls with a zero timeout and pumps in between, so the room goes on handling messages
  // while the probe runs.
  EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 10000));
  // Starts at a value other than 0, so a failed GetExitCodeProcess cannot pass for success.
  DWORD code = 99;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  EXPECT_EQ(code, 0u);
  // The plain message that crosses arrives; the others were never there.
  EXPECT_TRUE(PumpUntil([&] { return room_->LogHas("GuiCount:"); }, 5000));
  EXPECT_TRUE(IsWindow(window_));
}

// The tests' sign that a room has closed: an entry with message 0x18CB for its window. The list
// belongs to RoomHost as a whole and the handle is only compared, so this also works after the
// window is destroyed.
bool Unregistered(HWND room) {
  for (const Registration& r : RoomHost::Registrations())
    if (r.message == 0x18CB && r.room == room) return true;
  return false;
}

TEST_F(RoomWindowCommands, AClosePageIsPostedOnceAndItsOkCloses) {
  OleInitialize(nullptr);
  // The settings are NAME='value' pairs parted by semicolons. {AREAID} becomes 3 in the address
  // and {SESSIONID} becomes the session's hex digits in the posted data.
  frame_->SetCloseSettings("POSTURL='http://t/c?a={AREAID}';POSTDATA='s={SESSIONID}'");
  SendMessageA(window_, kRequestCloseMessage, 0, 0);
  WebPopup* page = frame_->command_state().close_page;
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->shell(), nullptr);
  EXPECT_TRUE(IsWindowVisible(page->GetShellWindow()));
  platform::com::BrowserEngine* engine = ChatWindowTest::Engine(page->shell());
  ASSERT_EQ(engine->Record().navigations.size(), 1u);
  const platform::com::NavigationRecord& n = engine->Record().navigations[0];
  EXPECT_EQ(n.url, "http://t/c?a=3");
  EXPECT_NE(n.headers.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
  ASSERT_TRUE(n.has_post);
  EXPECT_EQ(n.post_data, "s=A0A1A2A3A4A5A6A7A8A9AAABACADAEAF");
  // The log gets the posted data with its placeholder still in it, so the session id is not
  // written there.
  EXPECT_TRUE(room_->LogHas("CloseWnd: http://t/c?a=3 PostData: s={SESSIONID}"));
  EXPECT_FALSE(room_->LogHas("A0A1A2A3"));
  frame_->toolbar()->Notify(kNotifyCloseRoom, 0, 0);  // the exit button: the same page, no reload
  EXPECT_EQ(engine->Record().navigations.size(), 1u);
  EXPECT_TRUE(IsWindow(window_));
  EXPECT_FALSE(Unregistered(window_));

  page->OnNotify(page->okButton(), engine::kNotifyButtonClick, 1, 0);  // posts 0x2301 to the room
  // The click only posts a message, so the room closes while the queue is pumped, not inside
  // OnNotify.
  ASSERT_TRUE(PumpUntil([&] { return Unregistered(window_); }, 5000));
}

// Posted data without POSTURL gives no page to show, so the request closes the room with no
// question.
TEST_F(RoomWindowCommands, WithoutACloseAddressTheRoomCloses) {
  frame_->SetCloseSettings("POSTDATA='a=1'");
  SendMessageA(window_, kRequestCloseMessage, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return Unregistered(window_); }, 5000));
}

TEST(RoomClosing, ARunningGameKeepsTheRoomOpen) {
  GameRoom room;
  ASSERT_TRUE(room.EnterAndStart());
  ASSERT_TRUE(room.WaitStub("11103 "));
  const HWND window = room.frame()->GetShellWindow();
  SendMessageA(window, kRequestCloseMessage, 0, 0);
  EXPECT_TRUE(MessageBoxShows(room.frame(), kGameRunningText));
  // The confirmation is refused too, not just the request: it is sent here directly, with no close
  // page before it, and the room must still be open after the queue was pumped.
  SendMessageA(window, kCloseConfirmedMessage, 0, 0);
  PumpFor(100);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(Unregistered(window));
}

}  // namespace
}  // namespace room_test
