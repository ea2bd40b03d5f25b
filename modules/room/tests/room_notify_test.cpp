// The controller's notifications against the room peer (web addresses,
// members and seats, the table rules, the password seat, the chat text, the
// loudspeaker and "更多功能" menus), and the toolbar definition file.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QrLib/Controls/QrSkinMenu.h"
#include "controls/room_toolbar.h"
#include "info_chat_panel.h"
#include "mode_room.h"
#include "panel/GameCatalogObject.h"
#include "panel/LoginRecord.h"
#include "panel/PanelNotifyRecord.h"
#include "platform/kernel/shell.h"
#include "protocol/v10/ids.h"
#include "room_dialogs.h"
#include "table_view.h"
#include "web_catalog.h"

namespace room_test {
namespace {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;
using namespace TableRoomOne;
using outside_test::PumpFor;
using outside_test::PumpUntil;
using MenuItems = std::vector<std::pair<uint32_t, std::string>>;
using Seats = std::vector<std::pair<int, int>>;

// Every toolbar command as a child of the "更多功能" entry, with a child of
// an unknown command and one that is no menu item (no "Show").
const char kMoreMenuFile[] =
    "<RoomToolBar>"
    "<Button Name=\"更多功能\" Command=\"1035\" Show=\"1\" Tips=\"更多\">"
    "<Item Name=\"积分清零\" Command=\"1026\" Show=\"1\"/>"
    "<Item Name=\"商城\" Command=\"1027\" Show=\"1\"/>"
    "<Item Name=\"重连\" Command=\"1028\" Show=\"1\"/>"
    "<Item Name=\"快速加入\" Command=\"1029\" Show=\"1\"/>"
    "<Item Name=\"找人\" Command=\"1030\" Show=\"0\"/>"
    "<Item Name=\"无效\" Command=\"1024\" Show=\"1\"/>"
    "<Item Name=\"本桌\" Command=\"1031\" Show=\"1\"/>"
    "<Item Name=\"桌子设置\" Command=\"1032\" Show=\"1\"/>"
    "<Item Name=\"帮助\" Command=\"1033\" Show=\"1\"/>"
    "<Item Name=\"银行\" Command=\"1034\" Show=\"1\"/>"
    "<Item Name=\"更多\" Command=\"1035\" Show=\"1\"/>"
    "<Item Name=\"退出\" Command=\"1036\" Show=\"1\"/>"
    "<Item Name=\"快速支付\" Command=\"1037\" Show=\"1\"/>"
    "<Item Name=\"无显示\" Command=\"1030\"/>"
    "</Button>"
    "</RoomToolBar>";

// The null test is part of the loop condition, so a menu that was never created gives an empty
// list and a failed comparison instead of a crash.
MenuItems Items(const QrLib::QrSkinMenu* menu) {
  MenuItems items;
  for (int i = 0; menu && i < menu->ItemCount(); ++i) items.emplace_back(menu->Item(i)->commandId, menu->Item(i)->text);
  return items;
}

// Decodes the usual login image, raises its VIP level to 1 and encodes it again, so the member
// differs from the ordinary player in that one field.
std::vector<uint8_t> MemberLogin() {
  const std::vector<uint8_t> image = LoginImage(3, 1001, "player1");
  LoginRecord record;
  DecodeLoginRecord(image.data(), image.size(), &record);
  record.vipLevel = 1;
  const LoginRecordImage member = EncodeLoginRecord(record);
  return std::vector<uint8_t>(member.begin(), member.end());
}

// A room entered on the room peer, with a catalogue whose web entries the
// cases set and the opener captured.
class NotifyRoom {
 public:
  explicit NotifyRoom(uint16_t mode) : room_(Options(mode)) {}
  bool Enter() {
    if (!room_.Enter()) return false;
    // The test's catalogue replaces the host's after the room has been entered, and the fixture's
    // TearDown puts the host's back.
    frame()->SetGameCatalog(&catalog);
    // Parse adds to what a document already holds, so the toolbar definition loaded on entering
    // has to be cleared first. The legacy encoding makes the parser take the Chinese names as
    // plain bytes.
    frame()->toolbar_document().Clear();
    frame()->toolbar_document().Parse(kMoreMenuFile, nullptr, TIXML_ENCODING_LEGACY);
    return !frame()->toolbar_document().Error();
  }
  // Before each case: nothing shown, nothing recorded, the own player standing.
  void Reset() {
    MainFrame* f = frame();
    // Cases of the same mode share one room, so whatever an earlier case set or recorded has to
    // go. The peer's request counts are not reset here; they run on over the room's whole life.
    catalog.entries.clear();
    opened.clear();
    room_.services.calls.clear();
    f->message_box()->Show(FALSE);
    f->find_dialog()->Show(FALSE);
    // The table view stays null until a case calls WatchSeats, which puts the recorder in its
    // place.
    f->SetViews(&room_.host().loading, nullptr, &room_.host().hooks);
    seats_.shown.clear();
    // Either menu may not have been created yet. Hiding one does not remove it, so its pointer
    // stays set for the cases that follow.
    for (auto* menu : {f->command_state().more_menu.get(), f->command_state().loudspeaker_menu.get()})
      if (menu) menu->HideAll();
    PlayerRecord* self = f->FindSelf();
    self->info.state = 0, self->info.table = kNoTable, self->info.seat = kNoChair;
    // Puts the ordinary login back after a case that has made the player a member.
    const std::vector<uint8_t> login = LoginImage(3, 1001, "player1");
    f->SetLoginRecord(login.data());
    // The log is taken and dropped, so a case that searches it finds its own lines and not those
    // of an earlier one.
    TakeLog();
  }
  // The seats shown from now on, in place of the table view.
  void WatchSeats() { frame()->SetViews(&room_.host().loading, &seats_, &room_.host().hooks); }
  const std::vector<std::pair<int, int>>& shown_seats() const { return seats_.shown; }
  // The game node (with its help address) becomes the room's current one.
  void GameNodeHelp(const char* address) {
    // The help address sits on the game node, and the room is added as that node's child. The
    // double click on the room is what makes it current, so the help command has to get from the
    // room to its game.
    CatalogNode* game = catalog.Node(catalog_kind::kGame, "象棋");
    game->url = address;
    CatalogNode* room = catalog.Node(catalog_kind::kRoom, "新手房", game);
    frame()->OnGameTreeNotify(panel_notify::kGameTreeDoubleClick, reinterpret_cast<uintptr_t>(room), 0);
  }
  // Counts from the moment the room was entered, not from the start of the case. A check for
  // exactly one request therefore holds only while no earlier case in the same room has sent that
  // id.
  size_t Sent(uint16_t id) { return room_.peer().Count(id); }

