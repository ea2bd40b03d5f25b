// Match mode's texts shown in the match controls, the match users and
// their list order, the rest time and the playing flag.
#include <gtest/gtest.h>

#include "chess/controls/floating_text.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/text_ctrl.h"
#include "social_fixture.h"

namespace chess::framework {
namespace {

using ::chess::engine::GUI;
using peers::Bytes;
using namespace peers::chess;

class MatchModeTest : public test::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    ASSERT_TRUE(Connect());
    SeatPlayers();
  }
  std::string Text(const char* key) {
    auto* text = dynamic_cast<::chess::engine::uiTextCtrl*>(Control(key));
    return text != nullptr ? text->GetText() : "<none>";
  }
  size_t Queued() {
    auto* moving = dynamic_cast<controls::uiMovingText*>(Control("KW_MATCH_MOVING_TEXT"));
    return moving != nullptr ? moving->QueuedCount() : 0;
  }
  struct Shown {
    bool visible, enabled;
    bool operator==(const Shown&) const = default;
  };
  Shown Button(const char* key) {
    GUI* button = Control(key);
    return {button->IsVisible() != 0, static_cast<::chess::engine::uiButton*>(button)->IsEnable() != 0};
  }
  void Say(const std::string& text) { framework_->OnMatchText(text.c_str()); }
};

TEST_F(MatchModeTest, TextsIntoTheirControls) {
  struct Case {
    const char* text;
    const char* control;
    const char* shown;
  };
  const Case cases[] = {
      {"TIM=>90", "KW_MATCH_TIME", "00:00:90"},  // one field: seconds
      {"TIM=>1:2:3:4", "KW_MATCH_TIME", "01:02:03"},
      {"TIM=>4:5", "KW_MATCH_TIME", "00:04:05"},
      {"ALP=>5", "KW_MATCH_PLAYER_COUNT", "5"},
      {"ALP=>5'40'x", "KW_MATCH_PLAYER_COUNT", "5/40/x"},
      {"PR=>7", "KW_MATCH_PROM_COUNT", "7"},
      {"pr=>9", "KW_MATCH_PROM_COUNT", "7"},  // keys are case-sensitive
      {"PR9", "KW_MATCH_PROM_COUNT", "7"},     // no separator
      {"UTS=>8=>9", "KW_MATCH_SCORE_COUNT", "8"},  // the part between the separators
      {"MI=>3#第三'4", "KW_MATCH_INFO_3", "第三"},
      {"BASECFG=>a'130'b'c", "KW_MATCH_REST_TIME", "00:02:10"},
      {"BASECFG=>a'70'b", "KW_MATCH_REST_TIME", "00:02:10"},  // three fields
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Say(c.text);
    EXPECT_EQ(Text(c.control), c.shown);
  }
  // The game view takes a text first.
  Area()->takeMatchText = "PR=>1";
  Say("PR=>1");
  EXPECT_EQ(Text("KW_MATCH_PROM_COUNT"), "7");
  // 11272 carries the same texts; 2048 bytes or more are refused.
  Answer(11272, ExtraData("PR=>2"));
  EXPECT_EQ(Text("KW_MATCH_PROM_COUNT"), "2");
  Answer(11272, ExtraData("PR=>" + std::string(2044, '3')));
  EXPECT_EQ(Text("KW_MATCH_PROM_COUNT"), "2");
  Answer(11272, ExtraData("PR=>" + std::string(2043, '4')));
  EXPECT_EQ(Text("KW_MATCH_PROM_COUNT"), std::string(2043, '4'));
  // The inner message 0 carries them too.
  Deliver(0, Bytes{'P', 'R', '=', '>', '6', 0});
  EXPECT_EQ(Text("KW_MATCH_PROM_COUNT"), "6");
  // Addresses other than web ones are not navigated.
  ClearLog();
  Say("AD=>file:///etc/passwd");
  EXPECT_TRUE(Logged("KW_MATCH_AD: no web address, ignored."));
}

