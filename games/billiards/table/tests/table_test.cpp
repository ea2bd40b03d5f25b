// The table view under mouse input sent to the shell window, the test
// standing in for the game view: its shooter, phase and mode words, the
// phase notifications and the four physics ticks a frame.
#include "billiards/physics/shot_run.h"
#include "billiards/table/aiming.h"
#include "billiards/table/controls.h"
#include "billiards/table/table.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace billiards {
namespace {

// The game view's part: its words, and the phase the table asks for.
class ViewStandIn : public engine::test::NoteTaker {
 public:
  // The phase is stored before the note is recorded. The table reads this same word through its
  // link, so a phase it asks for is in force by its next read, as it would be with the game view.
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override {
    if (code == kNotifyPhase) phase = static_cast<int32_t>(wparam);
    return NoteTaker::OnNotify(sender, code, wparam, lparam);
  }
  // The codes of the table's notifications, in order.
  std::vector<uint32_t> Codes() const {
    // Filters by range, so notes with codes outside kNotifyPhase to kNotifyCaptureFrame are left
    // out. A new table notification must have a code inside this range for the tests comparing
    // whole sequences to notice it.
    std::vector<uint32_t> codes;
    for (const Note& n : notes)
      if (n.code >= kNotifyPhase && n.code <= kNotifyCaptureFrame) codes.push_back(n.code);
    return codes;
  }
  // The table is linked to the addresses of these three words: tests steer it by writing them, and
  // it writes shooter itself when a shot is released online.
  int32_t shooter = kShooterOwn;
  int32_t phase = kPhaseIdle;
  int32_t mode = kModePractice;
};

// A table that records the sounds it plays.
class ListeningTable : public uiTable {
 public:
  std::vector<std::pair<std::string, int32_t>> sounds;

