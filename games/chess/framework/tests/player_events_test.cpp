// The player messages against the game peer: the records, the user list's
// rows with their level names, the requests a player's arrival sends, the
// face panels and the player menu with its commands.
#include <gtest/gtest.h>

#include <cstring>

#include "chess/controls/menu_ctrl.h"
#include "chess/controls/table_controls.h"
#include "chess/controls/zoom_back.h"
#include "chess/engine/text_ctrl.h"
#include "chess/framework/player_levels.h"
#include "chess/framework/runner.h"
#include "social_fixture.h"
#include "xml_document.h"

namespace chess::framework {
namespace {

using ::chess::engine::GUI;
using peers::Bytes;
using namespace peers::chess;

// The u32 at a byte offset of a body.
uint32_t U32At(const Bytes& body, size_t offset) {
  uint32_t v = 0;
  std::memcpy(&v, body.data() + offset, 4);
  return v;
}

// The op of an 11263 body: after bid, nid and the name's string.
uint32_t FriendOpOf(const Bytes& body) { return U32At(body, 9 + body[8]); }

int32_t FrameOf(const GUI* control) {
  return control->GetAnimationState() != nullptr ? control->GetAnimationState()->current : -1;
}

class PlayerEventsTest : public test::SocialTest {
 protected:
  std::string Text(const char* key) {
    auto* text = dynamic_cast<::chess::engine::uiTextCtrl*>(Control(key));
    return text != nullptr ? text->GetText() : "<none>";
  }
  std::string FaceText(int position, const char* part) {
    GUI* face = Control(("KW_PLAYER_FACE_" + std::to_string(position)).c_str());
    for (GUI* child = face != nullptr ? face->GetNextChild(nullptr) : nullptr; child != nullptr;
         child = face->GetNextChild(child))
      if (std::strcmp(child->GetName(), part) == 0) return static_cast<::chess::engine::uiTextCtrl*>(child)->GetText();
    return "<none>";
  }
  PlayerRecord* Player(uint32_t nid) {
    PlayerRecord* player = nullptr;
    framework_->GetPlayer(nid, 3, &player);
    return player;
  }
  struct MenuItem {
    int32_t command;
    std::string text;
    bool enabled;
    int32_t seat;
    bool operator==(const MenuItem&) const = default;
  };
  std::vector<MenuItem> MenuItems() {
    std::vector<MenuItem> items;
    GUI* menu = framework_->FindControl("MN", "KW_FWMENU");
    for (GUI* child = menu != nullptr ? menu->GetNextChild(nullptr) : nullptr; child != nullptr;
         child = menu->GetNextChild(child)) {
      auto* item = static_cast<controls::uiListItr*>(child);
      if (item->IsVisible()) items.push_back({item->GetId(), item->GetText() + 2, item->IsEnabled() != 0, item->GetData()});
    }
    return items;
  }
};

TEST_F(PlayerEventsTest, PlayersFromThePeerAndTheirRequests) {
  const PlayerFields opponent = Opponent();
  // The opponent before the own player is dropped.
  // A script is UTF-8 (the source's other texts are GBK).
  const char8_t* script = u8R"({"game": {"chess_framework": [
      {"id": 4, "bid": 3, "nid": 2002, "nickname": "对手", "number_id": "502", "sex": 48, "seat": 0, "state": 1},
      {"id": 3, "columns": [{"kind": 2, "width": 60}, {"kind": 23, "width": 30}, {"kind": 36, "width": 20}]},
      {"id": 4, "bid": 3, "nid": 1001, "nickname": "自己", "number_id": "501", "sex": 49, "seat": 1, "state": 1},
      {"id": 4, "bid": 3, "nid": 2002, "nickname": "对手", "number_id": "502", "sex": 48, "seat": 0, "state": 1},
      {"id": 5, "bid": 3, "nid": 2002, "value": 3},
      {"id": 6, "bid": 3, "nid": 2002, "value": 1}]}})";
  ASSERT_TRUE(ConnectScript(reinterpret_cast<const char*>(script)));
  const std::vector<peers::Message> sent = SocialMessages(4);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].id, 11267);
  EXPECT_EQ(sent[1].id, 11265);
  EXPECT_EQ(sent[2].id, 11263);
  EXPECT_EQ(FriendOpOf(sent[2].body), 7u);
  EXPECT_EQ(sent[3].id, 11258);
  EXPECT_EQ(sent[3].body, (Bytes{3, 0, 0, 0, 0xD2, 7, 0, 0, 4, 0, 0, 0}));  // bid, nid 2002, type 4
  EXPECT_EQ(U32At(sent[0].body, 4), 2002u);

  EXPECT_EQ(Area()->calls, (std::vector<std::string>{"changed 1001", "changed 2002", "changed 2002"}));
  EXPECT_EQ(Rows("KW_USER_LIST"), (std::vector<std::vector<std::string>>{{"自己", "1", ""}, {"对手", "0", ""}}));
  PlayerRecord* player = Player(2002);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->StateIcon(), 3);
  for (size_t offset = kPlayerMessageDataSize; offset < kPlayerDataSize; ++offset)
    ASSERT_EQ(player->Data()[offset], 0) << offset;
  EXPECT_EQ(FaceText(0, "KW_PF_TEXT_NAME"), "昵称：对手");

  // The opponent leaves: the row, the face and the record go.
  Deliver(kMsgPlayerLeft, PlayerLeft(3, 2002, "x"));
  EXPECT_EQ(Rows("KW_USER_LIST").size(), 1u);
  EXPECT_FALSE(Control("KW_PLAYER_FACE_0")->IsVisible());
  EXPECT_EQ(Player(2002), nullptr);
  // The own id empties everything.
  Deliver(kMsgPlayerData, PlayerData(opponent));
  Area()->calls.clear();
  Deliver(kMsgPlayerLeft, PlayerLeft(3, 1001, ""));
  EXPECT_TRUE(Rows("KW_USER_LIST").empty());
  EXPECT_TRUE(framework_->players().empty());
  EXPECT_EQ(Area()->calls, (std::vector<std::string>{"leaving 1001", "leaving 2002"}));
}

