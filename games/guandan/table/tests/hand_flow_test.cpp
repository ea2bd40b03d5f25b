// The guandan view playing a hand: the selection check and the turn
// buttons, plays and passes sent, the running table entered, the alarm and
// the partner's cards, the window's call for attention, the task notice, and
// the table's buttons.
#include "guandan/table/status_controls.h"
#include "guandan/table/table_panels.h"
#include "platform/kernel/clock.h"
#include "platform/user/display.h"
#include "view_fixture.h"

#include <map>

namespace guandan::test {
namespace {

namespace m = messages;
using V = TributeCardsGameUI;

// Every test begins with four players seated, the own one at seat 0, and with the table options
// delivered. The tests then feed server messages in through Deliver and read what the view sends
// back with TakeOne or Taken. Own seat 0 means that seat 1 is at view 2, the partner's seat 2 at
// view 3 and seat 3 at view 0.
class HandFlowTest : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    SeatFour(0, OwnState());
    Deliver(Options());
  }
  // Called from SetUp and not from a constructor, so the override of a derived fixture takes
  // effect before the seats are filled.
  virtual uint16_t OwnState() const { return 0; }
  engine::uiButton* Button(V::Button b) { return view_->ButtonOf(b); }
};

TEST_F(HandFlowTest, TheSelectionCheckEnablesPlayForWhatTheRulesAccept) {
  // The owner is the seat holding the trick. Passing is refused when that is the own seat 0, since
  // the leader has to play, and allowed otherwise. Play needs a valid combination that also beats
  // the top: four fives beat a pair of aces, while a pair of threes loses to a pair of fours and a
  // single cannot answer a pair at all.
  const struct {
    const char* name;
    int32_t owner;
    const char* top;
    const char* raised;
    bool play, pass;
  } cases[] = {
      {"leading with nothing raised", 0, "", "", false, false},
      {"leading with a pair", 0, "", "3d 3c", true, false},
      {"leading with no play", 0, "", "3d 4c", false, false},
      {"a single on a pair of aces", 1, "Ad Ac", "3d", false, true},
      {"a four-card bomb on a pair of aces", 1, "Ad Ac", "5d 5c 5h 5s", true, true},
      {"a higher pair on a pair of fours", 3, "4d 4c", "3d 3c", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The snapshot sets the hand, the turn, the trick owner and the top play afresh, so the cases
    // don't depend on one another.
    Deliver(Running("3d 3c 4c 5d 5c 5h 5s Kd Ah", 0, c.owner, c.top));
    ASSERT_TRUE(Button(V::kPlay)->IsVisible());
    ASSERT_TRUE(Button(V::kPass)->IsVisible());
    Raise(c.raised);
    view_->CheckSelection(false);
    EXPECT_EQ(Button(V::kPlay)->IsEnable() != FALSE, c.play);
    EXPECT_EQ(Button(V::kPass)->IsEnable() != FALSE, c.pass);
  }
}

TEST_F(HandFlowTest, PlaySendsTheRaisedCardsSortedWithTheLastCheck) {
  Deliver(Running("3d 4c 5d 6h 7s Kd Ah", 0, 0));
  // Raised out of order on purpose, as the message is expected to hold them sorted from high to
  // low: 7s 6h 5d 4c 3d.
  Raise("7s 3d 5d 4c 6h");
  // The check must come before the click, because the type, the strength and the recognised cards
  // in the message are taken from what it left in the rules.
  view_->CheckSelection(true);
  EXPECT_EQ(SoundCount("MainGame.SndHitCard"), 1u);
  ASSERT_TRUE(Button(V::kPlay)->IsEnable());
  view_->OnNotify(Button(V::kPlay), 528, 0, 0);
  m::PlayCards play{};
  ASSERT_TRUE(TakeOne(&play));
  EXPECT_EQ(play.seat, 0u);
  GuandanCard sorted[5];
  GuandanRules::DecodeCards(play.selected, sorted, 5);
  EXPECT_EQ(FormatCards(sorted, 5), "7s 6h 5d 4c 3d");
  EXPECT_EQ(play.selected[5], 0) << "the rest of the field stays 0";
  EXPECT_EQ(play.count, 5u);
  EXPECT_EQ(play.playType, static_cast<uint32_t>(PlayType::Straight));
  EXPECT_EQ(play.strength, static_cast<uint32_t>(view_->Rules().play.strength));
  GuandanCard recognised[5];
  GuandanRules::DecodeCards(play.recognised, recognised, 5);
  EXPECT_EQ(FormatCards(recognised, 5), FormatCards(view_->Rules().play.cards, 5));
  EXPECT_EQ(play.automatic, 0);
  EXPECT_FALSE(Button(V::kPlay)->IsVisible());
  EXPECT_EQ(Countdown(5), 0) << "the turn clock stopped";

  // Not the own turn: nothing goes out.
  Deliver(Running("3d 4c", 2, 2, "9d"));
  // A raised card is not enough: with the turn at seat 2, calling the two methods directly, past
  // the buttons, still sends nothing.
  Raise("3d");
  view_->PlaySelected(0);
  view_->Pass(0);
  EXPECT_TRUE(Taken().empty());
}

TEST_F(HandFlowTest, APassLowersTheHandAndCarriesItsFlag) {
  Deliver(Running("3d 4c Kd", 0, 1, "2s"));
  Raise("Kd");
  view_->OnNotify(Button(V::kPass), 528, 0, 0);
  m::PassTurn pass{};
  ASSERT_TRUE(TakeOne(&pass));
  EXPECT_EQ(pass.seat, 0u);
  EXPECT_EQ(pass.automatic, 0);
  EXPECT_EQ(RaisedOf(view_->Hand(1)), "");
  // Idle: a pass sends nothing.
  view_->SetPhase(0);
  view_->Pass(0);
  EXPECT_TRUE(Taken().empty());
}

TEST_F(HandFlowTest, ARightClickInTheOwnTurnLowersEveryCard) {
  Deliver(Running("3d 3c Kd", 0, 0));
  Raise("3d 3c");
  view_->CheckSelection(false);
  ASSERT_TRUE(Button(V::kPlay)->IsEnable());
  // Lowering the cards has to bring the play button up to date too, or it would stay enabled with
  // nothing selected.
  view_->OnRButton(10, 10, 1);
  EXPECT_EQ(RaisedOf(view_->Hand(1)), "");
  EXPECT_FALSE(Button(V::kPlay)->IsEnable());
}

// A play update after seat 3 played five cards; the own seat follows.
m::PlayUpdate AfterFive(const std::string& own) {
  // Fields not set below stay 0, so the other seats have no cards out.
  m::PlayUpdate u{};
  u.seat = 3;
  u.playType = 4;
  u.strength = 9;
  u.trickOwner = 3;
  u.turnSeat = 0;
  ViewFixture::Bytes("5d 6d 7c 8h 9s", u.outCards[3]);
  u.outCounts[3] = 5;
  ViewFixture::Bytes(own, u.hands[0]);
  // The count is worked out from the same text as the cards, so the two agree for whatever hand a
  // test passes in.
  u.handCounts[0] = ViewFixture::Count(own);
  u.handCounts[1] = u.handCounts[2] = 20;
  u.handCounts[3] = 9;
  // The same five cards stand both in the out area of seat 3 and as the top play that the own hand
  // has to beat.
  ViewFixture::Bytes("5d 6d 7c 8h 9s", u.topPlay);
  u.topCount = 5;
  for (auto& state : u.seatStates) state = 3;
  return u;
}

TEST_F(HandFlowTest, AHandThatCannotBeatTheTopPlayPassesByItself) {
  const struct {
    const char* own;
    int countdown;
  } cases[] = {{"3d 3c Kd", 3}, {"3d 3c 3h 3s", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.own);
    Deliver(Running(c.own, 0, 0));
    Taken();
    Deliver(AfterFive(c.own));
    EXPECT_EQ(Countdown(9), c.countdown);
    EXPECT_EQ(Countdown(5), 15) << "the turn clock with the play time";
  }
  Deliver(Running("3d 3c Kd", 0, 0));
  Deliver(AfterFive("3d 3c Kd"));
  // Nothing is sent with 2 left; the pass goes out on the tick with 1 left and does not wait for
  // 0. It carries automatic = 0, just like a pass made with the button.
  view_->OnCountdownTick(9, 2);
  EXPECT_TRUE(Taken().empty());
  view_->OnCountdownTick(9, 1);
  m::PassTurn pass{};
  ASSERT_TRUE(TakeOne(&pass));
  EXPECT_EQ(pass.automatic, 0);
}

// Counts the flashes of windows while installed in the place of the
// display back end (the table's tests run without one; a back end there
// gets the flashes too).
class FlashCounter : public platform::user::DisplayBackend {
 public:
  // The back end in place is read before this object installs itself. In the other order inner_
  // would point to this object and WindowFlashed would call itself without end.
  FlashCounter() : inner_(platform::user::GetDisplayBackend()) { platform::user::SetDisplayBackend(this); }
  // Puts the former back end back, null included, so no pointer to this object remains after its
  // scope ends.
  ~FlashCounter() override { platform::user::SetDisplayBackend(inner_); }
  void WindowFlashed(HWND h) override {
    ++flashes[h];
    if (inner_) inner_->WindowFlashed(h);
  }
  std::map<HWND, int> flashes;

 private:
  // Borrowed, and null when no back end was installed.
  DisplayBackend* inner_;
};

TEST_F(HandFlowTest, APlayUpdateOfTheOwnTurnFlashesOrRaisesTheWindowBehindAsTheSettingsSay) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "GuandanOtherWindow";
  RegisterClassA(&wc);
  // A second visible window is needed to take the foreground away from the table's window.
  const HWND other =
      CreateWindowExA(0, "GuandanOtherWindow", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  ASSERT_NE(other, 0u);
  Deliver(Running("3d 3c Kd", 0, 0));
  // A flash needs its setting, the own turn and a window that is behind. Raising needs its setting
  // and the own turn. In the fourth row forward is true without any raising being needed, as the
  // window was in front already. In the fifth the turn is at seat 1, so neither happens despite
  // both settings.
  struct Case {
    uint32_t settings;
    bool behind;
    uint32_t turn;
    int flashes;
    bool forward;
  } const cases[] = {
      {kSettingWindowFlash, true, 0, 1, false},
      {kSettingWindowTop, true, 0, 0, true},
      {kSettingWindowFlash | kSettingWindowTop, true, 0, 1, true},
      {kSettingWindowFlash | kSettingWindowTop, false, 0, 0, true},
      {kSettingWindowFlash | kSettingWindowTop, true, 1, 0, false},
      {0, true, 0, 0, false},
  };
  FlashCounter counter;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "settings " << c.settings << " behind " << c.behind << " turn " << c.turn);
    view_->TakeSettings(c.settings);
    SetForegroundWindow(c.behind ? other : window_);
    // Each row rests on the right window being in front, so the test stops if the switch did not
    // work.
    ASSERT_EQ(GetForegroundWindow(), c.behind ? other : window_);
    // Cleared after the settings and the change of foreground, so that only flashes caused by the
    // update are counted.
    counter.flashes.clear();
    m::PlayUpdate u = AfterFive("3d 3c Kd");
    u.turnSeat = c.turn;
    Deliver(u);
    EXPECT_EQ(counter.flashes[window_], c.flashes);
    EXPECT_EQ(counter.flashes[other], 0);
    EXPECT_EQ(GetForegroundWindow() == window_, c.forward);
  }
  DestroyWindow(other);
}