 protected:
  // Records instead of playing, so the tests need no audio and can compare both the order and the
  // volumes.
  void PlayCue(const char* name, int32_t volume) override { sounds.emplace_back(name, volume); }
};

// Valid for 0 to 15. Ball 0 is the cue ball, and balls 9 to 15 repeat the colours of 1 to 7; the
// stripes get their white caps where the look is painted.
uint32_t BallColour(int i) {
  static const uint32_t colours[16] = {0xFFF4F0E6, 0xFFE8C21A, 0xFF1F4FC8, 0xFFD8281E, 0xFF6A2C8C, 0xFFF07818,
                                       0xFF1E8C3C, 0xFF8C1E1E, 0xFF141414, 0xFFE8C21A, 0xFF1F4FC8, 0xFFD8281E,
                                       0xFF6A2C8C, 0xFFF07818, 0xFF1E8C3C, 0xFF8C1E1E};
  return colours[i];
}

class TableView : public TableControls {
 protected:
  SIZE WindowSize() const override { return SIZE{800, 445}; }
  void SetUp() override {
    // The base comes first: it starts the window and sets shell_, which the placing below uses.
    TableControls::SetUp();
    // The face: cloth inside cushions, the six pockets dark.
    LoadDrawnLook("Game.Table_Face", 794, 445, 1, [](int, int x, int y) -> uint32_t {
      const int pockets[6][2] = {{41, 43}, {397, 30}, {753, 43}, {41, 402}, {397, 415}, {753, 402}};
      for (const auto& p : pockets)
        if ((x - p[0]) * (x - p[0]) + (y - p[1]) * (y - p[1]) < 18 * 18) return 0xFF101010u;
      if (x < 30 || y < 30 || x >= 764 || y >= 415) return 0xFF5A3418u;
      // The guide line test compares pixels with this cloth colour, so change both together.
      return 0xFF1E7A3Cu;
    });
    LoadDrawnLook("Game.FreeBallArea", 794, 445, 2, [](int frame, int x, int y) -> uint32_t {
      // Both edges are inclusive, matching the area in which placing is accepted: x 67 to 227 and
      // y 67 to 377. The two frames differ in alpha alone.
      return x >= 67 && x <= 227 && y >= 67 && y <= 377 ? (frame == 0 ? 0x40FFFFFFu : 0x20FFFFFFu) : 0u;
    });
    LoadDrawnLook("Game.CueStick", 400, 16, 1, [](int, int x, int y) -> uint32_t {
      if (y < 5 || y > 10) return 0;
      return x > 380 ? 0xFFF0F0F0u : x > 250 ? 0xFFD8B070u : 0xFF5A2A10u;
    });
    LoadDrawnLook("Game.Balls", 32, 32, 16, [](int frame, int, int y) -> uint32_t {
      // Stripes 9 to 15: a band of colour between white caps.
      if (frame >= 9 && (y < 9 || y > 22)) return 0xFFF4F0E6u;
      return BallColour(frame);
    });
    // A disc of radius 12 about the centre pixel (12, 12) of the 25 x 25 look. The marker looks
    // below use the same centre and outer radius, so their rings lie along the ball's rim.
    const auto disc = [](int, int x, int y) -> uint32_t {
      return (x - 12) * (x - 12) + (y - 12) * (y - 12) <= 12 * 12 ? 0xFF000000u : 0u;
    };
    LoadDrawnLook("Game.Ball_AlphaMask", 25, 25, 1, disc);
    LoadDrawnLook("Game.Ball_Light", 25, 25, 1, [](int, int x, int y) -> uint32_t {
      return (x - 8) * (x - 8) + (y - 8) * (y - 8) <= 9 ? 0xA0FFFFFFu : 0u;
    });
    LoadDrawnLook("Game.Ball_Shadow", 25, 25, 1, [](int, int, int) -> uint32_t { return 0; });
    LoadDrawnLook("Game.SolidMark", 25, 25, 1, [](int, int x, int y) -> uint32_t {
      const int d = (x - 12) * (x - 12) + (y - 12) * (y - 12);
      return d <= 144 && d >= 110 ? 0xFFFFD700u : 0u;
    });
    LoadDrawnLook("Game.StripeMark", 25, 25, 1, [](int, int x, int y) -> uint32_t {
      const int d = (x - 12) * (x - 12) + (y - 12) * (y - 12);
      return d <= 144 && d >= 110 ? 0xFF40C0FFu : 0u;
    });
    LoadDrawnLook("Game.SC_HitPower_ProgressBar", 100, 16, 2, [](int frame, int, int) -> uint32_t {
      return frame == 0 ? 0xFF303030u : 0xFFE04020u;
    });
    LoadShotControlLooks();

    power_ = Place(new PowerBar, "击球力度", 0, 0);
    pad_ = Place(new HitPointPad, "击球点", 0, 0);
    angle_ = Place(new HitAngleSelector, "击球角度", 0, 0);
    // Hidden, the controls draw nothing over the table, while their values can still be set and
    // read by the tests and reached by the table through its links.
    for (engine::GUI* control : {static_cast<engine::GUI*>(power_), static_cast<engine::GUI*>(pad_),
                                 static_cast<engine::GUI*>(angle_)})
      control->Show(FALSE);
    table_ = new ListeningTable;
    // Created by hand rather than with Place, which would report to notes_: the phase requests
    // have to reach view_ or the phase word would never change.
    ASSERT_TRUE(table_->Create("球桌", 1, 1, &view_, 0));
    ASSERT_TRUE(shell_->AddChild(table_, 0, 0));
    table_->SetLinks({power_, pad_, angle_, seats_, &view_.shooter, &view_.phase, &view_.mode});
    table_->physics().ResetBalls(1, 0);
    table_->physics().SyncSprites(0, 0);
    // The first move over the table enters it; the moves after it reach it.
    MoveMouse(400, 200);
  }
  // The view's frame: the table's update, then (while the balls move) the
  // four ticks, the sprites and the removed flag cleared.
  bool ViewFrame(float seconds = 0.02f) {
    // The table's update runs first because it is what fires a shot. The phase is then already
    // kPhaseBallsMoving, and the first ticks run within the same frame.
    table_->UpdateTree(seconds);
    // False therefore means either that the balls are not in play yet or that they have come to
    // rest; a caller waiting for rest must check the phase too.
    if (view_.phase != kPhaseBallsMoving) return false;
    const int32_t moving = RunFrame(table_->physics());
    table_->physics().SyncSprites(0, 0);
    table_->physics().ClearRemovedFlag();
    return moving != 0;
  }
  // Reads what the last Render drew, so render first. The result has no alpha: the cloth, painted
  // 0xFF1E7A3C, reads as 0x1E7A3C.
  uint32_t Pixel(int x, int y) { return engine::test::WindowPixel(wnd_.GetWindow(), x, y); }
  // Ball in hand, then placed at the point.
  void PlaceCueBallAt(int x, int y) {
    // Works in practice mode, where an accepted press places the ball and moves the phase on to
    // aiming; online the press would just be reported. Nothing is checked here, so a refused point
    // leaves the phase at ball in hand.
    view_.phase = kPhaseBallInHand;
    table_->StartPlacing();
    Press(x, y);
  }