TEST_F(MatchModeTest, DecisionButtonsAndTheScrollingText) {
  const Shown hidden{false, true};
  Say("REST=>110'a'b'c'd'休息时间");
  EXPECT_EQ(Button("KW_MATCH_BTN_JI_XU"), hidden);
  EXPECT_EQ(Button("KW_MATCH_BTN_BU_CHONG"), (Shown{true, true}));
  EXPECT_EQ(Button("KW_MATCH_BTN_LI_KAI"), (Shown{true, true}));
  EXPECT_EQ(Queued(), 1u);
  EXPECT_TRUE(Logged("<BR><FONT COLOR=\"#123456\">休息时间</FONT>"));  // the chat line, without a chat view
  Say("REST=>111'a'b");  // three fields
  EXPECT_EQ(Button("KW_MATCH_BTN_JI_XU"), hidden);
  Say("BLOOD=>2'血量不足'x");
  EXPECT_EQ(Button("KW_MATCH_BTN_JI_XU"), (Shown{true, false}));
  Say("BLOOD=>0'再来'x");
  EXPECT_EQ(Button("KW_MATCH_BTN_JI_XU"), (Shown{true, true}));
  Say("WS=>one");  // one part: nothing
  Say("WS=>one'two");
  Say("AW=>奖励");
  EXPECT_EQ(Queued(), 5u);

  // Inner 10: the rest is over, the five controls hidden, playing.
  Control("KW_MATCH_BTN_CHONG_ZHI")->Show(TRUE);
  Deliver(kMsgMatchRestOver, Word(0));
  for (const char* key : {"KW_MATCH_REST_TIME", "KW_MATCH_BTN_BU_CHONG", "KW_MATCH_BTN_CHONG_ZHI",
                          "KW_MATCH_BTN_JI_XU", "KW_MATCH_BTN_LI_KAI"})
    EXPECT_FALSE(Control(key)->IsVisible()) << key;
  EXPECT_TRUE(framework_->playing());
  EXPECT_EQ(framework_->OnCloseRequest(), 0);  // refused while the link is up
  Deliver(kMsgPlayingOver, Word(0));
  EXPECT_FALSE(framework_->playing());

  // The rest clock ran out: the notice and the close countdown.
  EXPECT_EQ(framework_->OnPlayerControlNotify(framework_->frameWindow(), "KW_MATCH_REST_TIME", 1105, 0, 0), 1);
  EXPECT_EQ(Queued(), 6u);
  EXPECT_EQ(framework_->autoCloseLeft(), 10);
}

TEST_F(MatchModeTest, MatchUsersAndTheirListOrder) {
  Say("PL=>7#Tom#50#9'8#short#1");
  Say("RKL=>7#100#3'9#1");
  const MatchUserEntry tom = framework_->matchUsers().at(7);
  EXPECT_EQ(tom.nickname, "");
  EXPECT_EQ(tom.sr, 100);
  EXPECT_EQ(tom.pm, 3);
  EXPECT_EQ(framework_->matchUsers().count(8), 0u);
  Say("PL=>1#A#5#6");
  Say("UL=>甲|&|乙");
  EXPECT_EQ(framework_->matchUsers().at(1).nickname, "甲");
  EXPECT_EQ(framework_->matchUsers().at(1).sr, 0);
  EXPECT_EQ(framework_->matchUsers().at(2).nickname, "乙");
  Say("PL=>5#我#10#4");
  // Seat info: seat 2 (own, index 1) has match id 5, seat 1 id 2, seat 3
  // has nobody; an item of five fields is skipped.
  Area()->calls.clear();
  Say("OI=>2#5#0#0#42#0'1#2#0#0#0#0'3#9#0#0#0#0'1#1#1#1#1");
  EXPECT_EQ(Area()->calls, (std::vector<std::string>{"changed 1001", "changed 2002"}));
  EXPECT_EQ(Rows("KW_MATCH_USER_LIST"), (std::vector<std::vector<std::string>>{
                                            {"4", "我", "10"}, {"0", "乙", "0"}, {"0", "甲", "0"}, {"3", "", "100"}}));
  // A player's update applies the kept seat info again, without telling.
  Area()->calls.clear();
  Deliver(kMsgPlayerData, PlayerData(Opponent()));
  EXPECT_EQ(Area()->calls, (std::vector<std::string>{"changed 2002"}));
  PlayerRecord* opponent = nullptr;
  ASSERT_TRUE(framework_->GetPlayer(2002, 3, &opponent));
  EXPECT_EQ(opponent->matchValues[0], 2);
}

}  // namespace
}  // namespace chess::framework