TEST_F(HandFlowTest, TheAlarmMarksSeatsOfOneToNineCards) {
  Deliver(Running("3d 3c Kd", 0, 0));
  m::PlayUpdate u = AfterFive("3d 3c Kd");
  const struct {
    uint32_t count;
    bool alarm;
  } cases[] = {{10, false}, {9, true}, {1, true}, {0, false}};
  for (const auto& c : cases) {
    u.handCounts[3] = c.count;
    Deliver(u);
    EXPECT_EQ(view_->AlarmMark(view_->SeatToView(3))->IsVisible() != FALSE, c.alarm) << c.count;
  }
}

TEST_F(HandFlowTest, ThePartnersCardsShowSortedOnceTheOwnSeatHasFinished) {
  Deliver(Running("3d", 1, 1));
  m::PlayUpdate u{};
  u.seat = 2;
  u.trickOwner = u.turnSeat = 1;
  // The update carries the partner's cards from the start; it is up to the view to keep them
  // covered while the own seat is still playing.
  Bytes("3h Ad 9c", u.hands[2]);
  u.handCounts[2] = 3;
  u.handCounts[0] = 1;
  u.handCounts[1] = u.handCounts[3] = 5;
  Bytes("3d", u.hands[0]);
  for (auto& state : u.seatStates) state = 3;
  Deliver(u);
  EXPECT_EQ(CardsOf(view_->Hand(3)), "") << "the partner's cards stay hidden";
  // State 5 with no cards left marks the own seat as finished. The same update delivered again now
  // uncovers the partner's hand, sorted from 3h Ad 9c to Ad 9c 3h.
  u.seatStates[0] = 5;
  u.handCounts[0] = 0;
  Deliver(u);
  EXPECT_EQ(CardsOf(view_->Hand(3)), "Ad 9c 3h");
  EXPECT_EQ(view_->PlacingMark(1)->GetFrameIndex(), 1);
}