  ViewStandIn view_;
  TableSeat seats_[2];
  PowerBar* power_ = nullptr;
  HitPointPad* pad_ = nullptr;
  HitAngleSelector* angle_ = nullptr;
  ListeningTable* table_ = nullptr;
};

TEST_F(TableView, PlacingIsRefusedOffTheAreaNearTheLeftPocketsAndOnABall) {
  struct Case {
    POINT at;
    bool accepted;
  };
  // (150, 66) and (150, 378) miss the area by one pixel, and (227, 377) is its last accepted
  // corner. (67, 67) is inside the area but about 35 pixels from the pocket at (41, 43), and is
  // refused; (90, 85), about 65 pixels away, is accepted.
  const Case cases[] = {{{67, 67}, false}, {{230, 200}, false}, {{150, 66}, false}, {{150, 378}, false},
                        {{80, 390}, false}, {{150, 200}, true},  {{227, 377}, true}, {{90, 85}, true}};
  for (const Case& c : cases) {
    view_.phase = kPhaseBallInHand;
    view_.notes.clear();
    MoveMouse(c.at.x, c.at.y);
    EXPECT_EQ(view_.Of(kNotifyCursor), (std::vector<WPARAM>{c.accepted ? WPARAM{kCursorHand} : WPARAM{kCursorHandErr}}))
        << c.at.x << "," << c.at.y;
    EXPECT_EQ(table_->IsPlacementAccepted() != 0, c.accepted);
  }
  // An object ball moved into the area: a point 11 pixels from it is on it.
  table_->physics().Ball(5).x = 150;
  // The ball is now at (150, 300). The point (160, 305) is sqrt(10 * 10 + 5 * 5), about 11.2
  // pixels from it, less than the 25 pixel width of a ball.
  table_->physics().Ball(5).y = 300;
  for (POINT refused : {POINT{67, 67}, POINT{230, 200}, POINT{160, 305}}) {
    view_.notes.clear();
    Press(refused.x, refused.y);
    EXPECT_EQ(view_.phase, kPhaseBallInHand) << "not placed at " << refused.x << "," << refused.y;
    // The one note comes from the move that Press makes first; the refused click adds no other.
    EXPECT_EQ(view_.Of(kNotifyCursor), (std::vector<WPARAM>{kCursorHandErr}));
  }
  Press(150, 200);
  EXPECT_EQ(view_.phase, kPhaseAiming);
  EXPECT_EQ(table_->physics().GetCueBallPos().x, 150);
  EXPECT_TRUE(table_->cue()->IsVisible());
  EXPECT_FALSE(table_->freeBallArea()->IsVisible());
}

TEST_F(TableView, OnlineThePressesOnlyReport) {
  view_.mode = kModeOnline;
  view_.phase = kPhaseBallInHand;
  table_->StartPlacing();
  MoveMouse(150, 200);
  // Cleared after the move, and followed by bare button events instead of Press, so that the
  // hover's cursor note does not appear in the expected sequence.
  view_.notes.clear();
  Button(platform::user::MouseButton::Left, true);
  Button(platform::user::MouseButton::Left, false);
  EXPECT_EQ(view_.Codes(), (std::vector<uint32_t>{kNotifyCueBallPlaced})) << "only the report leaves the table";
  EXPECT_EQ(view_.phase, kPhaseBallInHand) << "the server places the ball";
  EXPECT_FALSE(table_->cue()->IsVisible());
  const std::vector<engine::test::NoteTaker::Note> placed = view_.NotesOf(kNotifyCueBallPlaced);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].wparam, 150u);
  EXPECT_EQ(placed[0].lparam, 200);

  view_.phase = kPhaseAiming;
  view_.notes.clear();
  Press(500, 220);
  EXPECT_EQ(view_.Codes(), (std::vector<uint32_t>{kNotifyCursor, kNotifyAimReport, kNotifyReleasedOnline,
                                                  kNotifyCaptureFrame}));
  EXPECT_EQ(view_.Of(kNotifyCursor), (std::vector<WPARAM>{kCursorNormal}));
  EXPECT_EQ(view_.shooter, kShooterNone);
  EXPECT_TRUE(table_->released());
  EXPECT_EQ(table_->aimPoint().x, 500);
}

