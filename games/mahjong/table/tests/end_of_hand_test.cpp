// The end of a hand in the view inside a framework made in process: the
// win picture and voice, the result lines in the chat, the result panel
// when the win picture ends, the drawn hand, the other kinds, counts past
// their rooms, and a hand result without the own player.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/resource/resource_manager.h"
#include "engine/sound/sound.h"
#include "kernel_window.h"
#include "mahjong/table/hand_result_panel.h"
#include "mahjong/table/mahjong_game_area.h"
#include "mahjong/table/status_panels.h"
#include "mahjong/table/table_dialogs.h"
#include "platform/display/display.h"
#include "platform/kernel/crt.h"
#include "test_support.h"
#include "view_fixture.h"

namespace mahjong {
namespace {

namespace m = messages;
using Lines = std::vector<std::string>;

// kArea goes with the player id in each framework call, so both players have to be seated under
// the same one.
constexpr uint32_t kOwnId = 2001, kOtherId = 2002, kArea = 9;
// TakePlayed can name only the sounds listed here; any other is returned as "?". A test for a
// further sound has to add its name.
const char* const kSounds[] = {"game.snd_W_Self", "game.snd_M_Self", "game.snd_W_Mahjong", "game.snd_M_Mahjong",
                               "game.snd_end"};
// The frames of the fixture's action pictures.
constexpr int32_t kFemalePictureFrames = 2, kMalePictureFrames = 3;

// The hand result of the scripted whole hand: seat 0 wins self-drawn.
m::HandResult ScriptedWin(uint8_t kind = m::HandResult::kSelfDrawn, uint16_t winner = 0) {
  // Starts from all zeros, so unused fans, melds and tiles stay empty. Callers change the returned
  // copy for their own cases.
  m::HandResult r{};
  r.winnerSeat = winner;
  r.kind = kind;
  // Each entry is a fan code and how often it counts. The entry with 3 is the one the panel prints
  // as "1*3".
  const m::FanEntry fans[] = {{73, 1}, {66, 1}, {68, 3}, {67, 1}, {79, 1}};
  r.fanCount = 5;
  std::copy(std::begin(fans), std::end(fans), r.fans);
  r.meldCount = 1;
  r.melds[0] = MeldEntry{kMeldChow, 3, {0x23, 0x24, 0x25, 0}, 1};
  // Out of order, so that the panel's sorting can be seen. With the chow of three these eleven
  // make fourteen tiles, which already includes the winning 0x35.
  const MahjongTile hand[] = {0x35, 0x11, 0x12, 0x13, 0x35, 0x33, 0x33, 0x33, 0x26, 0x27, 0x28};
  // sizeof gives the number of tiles because a tile code is a single byte.
  r.concealedCount = sizeof hand;
  std::copy(std::begin(hand), std::end(hand), r.concealed);
  r.winningCount = 1;
  r.winning[0] = 0x35;
  r.points[0] = 12;
  r.points[1] = -12;
  // Totals of five thousand million do not fit into 32 bits, so a cut to 32 bits on the way to the
  // chat or the panel would change the printed number.
  r.totals[0] = -5000000000LL;
  r.totals[1] = 5000000000LL;
  return r;
}

// Builds the view inside the framework with a sound module that writes its calls to a file. A test
// normally calls Build, then StartHand, sends a result, and reads back the sounds, the chat lines
// and the controls. The action picture only moves on when PlayPictureOut updates it.
class EndOfHand : public engine::test::KernelWindow {
 protected:
  EndOfHand() {
    width_ = 1000;
    height_ = 700;
  }
  void SetUp() override {
    KernelWindow::SetUp();
    calls_ = engine::test::LinuxForm(engine::test::TempFolder("endofhand")) + "/calls.txt";
    // Set before the module is loaded, so that the path is there whenever the module looks for it.
    // TearDown removes it only after the module is unloaded.
    setenv("RECORDING_SOUND_LOG", calls_.c_str(), 1);
    ASSERT_TRUE(engine::LoadSoundModule("RecordingSound.dll", 44100));
    const std::string sample = "SAMPLE";
    for (const char* name : kSounds)
      if (!engine::ResourceExists(engine::kResourceEffect, name)) {
        ASSERT_TRUE(engine::LoadResource(engine::kResourceEffect, name, sample.data(),
                                         static_cast<DWORD>(sample.size())));
      }
  }
  void TearDown() override {
    engine::UnloadSoundModule();
    unsetenv("RECORDING_SOUND_LOG");
    KernelWindow::TearDown();
    DrainTileSpritePool();
  }

