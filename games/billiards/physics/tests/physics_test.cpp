/*
 * Drives the table tick by tick and checks contacts, cushions, pockets, cue shots, picking,
 * racking and saving. Most cases start from EmptyTable, place a few balls with Roll or Rest, call
 * SimulateTick and read the balls, the outcome and the pending sounds. Positions are chosen right
 * at a limit, so that a changed comparison or order of steps shows up. References from Roll and
 * Rest point into the fixture's physics and follow the ball through later ticks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "billiards/physics/physics.h"
#include "billiards/physics/shot_run.h"
#include "physics_fixture.h"
#include "platform/kernel/crt.h"

namespace billiards {
namespace {

using test::EmptyTable;

// gap is the distance between the two centres along x.
struct ContactCase {
  const char* name;
  double gap;
  bool contact;
};

class BallContact : public EmptyTable, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(BallContact, StartsAtTheContactDistance) {
  const ContactCase& c = GetParam();
  Roll(0, 200.0, 200.0, 300.0f, 0.0f);
  Rest(5, 200.0 + c.gap, 200.0);
  physics.SimulateTick(1);
  // Ball 5 starts at rest, so any speed it has must come from the contact.
  EXPECT_EQ(physics.Ball(5).vx != 0.0f, c.contact);
  EXPECT_EQ(physics.Outcome().firstHit, c.contact ? 5 : kNoBall);
  EXPECT_EQ(physics.Sound(kBallContactSound).pending, c.contact ? 1 : 0);
}

// A distance of exactly 26.0 counts as contact, while 26.01 does not.
INSTANTIATE_TEST_SUITE_P(Gaps, BallContact,
                         ::testing::Values(ContactCase{"touching", 26.0, true}, ContactCase{"apart", 26.01, false},
                                           ContactCase{"beyond_the_box", 35.6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The centres are exactly 26 apart, which is contact by distance; only the directions of travel
// keep the pair from colliding.
TEST_F(EmptyTable, TouchingBallsMovingApartDoNotCollide) {
  Roll(0, 200.0, 200.0, -100.0f, 0.0f);
  Roll(1, 226.0, 200.0, 100.0f, 0.0f);
  physics.SimulateTick(1);
  EXPECT_LT(physics.Ball(0).vx, 0.0f);
  EXPECT_GT(physics.Ball(1).vx, 0.0f);
  EXPECT_EQ(physics.Sound(kBallContactSound).pending, 0);
}

TEST_F(EmptyTable, APairResolvesOncePerTick) {
  // Both balls move, so both would test the pair; a second exchange would
  // send them back toward each other.
  Roll(1, 200.0, 200.0, 200.0f, 0.0f);
  // The distance of 25 is inside the contact distance of 26, so the pair already meets in the
  // first tick.
  Roll(2, 225.0, 200.0, -200.0f, 0.0f);
  physics.SimulateTick(1);
  EXPECT_LT(physics.Ball(1).vx, 0.0f);
  EXPECT_GT(physics.Ball(2).vx, 0.0f);
}

TEST_F(EmptyTable, ACentredHeadOnHitStopsTheCueBallAndALowHitDrawsItBack) {
  struct Case {
    std::int32_t hitY;
    bool drawsBack;
  };
  // Negative hitY is the low hit. Both cases run the same shot, so only the spin can make them
  // differ.
  for (const Case& c : {Case{0, false}, Case{-20, true}}) {
    SCOPED_TRACE(c.hitY);
    // A fresh table also resets firstHit to kNoBall, which the loop below waits on.
    physics = BilliardsPhysics();
    Rest(0, 227.0, 223.0);
    Rest(3, 287.0, 223.0);
    ASSERT_TRUE(physics.CueShot({287, 223, 0, c.hitY, 60.0f, 0}));
    // Starts at a nonzero value, so the check for 0 cannot pass unless a tick has set it.
    float cueVxAfterContact = 1.0f;
    double contactX = 0.0;
    // Stops at the tick of the first contact, so the speed and position kept are those right after
    // the collision. The 200 ticks only bound a shot that misses.
    for (int tick = 0; tick < 200 && physics.Outcome().firstHit == kNoBall; ++tick) {
      physics.SimulateTick(tick % 4 == 0);
      cueVxAfterContact = physics.Ball(0).vx;
      contactX = physics.Ball(0).x;
    }
    ASSERT_EQ(physics.Outcome().firstHit, 3);
    EXPECT_EQ(cueVxAfterContact, 0.0f);
    EXPECT_EQ(physics.Ball(0).vy, 0.0f);
    // Right after the contact the cue ball stands still in both cases. The draw appears only as
    // the remaining spin acts over these frames.
    for (int frame = 0; frame < 30; ++frame) RunFrame(physics);
    if (c.drawsBack) {
      EXPECT_LT(physics.Ball(0).x, contactX - 5.0);
    } else {
      EXPECT_GE(physics.Ball(0).x, contactX);
    }
  }
}

TEST_F(EmptyTable, TheTopCushionIsStraightAtX100AndTheJawAtX370) {
  // The first ball is 0.1 short of the line at 65.5 and has to bounce in the first tick. The
  // second starts at 60.0, already past that line, where it can roll on only because the cushion
  // opens at x 370.
  BallRecord& straight = Roll(1, 100.0, 65.6, 0.0f, -300.0f);
  BallRecord& jaw = Roll(2, 370.0, 60.0, 0.0f, -300.0f);
  bool jawBounced = false;
  for (int tick = 0; tick < 20; ++tick) {
    physics.SimulateTick(0);
    if (tick == 0) {
      EXPECT_EQ(straight.y, 65.5);
      EXPECT_GT(straight.vy, 0.0f);
      EXPECT_EQ(straight.vx, 0.0f);
    }
    if (jaw.vy > 0.0f) {
      jawBounced = true;
      break;
    }
  }
  ASSERT_TRUE(jawBounced);
  // The jaw's line is slanted: the ball leaves it to the right.
  EXPECT_GT(jaw.vx, 0.0f);
  EXPECT_LT(jaw.y, 65.5);
  // One for each of the two object balls; the cue ball has its own field and took no part.
  EXPECT_EQ(physics.Outcome().cushionBalls, 2);
  EXPECT_EQ(physics.Outcome().cueCushion, 0);
}

TEST_F(EmptyTable, TheBottomCushionReplacesSideSpinAndTheTopOneChangesIt) {
  // Side spin 40 decays to 39.2 in the tick's step; the slip 12.5 x 39.2 then
  // gives a change of 9.86 in vx and 8.22 in side spin.
  BallRecord& bottom = Roll(1, 200.0, 379.4, 0.0f, 300.0f, 40.0f);
  BallRecord& top = Roll(2, 200.0, 65.6, 0.0f, -300.0f, 40.0f);
  physics.SimulateTick(0);
  EXPECT_LT(bottom.vy, 0.0f);
  EXPECT_GT(top.vy, 0.0f);
  // At the bottom the new side spin is the change itself, 8.22. At the top the change is taken off
  // the old spin: 39.2 - 8.22 = 30.98.
  EXPECT_NEAR(bottom.sideSpin, 8.22f, 0.02f);
  EXPECT_NEAR(top.sideSpin, 39.2f - 8.22f, 0.02f);
  // Both cushions give the same sideways speed, 9.86 x 0.6 = 5.92, so the two differ only in the
  // spin.
  EXPECT_NEAR(bottom.vx, 9.86f * 0.6f, 0.02f);
  EXPECT_NEAR(top.vx, 9.86f * 0.6f, 0.02f);
}

// pocket is compared only when captured is true.
struct CaptureCase {
  const char* name;
  double x, y;
  bool captured;
  int pocket;
};

class PocketCapture : public EmptyTable, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(PocketCapture, CapturesStrictlyInsideTheRadius) {
  const CaptureCase& c = GetParam();
  // Barely moving, so the tick tests the pockets and the ball stays put.
  Roll(7, c.x, c.y, 1.0f, 0.0f);
  physics.SimulateTick(0);
  const BallRecord& ball = physics.Ball(7);
  EXPECT_EQ(ball.state, c.captured ? kCaptured : kOnTable);
  EXPECT_EQ(physics.Outcome().pocketedCount, c.captured ? 1 : 0);
  if (c.captured) {
    EXPECT_EQ(physics.Outcome().pocketed[0], 7);
    EXPECT_EQ(ball.pocket, c.pocket);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Distances, PocketCapture,
    ::testing::Values(CaptureCase{"corner_23_99", 44.0, 43.0 + 23.99, true, 0},
                      CaptureCase{"corner_24", 44.0, 43.0 + 24.0, false, 0},
                      CaptureCase{"corner_diagonal_23_99", 44.0 + 16.963, 43.0 + 16.963, true, 0},
                      CaptureCase{"corner_diagonal_24_01", 44.0 + 16.978, 43.0 + 16.978, false, 0},
                      CaptureCase{"corner_x_68", 68.0, 50.0, false, 0},
                      CaptureCase{"bottom_right_23_99", 756.0, 402.0 - 23.99, true, 5},
                      CaptureCase{"middle_21_99", 400.0, 32.0 + 21.99, true, 1},
                      CaptureCase{"middle_22", 400.0, 32.0 + 22.0, false, 1},
                      CaptureCase{"bottom_middle_21_99", 400.0, 413.0 - 21.99, true, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmptyTable, ACapturedBallSinksFrameByFrameAndIsRemoved) {
  // Starts 18 away in both directions, 25.46 from the pocket's centre at (44, 43), so the ball
  // must roll in before it can be captured.
  Roll(9, 62.0, 61.0, -200.0f, -200.0f);
  std::vector<int> statesAtFrameEnd;
  int removedTick = -1;
  bool pocketSound = false;
  for (int tick = 0; tick < 4000 && removedTick < 0; ++tick) {
    physics.SimulateTick(tick % 4 == 0 ? 1 : 0);
    pocketSound = pocketSound || physics.Sound(kPocketSound).pending == 1;
    if (physics.Ball(9).state == kOutOfPlay) removedTick = tick;
    // Samples the state at the last tick of each group of four, since the sinking advances with
    // the first tick of a frame.
    if (tick % 4 == 3 && physics.Ball(9).state >= kCaptured) statesAtFrameEnd.push_back(physics.Ball(9).state);
  }
  ASSERT_GE(removedTick, 0);
  EXPECT_EQ(physics.RemovedFlag(), 1);
  EXPECT_TRUE(pocketSound);
  EXPECT_EQ(physics.Outcome().pocketed[0], 9);
  ASSERT_GE(statesAtFrameEnd.size(), 3u);
  // Captured in a frame's later tick: 2, then one state per frame up to 5.
  const int first = statesAtFrameEnd[0];
  // With a first state of 2 the expected samples are 2, 3, 4, 5, and then 5 until the ball is
  // removed.
  for (std::size_t frame = 0; frame < statesAtFrameEnd.size(); ++frame) {
    EXPECT_EQ(statesAtFrameEnd[frame], std::min<int>(kInPocket, first + static_cast<int>(frame)));
  }
  EXPECT_LE(first, kSinking);
  EXPECT_EQ(statesAtFrameEnd.back(), kInPocket);
}

TEST_F(EmptyTable, TheCountOfPocketedBallsStopsAtSixteen) {
  Rest(0, 227.0, 223.0);
  ASSERT_TRUE(physics.CueShot({300, 223, 0, 0, 5.0f, 0}));
  // Roll puts the same ball back on the table each round, 17 from the corner's centre, so it is
  // captured 20 times while the outcome has room for 16.
  for (int round = 0; round < 20; ++round) {
    Roll(4, 44.0, 60.0, 1.0f, 0.0f);
    physics.SimulateTick(0);
  }
  EXPECT_EQ(physics.Outcome().pocketedCount, 16);
  for (std::uint8_t ball : physics.Outcome().pocketed) EXPECT_EQ(ball, 4);
}

TEST_F(EmptyTable, AShotAtTheCueBallsOwnPointAimsOnePixelRight) {
  // At 227.75 the plain difference to the aim point is -0.75 and would send the ball left; at
  // 227.0 it is zero and has no direction. Both must give (1, 0).
  for (double x : {227.0, 227.75}) {
    Rest(0, x, 223.0);
    ASSERT_TRUE(physics.CueShot({227, 223, 0, 0, 50.0f, 0}));
    EXPECT_EQ(physics.Ball(0).dirX, 1.0f);
    EXPECT_EQ(physics.Ball(0).dirY, 0.0f);
    EXPECT_GT(physics.Ball(0).vx, 0.0f);
    EXPECT_EQ(physics.Sound(kCueStrikeSound).volume, 50);
  }
}

TEST_F(EmptyTable, ACentredLevelShotHasNoSpinAndAShotRefusedChangesNothing) {
  Rest(0, 227.0, 223.0);
  ASSERT_TRUE(physics.CueShot({400, 223, 0, 0, 80.0f, 0}));
  EXPECT_EQ(physics.Ball(0).sideSpin, 0.0f);
  EXPECT_EQ(physics.Ball(0).spinX, 0.0f);
  EXPECT_EQ(physics.Ball(0).spinY, 0.0f);

  // The accepted shot above left its strike sound behind, and the refusals below expect none.
  physics = BilliardsPhysics();
  Rest(0, 227.0, 223.0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Power that is not finite, an angle of 90, and hit points too far from the centre. The limit
  // lies at a distance of 29: 20 x 20 + 21 x 21 = 841 = 29 x 29 is refused, while 20 and 20, with
  // 800, is accepted below.
  const ShotParams refused[] = {{400, 223, 0, 0, nan, 0},  {400, 223, 0, 0, inf, 0},   {400, 223, 0, 0, -inf, 0},
                                {400, 223, 0, 0, 50.0f, 90}, {400, 223, 29, 0, 50.0f, 0}, {400, 223, 20, 21, 50.0f, 0}};
  const std::uint64_t before = HashBalls(physics);
  for (const ShotParams& shot : refused) {
    EXPECT_FALSE(physics.CueShot(shot));
    // The hash covers just the balls, so the sound is checked separately.
    EXPECT_EQ(HashBalls(physics), before);
    EXPECT_EQ(physics.Sound(kCueStrikeSound).pending, 0);
  }
  EXPECT_TRUE(physics.CueShot({400, 223, 20, 20, 50.0f, 70}));
}

TEST_F(EmptyTable, BallAtFindsTheLowestObjectBallWithin25) {
  Rest(0, 300.0, 300.0);
  Rest(6, 300.0, 300.0);
  Rest(4, 320.0, 300.0);
  // Ball 6 lies exactly on the point and ball 4 is 20 away, yet 4 is returned: the lowest number
  // wins, not the nearest ball.
  EXPECT_EQ(physics.BallAt(300, 300), 4);
  EXPECT_EQ(physics.BallAt(345, 300), kNoBall);  // 25 from ball 4
  // 24 from ball 6, but 44 from ball 4.
  EXPECT_EQ(physics.BallAt(276, 300), 6);
  physics.TakeOut(4);
  physics.TakeOut(6);
  EXPECT_EQ(physics.BallAt(300, 300), kNoBall);  // never the cue ball
}

TEST(BilliardsRack, TheApexAndTheMiddleOfTheThirdRowNeverChange) {
  for (unsigned seed : {1u, 7u, 1234u, 99999u}) {
    SCOPED_TRACE(seed);
    platform::srand(seed);
    BilliardsPhysics physics;
    physics.NewRack();
    EXPECT_EQ(physics.Ball(1).x, 526.0);
    EXPECT_EQ(physics.Ball(1).y, 223.0);
    EXPECT_EQ(physics.Ball(8).x, 572.0);
    EXPECT_EQ(physics.Ball(8).y, 223.0);
    EXPECT_EQ(physics.GetCueBallPos().x, 227);
    // Positions go in as whole pixels. Sixteen different entries mean that no two balls share a
    // place, whichever way the seed arranged them.
    std::set<std::pair<int, int>> places;
    for (int i = 0; i < kBallCount; ++i) {
      EXPECT_EQ(physics.Ball(i).state, kOnTable);
      places.insert({static_cast<int>(physics.Ball(i).x), static_cast<int>(physics.Ball(i).y)});
    }
    EXPECT_EQ(places.size(), 16u);
  }
}

TEST(BilliardsRecordsOfTheTable, SaveTruncatesAndLoadStopsEveryBall) {
  BilliardsPhysics physics;
  physics.NewRack();
  physics.Ball(3).x = 100.99;
  physics.Ball(3).y = 200.5;
  physics.TakeOut(5);
  physics.Ball(2).vx = 50.0f;
  // Makes ball 2 a moving one, so that loading has something to stop.
  physics.Ball(2).atRest = 0;
  const BallStateRecord saved = physics.SaveBallStates();
  // 100.99 becomes 100, where rounding would give 101.
  EXPECT_EQ(saved.balls[3].x, 100);
  EXPECT_EQ(saved.balls[3].y, 200);
  EXPECT_EQ(saved.balls[5].onTable, 0);
  EXPECT_EQ(saved.balls[1].onTable, 1);

  physics.LoadBallStates(saved);
  EXPECT_EQ(physics.Ball(3).x, 100.0);
  EXPECT_EQ(physics.Ball(5).state, kOutOfPlay);
  EXPECT_EQ(physics.Ball(2).vx, 0.0f);
  EXPECT_EQ(physics.Ball(2).atRest, 1);
  // A return of 0 is the sign of standstill that RunShot waits for.
  EXPECT_EQ(physics.SimulateTick(1), 0);
}

}  // namespace
}  // namespace billiards