TEST_F(TableView, InputOutsideTheOwnTurnDoesNothing) {
  struct Case {
    int32_t shooter, own_state, mode;
  };
  // Each case breaks one condition: the opponent's turn, a spectator's seat state, a replay. The
  // press goes to (150, 200), a point accepted in the placing test, so it is the turn that stops
  // it and not the place.
  for (const Case& c : {Case{kShooterOpponent, 0, kModeOnline}, Case{kShooterOwn, kSpectatorState, kModeOnline},
                        Case{kShooterOwn, 0, kModeReplay}}) {
    view_.shooter = c.shooter;
    view_.mode = c.mode;
    table_->SetOwnState(c.own_state);
    for (int32_t phase : {kPhaseBallInHand, kPhaseAiming}) {
      view_.phase = phase;
      view_.notes.clear();
      const TablePoint before = table_->physics().GetCueBallPos();
      Press(150, 200);
      Button(platform::user::MouseButton::Right, true);
      Button(platform::user::MouseButton::Right, false);
      EXPECT_TRUE(view_.Codes().empty()) << c.shooter << " " << c.own_state << " " << c.mode;
      EXPECT_FALSE(table_->released());
      EXPECT_EQ(table_->physics().GetCueBallPos().x, before.x);
    }
  }
}

TEST_F(TableView, TheRightButtonShowsTheOwnGroupsMarkersOrPutsTheCueBallBack) {
  struct Case {
    int32_t phase, mode, group;
    int solids, stripes;  // markers shown while the button is held
  };
  // A 7 stands for the whole group. Practice shows both groups even though no group has been
  // assigned.
  const Case cases[] = {
      {kPhaseAiming, kModePractice, kGroupNone, 7, 7},   {kPhaseAiming, kModeOnline, kGroupSolids, 7, 0},
      {kPhaseAiming, kModeOnline, kGroupStripes, 0, 7},  {kPhaseAiming, kModeOnline, kGroupBlack, 0, 0},
      {kPhaseBallsMoving, kModeOnline, kGroupNone, 0, 0}, {kPhaseAiming, kModeNone, kGroupNone, 0, 0},
  };
  const auto shown = [&](bool solid) {
    int n = 0;
    for (int k = 0; k < uiTable::kMarkers; ++k) n += (solid ? table_->solidMarker(k) : table_->stripeMarker(k))->IsVisible();
    return n;
  };
  table_->physics().TakeOut(3);  // a potted solid has no marker
  for (const Case& c : cases) {
    view_.phase = c.phase;
    view_.mode = c.mode;
    seats_[0].group = c.group;
    MoveMouse(500, 300);
    Button(platform::user::MouseButton::Right, true);
    // Ball 3 was taken out above, so a full group of solids shows 6 markers; an expected 0 stays
    // 0.
    const int expected_solids = c.solids == 7 ? 6 : c.solids;
    EXPECT_EQ(shown(true), expected_solids) << c.phase << " " << c.mode << " " << c.group;
    EXPECT_EQ(shown(false), c.stripes) << c.phase << " " << c.mode << " " << c.group;
    Button(platform::user::MouseButton::Right, false);
    EXPECT_EQ(shown(true) + shown(false), 0) << "all hide on the release";
  }
  view_.phase = kPhaseBallInHand;
  view_.mode = kModePractice;
  table_->StartPlacing();
  MoveMouse(150, 300);
  // The press alone (the move of the pointer it causes comes after).
  platform::user::InjectMouseButton(platform::user::MouseButton::Right, true);
  // The filter takes the right press alone out of the queue. DeliverMouse would also dispatch the
  // move caused by the pointer's jump, and the checks are about the state straight after the
  // press.
  MSG m;
  while (PeekMessageA(&m, wnd_.GetWindow(), WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_REMOVE)) DispatchMessageA(&m);
  EXPECT_EQ(table_->physics().GetCueBallPos().x, 227) << "back at its start point";
  EXPECT_EQ(table_->physics().GetCueBallPos().y, 223);
  POINT cursor{};
  GetCursorPos(&cursor);
  // GetCursorPos gives screen coordinates, while the ball's position is compared in window
  // coordinates.
  ScreenToClient(wnd_.GetWindow(), &cursor);
  EXPECT_EQ(cursor.x, 227) << "the pointer at the cue ball, 22 below";
  EXPECT_EQ(cursor.y, 223 + 22);
  // Releases the button and delivers the mouse messages left in the queue.
  Button(platform::user::MouseButton::Right, false);
}