  // The own player at `own` (a looker-on has state 5; without `seatOwn`
  // the framework does not know him) and the other at the other seat.
  void Build(uint16_t own, uint16_t ownState = 0, const char* ownName = "own", bool seatOwn = true) {
    // Also fills framework_, which the seating calls below need.
    view_ = test::MakeView(kernel_, &framework_, 1000, 700, kOwnId, kArea);
    ASSERT_NE(view_, nullptr);
    for (engine::GUI* c = view_->GetNextChild(nullptr); c; c = view_->GetNextChild(c)) {
      // The pointers are taken by name now and kept. The action picture's name changes to that of
      // the picture it plays, such as AC_MAHJONG, so a later search for this name could miss it.
      if (std::string(c->GetName()) == "具体的行牌动作") picture_ = c;
      if (std::string(c->GetName()) == "结算面版") panel_ = static_cast<HandResultPanel*>(c);
    }
    ASSERT_NE(picture_, nullptr);
    ASSERT_NE(panel_, nullptr);
    // Must be set before the seating, since SeatOwn and SeatOther both work out their seat from
    // it.
    own_ = own;
    if (seatOwn) SeatOwn(ownState, ownName);
    SeatOther('1');
  }
  // Seated again: the player's record is updated.
  void SeatOwn(uint16_t state, const char* name = "own") { framework_->Seat(kOwnId, kArea, name, own_, state); }
  void SeatOther(uint8_t gender) {
    // With two seats, 1 - own_ is always the seat opposite the own one.
    framework_->Seat(kOtherId, kArea, "other", static_cast<uint16_t>(1 - own_), 0, false, gender);
  }
  // A hand in play with the clock counting; nothing played yet.
  void StartHand() {
    ASSERT_EQ(view_->OnGameMessage(m::kNewHand, nullptr, 0), 1);
    // 15 seconds for the own seat. This starts the clock that the tests later expect to be
    // stopped, so the assertions below make sure it was really running.
    m::TurnTimer timer{own_, 15};
    ASSERT_EQ(Send(timer), 1);
    ASSERT_TRUE(view_->GameState().IsStarted());
    ASSERT_TRUE(view_->Clock()->IsVisible());
    // Empties the sound log, so that the next TakePlayed returns only what the hand result causes.
    TakePlayed();
  }
  template <class Body>
  int Send(const Body& body) {
    const std::vector<uint8_t> bytes = m::EncodeBody(body);
    return view_->OnGameMessage(Body::kId, bytes.data(), static_cast<uint16_t>(bytes.size()));
  }
  // The names of the sounds played since the last call.
  Lines TakePlayed() {
    // The log names a sound by its handle only. The loaded resource's address is that handle, so a
    // map from address to name turns each logged call back into a sound name.
    std::map<uintptr_t, std::string> byHandle;
    for (const char* name : kSounds)
      byHandle[reinterpret_cast<uintptr_t>(engine::GetResource(engine::kResourceEffect, name))] = name;
    Lines played;
    std::ifstream in(calls_);
    const std::string call = "BASS_SampleGetChannel(";
    for (std::string line; std::getline(in, line);) {
      // Only calls that begin at the start of the line count, as the module logs other calls as
      // well.
      if (line.rfind(call, 0) != 0) continue;
      // strtoul stops at the first character that is no digit, so the rest of the logged line
      // needs no cutting off.
      const uintptr_t handle = std::strtoul(line.c_str() + call.size(), nullptr, 10);
      played.push_back(byHandle.count(handle) ? byHandle[handle] : "?");
    }
    // Opening with trunc empties the log. This is what makes each call return only the sounds
    // since the last one.
    std::ofstream(calls_, std::ios::trunc);
    return played;
  }
  // Frames of the action picture until it has ended; false when it does not.
  bool PlayPictureOut() {
    // At most 50 steps of 0.05 s, or 2.5 s of picture time. The limit keeps a picture that never
    // ends from hanging the test; the result then is false.
    for (int i = 0; i < 50 && picture_->IsVisible(); ++i) picture_->UpdateTree(0.05f);
    return !picture_->IsVisible();
  }
  Lines TextsFrom(size_t first) const {
    // Takes the chat lines from index `first` on, so a caller notes texts.size() before sending
    // and gets only the new ones.
    return Lines(framework_->texts.begin() + static_cast<std::ptrdiff_t>(first), framework_->texts.end());
  }

