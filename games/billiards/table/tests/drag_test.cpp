// The shot controls dragged with the left button held, through the
// desktop's input: the power bar, the hit-point pad and the elevation.
#include "billiards/table/aiming.h"
#include "billiards/table/controls.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace billiards {
namespace {

class Drags : public TableControls {
 protected:
  void SetUp() override {
    TableControls::SetUp();
    LoadShotControlLooks();
    power_ = Place(new PowerBar, "击球力度", 10, 10);
    pad_ = Place(new HitPointPad, "击球点", 10, 80);
    angle_ = Place(new HitAngleSelector, "击球角度", 150, 80);
    MoveMouse(300, 230);
  }
  // Presses at the first point, moves through the others, releases at the last.
  void Drag(std::initializer_list<POINT> path) {
    const POINT first = *path.begin();
    MoveMouse(first.x, first.y);
    MoveMouse(first.x, first.y);
    Button(platform::user::MouseButton::Left, true);
    for (const POINT& p : path) MoveMouse(p.x, p.y);
    Button(platform::user::MouseButton::Left, false);
  }
  PowerBar* power_ = nullptr;
  HitPointPad* pad_ = nullptr;
  HitAngleSelector* angle_ = nullptr;
};

TEST_F(Drags, ThePowerFollowsTheMouseWhileTheButtonIsHeldOverTheBar) {
  struct Case {
    std::initializer_list<POINT> path;  // window points
    int32_t percent;
  };
  const Case cases[] = {
      {{{30, 20}}, 10},                       // a press at bar x 20
      {{{30, 20}, {70, 20}}, 50},             // dragged to bar x 60
      {{{30, 20}, {70, 20}, {125, 20}}, 100},  // on to the end
      {{{70, 20}, {100, 200}, {110, 200}}, 50},  // leaving the bar ends the following
  };
  for (const Case& c : cases) {
    power_->SetPower(80);
    Drag(c.path);
    EXPECT_EQ(power_->GetPercent(), c.percent);
  }
  power_->SetEnabled(FALSE);
  Drag({{30, 20}, {70, 20}});
  EXPECT_EQ(power_->GetPercent(), 50) << "disabled: nothing changes";
  MoveMouse(300, 230);
  MoveMouse(70, 20);
  MoveMouse(70, 20);
  EXPECT_EQ(power_->GetPercent(), 50) << "moving without the button sets nothing";
}

TEST_F(Drags, ThePadsPointStaysInsideItsRimAndTheElevationFollowsWithinItsRange) {
  // The pad's centre is window (39, 109).
  Drag({{39, 109}, {49, 104}, {39, 200}});
  EXPECT_EQ(pad_->hitX(), -10) << "the last point inside the rim";
  EXPECT_EQ(pad_->hitY(), 5);
  Drag({{39, 109}});
  EXPECT_EQ(pad_->hitX(), 0);
  // The elevation's pivot is window (160, 132); a drag to 45 degrees and on
  // to the top is held at 70.
  Drag({{200, 131}, {190, 102}});
  angle_->OnUpdate(0.02f);
  EXPECT_EQ(angle_->angle(), 45);
  Drag({{190, 102}, {161, 90}});
  angle_->OnUpdate(0.02f);
  EXPECT_EQ(angle_->angle(), 70);
}

}  // namespace
}  // namespace billiards