TEST_F(HandFlowTest, TheRunningTableInItsPhases) {
  // Phase 2 with no second left starts the clock at 1.
  m::TableSnapshot s = Running("3d 3c", 0, 0);
  // A value of 0 is lifted to 1, so the clock still appears and its countdown has something to run
  // on.
  s.secondsLeft = 0;
  Deliver(s);
  EXPECT_TRUE(view_->Clock()->IsVisible());
  EXPECT_EQ(Countdown(5), 1);
  EXPECT_EQ(view_->Clock()->Units()->GetFrameIndex(), 1);
  EXPECT_EQ(CardsOf(view_->Hand(1)), "3d 3c");

  // Phase 0: start shown; on an anonymous table pressed at once.
  m::TableSnapshot idle{};
  Deliver(idle);
  EXPECT_TRUE(Button(V::kStart)->IsVisible());
  EXPECT_TRUE(Taken(true).empty());
  m::TableOptions anonymous = Options();
  anonymous.anonymous = 1;
  // The options have to arrive before the snapshot, because whether start is shown, pressed or
  // kept hidden is settled when the snapshot comes in.
  Deliver(anonymous);
  Deliver(idle);
  const std::vector<SentMessage> sent = Taken(true);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 8) << "the framework's ready message";
  EXPECT_FALSE(Button(V::kStart)->IsVisible());

  // A silver table with level configuration keeps start hidden.
  m::TableOptions silver = Options();
  silver.silverTable = 1;
  silver.configTable = 1;
  Deliver(silver);
  Deliver(idle);
  EXPECT_FALSE(Button(V::kStart)->IsVisible());
  EXPECT_FALSE(Button(V::kStart)->IsEnable());
}