// The level file as the program loads it at the start, read when the
// framework is made; a missing file gives empty names.
TEST_F(PlayerEventsTest, LevelNamesFromTheLevelFile) {
  ASSERT_TRUE(LoadLevelDocument(CHESS_FRAMEWORK_FIXTURES));
  ASSERT_TRUE(Connect());
  Deliver(kMsgColumns, Columns({{33, 40}, {32, 40}, {34, 40}}));
  PlayerFields own = Own(), opponent = Opponent();
  own.score = 101, own.wealth = 999, own.experience = 11;
  opponent.score = 100, opponent.wealth = 0, opponent.experience = -3;
  Deliver(kMsgPlayerData, PlayerData(own));
  Deliver(kMsgPlayerData, PlayerData(opponent));
  EXPECT_EQ(Rows("KW_USER_LIST"), (std::vector<std::vector<std::string>>{{"棋士", "小康", "老将"},
                                                                          {"新手", "贫民", "学徒"}}));
  EXPECT_FALSE(LoadLevelDocument(std::string(CHESS_FRAMEWORK_FIXTURES) + "/missing"));
  LoadPlayerLevels();
  EXPECT_EQ(GetPlayerLevels().NameOf(LevelTable::kLevel, 100), "");
}

TEST_F(PlayerEventsTest, LevelNamesAndFacePanels) {
  ASSERT_TRUE(Connect());
  XmlPtr levels = ParseXml(
      "<levels><levelname><level max=\"100\" name=\"新手\"/><level max=\"+\" name=\"大师\"/></levelname>"
      "<levelrich><level max=\"1000\" name=\"小康\"/></levelrich>"
      "<levelexp><level max=\"10\" name=\"学徒\"/></levelexp></levels>");
  GetPlayerLevels().Load(levels.get());
  PlayerFields own = Own();
  own.score = (uint64_t{1} << 32) + 5;  // above every bound, shown as 5
  own.wealth = 999, own.experience = -4, own.vipLevel = 2;
  Deliver(kMsgPlayerData, PlayerData(own));
  Deliver(kMsgColumns, Columns({{33, 40}, {32, 40}, {34, 40}, {31, 40}}));
  EXPECT_EQ(Rows("KW_USER_LIST"), (std::vector<std::vector<std::string>>{{"大师", "小康", "学徒", "认证"}}));
  EXPECT_EQ(FaceText(1, "KW_PF_TEXT_NAME"), "昵称：自己");
  EXPECT_EQ(FaceText(1, "KW_PF_TEXT_SCORE"), "积分：5");
  EXPECT_EQ(FaceText(1, "KW_PF_TEXT_RANK"), "等级：大师");
  EXPECT_TRUE(Control("KW_PLAYER_FACE_1")->IsVisible());

  // The diamond sign by the VIP level; 0 keeps what is shown.
  GUI* sign = Control("KW_SIGN_ZUAN_1");
  EXPECT_EQ(framework_->UpdateDiamondSign(1001, 3), 1);
  EXPECT_TRUE(sign->IsVisible());
  EXPECT_EQ(FrameOf(sign), 1);
  own.vipLevel = 0;
  Deliver(kMsgPlayerData, PlayerData(own));
  EXPECT_EQ(framework_->UpdateDiamondSign(1001, 3), 1);
  EXPECT_TRUE(sign->IsVisible());
  EXPECT_EQ(FrameOf(sign), 1);
  EXPECT_EQ(framework_->UpdateDiamondSign(7, 3), 0);  // nobody has that id
  GetPlayerLevels().Load(nullptr);
}

