// The players' seat events on the game area, the end of a game with its
// end flag, the close question and the space key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_fixture.h"

namespace chess::client::test {
namespace {

// Reads and hides the area's controls by key. A missing control reads as hidden or as empty text,
// so a wrong key fails an expectation of something shown, but would pass one of something hidden.
class ChessSeatEventsTest : public ClientTest {
 protected:
  bool Shown(const char* key) {
    GUI* control = Control(key);
    return control != nullptr && control->IsVisible();
  }
  std::string TextOf(const char* key) {
    GUI* control = Control(key);
    // The kind is checked before the cast, because a key may name a control that is not a text
    // control.
    return control != nullptr && control->IsKindOf(&uiTextCtrl::kTypeInfo) ? static_cast<uiTextCtrl*>(control)->GetText()
                                                                           : "";
  }
  void Hide(std::initializer_list<const char*> keys) {
    // Unlike the readers above, this needs each key to exist: the control is used without a null
    // test.
    for (const char* key : keys) Control(key)->Show(FALSE);
  }
  static int32_t FrameOf(GUI* element) {
    // -1 stands for an element without an animation state, so it cannot be mistaken for frame 0.
    return element->GetAnimationState() != nullptr ? element->GetAnimationState()->current : -1;
  }
};

TEST_F(ChessSeatEventsTest, EnteringPlayers) {
  // Hidden first, so that whatever is visible later was shown by the event and not left from the
  // start.
  Hide({"Face_0", "Face_1", "SignZuan_0", "KW_PLAYER_NAME_0"});
  area_->OnPlayerEventA(kOwnLow, kAreaId, 0);
  EXPECT_EQ(TakeChat(), (std::vector<std::string>{"【系统提示】欢迎红方进入中国象棋游戏."}));
  EXPECT_TRUE(Shown("Face_1"));
  EXPECT_EQ(TextOf("FaceName_1"), "昵称：红方");
  // A spectator: the entry line and nothing else.
  AddPlayer(kWatcherLow, "看客", 0, 5);
  // Face_1 became visible with the own player's entry, so it is hidden again before the
  // spectator's event.
  Hide({"Face_1"});
  area_->OnPlayerEventA(kWatcherLow, kAreaId, 0);
  EXPECT_EQ(TakeChat(), (std::vector<std::string>{"【系统提示】看客 进来了."}));
  EXPECT_FALSE(Shown("Face_1"));
  EXPECT_FALSE(Shown("Face_0"));
  // A diamond player's mark stays when one without diamonds takes the seat.
  AddPlayer(kOpponentLow, "黑方", 1, 1, 2);
  // This player was added with 2 as the last argument, for which the mark is expected at frame 1.
  area_->OnPlayerEventA(kOpponentLow, kAreaId, 0);
  EXPECT_TRUE(Shown("Face_0"));
  EXPECT_TRUE(Shown("SignZuan_0"));
  EXPECT_EQ(FrameOf(Control("SignZuan_0")), 1);
  // Seat 1 is emptied before the newcomer gets it, so that one player holds it when the event
  // arrives.
  RemovePlayer(kOpponentLow);
  AddPlayer(4004, "新人", 1);
  area_->OnPlayerEventA(4004, kAreaId, 0);
  EXPECT_TRUE(Shown("SignZuan_0"));
  // An unknown player: nothing.
  TakeChat();
  // The chat was emptied just before, so a line found now could come from this event alone.
  area_->OnPlayerEventA(9999, kAreaId, 0);
  EXPECT_TRUE(TakeChat().empty());
}

TEST_F(ChessSeatEventsTest, PlayerInfoFillsTheSidesLabels) {
  AddPlayer(kOpponentLow, "黑方", 1, 1, 0, -25);
  area_->OnPlayerChanged(kOpponentLow, kAreaId, 0);
  // The two KW_PLAYER labels put a space before the value, while the FaceScore label puts its
  // caption there. Seat 1 fills the labels ending in 0, because the own seat 0 is side 1.
  EXPECT_EQ(TextOf("KW_PLAYER_NAME_0"), " 黑方");
  EXPECT_EQ(TextOf("KW_PLAYER_SCORE_0"), " -25");
  EXPECT_EQ(TextOf("FaceScore_0"), "积分：-25");
  EXPECT_TRUE(area_->screen.gameClock[0]->IsVisible());
}

TEST_F(ChessSeatEventsTest, TheOwnStartResetsTheTable) {
  StartGame();
  area_->OnGameMessage(kMsgMove, WriteChessMove({1, 0, 7, 7, 4, 7}).data(), kMoveSize);
  // Guards the test's meaning: if the table were not running here, finding it idle after the start
  // would prove nothing.
  ASSERT_EQ(area_->tableState, kTableRunning);
  area_->OnPlayerEventB(kOwnLow, kAreaId, 0);
  EXPECT_EQ(area_->tableState, kTableIdle);
  EXPECT_FALSE(Shown("KW_BTN_START_GAME"));
  EXPECT_FALSE(Shown("JiangShuai_0"));
  EXPECT_FALSE(area_->screen.lastMoveLabel[1]->IsVisible());
  // The move brought a piece to file 4, rank 7. An empty cell there shows that the board was set
  // up anew, not just the controls hidden.
  EXPECT_EQ(area_->boardView()->chessman(4, 7)->cell(), BoardCell{});
  // The opponent's start changes nothing of the table.
  Control("KW_BTN_START_GAME")->Show(TRUE);
  area_->OnPlayerEventB(kOpponentLow, kAreaId, 0);
  EXPECT_TRUE(Shown("KW_BTN_START_GAME"));
}

TEST_F(ChessSeatEventsTest, LeavingPlayers) {
  // Leaving a running table brings up the hint panel and stops the clocks; leaving an idle one
  // does neither, though the chat line and the hidden face are the same.
  for (uint32_t state : {kTableRunning, kTableIdle}) {
    StartGame();
    Feed(kMsgTableState, WriteTableState(state));
    // Started by hand, so that in the idle round a running clock proves the clocks were left
    // alone.
    area_->screen.gameClock[0]->Start();
    area_->screen.hintPanel->Show(FALSE);
    TakeChat();
    area_->OnPlayerLeaving(kOpponentLow, kAreaId, nullptr);
    EXPECT_EQ(TakeChat(), (std::vector<std::string>{"【系统提示】黑方 离开了."}));
    EXPECT_FALSE(Shown("Face_0"));
    EXPECT_EQ(area_->screen.hintPanel->IsVisible(), state != kTableIdle) << state;
    // Both parts must hold to count as zeroed: side 1 has no time left and side 0 has stopped.
    const bool zeroed = area_->screen.gameClock[1]->remaining() == 0 && !area_->screen.gameClock[0]->running();
    EXPECT_EQ(zeroed, state != kTableIdle) << state;
  }
  EXPECT_EQ(framework_->autoCloseLeft(), 0);
  // A spectator whose watched seat is left: told, and the window closes later.
  AddPlayer(kOwnLow, "看客", 1, 5);
  TakeChat();
  area_->OnPlayerLeaving(kOpponentLow, kAreaId, nullptr);
  std::vector<std::string> lines = TakeChat();
  // If fewer than two lines came, resize adds empty ones, and the comparison below fails in the
  // normal way.
  lines.resize(2);  // the framework's close countdown follows
  EXPECT_EQ(lines, (std::vector<std::string>{"【系统提示】黑方 离开了.",
                                             "【系统提示】您旁观的玩家已经离开,游戏窗口即将关闭."}));
  EXPECT_EQ(framework_->autoCloseLeft(), 10);
}

TEST_F(ChessSeatEventsTest, PresentsInTheChat) {
  struct Case {
    uint32_t giver, props, count;
    const char* line;
  };
  // A giver who is not at the table is called 玩家 with the number. The item also picks the counting
  // word: 50 gives 朵, 51 gives 颗.
  const Case cases[] = {
      {kOpponentLow, 50, 3, "黑方(2002)送红方(1001)玫瑰3朵"},
      {kOpponentLow, 51, 1, "黑方(2002)送红方(1001)钻石1颗"},
      {7777, 50, 9, "玩家(7777)送红方(1001)玫瑰9朵"},
      {7777, 51, 2, "玩家(7777)送红方(1001)钻石2颗"},
  };
  for (const Case& c : cases) {
    area_->OnPropsHint(kAreaId, c.giver, kAreaId, kOwnLow, c.props, c.count, 0);
    EXPECT_EQ(TakeChat(), (std::vector<std::string>{c.line}));
  }
  // Item 52 has no text and receiver 8888 is unknown, so neither call prints a line. An unknown
  // giver, by contrast, is accepted above.
  area_->OnPropsHint(kAreaId, kOpponentLow, kAreaId, kOwnLow, 52, 1, 0);
  area_->OnPropsHint(kAreaId, kOpponentLow, kAreaId, 8888, 50, 1, 0);
  EXPECT_TRUE(TakeChat().empty());
}

TEST_F(ChessSeatEventsTest, ViewSidesOfSeats) {
  struct Case {
    int16_t own;
    int32_t seat, side;
  };
  // The own seat is side 1 and the other playing seat side 0, whichever seat is the own. Seats 2
  // and 5 both give side 2, and -1 gives 0xFFFF.
  for (const Case& c : {Case{0, 0, 1}, Case{0, 1, 0}, Case{1, 1, 1}, Case{1, 0, 0}, Case{0, 2, 2}, Case{1, 5, 2},
                        Case{0, -1, 0xFFFF}}) {
    AddPlayer(kOwnLow, "红方", c.own);
    EXPECT_EQ(area_->SeatToViewSide(c.seat), c.side) << c.own << " " << c.seat;
    // Sides from 2 up stand for several seats, so the way back is checked for the two playing
    // sides.
    if (c.side < 2) {
      EXPECT_EQ(area_->ViewSideToSeat(c.side), c.seat) << c.own << " " << c.seat;
    }
  }
  EXPECT_EQ(area_->ViewSideToSeat(-1), 0xFFFF);
  EXPECT_EQ(area_->ViewSideToSeat(3), 2);
}

TEST(ChessEndFlag, FramesOfTheOutcomes) {
  struct Case {
    int32_t winner;
    uint32_t kind, reason;
    int32_t red, own, frame;
  };
  // Draws, and endings by rule with reason 2, 5, 6 or 7, give frame 6 whichever seat is named as
  // winner. The winner's colour counts, not the seat number: seat 1 winning on time gives 2 with
  // red at seat 0, but 3 with red at seat 1. A resignation won by red at seat 0 gives 4 to seat 0
  // and 0 to seat 1.
  const Case cases[] = {
      {0, kEndDrawAgreed, 0, 0, 0, 6}, {1, kEndDraw, 0, 0, 1, 6},     {0, kEndByRule, 2, 0, 0, 6},
      {0, kEndByRule, 5, 0, 0, 6},     {0, kEndByRule, 6, 1, 0, 6},   {0, kEndByRule, 7, 0, 1, 6},
      {0, kEndByRule, 1, 0, 1, 0},     {0, kEndByRule, 3, 1, 0, 1},   {0, kEndResigned, 0, 0, 0, 4},
      {0, kEndResigned, 0, 0, 1, 0},   {1, kEndResigned, 0, 0, 0, 1}, {1, kEndResigned, 0, 0, -1, 1},
      {0, kEndOnTime, 0, 0, 1, 3},     {1, kEndOnTime, 0, 0, 0, 2},   {1, kEndOnTime, 0, 1, 0, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EndFlagFrame(c.winner, c.kind, c.reason, c.red, c.own), c.frame)
        << c.winner << " " << c.kind << " " << c.reason << " " << c.red << " " << c.own;
}

TEST_F(ChessSeatEventsTest, TheEndOfAGame) {
  StartGame();
  // Empties the manual, on which the save button's state further down depends.
  area_->manualView()->Reset();
  TakeChat();
  TakeSounds();
  // Seat 0 wins by resignation with 10 against -10. The own player sits there, so the win sound
  // and frame 4 are expected, as in the frame table's row for that case.
  GameOverNotice over{0, kEndResigned, 0, {10, -10}, 0};
  Feed(kMsgGameOver, WriteGameOverNotice(over));
  EXPECT_EQ(TakeChat(),
            (std::vector<std::string>{"【系统提示】得分如下:", "【系统提示】红方:10", "【系统提示】黑方:-10"}));
  EXPECT_TRUE(area_->screen.endPanel->IsVisible());
  EXPECT_EQ(area_->screen.endPanel->result().name1, "红方");
  EXPECT_EQ(area_->screen.endPanel->result().score2, -10);
  EXPECT_EQ(FrameOf(area_->screen.endFlag), 4);
  EXPECT_FALSE(area_->screen.endPanel->saveButton()->IsEnable());  // the manual is empty
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Sound.sndwin"}));
  // A draw names a winner seat too: the lost sound, also to that seat.
  Feed(kMsgGameOver, WriteGameOverNotice({0, kEndDrawAgreed, 0, {0, 0}, 1}));
  EXPECT_EQ(TakeChat().front(), "时间不满2分钟，赢家不得分。");
  EXPECT_EQ(FrameOf(area_->screen.endFlag), 6);
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Sound.sndlost"}));
  // Seat 1 wins on time against red at seat 0, which is the frame table's row with frame 2.
  Feed(kMsgGameOver, WriteGameOverNotice({1, kEndOnTime, 0, {-5, 5}, 0}));
  EXPECT_EQ(FrameOf(area_->screen.endFlag), 2);
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Sound.sndlost"}));
}

TEST_F(ChessSeatEventsTest, TheCloseQuestion) {
  struct Case {
    uint32_t state;
    uint16_t own_state;
    const char* question;
  };
  // The warning about lost points needs both a game or rule talk under way and an own player who
  // takes part. The last row has a running table but a spectator, state 5, who gets the plain
  // question.
  const Case cases[] = {{kTableRunning, 1, "正在游戏中，退出将被扣分？"},
                        {kTableRuleTalk, 1, "正在游戏中，退出将被扣分？"},
                        {kTableIdle, 1, "你确定退出吗？"},
                        {kTableRunning, 5, "你确定退出吗？"}};
  for (const Case& c : cases) {
    AddPlayer(kOwnLow, "红方", 0, c.own_state);
    Feed(kMsgTableState, WriteTableState(c.state));
    EXPECT_EQ(area_->OnFrameworkControlEvent(chess::engine::kNotifyButtonClick, 1, 0, "KW_TITLE_BAR_BTN_CLOSE"), 1);
    EXPECT_TRUE(area_->screen.hintPanel->IsVisible());
    EXPECT_EQ(std::string(area_->screen.hintPanel->message()->GetText()), c.question) << c.state << " " << c.own_state;
  }
  // "No" while the rule negotiation waits for the own seat brings the panel back.
  AddPlayer(kOwnLow, "红方", 0);
  Feed(kMsgTableState, WriteTableState(kTableRuleTalk));
  // The talk asks seat 0, the own one, so the rule panel has an answer to wait for when the close
  // question comes.
  Feed(kMsgRuleTalk, WriteRuleTalk({kTalkAskSeat, 0, {0, 0, 0}}));
  area_->OnFrameworkControlEvent(chess::engine::kNotifyButtonClick, 1, 0, "KW_TITLE_BAR_BTN_CLOSE");
  // The rule panel gives way while the question is up; without this check its return below would
  // prove little.
  EXPECT_FALSE(area_->screen.rulePanel->IsVisible());
  area_->OnNotify(area_->screen.hintPanel, chess::table::kNotifyPanelAnswer, chess::table::kHintQuestion, 0);
  EXPECT_TRUE(area_->screen.rulePanel->IsVisible());
  EXPECT_FALSE(area_->screen.hintPanel->IsVisible());
}

TEST_F(ChessSeatEventsTest, EachSpacePressPrintsOneLine) {
  TakeChat();
  // A press, a release, another key and a press through OnKeyDown: the first and the last print a
  // line, the release and key 33 do not.
  area_->OnGameKey(32, 0, 1);
  area_->OnGameKey(32, 0, 0);
  area_->OnGameKey(33, 0, 1);
  area_->OnKeyDown(32, 0);
  EXPECT_EQ(TakeChat(), (std::vector<std::string>{"VK_SPACE", "VK_SPACE"}));
}

TEST_F(ChessSeatEventsTest, RelationMarksOfTheFriendAnswer) {
  struct Case {
    uint8_t relation;
    int sign;  // -1 hidden, else its frame
    bool button;
  };
  // Relations 1 and 3 show the mark at frames 0 and 1 and hide the button; 0 and 2 do the reverse.
  // Relation 4 hides the button but leaves the mark, and 5 leaves both as they were.
  const Case cases[] = {{0, -1, true}, {1, 0, false}, {2, -1, true}, {3, 1, false}, {4, -2, false}, {5, -2, true}};
  for (const Case& c : cases) {
    Control("SignFriend_0")->Show(TRUE);
    // No row expects frame 3 from an answer, so finding it afterwards shows that the frame was not
    // set.
    Control("SignFriend_0")->SetFrame(3, TRUE, TRUE);
    Control("BtnFriend_0")->Show(TRUE);
    AddPlayer(kOpponentLow, "黑方", 1).friendState = c.relation;
    area_->OnRespFriendOp(0, 0, kOpponentLow, kAreaId, "", 0, "", "", "");
    // -2: the mark as it was.
    EXPECT_EQ(Shown("SignFriend_0"), c.sign != -1) << int(c.relation);
    EXPECT_EQ(FrameOf(Control("SignFriend_0")), c.sign >= 0 ? c.sign : 3) << int(c.relation);
    EXPECT_EQ(Shown("BtnFriend_0"), c.button) << int(c.relation);
  }
  // A failed answer, or one about the own player, changes nothing.
  Control("BtnFriend_1")->Show(TRUE);
  // Relation 1 hid the button in the table above, so a button still visible after these two calls
  // shows that the answers were ignored.
  AddPlayer(kOwnLow, "红方", 0).friendState = 1;
  area_->OnRespFriendOp(0, 0, kOwnLow, kAreaId, "", 0, "", "", "");
  AddPlayer(kOpponentLow, "黑方", 1).friendState = 1;
  area_->OnRespFriendOp(1, 0, kOpponentLow, kAreaId, "", 0, "", "", "");
  EXPECT_TRUE(Shown("BtnFriend_1"));
  EXPECT_TRUE(Shown("BtnFriend_0"));
}

TEST_F(ChessSeatEventsTest, AReplayReaderWhoDoesNotAnswerTheOpponentsStartLeaves) {
  // The clock is frozen so that the deadline is reached by Advance and not by waiting.
  platform::clock::SetTestClock(2000000, 0.0);
  AddPlayer(kOwnLow, "红方", 0).SetExtra(0, 0, 1);
  area_->screen.readManualButton->Show(TRUE);
  // A visible but disabled read button is how the area is put in the replay state here; icon 1
  // means the own player is not ready yet.
  area_->screen.readManualButton->SetEnable(FALSE);
  chess::table::HintPanel* notice = area_->manualView()->notice();
  area_->OnPlayerEventB(kOpponentLow, kAreaId, 0);
  ASSERT_TRUE(notice->IsVisible());
  EXPECT_EQ(std::string(notice->message()->GetText()), "玩家黑方已经点击开始，\n   您是否确定开始？");
  // Other threads' sleeps move the frozen clock a little: times are taken from it.
  const uint32_t asked_at = GetTickCount() / 1000;
  // The deadline is in whole seconds, so one second less than 30 is allowed for the clock's small
  // moves.
  EXPECT_GE(notice->deadline() + 1, asked_at + 30);
  EXPECT_LE(notice->deadline(), asked_at + 30);
  // Stops two seconds before the deadline: with 30 seconds left it advances 28, and the window
  // must still be there.
  platform::clock::Advance((notice->deadline() - GetTickCount() / 1000 - 2) * 1000);
  notice->OnUpdate(0.0f);
  EXPECT_TRUE(IsWindow(window_));
  // Four more seconds pass the deadline by two. The panel looks at the time in OnUpdate, so that
  // is called by hand.
  platform::clock::Advance(4000);
  notice->OnUpdate(0.0f);
  // The manual view's "no" reaches the game window, and the game is left.
  EXPECT_FALSE(IsWindow(window_));
}

TEST_F(ChessSeatEventsTest, TheOpponentsStartAsksOnlyAReplayReader) {
  chess::table::HintPanel* notice = area_->manualView()->notice();
  // Ready already (icon 2), or the manual buttons not in a replay: no question.
  for (uint8_t icon : {uint8_t{2}, uint8_t{1}}) {
    AddPlayer(kOwnLow, "红方", 0).SetExtra(0, 0, icon);
    area_->screen.readManualButton->Show(TRUE);
    area_->screen.readManualButton->SetEnable(icon == 2 ? FALSE : TRUE);
    area_->OnPlayerEventB(kOpponentLow, kAreaId, 0);
    EXPECT_FALSE(notice->IsVisible()) << int(icon);
  }
}

}  // namespace
}  // namespace chess::client::test