// Runs the same set-up with the own player as a watcher of seat 0 instead of a player.
class WatcherFlowTest : public HandFlowTest {
 protected:
  uint16_t OwnState() const override { return kWatcherState; }
};

TEST_F(WatcherFlowTest, AWatcherGetsTheLookRequestButtonAndNoSortOrTrust) {
  Deliver(Running("3d 3c", 0, 0));
  EXPECT_TRUE(Button(V::kLookRequest)->IsVisible());
  EXPECT_FALSE(Button(V::kRevokeLook)->IsVisible());
  for (V::Button b : {V::kSortValue, V::kSortCount, V::kSortSuit, V::kTrust, V::kLastTrickButton})
    EXPECT_FALSE(Button(b)->IsVisible()) << b;
  EXPECT_FALSE(view_->Hand(1)->IsEnabled());
  EXPECT_FALSE(Button(V::kPlay)->IsVisible()) << "a watcher never plays";
  // Its countdown running out plays nothing.
  view_->OnCountdownTick(5, 0);
  EXPECT_TRUE(Taken().empty());
  // The partner's cards stay hidden while the watched seat plays on.
  m::PlayUpdate u{};
  u.seat = 2;
  u.trickOwner = u.turnSeat = 1;
  Bytes("3h Ad", u.hands[2]);
  u.handCounts[2] = 2;
  u.handCounts[0] = 2;
  for (auto& state : u.seatStates) state = 3;
  Deliver(u);
  EXPECT_EQ(CardsOf(view_->Hand(3)), "");
  view_->SetPhase(2);
  // The request names the watched seat 0, and the button is disabled after it so that it can't be
  // sent twice in a row.
  view_->OnNotify(Button(V::kLookRequest), 528, 0, 0);
  m::LookRequest request{};
  ASSERT_TRUE(TakeOne(&request));
  EXPECT_EQ(request.seat, 0u);
  EXPECT_FALSE(Button(V::kLookRequest)->IsEnable());
}