TEST_F(PlayerEventsTest, FriendSignsByFriendState) {
  ASSERT_TRUE(Connect());
  SeatPlayers();
  GUI* button = Control("KW_BTN_FRIEND_0");
  GUI* sign = Control("KW_SIGN_FRIEND_0");
  struct Case {
    uint8_t state;
    bool button, sign;
    int32_t frame;
  };
  // From a start of both shown at frame 0.
  const Case cases[] = {{0, false, true, 0}, {1, true, false, 0}, {2, false, true, 0},
                        {3, true, false, 1}, {4, true, false, 0}, {9, true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    button->Show(TRUE), sign->Show(TRUE), button->SetFrame(0, TRUE, FALSE);
    Player(2002)->friendState = c.state;
    EXPECT_EQ(framework_->UpdateFriendSign(2002, 3), 1);
    EXPECT_EQ(button->IsVisible() != 0, c.button);
    EXPECT_EQ(sign->IsVisible() != 0, c.sign);
    EXPECT_EQ(FrameOf(button), c.frame);
  }
  // The own player's signs are never touched.
  GUI* own = Control("KW_SIGN_FRIEND_1");
  own->Show(TRUE);
  Player(1001)->friendState = 1;
  EXPECT_EQ(framework_->UpdateFriendSign(1001, 3), 1);
  EXPECT_TRUE(own->IsVisible());
}

TEST_F(PlayerEventsTest, MenuClicksAndCommands) {
  ASSERT_TRUE(Connect());
  SeatPlayers();
  Player(2002)->friendState = 3;
  Player(2002)->followRelation = 1;
  // A press on the opponent's face (position 0) builds its menu.
  EXPECT_EQ(framework_->OnPlayerControlNotify(framework_->gameAreaWindow(), "KW_PLAYER_FACE_0", 37, 2, 0), 1);
  const std::vector<MenuItem> items = MenuItems();
  EXPECT_EQ(items, (std::vector<MenuItem>{{7, "刷新", true, 0},
                                          {4, "发送即时消息", false, 0},
                                          {0, "加为好友", false, 0},
                                          {1, "删除好友", false, 0},
                                          {5, "添加关注", false, 0},
                                          {6, "取消关注", true, 0},
                                          {2, "加入黑名单", false, 0},
                                          {3, "移出黑名单", true, 0}}));
  // The own player's menu: only the refresh, which still asks three things.
  EXPECT_EQ(framework_->BuildPlayerMenu(1001, 3), 1);
  EXPECT_EQ(MenuItems(), (std::vector<MenuItem>{{7, "刷新", true, 1}}));
  EXPECT_EQ(framework_->OnPlayerControlNotify(framework_->menuWindow(), "KW_FWMENU", 1088, 1, 7), 1);
  EXPECT_EQ(SocialSent(3), (std::vector<uint16_t>{11267, 11265, 11263}));
  // A friend button sends the add-friend request; a name of two more
  // characters is not a panel's.
  EXPECT_EQ(framework_->OnPlayerControlNotify(framework_->gameAreaWindow(), "KW_BTN_FRIEND_12", 544, 0, 0), 0);
  EXPECT_EQ(framework_->OnPlayerControlNotify(framework_->gameAreaWindow(), "KW_BTN_FRIEND_0", 544, 0, 0), 1);
  const std::vector<peers::Message> sent = SocialMessages(4);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[3].id, 11263);
  EXPECT_EQ(FriendOpOf(sent[3].body), 0u);
  // A menu command from another window, or for an empty seat, does nothing.
  EXPECT_EQ(framework_->OnPlayerControlNotify(framework_->frameWindow(), "", 1088, 0, 7), 0);
  EXPECT_EQ(framework_->OnMenuCommand(5, 7), 0);
  EXPECT_EQ(framework_->BuildPlayerMenu(99, 3), 0);
  EXPECT_EQ(MenuItems().size(), 1u);  // the last menu stays

  // A right press on the opponent's user-list row from the frame window.
  uint8_t row[129] = "KW_USER_LIST";
  std::strcpy(reinterpret_cast<char*>(row + 64), UserList::RowKey(2002, 3).c_str());
  EXPECT_EQ(framework_->notify().Notify(framework_->frameWindow(), 13, row, sizeof row), 0);
  EXPECT_EQ(MenuItems().size(), 1u);  // a left press
  row[128] = 1;
  EXPECT_EQ(framework_->notify().Notify(framework_->gameAreaWindow(), 13, row, sizeof row), 0);
  EXPECT_EQ(MenuItems().size(), 1u);  // from another window
  EXPECT_EQ(framework_->notify().Notify(framework_->frameWindow(), 13, row, sizeof row), 0);
  EXPECT_EQ(MenuItems().size(), 8u);
}

