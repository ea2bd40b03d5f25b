// The controller's contact actions and the tips over the chairs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QrLib/Controls/QrSkinMenu.h"
#include "info_chat_panel.h"
#include "notices/message_box_panel.h"
#include "player_list.h"
#include "player_tips.h"
#include "side_fixture.h"

namespace room_test {
namespace {

using TableRoomOne::PlayerRecord;

// Desk 1 chair 0 holds the player; every other chair is empty.
class OneChair : public RecordingTables {
 public:
  // Null until a test seats somebody, which leaves every chair empty.
  const PlayerRecord* player = nullptr;
  const PlayerRecord* GetChairPlayer(uint16_t desk, uint8_t chair) override {
    return desk == 1 && chair == 0 ? player : nullptr;
  }
};

class Contacts : public SideTest {
 protected:
  void SetUp() override {
    SideTest::SetUp();
    // ASSERT and skip in the base only end the base's own SetUp, so the state has to be asked
    // again before the frame is used.
    if (IsSkipped() || HasFatalFailure()) return;
    // The number 1001 makes the record that a test adds as "player1" the user's own.
    const std::vector<uint8_t> login = LoginImage(3, 1001, "player1");
    frame_->SetLoginRecord(login.data());
    // With chairs_ passed in as the tables, the controller's question who sits where is answered
    // by OneChair.
    frame_->SetViews(&host_.loading, &chairs_, &host_.hooks);
  }
  void TearDown() override {
    // Destroyed before the base tears down, so that the extra window doesn't outlive the test.
    if (helper_) DestroyWindow(helper_);
    SideTest::TearDown();
  }
  OneChair chairs_;
  HWND helper_ = 0;
};

TEST_F(Contacts, AddingFriendsAndBlacklistEntries) {
  PlayerRecord* self = AddPlayer("player1", 1001);
  PlayerRecord* other = AddPlayer("别人", 2002, 4);
  // Two actions by two routes: the controller directly, and the services that the player menu
  // uses. Both routes must refuse the user's own record and forward another player's in the same
  // way.
  struct Case {
    bool blacklist;
    bool from_menu;  // through the room's services, as the player menu calls them
    const char* self_text;
    const char* call;
  } cases[] = {{false, false, "不能添加自己为好友！", "AddFriend"},
               {true, false, "不能添加自己为黑名单！", "MoveToBlacklist"},
               {false, true, "不能添加自己为好友！", "AddFriend"},
               {true, true, "不能添加自己为黑名单！", "MoveToBlacklist"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + (c.from_menu ? " from the menu" : ""));
    // The list gathers calls across the cases; without clearing, the count of one below would fail
    // from the second case on.
    contacts_.calls.clear();
    TableRoomOne::RoomServices* services = frame_->command_state().services;
    auto add = [&](const PlayerRecord* p) {
      if (c.from_menu) return c.blacklist ? services->AddToBlacklist(p) : services->AddFriend(p);
      return c.blacklist ? frame_->AddToBlacklist(p) : frame_->AddFriend(p);
    };
    // The own record is refused with 0 and a message, before the contact service is called.
    EXPECT_EQ(add(self), 0);
    EXPECT_TRUE(MessageBoxShows(frame_, c.self_text));
    EXPECT_TRUE(contacts_.calls.empty());
    // Put away here, so that the later check for no message sees only what adding the other player
    // does.
    frame_->message_box()->Show(FALSE);
    EXPECT_EQ(add(other), 1);
    ASSERT_EQ(contacts_.calls.size(), 1u);
    EXPECT_EQ(contacts_.calls[0].what, c.call);
    // The area is the 4 given to AddPlayer, passed on together with number and nickname.
    EXPECT_EQ(contacts_.calls[0].area, 4u);
    EXPECT_EQ(contacts_.calls[0].number, 2002u);
    EXPECT_EQ(contacts_.calls[0].nickname, "别人");
    EXPECT_EQ(ShownMessage(frame_), nullptr);
  }
  // Without a contact service nothing happens, and the result is still 1.
  panel_->OnHostNotify(host_.window(), room_host_code::kContacts, 0, nullptr);
  contacts_.calls.clear();
  EXPECT_EQ(frame_->AddFriend(other), 1);
  EXPECT_EQ(frame_->AddToBlacklist(other), 1);
  EXPECT_TRUE(contacts_.calls.empty());
  EXPECT_EQ(ShownMessage(frame_), nullptr);
}

TEST_F(Contacts, TheDetailTipShowsOnlyForASeatedPlayerWhileTheRoomIsInFront) {
  PlayerRecord* seated = AddPlayer("坐着", 2002);
  chairs_.player = seated;
  TableRoomOne::ControllerTips* tips = frame_->player_tips();
  ASSERT_NE(tips, nullptr);
  engine::GUI* chair = frame_->GetNextChild(nullptr);  // any element of the room
  ASSERT_NE(chair, nullptr);

  // Over an empty chair, or without an element: nothing.
  frame_->ShowUserDetailTip(1, 1, chair);
  // This chair is taken, so the missing element alone must keep the tip away.
  frame_->ShowUserDetailTip(1, 0, nullptr);
  EXPECT_EQ(tips->detail.Item(), nullptr);

  // Another window in front: nothing.
  helper_ = CreateWindowExA(0, "STATIC", "helper", WS_POPUP | WS_VISIBLE, 500, 500, 40, 40, 0, 0, 0, nullptr);
  SetForegroundWindow(helper_);
  // If the helper were not really in front, the checks below would say nothing about the
  // foreground rule.
  ASSERT_EQ(GetForegroundWindow(), helper_);
  frame_->ShowUserDetailTip(1, 0, chair);
  frame_->ShowMobileTip(1, 0, chair);
  EXPECT_EQ(tips->detail.Item(), nullptr);
  EXPECT_EQ(tips->mobile.Item(), nullptr);

  // The room's top-level window in front: the tip at the element's centre.
  SetForegroundWindow(host_.window());
  frame_->ShowUserDetailTip(1, 0, chair);
  EXPECT_EQ(tips->detail.Item(), seated);
  RECT area{};
  chair->GetScreenRect(&area, nullptr);
  // The rectangle is relative to the panel window, while the tip's anchor is in screen
  // coordinates. So the centre is worked out first and then converted.
  POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  ClientToScreen(PanelWindow(), &centre);
  EXPECT_EQ(tips->detail.Anchor().x, centre.x);
  EXPECT_EQ(tips->detail.Anchor().y, centre.y);
  frame_->ShowMobileTip(1, 0, chair);
  EXPECT_EQ(tips->mobile.Item(), seated);
  tips->detail.Hide();
  // The mobile tip still holds the seated player. Hiding it clears the item; otherwise the check
  // for the empty chair would see the old one.
  tips->mobile.Hide();
  frame_->ShowMobileTip(1, 1, chair);
  EXPECT_EQ(tips->mobile.Item(), nullptr);
}

// The room's own services behind the random-seat mask, the own desk's
// highlight and the player menu's "详细资料".
TEST_F(Contacts, TheRoomsServicesMaskTheListHideTheHighlightAndShowTheFaceTip) {
  TableRoomOne::RoomServices* services = frame_->command_state().services;
  TableRoomOne::PlayerListView* list = frame_->side_panel()->player_list();
  ASSERT_NE(list, nullptr);
  // On first, then off: the second round proves that every effect of the mask is taken back.
  for (int mask : {1, 0}) {
    SCOPED_TRACE(mask);
    services->MaskOtherPlayers(mask);
    EXPECT_EQ(list->anonymous(), mask == 1);
    EXPECT_EQ(list->icon_mask(), mask == 1);
    // With the mask on, every column but the state reads "-". With it off, all of them are "", the
    // state column included.
    for (int id = 0; id < TableRoomOne::kPlayerColumnIds; ++id)
      EXPECT_STREQ(list->ColumnMask(id), mask && id != TableRoomOne::SI_STATE ? "-" : "") << id;
    EXPECT_EQ(services->DeskHighlightHidden(), mask);
  }

  PlayerRecord* other = AddPlayer("别人", 2002, 4);
  TableRoomOne::ControllerTips* tips = frame_->player_tips();
  ASSERT_NE(tips, nullptr);
  SetForegroundWindow(host_.window());
  services->ShowPlayerTip(other, PanelWindow());
  // The tip already knows its player while its delay still runs, so no waiting is needed to check
  // it.
  EXPECT_EQ(tips->info.Item(), other);
  EXPECT_EQ(tips->info.text_colour, RGB(128, 128, 128));
  EXPECT_TRUE(tips->info.TimerRunning());  // the delay runs
  // The delay is still running, so the tip is put away before the fixture takes the window down.
  tips->info.Hide();
}

TEST_F(Contacts, NoDetailTipWhileThePlayerMenuIsShown) {
  PlayerRecord* seated = AddPlayer("坐着", 2002);
  chairs_.player = seated;
  TableRoomOne::ControllerTips* tips = frame_->player_tips();
  ASSERT_NE(tips, nullptr);
  engine::GUI* chair = frame_->GetNextChild(nullptr);
  ASSERT_NE(chair, nullptr);
  frame_->ShowPlayerMenu(seated, POINT{});
  QrLib::QrSkinMenu* menu = frame_->command_state().player_menu.get();
  ASSERT_NE(menu, nullptr);
  // The room in front and the menu still up, without taking the activation.
  SetForegroundWindow(host_.window());
  // Showing the menu with activation would take the foreground from the room. The tip would then
  // stay away for that reason, and the menu's own effect would go untested.
  ShowWindow(menu->m_hWnd, SW_SHOWNOACTIVATE);
  ASSERT_TRUE(IsWindowVisible(menu->m_hWnd));
  frame_->ShowUserDetailTip(1, 0, chair);
  EXPECT_EQ(tips->detail.Item(), nullptr);

  menu->HideAll();
  SetForegroundWindow(host_.window());
  // The same call now shows the tip with only the menu gone, which proves that the menu was what
  // held it back.
  frame_->ShowUserDetailTip(1, 0, chair);
  EXPECT_EQ(tips->detail.Item(), seated);
  tips->detail.Hide();
}

}  // namespace
}  // namespace room_test