  MainFrame* frame() { return room_.frame(); }
  ModeRoom& room() { return room_; }
  WebCatalog catalog;
  // Filled by the fixture's opener hook while this room is the current one.
  std::vector<std::string> opened;

 private:
  static ModeRoomOptions Options(uint16_t mode) {
    ModeRoomOptions o;
    o.mode = mode;
    return o;
  }
  class SeatsShown : public TableViewOps {
   public:
    // Records the pair as plain integers, so it can be compared directly with a Seats list, and
    // reports success.
    int ShowSeat(uint16_t desk, uint8_t chair) override {
      shown.emplace_back(desk, chair);
      return 1;
    }
    std::vector<std::pair<int, int>> shown;
  };
  ModeRoom room_;
  SeatsShown seats_;
};

// One row of the table: a state to prepare, one notification to send and what must follow from it.
// The loop runs prepare after Reset, then sends the notification, compares the box and the opened
// address, and calls check last.
struct NotifyCase {
  const char* what;
  // Rows with the same mode run in the same room, one after another.
  uint16_t mode;
  std::function<void(NotifyRoom&)> prepare;  // may be empty
  uint32_t code;
  // Its meaning depends on the code: the text's length for a chat text, a flag for the seat, side
  // panel and loudspeaker rows.
  WPARAM wparam;
  const char* text;  // the long parameter, or null for 0
  const char* box;   // the room message box's text afterwards ("" hidden, null: not looked at)
  const char* opened;                       // the address the opener got (null: none)
  std::function<void(NotifyRoom&)> check;   // may be empty
};

class RoomNotifications : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook takes the place of launching a browser: it records the address and reports success.
    // It captures the fixture, so TearDown has to remove it before the fixture is destroyed.
    platform::SetOpenerHook([this](const std::vector<std::string>& argv) {
      // One program and one address are expected. Any other argument list is stored as "?", which
      // matches no row. Outside a case there is no current room and the call is not recorded.
      if (current_) current_->opened.push_back(argv.size() == 2 ? argv[1] : "?");
      return true;
    });
  }
  void TearDown() override {
    platform::SetOpenerHook({});
    // Each frame goes back to the host's catalogue while the rooms still exist; the map destroys
    // them later, together with the fixture.
    for (auto& [mode, room] : rooms_) room->frame()->SetGameCatalog(&room->room().host().catalog);
  }
  NotifyRoom* Room(uint16_t mode) {
    // The lookup inserts an empty pointer for a mode seen for the first time, and the reference
    // then fills that same slot. Rooms are thus entered once, on first use, and kept for the later
    // rows.
    auto& room = rooms_[mode];
    if (!room) {
      room = std::make_unique<NotifyRoom>(mode);
      if (!room->Enter()) return nullptr;
    }
    return room.get();
  }