TEST_F(HandFlowTest, TheTaskNoticeNamesItsTypeAndGlidesAway) {
  const struct {
    uint8_t type;
    const char* name;
  } cases[] = {{8, "炸弹"}, {10, "炸弹"}, {1, "单张"}, {0, "单张"}, {11, "四王炸"}};
  // Several types share a name: 8 and 10 both read as bombs, and 0 reads like 1 as a single.
  for (const auto& c : cases) {
    m::TaskNotice notice{};
    notice.playType = c.type;
    std::snprintf(notice.text, sizeof notice.text, "打出%d", c.type);
    Deliver(notice);
    EXPECT_STREQ(view_->TaskNoticeName()->GetText(), c.name) << int(c.type);
  }
  engine::GUI* panel = view_->TaskNoticePanel();
  EXPECT_TRUE(panel->IsVisible());
  // Centred in the 1024 x 738 view for whatever size the panel has, then moved 50 to the left and
  // 100 up.
  EXPECT_EQ(panel->GetX(), (1024 - panel->GetWidth()) / 2 - 50);
  EXPECT_EQ(panel->GetY(), (738 - panel->GetHeight()) / 2 - 100);
  // The test moves the clock by hand, so nothing waits in real time. The limit is strict: at
  // exactly 5000 ms the panel stands still, and the next millisecond sends it towards (5, 30). The
  // updates pass 0 as their own time, so the notice must be timed by the clock.
  platform::clock::Advance(5000);
  view_->OnUpdate(0.0f);
  EXPECT_FALSE(panel->IsMoving()) << "not before 5 s have passed";
  platform::clock::Advance(1);
  view_->OnUpdate(0.0f);
  POINT end{};
  EXPECT_GT(panel->GetPendingMove(&end), 0);
  EXPECT_EQ(end.x, 5);
  EXPECT_EQ(end.y, 30);
}