TEST_F(PlayerEventsTest, TheOwnReadyHidesTheStartButtonAndAsksAgain) {
  ASSERT_TRUE(Connect());
  SeatPlayers();
  GUI* start = Control("KW_BTN_START_GAME");
  start->Show(TRUE);
  Deliver(kMsgPlayerEventB, PlayerWord(3, 2002, 0));  // another player's: the button stays
  EXPECT_TRUE(start->IsVisible());
  Deliver(kMsgPlayerEventB, PlayerWord(3, 1001, 0));
  EXPECT_FALSE(start->IsVisible());
  EXPECT_TRUE(start->IsEnabled());
  // Each asks three things and no face frame.
  EXPECT_EQ(SocialSent(6), (std::vector<uint16_t>{11267, 11265, 11263, 11267, 11265, 11263}));
  Deliver(kMsgPlayerEventB, PlayerWord(3, 77, 0));  // nobody: nothing asked
  framework_->ReqSignUp();                          // what comes next
  EXPECT_EQ(SocialSent(7).back(), 11260);
}

TEST_F(PlayerEventsTest, TheBlogWindowsPostCarriesThePicturesNameAlone) {
  ASSERT_TRUE(Connect());
  uint8_t post[512] = "C:\\Users\\me\\BufferImage\\20261217.jpg";
  std::strcpy(reinterpret_cast<char*>(post + 256), "我的帖子");
  EXPECT_EQ(framework_->notify().Notify(framework_->frameWindow(), 16, post, sizeof post), 0);
  const std::vector<peers::Message> sent = SocialMessages(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 11261);
  const std::string body(sent[0].body.begin(), sent[0].body.end());
  EXPECT_NE(body.find("20261217.jpg"), std::string::npos);
  EXPECT_EQ(body.find("Users"), std::string::npos);
  EXPECT_TRUE(Logged("【微博提示】ReqSendTwitterMsg[我的帖子][20261217.jpg]!"));
}

}  // namespace
}  // namespace chess::framework
