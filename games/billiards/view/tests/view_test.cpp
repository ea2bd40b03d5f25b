// The game view in a framework made in process: its controls, the settings,
// the server's messages, the table's notifications, practice and the
// replays.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "billiards/game/byte_fields.h"
#include "billiards/game/messages.h"
#include "billiards/game/replay_file.h"
#include "billiards/physics/shot_run.h"
#include "billiards/view/settings.h"
#include "engine/base/utility.h"
#include "engine/pack/resource_packs.h"
#include "engine/sound/sound.h"
#include "platform/vendor/bass.h"
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/shell.h"
#include "platform/user/modal.h"
#include "view_fixture.h"

namespace billiards::view::test {
namespace {

using game::WriteI32;
using game::WriteU32;

// The zeros count as content: a test that sends such a body checks what the message does by its id
// and size, or that a wrong size is dropped, as with the three bytes sent for kMsgPhase, which
// takes four.
std::vector<uint8_t> Body(size_t size) { return std::vector<uint8_t>(size, 0); }

// Goes through the game's own WriteU32, so the byte order is the one the game's code uses.
std::vector<uint8_t> U32Body(uint32_t value) {
  std::vector<uint8_t> body(4);
  WriteU32(body.data(), value);
  return body;
}

// A turn message is 16 bytes with the seat at 0 and the clock flag at 12. Bytes 4 to 11 stay zero.
// A start_clock of 0 hands over the turn without starting the countdown.
std::vector<uint8_t> TurnBody(uint32_t seat, uint32_t start_clock) {
  std::vector<uint8_t> body(16);
  WriteU32(body.data(), seat);
  WriteU32(body.data() + 12, start_clock);
  return body;
}

// The flag decides what the view does with the shot: with 1 the table releases the cue at once,
// with 0 it does not. The parameters take 24 bytes, the same size the own-shot test decodes from
// the message the view sends.
std::vector<uint8_t> ShotBody(const ShotParams& shot, uint8_t fired) {
  const auto bytes = game::EncodeShot(shot, fired);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

TEST(BilliardsViewIndex, SeatsAndViewIndicesFollowTheOwnSeat) {
  // View index 0 is the own side and 1 the opponent, whichever seats they hold. From own seat 1,
  // seat 0 becomes index 1 and seat 1 becomes index 0. A seat outside 0 and 1 gives -1.
  const struct {
    int32_t seat, own, index;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}, {2, 0, -1}, {-1, 0, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.index, ViewIndexOfSeat(c.seat, c.own)) << c.seat << " from " << c.own;
    // The way back is checked for real indices alone, since several bad seats share -1 and it
    // cannot name one of them.
    if (c.index >= 0) {
      EXPECT_EQ(c.seat, SeatOfViewIndex(c.index, c.own));
    }
  }
  EXPECT_EQ(-1, SeatOfViewIndex(2, 0));
  const struct {
    int32_t kind;
    uint32_t colour;
  } colours[] = {{0, 0xFF000000u}, {1, 0xFF00942Du}, {2, 0xFFFF0000u}, {3, 0xFF0023D7u}, {4, 0xFF00CBBAu},
                 {5, 0xFF000000u}, {6, 0xFFFF0000u}, {7, 0xFFC0C0C0u}, {8, 0xFF0000FFu}, {9, 0xFFFFFFFFu}};
  // The expected values carry the alpha byte 0xFF, so a colour returned without it would fail here
  // even with the right red, green and blue.
  for (const auto& c : colours) EXPECT_EQ(c.colour, SystemTextColour(c.kind)) << c.kind;
}

using BilliardsView = ViewFixture;

TEST_F(BilliardsView, MakesEveryControlWithItsNameAndPlace) {
  MakeView();
  // A coordinate of -1 marks a place that is not checked; the prompt has just its height checked.
  // Practice and its restart share one place, as do record and play, so showing both buttons of a
  // pair would put one over the other.
  const struct {
    engine::GUI* control;
    const char* name;
    int32_t x, y;
  } controls[] = {
      {view_->startButton(), "开始", 362, 455},        {view_->practiceButton(), "练习", 362, 493},
      {view_->practiceAgainButton(), "练习重开", 362, 493}, {view_->recordButton(), "录像", 362, 531},
      {view_->playButton(), "播放", 362, 531},         {view_->prompt(), "提示语", -1, 100},
      {view_->table(), "球桌", 0, 0},                  {view_->hitAngle(), "击球角度", 551, 493},
      {view_->power(), "击球力度", 614, 503},          {view_->hitPoint(), "击球点", 468, 501},
      {view_->clock(), "时钟", -1, -1},                {view_->protectMask(), "保护罩", -1, -1},
      {view_->exitWindow(), "退出窗口", -1, -1},       {view_->setupWindow(), "设置窗口", -1, -1},
      {view_->settlementWindow(), "结算窗口", -1, -1}, {view_->helpWindow(), "帮助窗口", -1, -1},
      {view_->warning(), "游戏警告", -1, -1},          {view_->combo(), "连击", -1, -1},
      {view_->replayPanel(), "录像回放控制面板", -1, -1}, {view_->recordPanel(), "录像面板", -1, -1},
      {view_->startAnimation(), "开始标志", -1, -1},   {view_->winAnimation(), "胜利动画", -1, -1},
      {view_->loseAnimation(), "失败动画", -1, -1},
  };
  for (const auto& c : controls) {
    ASSERT_NE(c.control, nullptr) << c.name;
    EXPECT_STREQ(c.name, c.control->GetName());
    // Skips the -1 entries, which are no positions on the screen.
    if (c.x >= 0) {
      EXPECT_EQ(c.x, c.control->GetPosition().x) << c.name;
    }
    if (c.y >= 0) {
      EXPECT_EQ(c.y, c.control->GetPosition().y) << c.name;
    }
  }
  // No player is seated in this test, so both seats' controls must exist from creation and not
  // from a player's arrival.
  for (int i = 0; i < 2; ++i) {
    EXPECT_STREQ("玩家信息", view_->seat(i).info->GetName());
    // Only y is compared, so the 510 in the point has no effect. The expected heights are 449 for
    // index 0 and 470 for index 1.
    EXPECT_EQ(POINT({510, (i == 0 ? 450 : 471) - 1}).y, view_->seat(i).info->GetPosition().y);
    EXPECT_EQ(648, view_->seat(i).sampleBalls->GetPosition().x);
    // The ready sign is placed from its own width so that its right edge meets the left edge of
    // the player's info. A sign picture of another width must move the sign, not open a gap.
    EXPECT_EQ(view_->seat(i).info->GetPosition().x,
              view_->seat(i).readySign->GetPosition().x + view_->seat(i).readySign->GetSize().cx);
  }
  EXPECT_EQ(kModeNone, view_->mode());
  EXPECT_EQ(kPhaseIdle, view_->phase());
  // Without Config.ini the help window shows at the start.
  EXPECT_TRUE(view_->helpWindow()->IsVisible());
  // The picture is written out for a person to look at; no check compares it.
  SavePicture("view_created.png");
  uint32_t version = 0;
  view_->GetGameVersion(&version);
  EXPECT_EQ(120090420u, version);
}

TEST_F(BilliardsView, SettingsAreReadAndWrittenBackKeepingOtherKeys) {
  // SettingsPath gives the path in the engine's form, while the standard streams need the host's,
  // so it is converted once and used for writing, loading and removing.
  const std::string path = engine::test::LinuxForm(SettingsPath());
  {
    // The inner block closes the stream, so the text is on disk before MakeView creates the view
    // that reads it.
    std::ofstream out(path);
    // The sound and topmost keys are left out on purpose: the check that snd is 1 after loading
    // shows the default for a missing key. DataFrom and the MORE section are there to show that
    // foreign entries survive the write.
    out << "[GAME]\r\nDataFrom=Other.xml\r\nBgm=0\r\nNoShowAtStartUp=1\r\nWndFlash=0\r\n[MORE]\r\nKey=1\r\n";
  }
  MakeView();
  EXPECT_EQ(0, view_->settings().bgm);
  EXPECT_EQ(1, view_->settings().snd);
  EXPECT_EQ(0, view_->settings().wndFlash);
  EXPECT_FALSE(view_->helpWindow()->IsVisible());
  int handled = 0;
  // The setup window hands over its choices as a bit mask: 1 is sound, 2 is music and 8 is the
  // window flash. Bgm and WndFlash were 0 in the file, so the two ones read back below can only
  // come from this mask.
  view_->OnNotify(view_->setupWindow(), 16, 1 | 2 | 8, 0);
  // The settings are read back after the window's destroy message. handled must stay 0 so that the
  // framework still gets the message for its own cleanup.
  view_->OnFrameworkWindowMessage(WM_DESTROY, 0, 0, &handled);
  EXPECT_EQ(0, handled);
  const ViewSettings back = LoadViewSettings(path);
  EXPECT_EQ(1, back.snd);
  EXPECT_EQ(1, back.bgm);
  EXPECT_EQ(0, back.wndTop);
  EXPECT_EQ(1, back.wndFlash);
  // This key is not among the mask's bits set above, yet it must keep the 1 from the file; losing
  // it would bring the help window back at the next start.
  EXPECT_EQ(1, back.noShowAtStartUp);
  const std::string text = ReadFile(path);
  // The write has to change keys inside the existing file; writing a fresh one would lose this
  // entry and the section checked next.
  EXPECT_NE(std::string::npos, text.find("DataFrom"));
  EXPECT_NE(std::string::npos, text.find("[MORE]"));
  std::remove(path.c_str());
}

TEST_F(BilliardsView, ServerMessagesDriveTheTurnAndTheClock) {
  MakeView();
  SeatBoth();
  // After MakeView and SeatBoth the view is still in no mode; this message switches it to online
  // play and swaps the start button for the record button.
  Deliver(game::kMsgGameStart, Body(69));
  EXPECT_EQ(kModeOnline, view_->mode());
  EXPECT_TRUE(view_->recordButton()->IsVisible());
  EXPECT_FALSE(view_->startButton()->IsVisible());
  // Timings: ball in hand 20, aiming 30, after the break 40.
  std::vector<uint8_t> info(172);
  // The three values differ so that reading a neighbouring field shows up: aimSeconds must be 30,
  // and a slip of four bytes would give 40 or 20.
  WriteU32(info.data() + 8, 40);
  WriteU32(info.data() + 12, 30);
  WriteU32(info.data() + 16, 20);
  Deliver(game::kMsgGameInfo, info);
  EXPECT_EQ(30u, view_->timings().aimSeconds);

  // The break begins with the cue ball in hand. The phase set here is what the dropped messages
  // below are measured against.
  Deliver(game::kMsgBreakStart, Body(1));
  EXPECT_EQ(kPhaseBallInHand, view_->phase());
  Deliver(game::kMsgTurn, TurnBody(0, 0));  // no clock asked for
  EXPECT_FALSE(view_->clock()->running());
  Deliver(game::kMsgTurn, TurnBody(0, 1));
  EXPECT_TRUE(view_->clock()->running());
  // This is the clock's place for the own side. The opponent's turn further down moves it to
  // height 460, so the place follows the view index of the seat on turn.
  EXPECT_EQ(470, view_->clock()->GetPosition().x);
  EXPECT_EQ(436, view_->clock()->GetPosition().y);
  // A shot not fired while the cue ball is in hand changes nothing.
  Deliver(game::kMsgShot, ShotBody({526, 223, 0, 0, 50.0f, 0}, 0));
  EXPECT_EQ(kPhaseBallInHand, view_->phase());
  EXPECT_FALSE(view_->table()->released());
  // The opponent's turn: input off, the clock at seat 1's place.
  Deliver(game::kMsgTurn, TurnBody(1, 1));
  EXPECT_EQ(kShooterOpponent, view_->shooter());
  EXPECT_FALSE(view_->table()->inputEnabled());
  EXPECT_EQ(460, view_->clock()->GetPosition().y);
  // Seats above 1 and wrong sizes are dropped.
  Deliver(game::kMsgTurn, TurnBody(2, 1));
  EXPECT_EQ(kShooterOpponent, view_->shooter());
  // A phase is sent as four bytes. Three must be refused whole, not read as a shorter number, so
  // the phase stays ball in hand.
  Deliver(game::kMsgPhase, Body(3));
  EXPECT_EQ(kPhaseBallInHand, view_->phase());

  // The opponent's placed ball and shot, played here.
  std::vector<uint8_t> placed(8);
  // The position is two signed 32-bit numbers, x at 0 and y at 4, in table coordinates.
  WriteI32(placed.data(), 150);
  WriteI32(placed.data() + 4, 223);
  Deliver(game::kMsgCueBallPlaced, placed);
  EXPECT_EQ(150, view_->table()->physics().GetCueBallPos().x);
  // With the fired flag at 1 the opponent's shot starts here without any local input, and the
  // running clock stops with it.
  Deliver(game::kMsgShot, ShotBody({526, 223, 0, 0, 100.0f, 0}, 1));
  EXPECT_TRUE(view_->table()->released());
  EXPECT_FALSE(view_->clock()->running());
  // The stroke has to play before the balls move. RunToRest returns at the first frame whose phase
  // is not balls moving, so calling it right after the release could report rest before the shot
  // had begun. Forty frames of 0.02 seconds give it 0.8 seconds.
  Frames(40);
  EXPECT_EQ(kPhaseBallsMoving, view_->phase());
  // A clock asked for while the balls move starts none.
  Deliver(game::kMsgShooterClock, U32Body(10));
  EXPECT_FALSE(view_->clock()->running());
  ASSERT_TRUE(RunToRest());
  // Only the shooter reports where the balls came to rest.
  EXPECT_TRUE(TakenIds().empty());
  // After an online shot the view waits in the idle phase and does not go on to aiming by itself
  // as practice does; the next phase has to come from the server.
  EXPECT_EQ(kPhaseIdle, view_->phase());
}

TEST_F(BilliardsView, TheOwnShotIsSentAndItsRestReported) {
  MakeView();
  SeatBoth();
  Deliver(game::kMsgGameStart, Body(69));
  Deliver(game::kMsgBreakStart, Body(1));
  Deliver(game::kMsgTurn, TurnBody(0, 1));
  // The table's notifications as its mouse input makes them.
  view_->OnNotify(view_->table(), kNotifyCueBallPlaced, 200, 223);
  std::vector<SentMessage> sent = Taken();
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ(game::kMsgCueBallPlaced, sent[0].id);
  // The message carries the place given with the notification, x first, in the same layout as the
  // body built below.
  EXPECT_EQ(200, game::ReadI32(sent[0].body.data()));
  std::vector<uint8_t> placed(8);
  WriteI32(placed.data(), 200);
  WriteI32(placed.data() + 4, 223);
  // From here the test plays the server: it returns the placement, sets the aiming phase and gives
  // the turn again, so that the shot is made from the state a real game would be in.
  Deliver(game::kMsgCueBallPlaced, placed);
  Deliver(game::kMsgPhase, U32Body(kPhaseAiming));
  Deliver(game::kMsgTurn, TurnBody(0, 1));
  // The shot that goes out is put together from the controls, with the aim from the table and the
  // power from its own control. They are therefore set before the release is notified.
  view_->table()->SetAimPoint(526, 223);
  view_->power()->SetPower(80);
  view_->OnNotify(view_->table(), kNotifyAimReport, 526, 223);
  view_->OnNotify(view_->table(), kNotifyReleasedOnline, 0, 0);
  sent = Taken();
  // The order matters as well as the count: the opponent's side gets the last aim point before the
  // shot that uses it.
  ASSERT_EQ(2u, sent.size());
  EXPECT_EQ(game::kMsgAimPoint, sent[0].id);
  EXPECT_EQ(game::kMsgShot, sent[1].id);
  ShotParams shot;
  ASSERT_TRUE(Decode(sent[1].body.data(), 24, &shot));
  EXPECT_EQ(526, shot.aimX);
  EXPECT_EQ(80.0f, shot.power);
  // The byte after the 24 of the shot is the flag, and the shooter sends it as 0.
  EXPECT_EQ(0, sent[1].body[24]);
  // Once the shot is sent the power control is locked, so the value played here cannot drift from
  // the one sent.
  EXPECT_FALSE(view_->power()->enabled());

  // The table fires; the view steps the physics to rest and reports.
  const BallStateRecord before = view_->table()->physics().SaveBallStates();
  // The balls were saved just before this call. The comparison run below must start from exactly
  // these positions, and a record taken after the release could already hold moved balls.
  view_->table()->Release();
  Frames(60);
  ASSERT_TRUE(RunToRest());
  sent = Taken();
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ(game::kMsgShotResult, sent[0].id);
  // 144 bytes of ball states followed by 20 bytes of outcome, which are compared in two parts
  // below.
  ASSERT_EQ(164u, sent[0].body.size());
  // The same shot run by the physics alone lands on the same record.
  BilliardsPhysics alone;
  // The view steps the physics frame by frame, while RunShot runs it in one go. Comparing the
  // bytes shows that the result does not depend on the frame rate; a rounding difference in a
  // single coordinate would fail.
  const ShotRun run = RunShot(alone, before, ShotParams{526, 223, 0, 0, 80.0f, 0});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(0, std::memcmp(Encode(run.final).data(), sent[0].body.data(), 144));
  EXPECT_EQ(0, std::memcmp(Encode(run.outcome).data(), sent[0].body.data() + 144, 20));
}

TEST_F(BilliardsView, ASpectatorSendsNothingAndFollowsTheWatchedSeat) {
  MakeView();
  // State 5 makes the own player a spectator of seat 0. SeatBoth then adds a third player,
  // kOtherId + 1, in that seat as the one watched, and puts the opponent in seat 1.
  SeatBoth(0, 5);
  EXPECT_FALSE(view_->startButton()->IsVisible());
  // These are the same three notifications that make a seated player's view send messages in the
  // test above, so silence here comes from the spectator state and not from missing input.
  view_->OnNotify(view_->table(), kNotifyCueBallPlaced, 200, 223);
  view_->OnNotify(view_->table(), kNotifyAimReport, 200, 223);
  view_->OnNotify(view_->table(), kNotifyReleasedOnline, 0, 0);
  EXPECT_TRUE(TakenIds().empty());
  // The watched player leaves: everything after is dropped and the client
  // closes after five seconds.
  view_->OnPlayerLeave(kOtherId + 1, kArea, nullptr);
  EXPECT_TRUE(view_->watchedPlayerLeft());
  int32_t seconds = 0;
  EXPECT_TRUE(framework_->GetCountdown(2, &seconds));
  EXPECT_EQ(5, seconds);
  // In a live game this message sets ball in hand. The phase staying idle shows that it was
  // dropped.
  Deliver(game::kMsgBreakStart, Body(1));
  EXPECT_EQ(kPhaseIdle, view_->phase());
  // The second argument is the seconds left, and the notice repeats it. Said skips the first nine
  // characters of each system text, so the expected string begins after them.
  view_->OnCountdownTick(2, 3);
  EXPECT_TRUE(Said("您旁观的玩家已经退出3秒后，游戏自动关闭"));
  MSG quit{};
  EXPECT_FALSE(PeekMessageA(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE)) << "not yet";
  // The exit is a quit message on the thread's queue. PM_REMOVE also takes it off again, so that
  // it does not reach a test run later in this process.
  view_->OnCountdownTick(2, 0);
  EXPECT_TRUE(PeekMessageA(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE)) << "at 0 the client exits";
}

// The music with the recording audio library holding its channels' states.
TEST_F(BilliardsView, TheMusicTurnsItsTracksAsEachEndsAndResumesWherePaused) {
  ASSERT_TRUE(engine::LoadSoundModule("RecordingSound.dll", 44100));
  HMODULE module = LoadLibraryA("RecordingSound.dll");
  ASSERT_TRUE(module);
  auto hold = reinterpret_cast<void (*)(int)>(GetProcAddress(module, "RecordingSoundHoldChannels"));
  auto end = reinterpret_cast<void (*)(DWORD)>(GetProcAddress(module, "RecordingSoundEndChannel"));
  ASSERT_TRUE(hold != nullptr && end != nullptr);
  // Switched on before the tracks are loaded and the view is made, so that every channel in this
  // test has a state that can be asked for.
  hold(1);
  std::map<DWORD, std::string> tracks;
  for (const char* name : MusicRotation::kTracks) {
    const std::string data = std::string("SAMP") + name;
    ASSERT_TRUE(engine::LoadResource(engine::kResourceStream, name, data.data(), static_cast<DWORD>(data.size())));
    // The stream's handle serves as the key, so the channel the music reports can be turned back
    // into a track name.
    tracks[static_cast<DWORD>(reinterpret_cast<uintptr_t>(engine::GetResource(engine::kResourceStream, name)))] =
        name;
  }
  MakeView();
  // An unknown channel gives an empty name through the map's operator, so the comparison fails
  // with a readable message.
  const auto playing = [&] { return tracks[view_->music().channel()]; };
  // The rotation has no callback at a track's end; it looks at the channel on the window's timer
  // message, which the test sends by hand.
  const auto tick = [&] { view_->OnFrameworkWindowMessage(WM_TIMER, 0, 0, nullptr); };
  view_->OnNotify(view_->setupWindow(), 16, 1 | 2, 0);  // sound and music on
  // The first track starts as soon as music is switched on, without waiting for a timer message.
  EXPECT_EQ("Game.snd_Bgm1", playing());
  tick();
  EXPECT_EQ("Game.snd_Bgm1", playing()) << "still playing";
  // The list ends with the first track again, which covers the wrap from the third back to the
  // start.
  for (const char* next : {"Game.snd_Bgm2", "Game.snd_Bgm3", "Game.snd_Bgm1"}) {
    end(view_->music().channel());
    tick();
    EXPECT_EQ(next, playing());
  }
  const DWORD channel = view_->music().channel();
  view_->OnNotify(view_->setupWindow(), 16, 1, 0);  // music off: paused
  EXPECT_EQ(static_cast<DWORD>(BASS_ACTIVE_PAUSED), engine::GetSoundFunctions()->ChannelIsActive(channel));
  // A paused channel is not playing either. This tick checks that the rotation does not take the
  // pause for an ended track and move on.
  tick();
  view_->OnNotify(view_->setupWindow(), 16, 1 | 2, 0);
  EXPECT_EQ(channel, view_->music().channel()) << "the paused channel resumes, no new track";
  EXPECT_EQ(static_cast<DWORD>(BASS_ACTIVE_PLAYING), engine::GetSoundFunctions()->ChannelIsActive(channel));
  // The function comes from the module, so the recording state is put back before the library is
  // let go.
  hold(0);
  FreeLibrary(module);
  engine::UnloadSoundModule();
}

TEST_F(BilliardsView, GameOverShowsTheSettlementWithOrWithoutItsAnimation) {
  // Both passes use one view, so the second also covers starting a new game on a view that has
  // just shown a settlement.
  for (uint32_t no_animation : {0u, 1u}) {
    SCOPED_TRACE(no_animation);
    if (view_ == nullptr) {
      MakeView();
      SeatBoth(1);
    }
    // The noted sounds add up over the view's life; without this the second pass would count the
    // first pass's win sound.
    view_->sounds.clear();
    Deliver(game::kMsgGameStart, Body(69));
    std::vector<uint8_t> over(108);
    WriteU32(over.data(), 0);
    WriteU32(over.data() + 4, 1);  // seat 1, the own seat, won
    // The names are 32-byte fields at 8 and 40 in seat order, filled up with the zeros of the new
    // vector.
    std::memcpy(over.data() + 8, "other", 5);
    std::memcpy(over.data() + 40, "own", 3);
    WriteI32(over.data() + 96, 980);
    WriteI32(over.data() + 100, 1250);
    WriteU32(over.data() + 104, no_animation);
    Deliver(game::kMsgGameOver, over);
    EXPECT_TRUE(view_->settlementWindow()->IsVisible());
    EXPECT_EQ(kPhaseGameOver, view_->phase());
    EXPECT_EQ(kModeNone, view_->mode());
    EXPECT_TRUE(view_->startButton()->IsVisible());
    EXPECT_FALSE(view_->recordButton()->IsVisible());
    // View order: the own (seat 1) column first.
    EXPECT_STREQ("own", view_->settlementWindow()->name(0)->text()->GetText());
    // In the second pass this also shows that the animation of the first game is not left on the
    // screen.
    EXPECT_EQ(no_animation == 0, view_->winAnimation()->IsVisible());
    EXPECT_FALSE(view_->loseAnimation()->IsVisible());
    EXPECT_EQ(no_animation == 0 ? 1u : 0u, static_cast<size_t>(std::count(view_->sounds.begin(), view_->sounds.end(),
                                                                         std::string("Game.snd_Win"))));
    if (no_animation == 0) {
      Frames(15);
      SavePicture("view_settlement.png");
    }
  }
}

TEST_F(BilliardsView, TitleBarButtonsOpenOnlyWebAddressesAndTheCloseAsks) {
  MakeView();
  SeatBoth();
  std::vector<std::vector<std::string>> opened;
  // The hook takes the place of the system's opener, so clicks are noted as argument lists and no
  // browser starts.
  platform::SetOpenerHook([&](const std::vector<std::string>& argv) {
    opened.push_back(argv);
    return true;
  });
  const struct {
    const char* address;
    bool opens;
  } cases[] = {{"http://shop.example/a?b=1", true}, {"https://pay.example/", true}, {"javascript:alert(1)", false},
               {"file:///etc/passwd", false},      {"-help", false},                {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    std::vector<uint8_t> addresses(512);
    // The body is two fields of 256 bytes, shop first and pay second. Copying at most 255
    // characters leaves the last byte of each field zero, so the text stays terminated.
    std::strncpy(reinterpret_cast<char*>(addresses.data()), c.address, 255);
    std::strncpy(reinterpret_cast<char*>(addresses.data() + 256), c.address, 255);
    Deliver(game::kMsgShopAddresses, addresses);
    // Cleared after the delivery, so the count below covers the two clicks alone.
    opened.clear();
    view_->OnControlEvent(544, 0, 0, "Button", 507, "TitleBarBtnShop");
    view_->OnControlEvent(544, 0, 0, "Button", 508, "TitleBarBtnPay");
    // Both buttons follow one rule: an address beginning with http or https opens, and another
    // scheme, an option-like text or an empty field opens nothing.
    ASSERT_EQ(c.opens ? 2u : 0u, opened.size());
    // Two entries, the opener and the address. The address travels as one argument, so characters
    // such as the question mark in the first case are not split or read by a shell.
    for (const auto& argv : opened) EXPECT_EQ(2u, argv.size());
  }
  // The hook refers to the local list, which ends with this test, so it must be taken out before
  // then.
  platform::SetOpenerHook({});

  // Not playing: the framework closes in its own way; playing: the question.
  framework_->OnConnectionState(0);
  // A return of 0 leaves the click to the framework. In the playing state below the view returns
  // 1, which keeps the client open while the question is shown.
  EXPECT_EQ(0, view_->OnControlEvent(544, 0, 0, "Button", 502, "KW_TITLE_BAR_BTN_CLOSE"));
  framework_->Seat(kOwnId, kArea, "own", 0, 3);
  EXPECT_EQ(1, view_->OnControlEvent(544, 0, 0, "Button", 502, "KW_TITLE_BAR_BTN_CLOSE"));
  EXPECT_TRUE(view_->exitWindow()->IsVisible());
  MSG quit{};
  EXPECT_FALSE(PeekMessageA(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
  // The exit window's answer is what posts the quit message; the click on the close button alone
  // did not.
  view_->OnNotify(view_->exitWindow(), 16, 1, 0);
  EXPECT_EQ(1, PeekMessageA(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE) != 0);
}

TEST_F(BilliardsView, GiftsAreToldWithKnownAndUnknownSenders) {
  MakeView();
  SeatBoth();
  // The arguments go sender, receiver, item and count, with the area before each number. Item 50
  // with a count of 3 becomes three roses in the text.
  view_->OnHintUseProps(kArea, kOtherId, kArea, kOwnId, 50, 3, "");
  // Nobody with number 999 is seated, so the text falls back to a general word for a player and
  // still shows the number.
  view_->OnHintUseProps(kArea, 999, kArea, kOwnId, 51, 1, "");
  view_->OnHintUseProps(kArea, kOtherId, kArea, 999, 50, 1, "");  // unknown receiver: nothing
  view_->OnHintUseProps(kArea, kOtherId, kArea, kOwnId, 52, 1, "");  // no gift
  EXPECT_TRUE(Said("other(2002)送own(1001)玫瑰3朵"));
  EXPECT_TRUE(Said("玩家(999)送own(1001)钻石1颗"));
  // The exact count proves that the unknown receiver and item 52 left no text at all, which the
  // two checks above could not show.
  EXPECT_EQ(2u, framework_->texts.size());
}

// Three practice shots recorded, saved through the save dialog, played back.
TEST_F(BilliardsView, PracticeShotsAreRecordedSavedAndPlayedBack) {
  MakeView();
  SeatBoth();
  view_->OnNotify(view_->practiceButton(), 544, 0, 0);
  EXPECT_EQ(kModePractice, view_->mode());
  EXPECT_EQ(kPhaseBallInHand, view_->phase());
  EXPECT_TRUE(Said("练习模式......"));
  view_->OnNotify(view_->recordButton(), 544, 0, 0);
  EXPECT_TRUE(view_->recordPanel()->IsVisible());
  EXPECT_TRUE(view_->table()->recording());
  // Place the cue ball as the table does on a press, then three shots.
  view_->table()->physics().SetCueBallPos(TablePoint{200, 223});
  view_->table()->physics().PutBack(0);
  // In practice no server sends the phase, so the table's own notification takes the view from
  // ball in hand to aiming.
  view_->OnNotify(view_->table(), kNotifyPhase, kPhaseAiming, 0);
  std::vector<BallStateRecord> starts;
  // The fields are aim x and y, hit x and y, power and angle. The second shot has a value in each
  // field, so a field lost while saving cannot hide behind a zero.
  const ShotParams shots[3] = {{526, 223, 0, 0, 100.0f, 0}, {400, 100, 5, 5, 40.0f, 10}, {700, 300, 0, -8, 60.0f, 0}};
  for (const ShotParams& shot : shots) {
    ASSERT_EQ(kPhaseAiming, view_->phase());
    // A shot may pocket the cue ball. It is then put back at a fixed place, and the aiming phase
    // is announced again, before the next shot is set up.
    if (view_->table()->physics().Ball(0).state != kOnTable) {
      view_->table()->physics().SetCueBallPos(TablePoint{150, 200});
      view_->table()->physics().PutBack(0);
      view_->OnNotify(view_->table(), kNotifyPhase, kPhaseAiming, 0);
    }
    // The shot is set through the controls and not handed over directly, so the recorded frame
    // shows what the view gathers from them.
    view_->table()->SetAimPoint(shot.aimX, shot.aimY);
    view_->hitPoint()->ShowOffsets(shot.hitX, shot.hitY);
    view_->power()->SetPower(static_cast<int32_t>(shot.power));
    view_->hitAngle()->SetAngle(shot.angle);
    starts.push_back(view_->table()->physics().SaveBallStates());
    // The frame is captured before the release, because it has to hold the balls as they lay when
    // the shot was made.
    view_->OnNotify(view_->table(), kNotifyCaptureFrame, 0, 0);
    view_->table()->Release();
    Frames(40);
    ASSERT_TRUE(RunToRest());
  }
  EXPECT_EQ(3, view_->recorder().Count());
  EXPECT_STREQ("3", view_->recordPanel()->count()->GetText());

  const std::string file = engine::test::TempFolder("billiards_replay") + "\\three.rep";
  platform::user::ClearScriptedAnswers();
  // This answer stays in place until the end of the test, so the play button's file dialog is
  // given the same file that was saved.
  platform::user::AddScriptedAnswer("*", platform::user::ModalAnswer{1, file});
  view_->OnNotify(view_->recordPanel(), 1131, 0, 0);
  const std::string bytes = ReadFile(engine::test::LinuxForm(file));
  // A header of 92 bytes and 172 bytes a frame: three shots give 92 + 516 = 608.
  ASSERT_EQ(92u + 3 * 172u, bytes.size());
  EXPECT_TRUE(Said("录像文件保存至 " + file));
  game::ReplayHeader header;
  std::vector<game::ReplayFrame> frames;
  ASSERT_EQ(game::kReplayLoaded, game::DecodeReplay(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                                    &header, &frames));
  EXPECT_EQ(1u, header.kind);
  EXPECT_EQ("own", header.name1);
  // Practice has a single player, so the second name stays empty.
  EXPECT_EQ("", header.name2);
  for (size_t i = 0; i < 3; ++i) {
    // The encoded bytes are compared, so every field that reaches the file is covered.
    EXPECT_EQ(Encode(starts[i]), Encode(frames[i].balls)) << i;
    EXPECT_EQ(Encode(shots[i]), Encode(frames[i].shot)) << i;
  }

  // Played back: each shot comes to rest exactly on the next frame's balls.
  view_->OnNotify(view_->playButton(), 544, 0, 0);
  EXPECT_EQ(kModeReplay, view_->mode());
  ASSERT_TRUE(view_->replayPanel()->IsVisible());
  EXPECT_STREQ("0/3", view_->replayPanel()->positionText()->GetText());
  // Stops at 2 because the state after shot n is checked against the start of frame n, and the
  // third shot has no frame after it.
  for (int n = 1; n <= 2; ++n) {
    view_->OnNotify(view_->replayPanel(), 1134, 0, 0);
    Frames(40);
    ASSERT_TRUE(RunToRest());
    EXPECT_EQ(Encode(frames[static_cast<size_t>(n)].balls), Encode(view_->table()->physics().SaveBallStates())) << n;
    EXPECT_EQ(n, view_->replayPanel()->position());
  }
  view_->OnNotify(view_->replayPanel(), 1138, 0, 0);  // First
  EXPECT_STREQ("0/3", view_->replayPanel()->positionText()->GetText());
  // At 0/3 nothing lies before the current frame, so the way to the start is disabled.
  EXPECT_FALSE(view_->replayPanel()->button(ReplayControlPanel::kFirst)->IsEnable());
  view_->OnNotify(view_->replayPanel(), 1137, 0, 0);  // Next
  EXPECT_STREQ("1/3", view_->replayPanel()->positionText()->GetText());
  view_->OnNotify(view_->replayPanel(), 1136, 0, 0);  // Pre while aiming: one back
  EXPECT_STREQ("0/3", view_->replayPanel()->positionText()->GetText());
  // Last goes to the start of the last shot, not behind it: with three frames that is 2/3, and one
  // shot is left to play.
  view_->OnNotify(view_->replayPanel(), 1139, 0, 0);  // Last
  EXPECT_STREQ("2/3", view_->replayPanel()->positionText()->GetText());
  // The button is disabled, yet the test can still send its notification straight to the view,
  // which is how the position behind the last frame is reached below.
  EXPECT_FALSE(view_->replayPanel()->button(ReplayControlPanel::kNext)->IsEnable());
  // Next from the last frame: the panel stands behind it, on the last frame's balls.
  view_->OnNotify(view_->replayPanel(), 1137, 0, 0);
  EXPECT_STREQ("3/3", view_->replayPanel()->positionText()->GetText());
  // At 3/3 there is no shot left to play, so Play is disabled until the user steps back.
  EXPECT_FALSE(view_->replayPanel()->button(ReplayControlPanel::kPlay)->IsEnable());
  EXPECT_EQ(Encode(frames[2].balls), Encode(view_->table()->physics().SaveBallStates()));
  view_->OnNotify(view_->replayPanel(), 1136, 0, 0);  // Pre while aiming: the last frame again
  EXPECT_STREQ("2/3", view_->replayPanel()->positionText()->GetText());
  Frames(10);
  SavePicture("view_replay.png");
  platform::user::ClearScriptedAnswers();
}

TEST_F(BilliardsView, BadReplayFilesAreAnsweredAndChangeNothing) {
  MakeView();
  SeatBoth();
  const std::string folder = engine::test::TempFolder("billiards_bad_replays");
  game::ReplayFrame good;
  good.balls.balls[0] = {200, 223, 1};
  good.shot = ShotParams{526, 223, 0, 0, 50.0f, 0};
  // Two good frames are encoded first and then damaged, so each case differs from a readable
  // replay in one respect.
  const std::vector<uint8_t> two = game::EncodeReplay(game::ReplayHeader{}, {good, good});
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* answer;
  } cases[] = {
      {"header only", std::vector<uint8_t>(two.begin(), two.begin() + 92),
       "录像格式不对，可能文件已经损坏或被非法更改，无法打开。"},
      {"another version",
       [&] {
         // Changes one character in the header and leaves the length and the frames as they were,
         // so the answer must come from the version check.
         auto b = two;
         b[9] = '2';
         return b;
       }(),
       "录像版本与游戏版本不符，无法打开。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = folder + "\\bad.rep";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the view opens it. Each case writes over the file of the one before.
    std::ofstream(engine::test::LinuxForm(file), std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    platform::user::ClearScriptedAnswers();
    platform::user::AddScriptedAnswer("*", platform::user::ModalAnswer{1, file});
    // Without this, an answer from the case before could satisfy the check.
    framework_->texts.clear();
    view_->OnNotify(view_->playButton(), 544, 0, 0);
    EXPECT_TRUE(Said(c.answer));
    // A refused file must not leave the view half way into replay mode: the mode stays none and
    // the panel stays hidden.
    EXPECT_EQ(kModeNone, view_->mode());
    EXPECT_FALSE(view_->replayPanel()->IsVisible());
  }
  // Nothing recorded: nothing to save.
  framework_->texts.clear();
  view_->OnNotify(view_->recordPanel(), 1131, 0, 0);
  EXPECT_TRUE(Said("没有可以保存的数据。"));
  view_->OnControlEvent(544, 0, 0, "Button", 511, "TitleBarBtnLastStep");
  // The save button and the highlight button each answer an empty recorder with one text.
  EXPECT_EQ(2u, framework_->texts.size());
  platform::user::ClearScriptedAnswers();
}

}  // namespace
}  // namespace billiards::view::test

namespace billiards::view::test {
namespace {

// A highlight holds the shot frame alone under a "精" name; a game's replay
// saved after the game ended writes kind 0 and both names in seat order;
// after Stop nothing more is recorded.
TEST_F(BilliardsView, HighlightsGameReplaysAndStop) {
  MakeView();
  // The own player sits at seat 1, so seat order and view order differ, and a mix-up of the two
  // would show in the saved names.
  SeatBoth(1);
  Deliver(game::kMsgGameStart, Body(69));
  view_->OnNotify(view_->recordButton(), 544, 0, 0);
  view_->table()->SetAimPoint(500, 200);
  view_->OnNotify(view_->table(), kNotifyCaptureFrame, 0, 0);
  // The notification alone records a frame, with no shot played. Two frames are needed to show
  // that the highlight takes just one of them.
  view_->OnNotify(view_->table(), kNotifyCaptureFrame, 0, 0);
  EXPECT_EQ(2, view_->recorder().Count());

  framework_->texts.clear();
  view_->OnControlEvent(544, 0, 0, "Button", 511, "TitleBarBtnLastStep");
  ASSERT_EQ(1u, framework_->texts.size());
  // Drops the nine characters that Said skips too, so that the path can be cut out of the text.
  const std::string said = framework_->texts[0].substr(9);
  const std::string prefix = "精彩瞬间保存至 ";
  ASSERT_EQ(0u, said.find(prefix)) << said;
  const std::string path = said.substr(prefix.size());
  EXPECT_NE(std::string::npos, path.find("Rep\\精")) << path;
  // The name is GBK: the layer's files know it.
  DWORD size = 0;
  void* read = engine::LoadDiskFile(path.c_str(), &size, FALSE);
  // A failed read gives an empty string, and the size check below reports it. The bytes are copied
  // here because the buffer is freed on the next line.
  const std::string highlight(static_cast<const char*>(read), read != nullptr ? size : 0);
  engine::SafeFree(read);
  // One header and one frame, 264 bytes, although two frames were recorded.
  ASSERT_EQ(92u + 172u, highlight.size());
  EXPECT_EQ(0u, game::ReadU32(reinterpret_cast<const uint8_t*>(highlight.data()) + 20));  // a highlight
  // Deleted through the platform call, which takes the same path form the name was read with.
  DeleteFileA(path.c_str());

  std::vector<uint8_t> over(108);
  std::memcpy(over.data() + 8, "other", 5);
  std::memcpy(over.data() + 40, "own", 3);
  WriteU32(over.data() + 104, 1);
  // The recording outlives the game: the two frames are saved below after the view has left online
  // mode.
  Deliver(game::kMsgGameOver, over);
  const std::string file = engine::test::TempFolder("billiards_game_replay") + "\\game.rep";
  platform::user::ClearScriptedAnswers();
  platform::user::AddScriptedAnswer("*", platform::user::ModalAnswer{1, file});
  view_->OnNotify(view_->recordPanel(), 1131, 0, 0);
  platform::user::ClearScriptedAnswers();
  const std::string bytes = ReadFile(engine::test::LinuxForm(file));
  ASSERT_EQ(92u + 2 * 172u, bytes.size());
  const auto* raw = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(0u, game::ReadU32(raw + 16));
  // The number at 20 tells the two sorts of file apart: 0 in the highlight above, 1 in this full
  // replay.
  EXPECT_EQ(1u, game::ReadU32(raw + 20));
  EXPECT_EQ("other", game::ReadTextField(raw + 24, 32));  // seat 0
  EXPECT_EQ("own", game::ReadTextField(raw + 56, 32));    // seat 1
  // Each frame starts with the seat that shot, so the first one lies right behind the 92 bytes of
  // the header.
  EXPECT_EQ(1u, game::ReadU32(raw + 92));                 // the own seat shot

  // Stop empties the recorder and brings the record button back, so whatever is to be kept must be
  // saved before it.
  view_->OnNotify(view_->recordPanel(), 1133, 0, 0);
  EXPECT_EQ(0, view_->recorder().Count());
  EXPECT_TRUE(view_->recordButton()->IsVisible());
  view_->OnNotify(view_->table(), kNotifyCaptureFrame, 0, 0);
  EXPECT_EQ(0, view_->recorder().Count());
}

}  // namespace
}  // namespace billiards::view::test