TEST_F(HandFlowTest, SortingKeepsRaisedCardsRaised) {
  // The turn is at seat 1, which shows that sorting also works while another seat is to play.
  Deliver(Running("3d Kd 5c 3c Ah", 1, 1));
  Raise("5c Ah");
  const struct {
    V::Button button;
    const char* order;
  } cases[] = {{V::kSortValue, "Ah Kd 5c 3c 3d"}, {V::kSortCount, "3c 3d Ah Kd 5c"}, {V::kSortSuit, "Ah 5c 3c Kd 3d"}};
  for (const auto& c : cases) {
    view_->OnNotify(Button(c.button), 528, 0, 0);
    EXPECT_EQ(CardsOf(view_->Hand(1)), c.order) << c.button;
    GuandanCard raised[kMaxCards];
    EXPECT_EQ(view_->Hand(1)->GetRaisedCards(raised), 2) << "both cards stay raised";
  }
}

TEST_F(HandFlowTest, RevokeLastTrickHistoryAndSound) {
  Deliver(Running("3d Kd", 1, 1, "9c"));
  view_->OnNotify(Button(V::kRevokeLook), 528, 0, 0);
  m::LookRevoke revoke{};
  ASSERT_TRUE(TakeOne(&revoke));
  EXPECT_EQ(revoke.seat, 0u);
  EXPECT_TRUE(Said("您已取消全部旁观玩家对您的旁观权限。"));

  // The last trick for 5 s: a new trick began when seat 1 led after 9c.
  m::PlayUpdate u{};
  u.seat = 1;
  u.trickOwner = u.turnSeat = 2;
  Bytes("9c", u.outCards[1]);
  u.outCounts[1] = 1;
  for (auto& n : u.handCounts) n = 10;
  for (auto& state : u.seatStates) state = 3;
  Deliver(u);
  // The button swaps the current out areas for those of the last trick and starts countdown 3 at 5
  // seconds; when it reaches 0 the two are swapped back.
  view_->OnNotify(Button(V::kLastTrickButton), 528, 0, 0);
  EXPECT_EQ(Countdown(3), 5);
  EXPECT_TRUE(view_->LastTrick(view_->SeatToView(1))->IsVisible());
  EXPECT_FALSE(view_->Out(1)->IsVisible());
  EXPECT_EQ(CardsOf(view_->LastTrick(view_->SeatToView(1))), "9c");
  view_->OnCountdownTick(3, 0);
  EXPECT_TRUE(view_->Out(1)->IsVisible());
  EXPECT_FALSE(view_->LastTrick(view_->SeatToView(1))->IsVisible());

  // The history panel glides in and out.
  view_->OnNotify(Button(V::kShowHistory), 528, 0, 0);
  POINT end{};
  EXPECT_GT(view_->History()->GetPendingMove(&end), 0);
  EXPECT_EQ(end.y, 20);
  EXPECT_TRUE(Button(V::kHideHistory)->IsVisible());
  view_->OnNotify(Button(V::kHideHistory), 528, 0, 0);
  // Read again without waiting for the first glide to end: the new target replaces the old one, so
  // the panel heads for -90 instead of 20.
  view_->History()->GetPendingMove(&end);
  EXPECT_EQ(end.y, -90);

  // Sound off mutes the view's shell: a click plays nothing until sound
  // is on again.
  view_->OnNotify(Button(V::kMute), 528, 0, 0);
  EXPECT_EQ(view_->Settings().sound, 0);
  EXPECT_TRUE(view_->IsShellMuted());
  EXPECT_TRUE(Button(V::kSoundOn)->IsVisible());
  // Earlier clicks have already played this sound, so the checks compare with the count at this
  // point and not with 0.
  const size_t clicks = SoundCount("MainGame.SndButton");
  view_->OnNotify(Button(V::kSortValue), 528, 0, 0);
  EXPECT_EQ(SoundCount("MainGame.SndButton"), clicks);
  view_->OnNotify(Button(V::kSoundOn), 528, 0, 0);
  EXPECT_FALSE(view_->IsShellMuted());
  view_->OnNotify(Button(V::kSortValue), 528, 0, 0);
  EXPECT_GT(SoundCount("MainGame.SndButton"), clicks);
}

}  // namespace
}  // namespace guandan::test
