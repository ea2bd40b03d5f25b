// The guandan view around the play: the tribute and its return, the
// countdowns with trust and the limit of automatic acts, the end of a hand
// with its levels, and the level configuration.
#include "guandan/table/level_config_dialog.h"
#include "guandan/table/status_controls.h"
#include "guandan/table/table_dialogs.h"
#include "guandan/table/table_panels.h"
#include "view_fixture.h"

namespace guandan::test {
namespace {

namespace m = messages;
using V = TributeCardsGameUI;

// Every test drives the view from both ends: Deliver hands it a server message, OnNotify or
// OnCountdownTick stands in for the player or the clock, and TakeOne, Said, Countdown and Quit
// read back the outcome. Those reads are not all neutral: Taken, TakeOne and Quit consume what
// they find, so their order within a test matters.
class TributeAndEndTest : public ViewFixture {
 protected:
  // The seats come before the options. The options fix the times the tests later expect: 15 for a
  // tribute, 20 for the first play, 3 under trust, 10 for the configuration.
  void SetUp() override {
    ViewFixture::SetUp();
    SeatFour(0, 0, 0, wealth_);
    Deliver(Options());
  }
  engine::uiButton* Button(V::Button b) { return view_->ButtonOf(b); }

  // The tribute phase at level `levelCard` with the own seat's role,
  // required value and hand; seat 1 gets `otherRole`.
  static m::TributeStart Tribute(uint32_t role, int32_t required, const std::string& own, uint32_t otherRole = 2,
                                 uint8_t levelCard = 27) {
    m::TributeStart t{};
    t.phase = 1;
    t.levelCard = levelCard;
    Bytes(own, t.hands[0]);
    t.handCounts[0] = Count(own);
    for (int s = 1; s < 4; ++s) t.handCounts[s] = 27;
    t.tributeRoles[0] = role;
    t.tributeRoles[1] = otherRole;
    // -1 means that no particular value is asked for, so the fill must come before the own seat's
    // value is put in. A return (role 2) is delivered with -1, a tribute with 14 for an ace or 15
    // for a level card.
    std::fill(std::begin(t.requiredValues), std::end(t.requiredValues), -1);
    t.requiredValues[0] = required;
    for (auto& state : t.seatStates) state = 3;
    return t;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    // Drops the nine characters in front of each recorded text, as Said does. A text must have at
    // least nine, since substr throws std::out_of_range when it starts past the end.
    for (const std::string& t : framework_->texts) out.push_back(t.substr(9));
    return out;
  }
  // Read in SetUp, so a derived fixture has to change it in its constructor; in a test body it
  // would come too late.
  int64_t wealth_ = 50000;
};

TEST_F(TributeAndEndTest, BothJokersGiveTheBigJokerAtOnce) {
  Deliver(Tribute(1, 14, "3d SJ 5c BJ 9h"));
  m::SubmitTributeCard submit{};
  // Nothing was clicked: the delivery alone makes the view send the card, yet it counts as the
  // player's own act, with automatic 0.
  ASSERT_TRUE(TakeOne(&submit));
  EXPECT_EQ(submit.card, kBigJokerByte);
  EXPECT_EQ(submit.automatic, 0);
  EXPECT_FALSE(Button(V::kTribute)->IsVisible()) << "the buttons never become usable";
  EXPECT_EQ(Countdown(6), 15);
  // View 1 is the own seat, here with role 1 and frame 2; seat 1 has role 2 and shows frame 1.
  EXPECT_EQ(view_->TributeStateMark(1)->GetFrameIndex(), 2);
  EXPECT_EQ(view_->TributeStateMark(view_->SeatToView(1))->GetFrameIndex(), 1);
}

TEST_F(TributeAndEndTest, TheRequiredCardEnablesTheButtons) {
  // Level 7 of hearts: 7h is the wild card, 7s a level card of another suit.
  const uint8_t level7Hearts = 2 * 13 + 7 - 1;
  // A required 15 is met by a level card but not by the wild card: at level 7 of hearts (byte 2 *
  // 13 + 7 - 1 = 32), 7s passes and 7h does not. With -1 any single card will do, but exactly one
  // must be raised.
  const struct {
    const char* name;
    uint32_t role;
    int32_t required;
    const char* raised;
    bool usable;
  } cases[] = {
      {"the wild card", 1, 15, "7h", false},
      {"a level card of another suit", 1, 15, "7s", true},
      {"no level card", 1, 15, "Kd", false},
      {"any card, one raised", 2, -1, "3d", true},
      {"any card, two raised", 2, -1, "3d Kd", false},
      {"the required ace", 1, 14, "Ac", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case delivers the phase afresh, which must leave the button visible but disabled until
    // a card is raised.
    Deliver(Tribute(c.role, c.required, "3d 7h 7s Kd Ac", 2, level7Hearts));
    const V::Button shown = c.role == 1 ? V::kTribute : V::kReturn;
    ASSERT_TRUE(Button(shown)->IsVisible());
    EXPECT_FALSE(Button(shown)->IsEnable());
    Raise(c.raised);
    // Raise works on the card area directly, so the view is told to look at the selection again
    // before the button is read.
    view_->CheckSelection(false);
    EXPECT_EQ(Button(shown)->IsEnable() != FALSE, c.usable);
    // Sent even when the button is disabled, because activating a card bypasses the button and has
    // to be held to the same rule.
    view_->OnNotify(view_->Hand(1), kNotifyPlayRequest, 0, 0);
    m::SubmitTributeCard submit{};
    EXPECT_EQ(TakeOne(&submit), c.usable) << "the card activation gives only a usable card";
  }
}

TEST_F(TributeAndEndTest, AResistingSeatStartsNoClock) {
  // The own seat has role 0 and seat 1 role 3, the resisting one. No tribute is due, so countdown
  // 6 must stay at 0.
  Deliver(Tribute(0, -1, "3d 4d", 3));
  EXPECT_EQ(Countdown(6), 0);
  EXPECT_TRUE(view_->ResistMark(view_->SeatToView(1))->IsVisible());
}

TEST_F(TributeAndEndTest, TheHandedCardsAreWrittenWithTheirRole) {
  Deliver(Tribute(1, 14, "3d Ac", 2));
  Taken();
  m::TributeHanded handed{};
  handed.seat = 1;
  handed.card = 13 + 5 - 1;  // 5 of clubs
  Deliver(handed);
  // The verb follows the role of the seat that hands the card: seat 1 has role 2 and returns,
  // while the own seat below has role 1 and pays tribute.
  EXPECT_TRUE(Said("p1 还贡 梅花5"));
  EXPECT_EQ(CardsOf(view_->Out(view_->SeatToView(1))), "5c");
  // Handing the card over uses up the role, so it reads 0 afterwards.
  EXPECT_EQ(view_->TributeRoleOf(1), 0u);
  handed.seat = 0;
  handed.card = kBigJokerByte;
  Deliver(handed);
  EXPECT_TRUE(Said("own 进贡 大王"));
}

TEST_F(TributeAndEndTest, HandStartTakesTheReturnedCardIntoTheShownHand) {
  Deliver(Tribute(1, 14, "3d 5c BJ 9h"));
  Taken();
  m::HandStart start{};
  start.phase = 2;
  start.levelCard = 27;
  Bytes("3d 5c 9h 4s", start.hands[0]);
  start.handCounts[0] = 4;
  for (int s = 1; s < 4; ++s) start.handCounts[s] = 27;
  for (auto& state : start.seatStates) state = 3;
  // 3 * 13 + 4 - 1 = 42. The same card must also be in the new hand, which is why 4s closes the
  // list above.
  start.receivedCards[0] = 3 * 13 + 4 - 1;  // 4 of spades, returned
  for (int s = 1; s < 4; ++s) start.receivedCards[s] = kCardBackByte;
  start.totalScores[2] = 30;
  Deliver(start);
  // The comparison is by order as well as content: CardsOf writes the cards as the area holds
  // them.
  EXPECT_EQ(CardsOf(view_->Hand(1)), "3d 5c 9h 4s") << "the joker went, the returned card came";
  EXPECT_TRUE(Said("本桌游戏底分100分"));
  EXPECT_EQ(Countdown(5), 20) << "the first-play time";
  EXPECT_TRUE(Button(V::kPlay)->IsVisible());
  EXPECT_FALSE(Button(V::kPass)->IsEnable()) << "a leader may not pass";
  EXPECT_EQ(SoundCount("MainGame.SndStart"), 1u);
  EXPECT_EQ(view_->History()->Scores().totals[2], 30);
}

TEST_F(TributeAndEndTest, AutomaticActsAreCountedToFive) {
  Deliver(Running("3d 3c Kd Ah", 0, 0));
  for (int n = 1; n <= 4; ++n) {
    // Second 0 of countdown 5 is the turn running out. The view then acts for the player, switches
    // trust on and adds one to the count.
    view_->OnCountdownTick(5, 0);
    EXPECT_TRUE(Said("你已累积托管出牌" + std::to_string(n) + "次，累积5次托管出牌视为逃跑")) << n;
    const std::vector<SentMessage> sent = Taken();
    // Exactly one message also shows that delivering the next table state at the end of the
    // previous round sent nothing by itself.
    ASSERT_EQ(sent.size(), 1u) << n;
    EXPECT_TRUE(view_->TrustOn());
    EXPECT_TRUE(view_->TrustHint()->IsVisible());
    if (n == 1) {
      m::PlayCards play{};
      ASSERT_TRUE(m::DecodeBody(sent[0].body.data(), sent[0].body.size(), &play));
      // 3d is byte 0 * 13 + 3 - 1 = 2, and the next byte stays 0 as only one card is played.
      EXPECT_EQ(play.selected[0], 2) << "the first 3 of 3 3 K A";
      EXPECT_EQ(play.recognised[0], 2);
      EXPECT_EQ(play.selected[1], 0);
      EXPECT_EQ(play.count, 1u);
      EXPECT_EQ(play.playType, 1u);
      EXPECT_EQ(play.strength, 3u);
      EXPECT_EQ(play.automatic, 1);
    }
    // Alternates the situation: after an odd n seat 1 owns the trick with 2s, after an even n the
    // own seat leads again. The timeouts are thus counted both when leading and when answering.
    Deliver(Running("3d 3c Kd Ah", 0, n % 2 ? 1 : 0, n % 2 ? "2s" : ""));
    // Sets the count again after the delivery, so that the next timeout announces n + 1 whatever
    // the new table state did to it.
    view_->SetAutoPlayCount(n);
  }
  // Quit removes the message it finds, so this check before the fifth timeout makes sure the later
  // one sees a fresh quit.
  EXPECT_FALSE(Quit());
  view_->OnCountdownTick(5, 0);
  EXPECT_TRUE(Said("累积托管出牌5次，游戏结束"));
  EXPECT_TRUE(Taken().empty()) << "nothing is played the fifth time";
  EXPECT_TRUE(Quit());
}

TEST_F(TributeAndEndTest, ATimedOutTributeGivesItsCandidate) {
  const struct {
    const char* name;
    uint32_t role;
    int32_t required;
    const char* hand;
    const char* given;
  } cases[] = {
      {"required ace without one: the first card", 1, 14, "9d 3c Kd", "9d"},
      {"required ace", 1, 14, "9d Ac Kd", "Ac"},
      {"a return: the first lowest", 2, -1, "9d 3c Kd 3s", "3c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Deliver(Tribute(c.role, c.required, c.hand));
    Taken();
    view_->OnCountdownTick(6, 0);
    m::SubmitTributeCard submit{};
    ASSERT_TRUE(TakeOne(&submit));
    GuandanCard card{};
    GuandanRules::DecodeCard(submit.card, &card);
    EXPECT_EQ(FormatCards(&card, 1), c.given);
    EXPECT_EQ(submit.automatic, 1);
    EXPECT_FALSE(view_->TrustOn()) << "the tribute's timeout sets no trust";
  }
  // One for each of the three timeouts; delivering a new tribute phase does not reset the count,
  // although no trust was set.
  EXPECT_EQ(view_->AutoPlayCount(), 3);
}

TEST_F(TributeAndEndTest, TrustInTheTributePhaseCountsAndTheClickClearsIt) {
  Deliver(Tribute(2, -1, "9d 3c"));
  // With four acts already counted, switching trust on would be the fifth, so the game ends and no
  // card is sent.
  view_->SetAutoPlayCount(4);
  view_->OnNotify(Button(V::kTrust), 528, 0, 0);
  EXPECT_TRUE(Said("累积托管出牌5次，游戏结束"));
  EXPECT_TRUE(Taken().empty());
  EXPECT_TRUE(Quit());

  // Quitting only posted a message, which Quit has taken out, so the same view can go on. Without
  // this reset the next click would end the game again.
  view_->SetAutoPlayCount(0);
  Deliver(Tribute(2, -1, "9d 3c"));
  view_->OnNotify(Button(V::kTrust), 528, 0, 0);
  m::SubmitTributeCard submit{};
  ASSERT_TRUE(TakeOne(&submit));
  // 13 + 3 - 1 = 15 is 3c, the lowest card of the hand, chosen as for a timed-out return.
  EXPECT_EQ(submit.card, 13 + 3 - 1);
  ASSERT_TRUE(view_->TrustHint()->IsVisible());
  // The trust time at the next tribute; a left click gives the tribute
  // time back.
  Deliver(Tribute(2, -1, "9d 3c"));
  EXPECT_EQ(Countdown(6), 3);
  // Shown by hand so that the click meets a visible hint, whatever the new phase did with it.
  view_->TrustHint()->Show(TRUE);
  view_->OnLButton(5, 5, 1);
  EXPECT_FALSE(view_->TrustOn());
  EXPECT_FALSE(view_->TrustHint()->IsVisible());
  EXPECT_EQ(Countdown(6), 15);
  EXPECT_TRUE(view_->Clock()->IsVisible());
  EXPECT_EQ(view_->Clock()->GetView(), 1);
}

TEST_F(TributeAndEndTest, TheClockTicks) {
  Deliver(Running("3d 3c", 1, 1));
  const int turnView = view_->SeatToView(1);
  ASSERT_EQ(view_->Clock()->GetView(), turnView);
  for (int s : {7, 4, 3}) view_->OnCountdownTick(5, s);
  EXPECT_EQ(view_->Clock()->Units()->GetFrameIndex(), 3);
  // Of 7, 4 and 3 only the last two sound.
  EXPECT_EQ(SoundCount("MainGame.SndClock"), 2u);
  view_->Layout(1024, 738);
  EXPECT_EQ(view_->Clock()->GetView(), turnView) << "a tick leaves the clock at the turn seat";
  EXPECT_EQ(view_->Clock()->GetX(), 1024 - 220);

  // With trust on the turn clock is silent; others are not.
  view_->SetTrust(true);
  for (int s : {4, 3, 2, 1}) view_->OnCountdownTick(5, s);
  EXPECT_EQ(SoundCount("MainGame.SndClock"), 2u);
  // Countdown 6 is not the turn clock, so it still sounds under trust and the total goes from 2 to
  // 3.
  view_->OnCountdownTick(6, 2);
  EXPECT_EQ(SoundCount("MainGame.SndClock"), 3u);
  // At 0 the clock hides and goes to the centre.
  view_->OnCountdownTick(5, 0);
  EXPECT_FALSE(view_->Clock()->IsVisible());
  EXPECT_EQ(view_->Clock()->GetView(), TurnClock::kMiddleView);
}

TEST_F(TributeAndEndTest, StartCountdownStartEnableAndWealthShortage) {
  Deliver(Running("3d", 0, 0));
  m::StartCountdown countdown{};
  countdown.seconds = 12;
  countdown.seat = 0;
  Deliver(countdown);
  EXPECT_EQ(Countdown(4), 0) << "ignored while the turn clock shows";
  // Stopping the turn countdown frees the clock, and the same message is now accepted.
  view_->StopClock(5);
  Deliver(countdown);
  EXPECT_EQ(Countdown(4), 12);
  EXPECT_EQ(view_->Clock()->GetView(), TurnClock::kMiddleView);
  EXPECT_TRUE(Said("请于12秒内点击开始按钮，倒计时结束后将自动离开游戏"));
  view_->OnCountdownTick(4, 0);
  EXPECT_TRUE(Quit()) << "not ready when it ran out";

  // Hidden first, so that its visibility below can only come from the message, which has no body.
  view_->ButtonOf(V::kStart)->Show(FALSE);
  view_->OnGameMessage(m::kStartEnable, nullptr, 0);
  EXPECT_TRUE(Button(V::kStart)->IsVisible());

  m::WealthShortage shortage{};
  shortage.seat = 1;
  Deliver(shortage);
  EXPECT_FALSE(view_->Closing());
  shortage.seat = 0;
  Deliver(shortage);
  EXPECT_TRUE(view_->Closing());
  EXPECT_TRUE(Said("财富不足，游戏即将关闭"));
  EXPECT_FALSE(Quit()) << "the delayed close";
  // Empties the link including the framework's own messages, which Taken leaves out by default.
  // The check after the click needs them, since a ready message would be one of those.
  Taken(true);
  view_->OnStartClicked();
  EXPECT_TRUE(Said("客户端即将关闭"));
  EXPECT_TRUE(Taken(true).empty()) << "no ready while closing";
}

// Builds a normal end of a hand: totals are twice the hand scores, nobody escaped (-1), and the
// levels alternate by side, 3 for seats 0 and 2 and 4 for seats 1 and 3.
m::HandEnd EndOf(int64_t s0, int64_t s1, int64_t s2, int64_t s3) {
  m::HandEnd e{};
  e.phase = 0;
  e.escapedSeat = -1;
  const int64_t scores[4] = {s0, s1, s2, s3};
  for (int s = 0; s < 4; ++s) {
    e.handScores[s] = scores[s];
    e.totalScores[s] = scores[s] * 2;
    std::snprintf(e.nicknames[s], sizeof e.nicknames[s], s == 0 ? "own" : "p%d", s);
    e.levels[s] = 3 + s % 2;
  }
  e.levelPlayed = 4;
  return e;
}

TEST_F(TributeAndEndTest, TheEndOfAHandWritesItsResults) {
  Deliver(Running("3d", 0, 0));
  // The score of seat 1 does not fit in 32 bits, so a narrowing anywhere on its way to the text or
  // the history would show.
  m::HandEnd e = EndOf(200, -5000000000LL, 200, -100);
  Deliver(e);
  const std::vector<std::string> texts = Texts();
  const std::vector<std::string> lines = {"游戏输赢", "own   200", "p1   -5000000000", "p2   200", "p3   -100"};
  // The five lines must stand together and in this order; other texts may come before or after.
  EXPECT_TRUE(std::search(texts.begin(), texts.end(), lines.begin(), lines.end()) != texts.end());
  EXPECT_TRUE(view_->End()->IsVisible());
  EXPECT_TRUE(Button(V::kStart)->IsVisible());
  EXPECT_EQ(view_->OurLevelPicture()->GetFrameIndex(), 3);
  EXPECT_EQ(view_->TheirLevelPicture()->GetFrameIndex(), 4);
  EXPECT_EQ(view_->History()->Scores().lastHand[1], -5000000000LL);
  EXPECT_EQ(SoundCount("MainGame.SndWin"), 1u);

  // The match over: the lower of two best seats and its partner.
  e.matchOver = 1;
  Deliver(e);
  EXPECT_TRUE(Said("恭喜玩家 own,p2 过A成功。"));
}

TEST_F(TributeAndEndTest, AForcedLeave) {
  const struct {
    const char* name;
    uint8_t member;
    int64_t score;
    const char* notice;
  } cases[] = {
      {"a member", 1, 300, "会员玩家 p3 强行退出，游戏结束"},
      {"not a member", 0, 300, "p3 强行退出，游戏结束"},
      {"all scores 0", 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The view and framework are shared by the cases, so the texts and the notice of the previous
    // one are cleared; otherwise the last case, which expects neither, would fail.
    framework_->texts.clear();
    view_->Notice(1)->Show(FALSE);
    m::HandEnd e = EndOf(c.score, c.score, -c.score, -c.score);
    e.endReason = 1;
    e.escapedSeat = 3;
    e.members[3] = c.member;
    Deliver(e);
    EXPECT_EQ(view_->Notice(1)->IsVisible() != FALSE, c.notice != nullptr);
    if (c.notice) {
      EXPECT_STREQ(view_->Notice(1)->Label()->GetText(), c.notice);
    }
    EXPECT_EQ(Said("游戏输赢"), c.notice != nullptr);
    // Seat 3 was sent -300 and a total of -600 in the first two cases, yet both must read 0 after
    // a forced leave.
    EXPECT_EQ(view_->LastScore(3), 0);
    EXPECT_EQ(view_->TotalScore(3), 0);
  }
}

TEST_F(TributeAndEndTest, TheLevelFingerOfASide) {
  const struct {
    int32_t seat;
    bool shown;
    int32_t x;
  } cases[] = {{7, false, 0}, {-1, false, 0}, {0, true, 10}, {2, true, 10}, {1, true, 87}, {3, true, 87}};
  // Partners share a position, 10 for seats 0 and 2 and 87 for seats 1 and 3; a seat outside 0 to
  // 3 shows no finger.
  for (const auto& c : cases) {
    m::LevelSide side{};
    side.seat = c.seat;
    Deliver(side);
    EXPECT_EQ(view_->LevelFinger()->IsVisible() != FALSE, c.shown) << c.seat;
    if (c.shown) {
      EXPECT_EQ(view_->LevelFinger()->GetX(), c.x) << c.seat;
      EXPECT_EQ(view_->LevelFinger()->GetY(), 7);
    }
  }
}

// The choices are indices into the value lists: baseChoice 0 proposes 100 and timeChoice 1
// proposes 25.
m::LevelConfigProposal Proposal(uint32_t mode, uint32_t baseChoice = 0) {
  m::LevelConfigProposal p{};
  p.mode = mode;
  p.baseChoice = baseChoice;
  p.timeChoice = 1;
  p.baseValues[0] = 100;
  p.baseValues[1] = 120;
  p.baseValues[2] = 160;
  p.turnTimes[0] = 20;
  p.turnTimes[1] = 25;
  p.turnTimes[2] = 30;
  p.level = 9;
  return p;
}

TEST_F(TributeAndEndTest, TheLevelConfigurationIsAnswered) {
  Deliver(Proposal(0));
  LevelConfigDialog* dialog = view_->LevelConfigPanel();
  ASSERT_TRUE(dialog->IsVisible());
  EXPECT_EQ(Countdown(10), 10);
  LevelConfig chosen = dialog->Record();
  chosen.level = 11;
  // The record travels as a pointer inside the WPARAM, so `chosen` must stay alive during the
  // call.
  view_->OnNotify(dialog, kNotifyLevelConfigOk, reinterpret_cast<WPARAM>(&chosen), 0);
  m::LevelConfigAnswer answer{};
  ASSERT_TRUE(TakeOne(&answer));
  EXPECT_EQ(answer.baseChoice, 0u);
  EXPECT_EQ(answer.timeChoice, 1u);
  EXPECT_EQ(answer.levelLow, 11u);
  EXPECT_EQ(answer.levelHigh, 0u);
  EXPECT_EQ(answer.agrees, 0u);
  EXPECT_EQ(Countdown(10), 0);
  EXPECT_TRUE(view_->ConfigAnswered());

  // Mode 2 once answered stays shut; a table state opens it again.
  dialog->Show(FALSE);
  Deliver(Proposal(2));
  EXPECT_FALSE(dialog->IsVisible());
  Deliver(m::TableSnapshot{});
  Deliver(Proposal(2));
  ASSERT_TRUE(dialog->IsVisible());
  view_->OnNotify(dialog, kNotifyLevelConfigAccept, 0, 0);
  ASSERT_TRUE(TakeOne(&answer));
  const std::vector<uint8_t> agreed = m::EncodeBody(answer);
  // Accepting sends no choices, even though the proposal had timeChoice 1: all 20 bytes are 0
  // except byte 16, the agreement.
  EXPECT_EQ(agreed, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));

  // During a hand mode 2 shows nothing.
  dialog->Show(FALSE);
  // Unlike the empty snapshot above, which has phase 0, this one has phase 2, a hand in play.
  Deliver(Running("3d", 1, 1));
  Deliver(Proposal(2));
  EXPECT_FALSE(dialog->IsVisible());
  // Mode 1 shows the hint only.
  Deliver(Proposal(1));
  EXPECT_TRUE(view_->ConfigHint()->IsVisible());
  EXPECT_FALSE(dialog->IsVisible());
  // Countdown 10 running out leaves.
  view_->OnCountdownTick(10, 0);
  EXPECT_TRUE(Quit());
}

class PoorPlayerTest : public TributeAndEndTest {
 protected:
  // Set here because SetUp seats the player with this wealth before the test body runs.
  PoorPlayerTest() { wealth_ = 15999; }
};

TEST_F(PoorPlayerTest, TooLittleMoneyDisablesAccept) {
  // Base choice 2 proposes 160, the highest of the three values, which is too much for this
  // player. The dialog still opens, but accepting is blocked and the reason is written.
  Deliver(Proposal(2, 2));
  ASSERT_TRUE(view_->LevelConfigPanel()->IsVisible());
  EXPECT_FALSE(view_->LevelConfigPanel()->AcceptButton()->IsEnable());
  EXPECT_TRUE(Said("您的财富不足。"));
}

}  // namespace
}  // namespace guandan::test