  test::InProcessFramework* framework_ = nullptr;
  MahjongGameArea* view_ = nullptr;
  engine::GUI* picture_ = nullptr;  // the action picture
  HandResultPanel* panel_ = nullptr;
  uint16_t own_ = 0;
  std::string calls_;
};

// The own player sits at seat 1, so winner seat 0 is the other player, whose gender SeatOther
// sets. That gender picks the voice and the picture, while the kind and a random number pick
// between the two voice lines.
TEST_F(EndOfHand, TheWinVoiceFollowsTheKindAndTheRandomParity) {
  struct Case {
    uint8_t kind;
    uint8_t winnerGender;
  };
  int selfHeard = 0, mahjongHeard = 0;
  Build(1);
  for (const Case& c : {Case{m::HandResult::kSelfDrawn, '1'}, Case{m::HandResult::kSelfDrawn, '0'},
                        Case{m::HandResult::kOnDiscard, '1'}, Case{m::HandResult::kOnDiscard, '0'},
                        Case{m::HandResult::kOnKong, '1'}}) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      SeatOther(c.winnerGender);
      StartHand();
      // Draws the number the view is about to get, then seeds again so that the view draws the
      // same one. This holds only while the voice choice is the first rand call after the message
      // arrives.
      platform::srand(seed);
      const bool even = platform::rand() % 2 == 0;
      platform::srand(seed);
      ASSERT_EQ(Send(ScriptedWin(c.kind, 0)), 1);
      const std::string voice = c.winnerGender == '0' ? "game.snd_W_" : "game.snd_M_";
      // An even number gives the "Self" voice, but only for a self-drawn win; the other two kinds
      // use "Mahjong" whatever the number.
      const bool self = c.kind == m::HandResult::kSelfDrawn && even;
      EXPECT_EQ(TakePlayed(), Lines{voice + (self ? "Self" : "Mahjong")}) << int(c.kind) << " seed " << seed;
      (self ? selfHeard : mahjongHeard) += c.kind == m::HandResult::kSelfDrawn;
      EXPECT_STREQ(picture_->GetName(), "AC_MAHJONG");
      EXPECT_TRUE(picture_->IsVisible());
      // The two pictures differ in length, 2 frames against 3, so the count tells which one was
      // loaded even though both carry the same name.
      EXPECT_EQ(picture_->GetFrameCount(), c.winnerGender == '0' ? kFemalePictureFrames : kMalePictureFrames);
      EXPECT_TRUE(view_->Busy());
      // The view is busy until the picture has ended, so it is played out before the next round
      // starts a hand.
      ASSERT_TRUE(PlayPictureOut());
    }
  }
  // These two guard the test itself: if all six seeds had the same parity, one of the voices would
  // never have been tried.
  EXPECT_GT(selfHeard, 0) << "the seeds give an even number";
  EXPECT_GT(mahjongHeard, 0) << "the seeds give an odd number";
}

