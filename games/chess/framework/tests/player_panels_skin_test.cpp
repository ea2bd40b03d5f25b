// The framework's face panels, props view and match controls of
// assets/chess with the skin's looks, filled against the game peer and
// saved as a picture.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "chess/engine/resource_manager.h"
#include "chess/engine/gui_shell.h"
#include "chess/engine/surface.h"
#include "chess/engine/text_ctrl.h"
#include "chess/controls/small_controls.h"
#include "platform/com/objbase.h"
#include "platform/kernel/path.h"
#include "social_fixture.h"

namespace chess::framework {
namespace {

using peers::Bytes;
using namespace peers::chess;

class PlayerPanelsSkin : public test::SocialTest {
 protected:
  bool UsesTestLooks() const override { return false; }
  void SetUp() override {
    SocialTest::SetUp();
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    const std::string skin = CHESS_SKIN;
    // The screens use the game's looks too.
    for (const char* index : {"/Framework/Framework.xml", "/Game/Game.xml"})
      ASSERT_TRUE(::chess::engine::LoadResourceIndex(platform::ToSystemPath(skin + index).c_str(), 0, nullptr, 0));
    ASSERT_TRUE(::chess::engine::BuildResources(0, 0));
    std::ifstream config(skin + "/FrameworkConfig.xml", std::ios::binary);
    std::ostringstream text;
    text << config.rdbuf();
    screens_.clear();
    configText_ = text.str();
  }
  void TearDown() override {
    SocialTest::TearDown();
    OleUninitialize();
  }
  std::string configText_;
};

TEST_F(PlayerPanelsSkin, FacesPropsAndMatchControls) {
  // The skin's own configuration in place of the fixture's screens.
  screens_ = {configText_.substr(configText_.find("<Screens>") + 9,
                                 configText_.rfind("</Screens>") - configText_.find("<Screens>") - 9)};
  ASSERT_TRUE(Connect());
  for (const std::string& line : TakeLog()) EXPECT_EQ(line.find("未找到"), std::string::npos) << line;
  Deliver(kMsgColumns, Columns({{2, 70}, {3, 24}, {36, 24}, {37, 24}, {38, 24}}));
  PlayerFields own = Own(), opponent = Opponent();
  own.score = 1250, own.vipLevel = 1, opponent.score = 980, opponent.vipLevel = 3;
  Deliver(kMsgPlayerData, PlayerData(own));
  Deliver(kMsgPlayerData, PlayerData(opponent));
  Deliver(kMsgPlayerEventA, PlayerByte(3, 2002, 1));
  Answer(11268, peers::chess::UserRecentAnswer(3, 2002, "今天赢了三盘", "", uint64_t{502}));
  Answer(11264, peers::chess::FriendOpAnswer(0, 3, 2002, "", 1, uint64_t{502}));  // friends
  Answer(11266, peers::chess::FollowStateAnswer(3, 2002, 2, uint64_t{502}));
  Bytes props{0, 88, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // 88 ingots, charm 12, nothing held
  Answer(11051, props);
  framework_->OnMatchText("REST=>111'a'b'c'd'休息时间到");
  framework_->OnMatchText("BASECFG=>a'130'b'c");
  framework_->OnMatchText("TIM=>1:20:00");
  framework_->OnMatchText("ALP=>12'30");
  framework_->OnMatchText("OI=>2#5#0#0#7#0");  // the own seat's rank
  framework_->SetChatTarget(2002, 3);
  for (const char* icons : {"Icons.SexVip", "Icons.State", "Icons.Rel", "Icons.Follow"})
    EXPECT_TRUE(::chess::engine::ResourceExists(2, icons)) << icons;
  for (const char* key : {"KW_PLAYER_FACE_0", "KW_PLAYER_FACE_1", "KW_SIGN_ZUAN_0", "KW_BTN_FRIEND_0",
                          "KW_PROP_VIEW", "KW_MATCH_BTN_JI_XU", "KW_MATCH_REST_TIME", "KW_MATCH_RANK",
                          "KW_CHAT_PANEL_TEXT_CHAT_TO", "KW_GAME_AREA_BTN_BLOG_EDIT"}) {
    ASSERT_NE(Control(key), nullptr) << key;
    EXPECT_TRUE(Control(key)->IsVisible()) << key;
  }
  // "+7": the sign and one digit.
  auto* rank = dynamic_cast<controls::uiNumber*>(Control("KW_MATCH_RANK"));
  ASSERT_NE(rank, nullptr);
  EXPECT_TRUE(rank->Digit(0)->IsVisible());
  EXPECT_TRUE(rank->Digit(1)->IsVisible());
  EXPECT_FALSE(rank->Digit(2)->IsVisible());
  EXPECT_STREQ(dynamic_cast<::chess::engine::uiTextCtrl*>(Control("KW_CHAT_PANEL_TEXT_CHAT_TO"))->GetText(), "To:对手");
  // The opponent's card, as hovering its face shows it.
  auto* name = dynamic_cast<::chess::engine::uiTextCtrl*>(Control("KW_PF_TEXT_NAME"));
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name->GetText(), "昵称：对手");
  name->GetParent()->Show(TRUE);
  // Shown, so that the frame window leaves the game-area window above it alone.
  ShowWindow(window_, SW_SHOW);
  framework_->gameAreaWindow()->shell()->GetSurface()->InvalidateAll();
  // Both windows draw what changed.
  const auto gameTicks = framework_->gameAreaWindow()->shell()->ticksHandled();
  const auto frameTicks = framework_->frameWindow()->shell()->ticksHandled();
  ASSERT_TRUE(Pump([&] {
    return framework_->gameAreaWindow()->shell()->ticksHandled() > gameTicks + 5 &&
           framework_->frameWindow()->shell()->ticksHandled() > frameTicks + 5;
  }));
  SavePicture("framework_player_panels.png");
  // The match list and advertisement of the right column, as the game
  // shows them, and the information lines over the board.
  framework_->OnMatchText("PL=>5#自己#120#1'9#路人#80#2");
  framework_->OnMatchText("MI=>0#第三轮'1#前八名晋级");
  // The match list has no back of its own: it stands in for the user list.
  framework_->ShowControl("KW_USER_LIST", false, true);
  for (const char* key : {"KW_MATCH_USER_LIST", "KW_MATCH_AD"})
    framework_->ShowControl(key, true, true);
  EXPECT_STREQ(dynamic_cast<::chess::engine::uiTextCtrl*>(Control("KW_MATCH_INFO_1"))->GetText(), "前八名晋级");
  const auto viewTicks = framework_->gameAreaWindow()->shell()->ticksHandled();
  const auto ticks = framework_->frameWindow()->shell()->ticksHandled();
  ASSERT_TRUE(Pump([&] {
    return framework_->gameAreaWindow()->shell()->ticksHandled() > viewTicks + 5 &&
           framework_->frameWindow()->shell()->ticksHandled() > ticks + 5;
  }));
  SavePicture("framework_match_panel.png");

  // The game's large layout moves the side panels; the faces go with them.
  for (const auto& [side, y] : {std::pair{0, 18}, std::pair{1, 388}}) {
    ::chess::engine::GUI* panel = Control(("KW_PLAYER_BACK_" + std::to_string(side)).c_str());
    ::chess::engine::GUI* face = Control(("KW_PLAYER_FACE_" + std::to_string(side)).c_str());
    ASSERT_NE(panel, nullptr);
    panel->SetPosition(18, y);
    EXPECT_EQ(face->GetScreenX() - panel->GetScreenX(), 8) << side;
    EXPECT_EQ(face->GetScreenY() - panel->GetScreenY(), 22) << side;
  }
}

}  // namespace
}  // namespace chess::framework