  std::map<uint16_t, std::unique_ptr<NotifyRoom>> rooms_;
  NotifyRoom* current_ = nullptr;
};

TEST_F(RoomNotifications, EachCodeDoesWhatItsButtonOrViewAsks) {
  // Static, so that the lambdas without a capture can name it.
  static const char kShop[] = "http://shop.test/mall?game=7";
  // The menu has its own ids, 12818 to 12828, in place of the toolbar commands, and keeps the
  // file's order. Of the 14 items 11 remain: command 1024 is unknown, 1035 is the menu's own
  // button and the last item has no Show. The item with Show 0 stays.
  const MenuItems all_items = {{12819, "积分清零"}, {12822, "商城"},     {12820, "重连"}, {12824, "快速加入"},
                               {12826, "找人"},     {12827, "本桌"},     {12823, "桌子设置"}, {12825, "帮助"},
                               {12821, "银行"},     {12828, "退出"},     {12818, "快速支付"}};
  auto more_menu = [](NotifyRoom& r) { return Items(r.frame()->command_state().more_menu.get()); };
  // The flag is captured by value because the returned lambda runs in the loop, long after this
  // call has ended.
  auto bank_button = [](int shown) {
    return [shown](NotifyRoom& r) { r.frame()->toolbar()->SetCommandVisible(kCommandBank, shown, 1); };
  };
  // The order of the rows matters. The two chat rows that expect no message must precede the one
  // that sends it, the loudspeaker row that expects no menu must precede the one that creates it,
  // and the reconnect comes last because it starts a second session.
  const NotifyCase cases[] = {
      {"the shop without entry 14", 0, {}, kCommandShop, 0, nullptr, "当前游戏无道具商城！", nullptr, {}},
      {"the shop with entry 14", 0, [](NotifyRoom& r) { r.catalog.entries[14] = kShop; }, kCommandShop, 0, nullptr, "",
       kShop, {}},
      {"a shop entry that is no web address", 0, [](NotifyRoom& r) { r.catalog.entries[14] = "file:///etc/passwd"; },
       kCommandShop, 0, nullptr, "", nullptr, {}},
      {"fast pay without entry 41", 0, {}, kCommandFastPay, 0, nullptr, "", nullptr, {}},
      {"fast pay with entry 41", 0, [](NotifyRoom& r) { r.catalog.entries[41] = "https://pay.test/"; }, kCommandFastPay,
       0, nullptr, "", "https://pay.test/", {}},
      {"the game's help", 0, [](NotifyRoom& r) { r.GameNodeHelp("http://help.test/chess"); }, kCommandHelp, 0,
       nullptr, "", "http://help.test/chess", {}},
      {"a game help that is a program", 0, [](NotifyRoom& r) { r.GameNodeHelp("C:\\Games\\help.exe"); },
       kCommandHelp, 0, nullptr, "", nullptr, {}},
      {"a game without help", 0, [](NotifyRoom& r) { r.GameNodeHelp(""); }, kCommandHelp, 0, nullptr, "", nullptr, {}},
      {"the loudspeaker without entry 25", 0, {}, kNotifyLoudspeaker, 1, nullptr, nullptr, nullptr,
       [](NotifyRoom& r) {
         // Without the web entry the small loudspeaker is called directly and no menu is built.
         EXPECT_EQ(r.room().services.calls, (std::vector<std::string>{"small loudspeaker"}));
         EXPECT_EQ(r.frame()->command_state().loudspeaker_menu, nullptr);
       }},
      {"the loudspeaker with entry 25", 0, [](NotifyRoom& r) { r.catalog.entries[25] = "http://speaker.test/"; },
       kNotifyLoudspeaker, 1, nullptr, nullptr, nullptr,
       [](NotifyRoom& r) {
         // With the entry the choice moves into a menu, so nothing may be called until an item is
         // picked.
         EXPECT_TRUE(r.room().services.calls.empty());
         EXPECT_EQ(Items(r.frame()->command_state().loudspeaker_menu.get()),
                   (MenuItems{{kCommandSmallLoudspeaker, "小喇叭"}, {kCommandLargeLoudspeaker, "大喇叭"}}));
       }},
      {"a chat text that is empty", 0, {}, kNotifyChatText, 14, "", nullptr, nullptr,
       [](NotifyRoom& r) {
         // Nothing signals that a message was not sent, so the loop is pumped for 200 ms to let an
         // unwanted one arrive before counting.
         PumpFor(200);
         EXPECT_EQ(r.Sent(V10::ChatMsg), 0u);
       }},
      {"a chat text without its length", 0, {}, kNotifyChatText, 0, "CMD:CHAT:ROOM:hi", nullptr, nullptr,
       [](NotifyRoom& r) {
         // The text is a valid command here, but its length is given as 0. The row that sends it
         // gives 16, the length of "CMD:CHAT:ROOM:hi".
         PumpFor(200);
         EXPECT_EQ(r.Sent(V10::ChatMsg), 0u);
       }},
      {"a chat command", 0, {}, kNotifyChatText, 16, "CMD:CHAT:ROOM:hi", nullptr, nullptr,
       [](NotifyRoom& r) { EXPECT_TRUE(PumpUntil([&] { return r.Sent(V10::ChatMsg) == 1; }, 5000)); }},
      {"the menu with the bank button shown", 0, bank_button(1), kCommandMore, 0, nullptr, "", nullptr,
       [&](NotifyRoom& r) {
         EXPECT_EQ(more_menu(r), all_items);
         // The item with the unknown command 1024 is skipped with a log line. Reset emptied the
         // log, so the line comes from building this menu.
         EXPECT_NE(TakeLog().find("无效的工具栏Menu项"), std::string::npos);
         // Tracked at the button's bottom left.
         engine::GUI* button = r.frame()->toolbar()->GetCommandButton(kCommandMore);
         // The button's position is relative to the shell window, whereas GetWindowRect answers in
         // screen coordinates, so the point is converted before the two are compared.
         POINT at{button->GetScreenX(), button->GetScreenY() + button->GetHeight()};
         ClientToScreen(r.frame()->GetShellWindow(), &at);
         RECT shown{};
         GetWindowRect(r.frame()->command_state().more_menu->m_hWnd, &shown);
         EXPECT_TRUE(IsWindowVisible(r.frame()->command_state().more_menu->m_hWnd));
         EXPECT_EQ(shown.left, at.x);
         EXPECT_EQ(shown.top, at.y);
       }},
      {"the menu with the bank button hidden", 0, bank_button(0), kCommandMore, 0, nullptr, "", nullptr,
       [&](NotifyRoom& r) {
         MenuItems expected = all_items;
         // Removes the one matching pair, so the test also demands that the other ten entries keep
         // their order.
         std::erase(expected, MenuItems::value_type{12821, "银行"});
         EXPECT_EQ(more_menu(r), expected);
       }},
      {"the menu in a queue room", 3, bank_button(1), kCommandMore, 0, nullptr, nullptr, nullptr,
       [&](NotifyRoom& r) {
         // The button state alone would leave all 11 entries. The queue mode takes out five: score
         // reset, quick join, find player, own table and table settings, the same commands whose
         // buttons it hides.
         EXPECT_EQ(more_menu(r), (MenuItems{{12822, "商城"}, {12820, "重连"}, {12825, "帮助"}, {12821, "银行"},
                                            {12828, "退出"}, {12818, "快速支付"}}));
       }},
      {"find player for a non-member", 0, {}, kCommandFind, 0, nullptr, "会员才能使用该功能！", nullptr,
       [](NotifyRoom& r) { EXPECT_FALSE(r.frame()->find_dialog()->IsVisible()); }},
      {"find player for a member", 0,
       [](NotifyRoom& r) {
         const std::vector<uint8_t> login = MemberLogin();
         r.frame()->SetLoginRecord(login.data());
       },
       kCommandFind, 0, nullptr, "", nullptr,
       [](NotifyRoom& r) { EXPECT_TRUE(r.frame()->find_dialog()->IsVisible()); }},
      {"the own table while standing", 0, [](NotifyRoom& r) { r.WatchSeats(); }, kCommandOwnTable, 0, nullptr,
       "你没有坐在桌子上！", nullptr, [](NotifyRoom& r) { EXPECT_TRUE(r.shown_seats().empty()); }},
      {"the own table while seated", 0,
       [](NotifyRoom& r) {
         PlayerRecord* self = r.frame()->FindSelf();
         // The record is changed directly, without the server, and the command must read table 2
         // and chair 1 from it.
         self->info.state = 1, self->info.table = 2, self->info.seat = 1;
         r.WatchSeats();
       },
       kCommandOwnTable, 0, nullptr, "", nullptr, [](NotifyRoom& r) { EXPECT_EQ(r.shown_seats(), (Seats{{2, 1}})); }},
      {"a seated player's nickname", 0,
       [](NotifyRoom& r) {
         PlayerRecord* other = r.frame()->FindPlayer(1002, 3);
         // Reset stands up the own player but not this one. He is still seated in the row without
         // the flag, so the empty list there is due to the missing flag and not to a missing seat.
         other->info.state = 1, other->info.table = 3, other->info.seat = 0;
         r.WatchSeats();
       },
       kNotifyShowPlayerSeat, 1, "other", "", nullptr,
       [](NotifyRoom& r) { EXPECT_EQ(r.shown_seats(), (Seats{{3, 0}})); }},
      {"a standing player's nickname", 0, [](NotifyRoom& r) { r.WatchSeats(); }, kNotifyShowPlayerSeat, 1, "me", "",
       nullptr, [](NotifyRoom& r) { EXPECT_TRUE(r.shown_seats().empty()); }},
      {"a nickname without its flag", 0, [](NotifyRoom& r) { r.WatchSeats(); }, kNotifyShowPlayerSeat, 0, "other", "",
       nullptr, [](NotifyRoom& r) { EXPECT_TRUE(r.shown_seats().empty()); }},
      {"the table rules confirmed", 0,
       [](NotifyRoom& r) {
         uiDeskRule* rules = r.frame()->desk_rule_panel();
         // Showing an empty rule set first clears the panel, so the two settings made below are
         // the ones that get read back.
         rules->ShowRules(DeskRules{}, 1);
         // The bound has to be ticked as well as typed; the click is sent to the box itself at a
         // point inside it.
         rules->box(uiDeskRule::kMaxWealth)->OnLButton(2, 2, engine::kButtonClick);
         rules->edit(uiDeskRule::kMaxWealth)->SetText("5000", 0, FALSE);
         rules->password()->SetText("4321", 0, FALSE);
       },
       kNotifyDeskRulesConfirmed, 0, nullptr, "", nullptr,
       [](NotifyRoom& r) {
         DeskRules read;
         r.frame()->desk_rule_panel()->ReadRules(&read);
         // 0x82 is 0x80 and 0x02 together, one bit for each of the two settings. A failed
         // assertion here leaves this lambda alone, and the loop goes on with the next row.
         ASSERT_EQ(read.bytes[0], 0x82) << "the wealth bound and the password";
         const std::vector<uint8_t> expected(read.bytes, read.bytes + 64);
         const uint8_t* kept = r.frame()->command_state().table_rules;
         // The same 64 bytes have to turn up in two places: kept in the command state and sent as
         // the body of the request.
         EXPECT_EQ(std::vector<uint8_t>(kept, kept + 64), expected);
         ASSERT_TRUE(PumpUntil([&] { return r.Sent(RC::ReqPlayerOption) == 1; }, 5000));
         EXPECT_EQ(r.room().peer().Last(RC::ReqPlayerOption)->body, expected);
       }},
      {"the table settings show the kept rules", 0,
       [](NotifyRoom& r) {
         uint8_t* kept = r.frame()->command_state().table_rules;
         // The previous row left its confirmed rules here, so they are wiped before two other ones
         // are set.
         std::memset(kept, 0, 64);
         // 0x08 and 0x01 switch on the valueless box and the disconnect limit, and byte 28 holds
         // the limit, which the panel must show as "50".
         kept[0] = 0x08 | 0x01, kept[28] = 50;
       },
       kCommandTableSettings, 0, nullptr, "", nullptr,
       [](NotifyRoom& r) {
         uiDeskRule* rules = r.frame()->desk_rule_panel();
         EXPECT_TRUE(rules->box(uiDeskRule::kValueless)->GetCheck());
         EXPECT_STREQ(rules->edit(uiDeskRule::kDisconnect)->GetText(), "50");
         // The bit for the wealth bound is not among those set, so its edit field must be hidden
         // again although the earlier row had used it.
         EXPECT_FALSE(rules->edit(uiDeskRule::kMaxWealth)->IsVisible());
       }},
      {"the side panel hidden", 0, {}, kNotifySidePanel, 0, nullptr, "", nullptr,
       [](NotifyRoom& r) { EXPECT_FALSE(r.frame()->side_panel()->IsVisible()); }},
      {"the side panel shown", 0, {}, kNotifySidePanel, 1, nullptr, "", nullptr,
       [](NotifyRoom& r) { EXPECT_TRUE(r.frame()->side_panel()->IsVisible()); }},
      {"the table password confirmed", 0,
       [](NotifyRoom& r) {
         TablePasswordDialog* dialog = r.frame()->password_dialog();
         // The table and chair given on opening come back as the 2 and 1 in the request's fields,
         // followed by the typed password.
         dialog->Open(2, 1);
         dialog->edit()->SetText("1234", 0, FALSE);
       },
       kNotifyTablePassword, 0, nullptr, "", nullptr,
       [](NotifyRoom& r) {
         ASSERT_TRUE(PumpUntil([&] { return r.Sent(RC::ReqPlayerAct) == 1; }, 5000));
         EXPECT_EQ(r.room().peer().Last(RC::ReqPlayerAct)->fields, "{1, 2, 1, 1234}");
         EXPECT_STREQ(r.frame()->desk_password(), "") << "emptied after the request";
       }},
      {"reconnect", 0, [](NotifyRoom& r) { r.room().services.calls.clear(); }, kCommandReconnect, 0, nullptr, nullptr,
       nullptr,
       [](NotifyRoom& r) {
         // The bank service is switched off as part of leaving the first session, before the
         // second one is awaited.
         EXPECT_TRUE(r.room().services.Has("bank 0"));
         EXPECT_TRUE(PumpUntil([&] { return !r.room().peer().Of(2).empty(); }, 5000)) << "a second session";
         // The longer limit covers the whole sequence of connecting again until the session state
         // reaches 7.
         EXPECT_TRUE(PumpUntil([&] { return r.frame()->session_state() == 7; }, 10000));
       }},
  };
  for (const NotifyCase& c : cases) {
    SCOPED_TRACE(c.what);
    NotifyRoom* room = Room(c.mode);
    ASSERT_NE(room, nullptr);
    // Set before Reset and prepare, so an address opened from here on is credited to this row's
    // room.
    current_ = room;
    room->Reset();
    if (c.prepare) c.prepare(*room);
    MainFrame* frame = room->frame();
    // Each row expects 0 from the handler, whether or not the request was carried out, so the
    // outcome has to be read from the box, the opener and the check. A null text becomes a long
    // parameter of 0.
    EXPECT_EQ(frame->OnNotify(frame->toolbar(), c.code, c.wparam, reinterpret_cast<LPARAM>(c.text)), 0);
    if (c.box) { EXPECT_EQ(BoxText(frame), c.box); }
    // This is compared for each row: a null address demands that nothing at all was opened.
    EXPECT_EQ(room->opened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    if (c.check) c.check(*room);
  }
  // Later calls of the opener hook then find no current room and are ignored.
  current_ = nullptr;
}

// An entry is kept or dropped by which attributes are present, not by their values, and the button
// elements' tag names play no part. A button that is dropped takes its menu items with it, as the
// first "更多功能" element shows.
TEST(ToolbarFile, AButtonNeedsItsFourAttributesAndAMenuItemThree) {
  TiXmlDocument document;
  document.Parse(
      "<Bar>"
      "<A Name=\"找人\" Command=\"1030\" Show=\"1\" Tips=\"找一个玩家\"/>"
      "<B Name=\"本桌\" Command=\"1031\" Show=\"0\"/>"  // no Tips
      "<C Command=\"1032\" Show=\"1\" Tips=\"t\"/>"      // no Name
      "<D Name=\"帮助\" Command=\"1033\" Tips=\"t\"/>"   // no Show
      "<E Name=\"更多功能\" Command=\"1035\" Show=\"1\">"  // no Tips: no button, no menu
      "<Item Name=\"x\" Command=\"1026\" Show=\"1\"/>"
      "</E>"
      "<F Name=\"更多功能\" Command=\"1035\" Show=\"0\" Tips=\"更多\">"
      "<Item Name=\"积分清零\" Command=\"1026\" Show=\"1\"/>"
      "<Item Name=\"商城\" Command=\"1027\"/>"
      "<Item Command=\"1028\" Show=\"1\"/>"
      "<Item Name=\"退出\" Command=\"1036\" Show=\"0\" Tips=\"t\"/>"
      "</F>"
      "<G Name=\"退出\" Command=\"1036\" Show=\"1\" Tips=\"\"/>"  // an empty Tips counts
      "</Bar>",
      nullptr, TIXML_ENCODING_LEGACY);
  ASSERT_FALSE(document.Error());
  std::vector<std::string> buttons;
  for (const ToolbarButtonEntry& b : ReadToolbarButtons(document))
    buttons.push_back(b.name + " " + std::to_string(b.command) + " " + std::to_string(b.show) + " " + b.tips);
  // Show 0 keeps the second button in the list. The last string ends in a space because its Tips
  // attribute is present but empty.
  EXPECT_EQ(buttons, (std::vector<std::string>{"找人 1030 1 找一个玩家", "更多功能 1035 0 更多", "退出 1036 1 "}));
  std::vector<std::string> items;
  for (const ToolbarMenuEntry& m : ReadMoreMenuEntries(document))
    items.push_back(m.name + " " + std::to_string(m.command));
  // Two items of the valid menu drop out, one for its missing Show and one for its missing Name.
  // The extra Tips on the last item does no harm, and "x" is lost with its button.
  EXPECT_EQ(items, (std::vector<std::string>{"积分清零 1026", "退出 1036"}));

  // A document without a root element gives two empty lists, so the readers must cope with having
  // nothing to walk through.
  TiXmlDocument empty;
  EXPECT_TRUE(ReadToolbarButtons(empty).empty());
  EXPECT_TRUE(ReadMoreMenuEntries(empty).empty());
}

}  // namespace
}  // namespace room_test