// The chat lines and the end of the turn come at once with the message, while the panel and the
// start button wait until the win picture is over. Both cases run in the same view, so the second
// also shows that a new hand clears the first result.
TEST_F(EndOfHand, AWinWritesTheResultLinesAndShowsThePanelAfterThePicture) {
  // The own player wins at seat 0; as a looker-on at that seat he sees the
  // other win from seat 1, and seat 0 has no name.
  struct Case {
    uint16_t ownState;
    uint16_t winner;
    Lines lines;
    const char* winnerText;
    bool startButton;
  };
  const Case cases[] = {
      {0, 0,
       {"00000001  ", "00000001 【系统提示】本盘输赢如下：", "00000001 &lt;b&gt;A&amp;B&lt;/b&gt;  -5000000000",
        "00000001 other  5000000000"},
       "赢家:   <b>A&B</b>", true},
      {5, 1,
       {"00000001  ", "00000001 【系统提示】本盘输赢如下：", "00000001   -5000000000", "00000001 other  5000000000"},
       "赢家:   other", false},
  };
  // The name contains markup characters. In the chat they have to be escaped, while the panel's
  // winner text shows them as they are.
  Build(0, 0, "<b>A&B</b>");
  for (const Case& c : cases) {
    // State 5 turns the own player into a looker-on at the same seat. His name then no longer
    // stands for seat 0, which is why that chat line has an empty name.
    SeatOwn(c.ownState, "<b>A&B</b>");
    StartHand();
    ASSERT_EQ(Send(m::BaseScore{20}), 1);
    const size_t before = framework_->texts.size();
    ASSERT_EQ(Send(ScriptedWin(m::HandResult::kSelfDrawn, c.winner)), 1);
    EXPECT_EQ(TextsFrom(before), c.lines);
    EXPECT_FALSE(view_->GameState().IsStarted());
    EXPECT_FALSE(view_->Clock()->IsVisible());
    int32_t seconds = -1;
    EXPECT_EQ(framework_->GetCountdown(1, &seconds), 0) << "the turn countdown is stopped";
    HandResultPanel* panel = panel_;
    EXPECT_FALSE(panel->IsVisible()) << "not before the win picture ends";
    EXPECT_FALSE(view_->StartButton()->IsVisible());
    // The panel is already centred while hidden, so it does not jump when it is shown.
    EXPECT_EQ(panel->GetX(), (1000 - panel->GetWidth()) / 2);
    EXPECT_EQ(panel->GetY(), (700 - panel->GetHeight()) / 2);

    ASSERT_TRUE(PlayPictureOut());
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_FALSE(view_->Busy());
    // Only a player may start the next hand, so a looker-on gets the panel without the button.
    EXPECT_EQ(view_->StartButton()->IsVisible() != 0, c.startButton) << c.ownState;
    // A fan counted once prints its value alone; the one counted three times prints value*count.
    EXPECT_STREQ(panel->FanText()->GetText(),
                 "明杠暗杠      6      一般高     1*3      断幺九       2\n\n自摸         1      ");
    EXPECT_STREQ(panel->WinnerText()->GetText(), c.winnerText);
    EXPECT_STREQ(panel->BaseText()->GetText(), "底 :  20");
    EXPECT_STREQ(panel->TotalText(0)->GetText(), "-5000000000");
    EXPECT_TRUE(panel->SelfDrawnPicture()->IsVisible());
    EXPECT_EQ(panel->ConcealedRow()->TileCount(), 11);
    EXPECT_EQ(panel->ConcealedRow()->Codes(),
              (std::vector<MahjongTile>{0x11, 0x12, 0x13, 0x26, 0x27, 0x28, 0x33, 0x33, 0x33, 0x35, 0x35}))
        << "sorted";
    // The winning tile is shown in its own row and also stays among the concealed ones, where 0x35
    // appears twice.
    EXPECT_EQ(panel->WinningRow()->Codes(), std::vector<MahjongTile>{0x35});
    EXPECT_EQ(panel->MeldRow(0)->TileCount(), 3);
    EXPECT_EQ(panel->ConcealedRow()->GetPosition().y, 95);
    if (c.startButton) {
      // The window is saved from inside a step, so that it is drawn while the message loop is
      // running.
      ASSERT_TRUE(RunSteps({[&] {
        ASSERT_TRUE(platform::display::SaveWindowPng(window_, std::string(MAHJONG_TABLE_PICTURES) +
                                                                  "/end_of_hand.png"));
      }}));
    }
  }
}

TEST_F(EndOfHand, InANarrowViewOfAWideWindowThePanelStartsRightOfTheVideoPanels) {
  // The wide window's video panels take x 10 to 190 of the view.
  Build(0);
  // Only the view is made narrower. The framework window stays 1000 wide and therefore keeps its
  // video panels, which a panel centred in 600 pixels could otherwise cover.
  view_->SetSize(600, 700);
  StartHand();
  ASSERT_EQ(Send(ScriptedWin(m::HandResult::kSelfDrawn, 0)), 1);
  EXPECT_GE(panel_->GetX(), 190);
}

