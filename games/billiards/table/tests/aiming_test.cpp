// The cue stick, the elevation selector, the hit-point pad and the sample
// ball strip.
#include "billiards/table/aiming.h"
#include "engine/bitmap/bitmap.h"
#include "engine/pool/object_pools.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace billiards {
namespace {

// Drives the aiming controls directly through their setters and mouse handlers, then reads back
// angles, positions and image state. The fixture first lets its base set up, then registers the
// looks; their pixel sizes are the source of much of the arithmetic expected below, so changing a
// size there means recalculating the tables. Each test adds its own control to the tree. The
// tables hold literal results, so rounding and clamping are pinned along with the geometry.
class Aiming : public TableControls {
 protected:
  void SetUp() override {
    TableControls::SetUp();
    LoadLook("Game.CueStick", 80, 8, 1);
    LoadLook("Game.HitAngle_Back", 70, 60, 1);
    LoadLook("Game.HitAngle_Angle", 70, 60, 1);
    LoadLook("Game.HitPoint_Back", 58, 58, 1);
    LoadLook("Game.HitPoint_Point", 10, 10, 1);
    LoadLook("Game.SampleBalls", 16, 16, 16);
  }
};

TEST_F(Aiming, TheCueStickPointsAtTheTablePointFromItsPull) {
  CueStick* stick = Add(new CueStick, "cue");
  stick->SetCueBall(POINT{200, 150});
  struct Case {
    POINT at;
    int32_t pull;  // SetPull's argument
    int32_t angle;
    POINT tip;
  };
  // The tip lies 8 + pull pixels from the ball, on the side away from the target: pull 1 gives 200
  // - 9 = 191, and pull 100 gives 200 - 108 = 92. Screen y grows downwards, so positive angles
  // point down, and straight left reads -180, not 180. In the last row 9 * cos 45 is about 6.36,
  // so 193.64 and 143.64 lose their fractions and become 193 and 143.
  const Case cases[] = {
      {{200, 150}, 1, 0, {191, 150}},     // the ball's own point: horizontal, left of the ball
      {{200, 150}, 0, 0, {191, 150}},     // 0 acts as 1
      {{300, 150}, 500, 0, {92, 150}},    // 500 acts as 100
      {{200, 250}, 1, 90, {200, 141}},    // straight down
      {{200, 50}, 1, -90, {200, 159}},    // straight up
      {{100, 150}, 1, -180, {209, 150}},  // to the left
      {{300, 250}, 1, 45, {193, 143}},
  };
  for (const Case& c : cases) {
    // One stick serves every row, so both the pull and the aim are set anew before anything is
    // read.
    stick->SetPull(c.pull);
    stick->AimAt(c.at.x, c.at.y);
    EXPECT_EQ(stick->angle(), c.angle) << c.at.x << "," << c.at.y;
    EXPECT_EQ(stick->tip().x, c.tip.x) << c.at.x << "," << c.at.y;
    EXPECT_EQ(stick->tip().y, c.tip.y) << c.at.x << "," << c.at.y;
    // The turned image's pivot (its right end) is placed at the tip.
    EXPECT_EQ(stick->GetX() + stick->pivot().x, c.tip.x) << c.at.x << "," << c.at.y;
    // Vertically the pivot sits 2 pixels below the tip; horizontally there is no such offset.
    EXPECT_EQ(stick->GetY() + stick->pivot().y - 2, c.tip.y) << c.at.x << "," << c.at.y;
  }
}

TEST_F(Aiming, TurningTheStickTurnsItsImageAndPivot) {
  CueStick* stick = Add(new CueStick, "cue");
  stick->SetCueBall(POINT{200, 150});
  stick->AimAt(100, 150);
  EXPECT_EQ(stick->GetWidth(), 80);
  EXPECT_EQ(stick->GetHeight(), 8);
  EXPECT_EQ(stick->pivot().x, 0) << "half a turn: the right end comes to the left";
  EXPECT_EQ(stick->pivot().y, 4);
  // Aiming down puts the stick above the ball, so the pivot, the end nearest the ball, is at the
  // bottom of the upright image: x is 8 / 2 = 4 and y is 80.
  stick->AimAt(200, 250);
  EXPECT_EQ(stick->GetWidth(), 8) << "a quarter turn stands it up";
  EXPECT_EQ(stick->GetHeight(), 80);
  EXPECT_EQ(stick->pivot().x, 4);
  EXPECT_EQ(stick->pivot().y, 80);
}

TEST_F(Aiming, TheSelectorsAngleAroundItsPivot) {
  struct Case {
    int32_t x, y, angle;
  };
  // The pivot is (10, 52) and angles rise as y falls. (40, 22) is 30 right and 30 up, hence 45.
  // (40, 35) is 30 right and 17 up, about 29.5, which is cut to 29. Steeper points, and points
  // left of the pivot, give the limit of 70, while -1 marks a point that has no angle.
  const Case cases[] = {
      {40, 53, -1},  // below the pivot line
      {10, 52, 0},   // the pivot itself
      {40, 52, 0},   {40, 22, 45}, {0, 52, 70},  // left of the pivot
      {10, 0, 70},   {40, 35, 29},
  };
  for (const Case& c : cases) EXPECT_EQ(HitAngleSelector::AngleAt(c.x, c.y), c.angle) << c.x << "," << c.y;
}

TEST_F(Aiming, TheSelectorShowsTheFanUpToItsAngle) {
  HitAngleSelector* selector = Add(new HitAngleSelector, "角度");
  EXPECT_EQ(selector->GetWidth(), 70);
  EXPECT_FALSE(selector->angleImage()->IsVisible());
  selector->SetAngle(30);
  EXPECT_EQ(selector->angle(), 30);
  ASSERT_TRUE(selector->angleImage()->IsVisible());
  const DWORD fan = selector->angleImage()->GetAnimationState()->GetCurrentFrame()->texture;
  engine::Bitmap* bitmap = engine::GetTextureBitmap(fan);
  // Must be an ASSERT, because the rows are read through this pointer next.
  ASSERT_NE(bitmap, nullptr);
  // From the pivot (10, 52) this pixel is 40 right and 10 up, so it falls within the 30 degrees
  // set above; row 12 is 40 right and 40 up.
  EXPECT_NE(bitmap->Row(42)[50] >> 24, 0u) << "about 14 degrees: inside the fan";
  EXPECT_EQ(bitmap->Row(12)[50] >> 24, 0u) << "45 degrees: outside";
  EXPECT_EQ(bitmap->Row(55)[50] >> 24, 0u) << "below the pivot line";
  selector->OnLButton(40, 53, 1);
  EXPECT_EQ(selector->angle(), 30) << "a press below the pivot line changes nothing";
  selector->OnLButton(40, 53, 0);
  selector->OnRButton(40, 40, 1);
  EXPECT_EQ(selector->angle(), 0);
  EXPECT_FALSE(selector->angleImage()->IsVisible());
  selector->SetEnabled(FALSE);
  // An enabled selector would take this point as 70, so an angle still at 0 shows that the press
  // was ignored.
  selector->OnLButton(0, 52, 1);
  EXPECT_EQ(selector->angle(), 0) << "disabled";
}

TEST_F(Aiming, ThePadRefusesItsRim) {
  HitPointPad* pad = Add(new HitPointPad, "击球点");
  EXPECT_EQ(pad->hitX(), 0);
  EXPECT_EQ(pad->hitY(), 0);
  EXPECT_EQ(pad->point()->GetX(), 24) << "centred: 29 less half the point's width";
  struct Case {
    int32_t x, y;
    bool taken;
  };
  // The pad's centre is (29, 29) and a point is refused once it is 29 pixels away. (49, 49) is 20
  // off on both axes, about 28.3, and is taken; (50, 8) is 21 off on both, about 29.7, and is
  // refused.
  const Case cases[] = {{49, 49, true}, {58, 29, false}, {29, 0, false}, {49, 10, true}, {10, 49, true}, {50, 8, false}};
  for (const Case& c : cases) {
    // Without this a refused point would leave the previous row's hit in place and not 0.
    pad->Centre();
    pad->SetPoint(c.x, c.y);
    // The hit is measured from the centre, positive to the left and upwards: x = 10 gives 19, x =
    // 49 gives -20.
    EXPECT_EQ(pad->hitX(), c.taken ? 29 - c.x : 0) << c.x << "," << c.y;
    EXPECT_EQ(pad->hitY(), c.taken ? 29 - c.y : 0) << c.x << "," << c.y;
  }
  pad->OnRButton(10, 10, 1);
  EXPECT_EQ(pad->hitX(), 0) << "the right button centres";
}

TEST_F(Aiming, TheStripShowsTheGroupsBalls) {
  SampleBallStrip* strip = Add(new SampleBallStrip, "样球");
  EXPECT_EQ(strip->GetWidth(), 7 * 16);
  int32_t all[16];
  for (int32_t& f : all) f = 1;
  int32_t some[16] = {};
  some[2] = some[5] = some[12] = 1;
  struct Case {
    int32_t group;
    const int32_t* flags;
    std::vector<int> balls;  // visible ball elements
    std::vector<int> frames;  // their frames
    int questions;
  };
  // Flags are indexed by ball number and frames by number less one. Group 3 shows flagged balls 2
  // and 5 as elements 1 and 4; group 12 shows ball 12 as element 12 - 9 = 3 with frame 11. Group 8
  // shows one ball with frame 7, group 16 a single question mark, and group 0 nothing.
  const Case cases[] = {
      {8, all, {0}, {7}, 0},
      {16, all, {}, {}, 1},
      {3, some, {1, 4}, {1, 4}, 0},
      {12, some, {3}, {11}, 0},
      {0, all, {}, {}, 0},
  };
  for (const Case& c : cases) {
    strip->ShowGroup(c.group, c.flags);
    std::vector<int> balls, frames;
    int questions = 0;
    for (int k = 0; k < 7; ++k) {
      if (strip->ball(k)->IsVisible()) {
        balls.push_back(k);
        frames.push_back(strip->ball(k)->GetFrameIndex());
      }
      if (strip->question(k)->IsVisible()) ++questions;
    }
    EXPECT_EQ(balls, c.balls) << c.group;
    EXPECT_EQ(frames, c.frames) << c.group;
    EXPECT_EQ(questions, c.questions) << c.group;
  }
}

}  // namespace
}  // namespace billiards