TEST_F(TableView, AFullResetHidesAllButTheFace) {
  // The cue and the recording are switched on first, so that the reset has something to undo.
  table_->cue()->Show(TRUE);
  table_->StartRecording();
  table_->Reset(TRUE);
  EXPECT_TRUE(table_->face()->IsVisible());
  EXPECT_FALSE(table_->cue()->IsVisible());
  EXPECT_FALSE(table_->ball(0)->IsVisible());
  EXPECT_FALSE(table_->recording());
  EXPECT_TRUE(table_->inputEnabled());
}

TEST_F(TableView, AShotDrawsBackAtItsPowerAndFiresOnTheNextFrame) {
  struct Case {
    int32_t power;
    int draw_frames;  // frames of 0.02 s until the draw-back reaches the power
  };
  // The draw-back gains 5 percent per frame of 0.02 s: 100 takes 20 frames, 50 takes 10 and 5
  // takes 1.
  for (const Case& c : {Case{100, 20}, Case{5, 1}, Case{50, 10}}) {
    // The previous round left the balls in motion, so the table and the rack are both reset before
    // the cue ball is placed again.
    table_->Reset(FALSE);
    table_->physics().ResetBalls(1, 0);
    PlaceCueBallAt(150, 223);
    power_->SetPower(c.power);
    // The loop below runs until a shot has been counted; a note left from the previous round would
    // end it before its first frame.
    view_.notes.clear();
    // The aim point has the cue ball's y of 223, so the shot runs along x and vx is the speed to
    // check.
    Press(526, 223);
    ASSERT_TRUE(table_->released());
    int frames = 0;
    // The limit of 100 frames turns a shot that does not fire into a failed check instead of an
    // endless loop.
    while (view_.Count(kNotifyShotFired) == 0 && frames < 100) {
      ViewFrame();
      ++frames;
    }
    EXPECT_EQ(frames, c.draw_frames + 1) << c.power << "% fires on the frame after the draw-back";
    EXPECT_EQ(view_.phase, kPhaseBallsMoving);
    EXPECT_FALSE(table_->released());
    EXPECT_GT(std::abs(table_->physics().Ball(0).vx), 0.0f) << "the cue ball was struck";
    EXPECT_TRUE(table_->cue()->IsFading());
  }
}