// A drawn hand has no win picture to wait for, so the notice and the start button appear at once.
// The looker-on, state 5, sees the notice but gets no button.
TEST_F(EndOfHand, ADrawnHandPlaysItsSoundAndShowsTheNotice) {
  Build(1);
  for (uint16_t ownState : {0, 5}) {
    SeatOwn(ownState);
    StartHand();
    const size_t before = framework_->texts.size();
    // All zero except the kind: no winner, tiles or points are needed for a drawn hand.
    m::HandResult r{};
    r.kind = m::HandResult::kDrawn;
    ASSERT_EQ(Send(r), 1);
    EXPECT_EQ(TakePlayed(), Lines{"game.snd_end"});
    EXPECT_TRUE(view_->NoticePanel()->IsVisible());
    EXPECT_STREQ(view_->NoticePanel()->Text()->GetText(), "流局啦！");
    EXPECT_EQ(view_->StartButton()->IsVisible() != 0, ownState == 0) << ownState;
    EXPECT_EQ(framework_->texts.size(), before) << "no chat lines";
    EXPECT_FALSE(picture_->IsVisible());
    EXPECT_FALSE(view_->GameState().IsStarted());
    EXPECT_FALSE(view_->Clock()->IsVisible());
  }
}

// Kinds with no win or draw meaning still stop the hand, the clock and the countdown, but they
// make no sound and show no picture, notice or start button. The result carries full win data
// here, so the kind alone must decide.
TEST_F(EndOfHand, AnotherKindOnlyEndsTheHand) {
  Build(0);
  for (uint8_t kind : {0, 4, 6, 255}) {
    StartHand();
    const size_t before = framework_->texts.size();
    m::HandResult r = ScriptedWin(kind);
    ASSERT_EQ(Send(r), 1);
    EXPECT_FALSE(view_->GameState().IsStarted()) << int(kind);
    EXPECT_FALSE(view_->Clock()->IsVisible());
    int32_t seconds = -1;
    EXPECT_EQ(framework_->GetCountdown(1, &seconds), 0);
    EXPECT_TRUE(TakePlayed().empty());
    EXPECT_EQ(framework_->texts.size(), before);
    EXPECT_FALSE(picture_->IsVisible());
    EXPECT_FALSE(view_->NoticePanel()->IsVisible());
    EXPECT_FALSE(view_->StartButton()->IsVisible());
  }
}

TEST_F(EndOfHand, WithoutTheOwnPlayerTheResultIsDropped) {
  // The last argument leaves the own player unseated. StartHand still works, since its messages
  // need only the seat number.
  Build(0, 0, "own", false);
  StartHand();
  const size_t before = framework_->texts.size();
  // The message counts as taken, hence 1, although nothing is done with it. This differs from the
  // body of a wrong size below, which is refused with 0.
  EXPECT_EQ(Send(ScriptedWin()), 1);
  EXPECT_TRUE(view_->GameState().IsStarted()) << "the hand is not ended";
  EXPECT_TRUE(view_->Clock()->IsVisible());
  EXPECT_EQ(framework_->texts.size(), before);
  EXPECT_TRUE(TakePlayed().empty());
  EXPECT_FALSE(picture_->IsVisible());
  const std::vector<uint8_t> shortBody(752, 0);
  EXPECT_EQ(view_->OnGameMessage(m::kHandResult, shortBody.data(), 752), 0);
}

TEST_F(EndOfHand, CountsPastTheirRoomsAreCapped) {
  Build(0);
  StartHand();
  m::HandResult r = ScriptedWin();
  // The counts come from the message and can exceed the arrays they describe. Each must be limited
  // to its array's room before it is used to read, or the panel would run past the end of the
  // result.
  r.fanCount = 0xFFFFFFFFu;
  // Fills every entry with a valid fan, so that the number of lines shows where the reading
  // stopped: 81.
  for (m::FanEntry& fan : r.fans) fan = {79, 1};
  r.meldCount = 200;
  r.concealedCount = 255;
  for (MahjongTile& tile : r.concealed) tile = 0x11;
  r.winningCount = 255;
  ASSERT_EQ(Send(r), 1);
  EXPECT_FALSE(view_->GameState().IsStarted());
  ASSERT_TRUE(PlayPictureOut());
  HandResultPanel* panel = panel_;
  EXPECT_EQ(panel->FanTextLines().size(), 81u);
  // 255 is cut to the 22 places of the concealed list, and below to the single place of the
  // winning tile.
  EXPECT_EQ(panel->ConcealedRow()->TileCount(), 22);
  EXPECT_EQ(panel->WinningRow()->TileCount(), 1);
}

}  // namespace
}  // namespace mahjong
