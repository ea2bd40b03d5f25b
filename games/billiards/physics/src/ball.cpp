/*
 * Computes the motion of a ball and fills the table from a rack or a saved record. Motion is split
 * into segments, a slide followed by a roll, and positions come from the segment's start values
 * and its time t, not from adding to the previous position. BeginSegment opens a segment from the
 * current velocity and spin, PlanSlide sets when the slide ends, and Step advances it until the
 * ball is slow enough for Stop. The order of the float operations is part of the result, since
 * clients must agree on the same bits.
 */
#include "billiards/physics/ball.h"

#include <cmath>

#include "billiards/physics/fixed_math.h"
#include "platform/kernel/crt.h"

namespace billiards {
namespace {

using fixed_math::Sqrt;
using platform::rand;

// Step also uses half of this as the literal 35, so the two must change together.
constexpr float kRollDeceleration = 70.0f;
constexpr float kSlideFriction = 588.0f;
constexpr float kSideSpinFriction = 200.0f;
constexpr float kStopSpeed = 5.0f;

// Apex first, then row by row.
struct RackSlot {
  int x;
  int y;
};
constexpr RackSlot kRackSlots[15] = {
    {526, 223}, {549, 209}, {549, 236}, {572, 197}, {572, 223}, {572, 249}, {595, 184}, {595, 209},
    {595, 236}, {595, 261}, {618, 171}, {618, 197}, {618, 223}, {618, 249}, {618, 275}};
// Listed by slot, so index 4 is ball 8 in the middle of the third row.
constexpr int kRackNumbers[15] = {1, 9, 7, 6, 8, 10, 13, 11, 2, 12, 5, 15, 4, 14, 3};
constexpr int kEightBallSlot = 4;

std::int32_t KindOf(std::int32_t number) {
  if (number == 0) return kCueBallKind;
  if (number == 8) return kEightBall;
  return number < 8 ? kSolid : kStripe;
}

}  // namespace

void BallRecord::SetNumber(std::int32_t ballNumber) {
  number = ballNumber;
  kind = KindOf(ballNumber);
  x = 0.0;
  y = 0.0;
  rollX = rollY = rollZ = 0.0f;
  Stop();
  pocket = kNoPocket;
}

void BallRecord::Step(float dt) {
  if (dt == 0.0f) return;
  if (rolling == 0) {
    AdvanceSlide(dt);
    // The rolling formulas measure from the segment's start, so the start moves to where the slide
    // ended and t returns to 0.
    if (rolling == 1) StartSegment();
  }
  if (rolling == 1) {
    t += dt;
    const float T = t;
    if (vx != 0.0f || vy != 0.0f) {
      // Distance at constant deceleration: from speed 140, one second gives s = 140 - 35 = 105 and
      // a speed of 140 - 70 = 70.
      const float s = startSpeed * T - 35.0f * (T * T);
      const float oldX = static_cast<float>(x);
      const float oldY = static_cast<float>(y);
      const float newX = startX + dirX * s;
      const float newY = startY + dirY * s;
      x = newX;
      y = newY;
      rollX += (oldX - newX) / kBallRadius;
      rollY -= (oldY - newY) / kBallRadius;
      spinX = -vx / kBallRadius;
      spinY = -vy / kBallRadius;
      const float speed = startSpeed - kRollDeceleration * T;
      // Cut off before the speed can go negative, which would send the ball back along its path.
      if (speed <= 1.0f) {
        vx = vy = spinX = spinY = startSpeed = 0.0f;
      } else {
        vx = speed * dirX;
        vy = speed * dirY;
      }
    }
  }
  if (sideSpin != 0.0f) {
    if (std::fabs(sideSpin) <= 0.5f) {
      sideSpin = 0.0f;
    } else {
      const float a = sideSpin > 0.0f ? -kSideSpinFriction : kSideSpinFriction;
      rollZ += a * (dt * dt) / 2.0f + dt * sideSpin;
      sideSpin += a * dt;
    }
  }
  // Balls in states 2 to 5 are exempt, however slow.
  if (std::fabs(vx) <= kStopSpeed && std::fabs(vy) <= kStopSpeed && std::fabs(spinX) <= kStopSpeed &&
      std::fabs(spinY) <= kStopSpeed && std::fabs(sideSpin) <= kStopSpeed && (state == kOutOfPlay || state == kOnTable)) {
    Stop();
  }
  stepped = 1;
}

void BallRecord::AdvanceSlide(float dt) {
  if (t > slideEnd) {
    rolling = 1;
    return;
  }
  const float remaining = slideEnd - t;
  float h = dt;
  // Shortens the last slide step so that t ends at slideEnd and not past it.
  if (remaining <= dt) {
    h = remaining;
    rolling = 1;
  }
  if (h == 0.0f) return;
  const float T = t + h;
  t = T;
  x = startX + startVx * T + slideAccelX * (T * T) / 2.0f;
  y = startY + startVy * T + slideAccelY * (T * T) / 2.0f;
  vx = startVx + slideAccelX * T;
  vy = startVy + slideAccelY * T;
  const float kx = slideAccelX * kBallRadius / 15.0f;
  const float ky = slideAccelY * kBallRadius / 15.0f;
  rollX += kx * (h * h) / 2.0f + h * spinX;
  rollY -= ky * (h * h) / 2.0f + h * spinY;
  spinX += kx * h;
  spinY += ky * h;
}

void BallRecord::PlanSlide() {
  // Slip is zero once spin equals -v / radius, the relation Step keeps while rolling.
  const float ux = vx + kBallRadius * spinX;
  const float uy = vy + kBallRadius * spinY;
  const float slip = Sqrt(ux * ux + uy * uy);
  if (slip == 0.0f) {
    slideEnd = 0.0f;
    rolling = 1;
    return;
  }
  slideAccelX = -kSlideFriction * ux / slip;
  slideAccelY = -kSlideFriction * uy / slip;
  // 156.25 is the radius squared. Slip shrinks at 588 x (1 + 156.25 / 15), about 6713, so a slip
  // of 100 lasts about 0.015 s.
  const float ex = slideAccelX + slideAccelX * 156.25f / 15.0f;
  const float ey = slideAccelY + slideAccelY * 156.25f / 15.0f;
  const float timeX = ex != 0.0f ? -ux / ex : 0.0f;
  const float timeY = ey != 0.0f ? -uy / ey : 0.0f;
  if (timeX == 0.0f && timeY == 0.0f) {
    slideEnd = 0.0f;
    rolling = 1;
  } else if (timeX == 0.0f) {
    slideEnd = timeY;
  } else if (timeY == 0.0f) {
    slideEnd = timeX;
  } else {
    // Friction runs along the slip, so the two times differ only by rounding.
    slideEnd = (timeX + timeY) / 2.0f;
  }
}

void BallRecord::StartSegment() {
  startX = static_cast<float>(x);
  startY = static_cast<float>(y);
  startVx = vx;
  startVy = vy;
  t = 0.0f;
  startSpeed = Sqrt(vx * vx + vy * vy);
  if (startSpeed == 0.0f) {
    dirX = dirY = 0.0f;
  } else {
    dirX = vx / startSpeed;
    dirY = vy / startSpeed;
  }
}

void BallRecord::BeginSegment() {
  StartSegment();
  // Must precede PlanSlide, which sets rolling to 1 when there is no slip.
  rolling = 0;
  atRest = 0;
  PlanSlide();
}

void BallRecord::RecomputeSlide() {
  rolling = 0;
  PlanSlide();
}

// Position, roll angles, state and pocket are kept.
void BallRecord::Stop() {
  vx = vy = 0.0f;
  spinX = spinY = 0.0f;
  sideSpin = 0.0f;
  slideAccelX = slideAccelY = slideEnd = 0.0f;
  t = 0.0f;
  startX = startY = startVx = startVy = startSpeed = 0.0f;
  dirX = dirY = 0.0f;
  rolling = 0;
  atRest = 1;
}

BallSet::BallSet() {
  for (int i = 0; i < kBallCount; ++i) balls[i].SetNumber(i);
}

void BallSet::NewRack() {
  for (BallRecord& ball : balls) ball.state = kOnTable;
  balls[0].x = 227.0;
  balls[0].y = 223.0;
  int slots[15];
  for (int k = 0; k < 15; ++k) slots[k] = kRackNumbers[k];
  for (int round = 0; round < 4; ++round) {
    // Draws 1 to 14, so the apex never moves. Both numbers are drawn before the test, so a rack
    // takes eight from rand even when a round is skipped.
    const int a = rand() % 14 + 1;
    const int b = rand() % 14 + 1;
    if (a == kEightBallSlot || b == kEightBallSlot) continue;
    const int held = slots[a];
    slots[a] = slots[b];
    slots[b] = held;
  }
  for (int k = 0; k < 15; ++k) {
    balls[slots[k]].x = kRackSlots[k].x;
    balls[slots[k]].y = kRackSlots[k].y;
  }
}

void BallSet::LoadBallStates(const BallStateRecord& in) {
  // The record carries no angles or pocket, so those keep their earlier values.
  for (BallRecord& ball : balls) ball.Stop();
  for (int i = 0; i < kBallCount; ++i) {
    balls[i].x = static_cast<float>(in.balls[i].x);
    balls[i].y = static_cast<float>(in.balls[i].y);
    balls[i].state = in.balls[i].onTable != 0 ? kOnTable : kOutOfPlay;
  }
}

}  // namespace billiards
