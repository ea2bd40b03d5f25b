// A table with every ball out of play, so a case puts only the balls it needs.
#pragma once

#include <gtest/gtest.h>

#include "billiards/physics/physics.h"

namespace billiards::test {

class EmptyTable : public ::testing::Test {
 protected:
  // A rolling ball: its spin matches its speed, so it does not slide.
  BallRecord& Roll(int i, double x, double y, float vx, float vy, float sideSpin = 0.0f) {
    BallRecord& ball = physics.Ball(i);
    ball.state = kOnTable;
    ball.x = static_cast<float>(x);
    ball.y = static_cast<float>(y);
    ball.vx = vx;
    ball.vy = vy;
    ball.spinX = -vx / kBallRadius;
    ball.spinY = -vy / kBallRadius;
    ball.sideSpin = sideSpin;
    ball.BeginSegment();
    return ball;
  }

  BallRecord& Rest(int i, double x, double y) {
    BallRecord& ball = physics.Ball(i);
    ball.state = kOnTable;
    ball.x = static_cast<float>(x);
    ball.y = static_cast<float>(y);
    ball.Stop();
    return ball;
  }

  BilliardsPhysics physics;
};

}  // namespace billiards::test