TEST_F(TableView, AimReportsComeAtMostOnceASecondAndOnlyAfterTheMouseMoved) {
  view_.mode = kModeOnline;
  view_.phase = kPhaseAiming;
  table_->cue()->Show(TRUE);
  struct Step {
    float seconds;  // frame time before the step
    bool move;
    size_t reports;  // reports so far
  };
  // The early move at 0.5 s is not kept for later: at 1.1 s there is still no report, and the next
  // move, at 1.2 s, brings the first. Counting then starts again, with moves at 0.5 s and 1.2 s
  // and the second report at the latter.
  const Step steps[] = {{0.5f, true, 0}, {0.6f, false, 0}, {0.1f, true, 1}, {0.5f, true, 1},
                        {0.5f, false, 1}, {0.1f, false, 1}, {0.1f, true, 2}};
  int32_t x = 400;
  for (const Step& s : steps) {
    table_->UpdateTree(s.seconds);
    // Steps x by 7 so that each move really changes the position.
    if (s.move) MoveMouse(x += 7, 200);
    // An update of no length lets the table react to the move without adding to the time counted.
    table_->UpdateTree(0.0f);
    EXPECT_EQ(view_.Count(kNotifyAimReport), s.reports) << "after " << s.seconds << (s.move ? " and a move" : "");
  }
}

TEST_F(TableView, AWheelNotchStepsThePowerByFiveAndShowsTheShortcut) {
  view_.phase = kPhaseAiming;
  power_->SetPower(50);
  Wheel(300, 200, true);
  EXPECT_EQ(power_->GetPercent(), 55);
  EXPECT_TRUE(table_->shortcutBar()->IsVisible());
  // The bar's look is 100 wide, so x = 300 - 50 centres it on the mouse.
  EXPECT_EQ(table_->shortcutBar()->GetX(), 250);
  EXPECT_EQ(table_->shortcutBar()->value(), 55);
  Wheel(300, 200, false);
  Wheel(300, 200, false);
  EXPECT_EQ(power_->GetPercent(), 45);
  // 105 frames of 0.02 s make 2.1 s, a little past the two seconds, so rounding in the summed
  // frame times does not matter.
  for (int i = 0; i < 105; ++i) table_->UpdateTree(0.02f);
  EXPECT_FALSE(table_->shortcutBar()->IsVisible()) << "hidden two seconds later";
}

TEST_F(TableView, TheCollisionSoundsPlayInTheirOrderWithThePhysicsVolumes) {
  BilliardsPhysics& physics = table_->physics();
  // Each cue is a pending mark and a volume. They are set in another order than the expected one,
  // which shows that the playing order is the table's own.
  physics.Sound(kCueStrikeSound) = {1, 90};
  physics.Sound(kBallContactSound) = {1, 40};
  physics.Sound(kCushionSound) = {1, 70};
  table_->UpdateTree(0.02f);
  EXPECT_EQ(table_->sounds, (std::vector<std::pair<std::string, int32_t>>{
                                {"Game.snd_CollideEdge", 70}, {"Game.snd_CollideBall", 40}, {"Game.snd_StickHitBall", 90}}));
  // Playing uses a cue up: the pending mark goes back to 0 and the volume to 100, so a later frame
  // does not repeat the sound.
  for (int slot = 0; slot < kSoundCueCount; ++slot) {
    EXPECT_EQ(physics.Sound(slot).pending, 0);
    EXPECT_EQ(physics.Sound(slot).volume, 100);
  }
  table_->sounds.clear();
  physics.Sound(kPocketSound) = {1, 100};
  table_->UpdateTree(0.02f);
  EXPECT_EQ(table_->sounds, (std::vector<std::pair<std::string, int32_t>>{{"Game.snd_DownPocket", 100}}));
}

TEST_F(TableView, TheGuideLineShiftsThreePixelsEveryTwentiethOfASecond) {
  PlaceCueBallAt(150, 223);
  MoveMouse(450, 223);
  table_->UpdateTree(0.02f);
  shell_->Render();
  const int32_t marks = table_->guideMarks();
  // The first mark is at the cue ball itself: marks 0 to 24 lie at multiples of 12.01, the last at
  // 288.24, and a further one at 300.25 would pass the aim point.
  EXPECT_EQ(marks, 25) << "300 pixels at 12.01";
  SaveWindowPicture("table_guide_0.png", 100, 180, 400, 90);
  EXPECT_EQ(Pixel(174, 223), 0xFFFFFFu) << "the third mark, 24.02 pixels on";
  EXPECT_EQ(Pixel(177, 223), 0x1E7A3Cu) << "cloth where it will be";
  // Counting the update before the first picture makes it 0.08 s; either way the time lies between
  // 0.05 and 0.10 s, which is one shift of 3 pixels.
  for (int i = 0; i < 3; ++i) table_->UpdateTree(0.02f);  // 0.06 s of aiming: one step
  shell_->Render();
  SaveWindowPicture("table_guide_1.png", 100, 180, 400, 90);
  EXPECT_EQ(Pixel(177, 223), 0xFFFFFFu) << "the mark 3 pixels on";
  // The old place shows cloth again, so the whole line has moved rather than gained marks.
  EXPECT_EQ(Pixel(174, 223), 0x1E7A3Cu);
  Press(450, 223);
  shell_->Render();
  EXPECT_EQ(table_->guideMarks(), 0) << "hidden once released";
  EXPECT_EQ(table_->guideLineTime(), 0.0f) << "and starts again from offset 0";
}

TEST_F(TableView, APracticeRoundPlacesAimsShootsAndAimsAgain) {
  table_->RestoreLayers();
  PlaceCueBallAt(200, 223);
  MoveMouse(526, 223);
  table_->UpdateTree(0.02f);
  SaveWindowPicture("table_practice_aiming.png", 0, 0, 800, 445);
  ASSERT_EQ(view_.phase, kPhaseAiming);
  Press(526, 223);
  int frames = 0;
  while (frames < 5000) {
    const bool moving = ViewFrame();
    ++frames;
    // The phase is checked as well because ViewFrame also returns false while the cue is still
    // being drawn back.
    if (view_.phase == kPhaseBallsMoving && !moving) break;
    if (frames == 40) SaveWindowPicture("table_practice_moving.png", 0, 0, 800, 445);
  }
  ASSERT_LT(frames, 5000) << "the balls came to rest";
  EXPECT_EQ(table_->physics().Outcome().firstHit, 1) << "straight at the apex";
  // The view: aiming again, the cue at the cue ball.
  view_.phase = kPhaseAiming;
  // The shot set the cue fading, so it needs its full alpha back as well as being shown.
  table_->cue()->Show(TRUE);
  table_->cue()->SetAlpha(255);
  MoveMouse(600, 150);
  table_->UpdateTree(0.02f);
  EXPECT_FALSE(table_->released());
  SaveWindowPicture("table_practice_again.png", 0, 0, 800, 445);
  EXPECT_GT(table_->guideMarks(), 0) << "the guide line again";
}

}  // namespace
}  // namespace billiards
