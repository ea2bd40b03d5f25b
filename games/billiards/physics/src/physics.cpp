/*
 * Simulates the balls on a pocket billiards table, from the cue strike to the last ball at rest,
 * and mirrors them to optional sprite controls. A shot sets the velocity and spin of ball 0 and
 * clears the shot outcome; each tick then resolves ball contacts, moves the balls, tests for
 * captures, handles cushions and advances the balls that are falling into pockets. The ball
 * records are the shared state that every stage reads and changes, so the order of the stages
 * within a tick matters. Along the way the stages fill in the shot outcome and the sound slots. A
 * tick returns 1 while some ball in play is still not at rest.
 */
#include "billiards/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "billiards/physics/fixed_math.h"
#include "platform/kernel/crt.h"

namespace billiards {
namespace {

using fixed_math::Atan;
using fixed_math::Cos;
using fixed_math::Sin;
using fixed_math::Sqrt;
using fixed_math::Tan;
using fixed_math::Trunc;
using platform::rand;

constexpr float kPi = 3.1415927f;
// Speed at power 100; power 50 gives 950. The sound volumes are scaled against it too.
constexpr float kFullSpeed = 1900.0f;
constexpr float kContactDistance = 26.0f;
// The fraction kept, not the fraction lost: 0.6 leaves a ball 60% of its speed after a cushion.
constexpr float kCushionLoss = 0.6f;
// Used in place of kCushionLoss by BounceLine once a ball is no longer kOnTable, so rim and jaw
// hits inside a pocket cost only 5%.
constexpr float kPocketLoss = 0.95f;
// The four hold values are where a ball's centre is put back when it bounces off a straight
// cushion.
constexpr float kLeftHold = 65.5f;
constexpr float kRightHold = 734.5f;
constexpr float kTopHold = 65.5f;
constexpr float kBottomHold = 379.5f;

struct Point {
  int x;
  int y;
};

// centre and radius decide the capture. drop is the target of the push given to a ball caught at
// the edge, and settle is the target of the weak pushes that Settle repeats.
struct Pocket {
  Point centre;
  int radius;
  Point drop;
  Point settle;
};

constexpr Pocket kPockets[6] = {
    {{44, 43}, 24, {27, 23}, {227, 223}},    {{400, 32}, 22, {400, 0}, {400, 222}},
    {{756, 43}, 24, {773, 23}, {573, 223}},  {{44, 402}, 24, {27, 422}, {227, 223}},
    {{400, 413}, 22, {400, 445}, {400, 222}}, {{756, 402}, 24, {773, 422}, {573, 223}}};

// side selects the normal in BounceLine: 1 takes the one pointing to larger y, 0 the one pointing
// to smaller y.
struct Jaw {
  Point first;
  Point second;
  int side;
};

// Jaws 1 to 12 at index 0 to 11.
constexpr Jaw kJaws[12] = {
    {{43, 73}, {53, 84}, 0},    {{43, 372}, {53, 361}, 1},  {{757, 73}, {747, 84}, 0},
    {{757, 372}, {747, 361}, 1}, {{73, 41}, {84, 53}, 1},    {{375, 41}, {360, 53}, 1},
    {{426, 41}, {440, 53}, 1},  {{729, 41}, {716, 53}, 1},  {{73, 402}, {84, 392}, 0},
    {{375, 402}, {360, 392}, 0}, {{426, 402}, {440, 392}, 0}, {{729, 402}, {716, 392}, 0}};

// A vertical line is treated as one pixel wide, which keeps the slope finite: (10, 0) to (10, 50)
// gives 50. Two equal points give 0.
float LineSlope(int x1, int y1, int x2, int y2) {
  if (x2 == x1) x2 = x1 + 1;
  return static_cast<float>(y2 - y1) / static_cast<float>(x2 - x1);
}

struct LineFoot {
  float distance;
  Point foot;
};

// Drops a perpendicular from the point onto the line and truncates the foot to whole pixels before
// measuring. For the line (43, 73) to (53, 84), k = 1.1 and b = 25.7; the point (60, 70) gets the
// foot (49, 79) and the distance sqrt(11 * 11 + 9 * 9) = 14.2. The line is endless, so a foot can
// lie beyond both end points, and callers must choose the line by the ball's position first.
LineFoot LineDistance(int x1, int y1, int x2, int y2, int px, int py) {
  const float k = LineSlope(x1, y1, x2, y2);
  const float b = static_cast<float>(y1) - static_cast<float>(x1) * k;
  const int footX = Trunc((static_cast<float>(px) + k * static_cast<float>(py) - k * b) / (1.0f + k * k));
  const int footY = Trunc(k * static_cast<float>(footX) + b);
  const int dx = px - footX;
  const int dy = py - footY;
  return {Sqrt(static_cast<float>(dx * dx + dy * dy)), {footX, footY}};
}

float PointDistance(int x1, int y1, int x2, int y2) {
  const int dx = x1 - x2;
  const int dy = y1 - y2;
  return Sqrt(static_cast<float>(dx * dx + dy * dy));
}

// Starts at 20 for a standing ball and grows with speed: 950 gives 50 + 20 = 70, and from 1520
// upward the result stays at 100.
std::int32_t SpeedVolume(float speed) { return std::min(100, Trunc(speed / kFullSpeed * 100.0f + 20.0f)); }

// Moves a coordinate held as f64 by whole pixels, keeping single precision.
void MoveBy(double& coordinate, int pixels) {
  coordinate = static_cast<float>(coordinate) + static_cast<float>(pixels);
}

// The vertical hit offset turned by the cue's elevation, and the side offset.
struct HitOffsets {
  float top;
  float side;
};

// Scales the hit point from pad pixels to ball size, then turns the vertical part by the cue's
// elevation. The turned size equals |n| times the cosine of the angle. A centre hit at 30 degrees
// has w = 12.5, n = -7.22 and ends as top = -6.25, so a raised cue strikes below the middle. The
// scaled point must lie within 12.5 of the centre, or the square roots give NaN.
HitOffsets TurnedHitPoint(std::int32_t hitX, std::int32_t hitY, float padRadius, float tanTheta) {
  HitOffsets hit{static_cast<float>(hitY) / padRadius * kBallRadius,
                 static_cast<float>(hitX) / padRadius * kBallRadius};
  if (tanTheta != 0.0f) {
    const float s = Sqrt(156.25f - hit.side * hit.side);
    const float w = Sqrt(s * s - hit.top * hit.top);
    const float n = hit.top - w * tanTheta;
    const float q = n / (1.0f + tanTheta * tanTheta);
    const float turned = Sqrt((q * tanTheta) * (q * tanTheta) + q * q);
    hit.top = n < 0.0f ? -turned : turned;
  }
  return hit;
}


// The per-pocket zones of the sinking rules.
bool OutsideBox(int pocket, float x, float y) {
  switch (pocket) {
    case 0: return x > 84 || y > 84;
    case 1: return y > 84 || x < 369 || x > 431;
    case 2: return x < 716 || y > 84;
    case 3: return x > 84 || y < 361;
    case 4: return y < 361 || x < 369 || x > 431;
    default: return x < 716 || y < 361;
  }
}

// At a corner one component toward the pocket is enough, and zero counts: at pocket 0, (-10, 50)
// is heading in. The middle pockets look at vy alone, and there zero does not count.
bool HeadingIn(int pocket, float vx, float vy) {
  switch (pocket) {
    case 0: return vx <= 0 || vy <= 0;
    case 1: return vy < 0;
    case 2: return vx >= 0 || vy <= 0;
    case 3: return vx <= 0 || vy >= 0;
    case 4: return vy > 0;
    default: return vx >= 0 || vy >= 0;
  }
}

// The limits are the pocket centres from kPockets, so a moved centre has to be changed here as
// well. A corner needs both coordinates on the table side.
bool TableSide(int pocket, float x, float y) {
  switch (pocket) {
    case 0: return x > 44 && y > 43;
    case 1: return y > 32;
    case 2: return x < 756 && y > 43;
    case 3: return x > 44 && y < 402;
    case 4: return y < 413;
    default: return x < 756 && y < 402;
  }
}

// Corner limits lie 7 pixels past the centre in x or 8 in y, and one of the two is enough. The
// middle pockets start 6 pixels before their centre.
bool DeepZone(int pocket, float x, float y) {
  switch (pocket) {
    case 0: return x <= 37 || y <= 35;
    case 1: return y <= 38;
    case 2: return x >= 763 || y <= 35;
    case 3: return x <= 37 || y >= 410;
    case 4: return y >= 407;
    default: return x >= 763 || y >= 410;
  }
}

}  // namespace

BilliardsPhysics::BilliardsPhysics() {
  // RecordCushionTouch stores each ball at most once, so the list never has to grow during a shot.
  cushionList_.reserve(kBallCount);
  ResetShotState();
}

// Takes every ball out of play, so balls have to be put back on the table afterwards before a tick
// does anything with them.
void BilliardsPhysics::ResetShotState() {
  removed_ = 0;
  sounds_.fill(SoundCue{});
  for (BallRecord& ball : balls) ball.state = kOutOfPlay;
}

// A null array detaches all the controls. Single null entries are fine too, since each use of
// controls_ tests for null first.
void BilliardsPhysics::SetBallControls(BallControl* const controls[kBallCount]) {
  for (int i = 0; i < kBallCount; ++i) controls_[i] = controls != nullptr ? controls[i] : nullptr;
}

float BilliardsPhysics::PadRadius() const {
  return static_cast<float>(hitPad_ != nullptr ? hitPad_->Radius() : kDefaultPadRadius);
}

// Each slot holds one sound, so a second sound for the same slot replaces the volume of the first.
void BilliardsPhysics::NoteSound(int slot, std::int32_t volume) {
  sounds_[slot].pending = 1;
  sounds_[slot].volume = volume;
}

void BilliardsPhysics::ResetBalls(std::int32_t newRack, std::int32_t randomAngles) {
  if (newRack != 0) NewRack();
  for (int i = 0; i < kBallCount; ++i) {
    BallRecord& ball = balls[i];
    // Marks the ball as changed, so that the next ApplyRolling draws it even though it has not
    // moved.
    ball.stepped = 1;
    ball.rimTouched = 0;
    ball.Stop();
    if (randomAngles != 0) {
      ball.rollX = static_cast<float>(rand()) / 3000.0f;
      ball.rollY = static_cast<float>(rand()) / 3000.0f;
      ball.rollZ = static_cast<float>(rand()) / 3000.0f;
    }
    BallControl* control = controls_[i];
    // SetLandingFrame resizes the sprite of a sinking ball and gives it other masks. The size is
    // what tells that the normal looks have to be restored.
    if (control != nullptr && control->Size() != 25) {
      control->SetLooks({"Game.Balls", i, "Game.Ball_AlphaMask", "Game.Ball_Light", "Game.Ball_Shadow", 0});
      control->SetSize(25, 0);
    }
  }
}

// Refuses a shot before touching any state, so after false the balls and the last outcome are
// unchanged. An upright cue is refused because its tangent has no finite value; % keeps the sign,
// hence the tests for both 90 and -90.
bool BilliardsPhysics::CueShot(const ShotParams& params) {
  if (!std::isfinite(params.power) || params.angle % 180 == 90 || params.angle % 180 == -90) return false;
  // Widened before squaring, so a large offset does not overflow an int. The hit point must lie
  // inside a circle of 29: (20, 20) gives 800 and passes, (20, 21) gives 841 and is refused.
  const long long hitX = params.hitX;
  const long long hitY = params.hitY;
  if (hitX * hitX + hitY * hitY >= 841) return false;

  BallRecord& cue = balls[0];
  const float speed = params.power / 100.0f * kFullSpeed;
  const int bx = Trunc(cue.x);
  const int by = Trunc(cue.y);
  long long aimX = params.aimX;
  // Aiming at the ball's own pixel would make length zero and the direction NaN. One pixel to the
  // right gives the direction (1, 0) instead.
  if (params.aimX == bx && params.aimY == by) aimX += 1;
  const float dx = static_cast<float>(aimX - bx);
  const float dy = static_cast<float>(static_cast<long long>(params.aimY) - by);
  const float length = Sqrt(dx * dx + dy * dy);
  const float ux = dx / length;
  const float uy = dy / length;
  const float theta = static_cast<float>(params.angle) / 180.0f * kPi;
  const float sinTheta = Sin(theta);
  const float cosTheta = Cos(theta);
  const float tanTheta = Tan(theta);

  // startSpeed keeps the full speed, whereas the velocity below gets only the horizontal share,
  // cos(theta).
  cue.startSpeed = speed;
  cue.dirX = ux;
  cue.dirY = uy;
  cue.vx = cosTheta * speed * ux;
  cue.vy = cosTheta * speed * uy;
  cue.startVx = cue.vx;
  cue.startVy = cue.vy;
  cue.t = 0.0f;
  cue.atRest = 0;
  cue.startX = static_cast<float>(cue.x);
  cue.startY = static_cast<float>(cue.y);
  // Selects the cue ball's spin damping in DampAfterContact. Vertical offsets of up to 2 pad
  // pixels count as a centre hit.
  cueSpinMode_ = std::abs(params.hitY) > 2 ? 1 : 0;

  const HitOffsets hit = TurnedHitPoint(params.hitX, params.hitY, PadRadius(), tanTheta);
  const float a = hit.top * speed / 15.0f * cosTheta;
  // This part needs both a side offset and a raised cue; at angle 0 the sine makes it zero and
  // spinX and spinY come from the vertical offset alone.
  const float b = hit.side * speed * sinTheta / -15.0f;
  const float c = hit.side * speed * cosTheta / 15.0f * 0.2f;
  cue.spinX = -(a * ux - b * uy);
  cue.spinY = -(a * uy + b * ux);
  cue.sideSpin = -c;
  cue.RecomputeSlide();

  // The outcome and the cushion list are cleared together because cushionBalls counts the entries
  // of that list.
  outcome_ = ShotOutcome{};
  cushionList_.clear();
  NoteSound(kCueStrikeSound, Trunc(params.power));
  return true;
}

// Adds a push to whatever motion the ball already has, where CueShot replaces it. Power 10 at 30
// degrees adds 190 * 0.866 = 164.5 along the aim line. The spin terms are scaled down by
// thousands, so a push hardly changes the spin.
void BilliardsPhysics::PushBall(int i, const ShotParams& params) {
  BallRecord& ball = balls[i];
  const float speed = params.power / 100.0f * kFullSpeed;
  const float dx = static_cast<float>(params.aimX) - static_cast<float>(ball.x);
  const float dy = static_cast<float>(params.aimY) - static_cast<float>(ball.y);
  const float length = Sqrt(dx * dx + dy * dy);
  // A ball lying exactly on the target has no direction to be pushed in.
  const float ux = length != 0.0f ? dx / length : 0.0f;
  const float uy = length != 0.0f ? dy / length : 0.0f;
  const float theta = static_cast<float>(params.angle) / 180.0f * kPi;
  const float sinTheta = Sin(theta);
  const float cosTheta = Cos(theta);
  const float tanTheta = Tan(theta);

  ball.vx += cosTheta * speed * ux;
  ball.vy += cosTheta * speed * uy;
  ball.atRest = 0;

  const HitOffsets hit = TurnedHitPoint(params.hitX, params.hitY, PadRadius(), tanTheta);
  const float a = hit.top * speed / 15.0f * cosTheta * 0.0001f;
  const float b = hit.side * speed * sinTheta / -15.0f * 0.0001f;
  const float c = hit.side * speed * cosTheta / 15.0f * 0.0002f;
  ball.spinX -= a * ux - b * uy;
  ball.spinY -= a * uy + b * ux;
  ball.sideSpin -= c;
  ball.RecomputeSlide();
}

// Contacts are resolved on the positions from the previous tick, before anything moves. Moving
// balls are then stepped and tested for capture at once, so a ball caught here goes through the
// cushion and falling stages as a captured ball in the same tick.
std::int32_t BilliardsPhysics::SimulateTick(std::int32_t advanceFrames) {
  // A pair that has exchanged speed is flagged for the rest of this tick; otherwise the other
  // ball's turn could resolve the same contact again.
  for (auto& row : pairFlags_) std::fill(std::begin(row), std::end(row), 0);

  for (int i = 0; i < kBallCount; ++i) {
    BallRecord& ball = balls[i];
    if (ball.state != kOnTable) continue;
    if (ball.vx != 0.0f || ball.vy != 0.0f) {
      // A struck ball gains its speed here, and the second loop tests the speeds afresh, so it
      // already moves in this tick.
      CollideBall(i);
    } else if (ball.atRest == 0) {
      ball.Step(kTick);
    }
  }
  for (int i = 0; i < kBallCount; ++i) {
    BallRecord& ball = balls[i];
    if (ball.state != kOnTable || (ball.vx == 0.0f && ball.vy == 0.0f)) continue;
    ball.Step(kTick);
    TestPockets(i);
  }
  CushionCollisions();
  for (int i = 0; i < kBallCount; ++i) {
    BallRecord& ball = balls[i];
    if (ball.state == kOutOfPlay || ball.state == kOnTable) continue;
    ball.Step(kTick);
    if (advanceFrames != 0 && ball.state <= kSinkingDeep) {
      // The falling states advance by adding one, and the landing frame is the distance from
      // kCaptured, so the order of the state values must be kept. The caller sets the pace of the
      // sinking through advanceFrames.
      ++ball.state;
      SetLandingFrame(i, ball.state - kCaptured);
      // The pocket sound belongs to this one transition, not to the capture, and takes its volume
      // from the speed left at that moment.
      if (ball.state == kSinkingDeep) {
        NoteSound(kPocketSound, SpeedVolume(Sqrt(ball.vx * ball.vx + ball.vy * ball.vy)));
      }
    }
    if (ball.state == kSinking && controls_[i] != nullptr) controls_[i]->MoveToBottom();
    PocketFall(i);
  }
  for (const BallRecord& ball : balls) {
    // A ball in a pocket counts as well, so the shot goes on until it has been removed or has come
    // to rest.
    if (ball.state != kOutOfPlay && ball.atRest == 0) return 1;
  }
  return 0;
}

void BilliardsPhysics::CollideBall(int a) {
  for (int i = 0; i < kBallCount; ++i) {
    if (i == a || balls[i].state != kOnTable || pairFlags_[a][i] != 0 || pairFlags_[i][a] != 0) continue;
    const float dx = static_cast<float>(balls[a].x) - static_cast<float>(balls[i].x);
    const float dy = static_cast<float>(balls[a].y) - static_cast<float>(balls[i].y);
    // 676 is kContactDistance squared; the two have to change together.
    if (std::fabs(dx) > 35.5f || std::fabs(dy) > 35.5f || dx * dx + dy * dy > 676.0f) continue;
    if (ResolveBallContact(a, i) == 1) {
      pairFlags_[a][i] = 1;
      pairFlags_[i][a] = 1;
    }
  }
}

// Exchanges the speeds along the line of centres, as equal masses do, and keeps the speeds across
// it. Returns 1 when the contact was resolved and 0 when the balls are too far apart or not
// closing. With an = 500 and bn = 0, ball A keeps no speed along the line and ball B takes 500,
// which the damping cuts to 450.
std::int32_t BilliardsPhysics::ResolveBallContact(int a, int b) {
  BallRecord& ballA = balls[a];
  BallRecord& ballB = balls[b];
  float nx = static_cast<float>(ballB.x) - static_cast<float>(ballA.x);
  float ny = static_cast<float>(ballB.y) - static_cast<float>(ballA.y);
  const float d = Sqrt(nx * nx + ny * ny);
  if (d > kContactDistance) return 0;
  nx /= d;
  ny /= d;
  const float tx = -ny;
  const float ty = nx;
  const float an = ballA.vx * nx + ballA.vy * ny;
  const float at = ballA.vx * tx + ballA.vy * ty;
  const float bn = ballB.vx * nx + ballB.vy * ny;
  const float bt = ballB.vx * tx + ballB.vy * ty;
  // The normal points from A to B, so the balls close only when an exceeds bn. With an = 100 and
  // bn = 300, B is running away from A. Without these exits, overlapping balls that already
  // separate would be thrown back at each other.
  if (an == 0.0f && bn == 0.0f) return 0;
  if (an <= 0.0f && bn <= 0.0f && an < bn) return 0;
  if (an >= 0.0f && bn >= 0.0f && an < bn) return 0;
  if (an <= 0.0f && 0.0f <= bn) return 0;

  // Difference of the two surface speeds at the touching point. Friction of 0.6% of the closing
  // speed turns into side spin, equal and opposite on the two balls; the sideways velocities stay
  // as they are.
  const float slip = (bt + kBallRadius * ballB.sideSpin) - (at - kBallRadius * ballA.sideSpin);
  if (slip != 0.0f) {
    const float sign = slip >= 0.0f ? 1.0f : -1.0f;
    const float friction = (an - bn) * 0.006f;
    const float signed_friction = friction * sign;
    const float q = signed_friction * kBallRadius / 15.0f;
    ballA.sideSpin += q;
    ballB.sideSpin -= q;
  }
  ballA.vx = at * tx + bn * nx;
  ballA.vy = at * ty + bn * ny;
  ballB.vx = bt * tx + an * nx;
  ballB.vy = bt * ty + an * ny;
  DampAfterContact(a);
  DampAfterContact(b);
  // Comes after the exchange and the damping, when velocity and spin have the values the ball goes
  // on with.
  ballA.BeginSegment();
  ballB.BeginSegment();
  // Later contacts find firstHit already set, so it keeps the first ball struck until CueShot
  // clears the outcome.
  if (a == 0 && outcome_.firstHit == kNoBall) outcome_.firstHit = static_cast<std::uint8_t>(b);
  // The divisor is negative, so the subtraction adds volume: speeds summing to 950 give 15 + 50 =
  // 65.
  const int volume = 15 - Trunc((std::fabs(bn) + std::fabs(an)) / -kFullSpeed * 100.0f);
  NoteSound(kBallContactSound, std::min(100, volume));
  return 1;
}

// Both balls keep 90% of their speed. A cue ball struck above or below centre loses more of its
// rolling spin (0.8) and less side spin (0.9) than the others, for which the two factors are
// swapped.
void BilliardsPhysics::DampAfterContact(int i) {
  BallRecord& ball = balls[i];
  ball.vx *= 0.9f;
  ball.vy *= 0.9f;
  const bool cueWithSpin = i == 0 && cueSpinMode_ == 1;
  const float spinLoss = cueWithSpin ? 0.8f : 0.9f;
  const float sideLoss = cueWithSpin ? 0.9f : 0.8f;
  ball.spinX *= spinLoss;
  ball.spinY *= spinLoss;
  ball.sideSpin *= sideLoss;
}

// Sends each ball near an edge either to a straight cushion or to the jaw that belongs to its
// stretch of the edge. The branches are exclusive and test left and right first, so a ball gets at
// most one cushion response per tick. Captured and sinking balls take part too and can strike a
// jaw; kInPocket balls are left out.
void BilliardsPhysics::CushionCollisions() {
  for (int i = 0; i < kBallCount; ++i) {
    BallRecord& ball = balls[i];
    if (ball.state == kOutOfPlay || ball.state == kInPocket) continue;
    // Adding 0.5 before truncating rounds to the nearest pixel for positive coordinates. Only the
    // jaw test uses these values.
    const int px = Trunc(static_cast<float>(ball.x) + 0.5f);
    const int py = Trunc(static_cast<float>(ball.y) + 0.5f);
    const float x = static_cast<float>(ball.x);
    const float y = static_cast<float>(ball.y);
    if (x <= kLeftHold && ball.vx != 0.0f) {
      if (y <= 84) {
        HitJaw(i, 1, px, py);
      } else if (y >= 361) {
        HitJaw(i, 2, px, py);
      } else if (ball.vx < 0.0f) {
        // The ball may have gone past the cushion during its step. Putting it back on the hold
        // line keeps it from sinking into the cushion.
        ball.x = kLeftHold;
        ball.y = y;
        BounceLeft(i);
      } else {
        HitJaw(i, 2, px, py);
      }
    } else if (x + kBallRadius >= 747 && ball.vx != 0.0f) {
      if (y <= 84) {
        HitJaw(i, 3, px, py);
      } else if (y >= 361) {
        HitJaw(i, 4, px, py);
      } else if (ball.vx > 0.0f) {
        ball.x = kRightHold;
        ball.y = y;
        BounceRight(i);
      } else {
        HitJaw(i, 4, px, py);
      }
    } else if (y - kBallRadius <= 53 && ball.vy != 0.0f) {
      if (x < 84) {
        HitJaw(i, 5, px, py);
      } else if (x < 360 && ball.vy < 0.0f) {
        ball.y = kTopHold;
        ball.x = x;
        BounceTop(i);
      } else if (x < 400) {
        HitJaw(i, 6, px, py);
      } else if (x <= 440) {
        HitJaw(i, 7, px, py);
      } else if (x < 716) {
        if (ball.vy < 0.0f) {
          ball.y = kTopHold;
          ball.x = x;
          BounceTop(i);
        }
      } else {
        HitJaw(i, 8, px, py);
      }
    } else if (y + kBallRadius >= 392 && ball.vy != 0.0f) {
      if (x < 84) {
        HitJaw(i, 9, px, py);
      } else if (x < 360 && ball.vy > 0.0f) {
        ball.y = kBottomHold;
        ball.x = x;
        BounceBottom(i);
      } else if (x < 400) {
        HitJaw(i, 10, px, py);
      } else if (x < 440) {
        HitJaw(i, 11, px, py);
      } else if (x < 716) {
        if (ball.vy > 0.0f) {
          ball.y = kBottomHold;
          ball.x = x;
          BounceBottom(i);
        }
      } else {
        HitJaw(i, 12, px, py);
      }
    }
  }
}

// jawNumber counts from 1. The caller picks the jaw by zone only; whether the ball really touches
// it is decided here by the distance to the jaw's line.
void BilliardsPhysics::HitJaw(int i, int jawNumber, int px, int py) {
  const Jaw& jaw = kJaws[jawNumber - 1];
  const LineFoot line = LineDistance(jaw.first.x, jaw.first.y, jaw.second.x, jaw.second.y, px, py);
  if (line.distance > kBallRadius) return;
  if (jawNumber == 6 || jawNumber == 8) {
    const float theta = Atan(LineSlope(px, py, line.foot.x, line.foot.y));
    const float overlap = kBallRadius - line.distance;
    // Whole pixels only: an overlap below one pixel moves nothing.
    MoveBy(balls[i].x, Trunc(Cos(theta) * overlap));
    MoveBy(balls[i].y, Trunc(Sin(theta) * overlap));
  }
  BounceLine(i, LineSlope(jaw.first.x, jaw.first.y, jaw.second.x, jaw.second.y), jaw.side);
}

// Reflects vy, then lets friction act against the sliding speed u of the ball's surface along the
// cushion. With velocity (300, -500) and no side spin, vy becomes 500, k = 0.1 and u = 300, so
// delta = -6.1 and vx = 293.9; the cushion loss then leaves about (176, 300).
void BilliardsPhysics::BounceTop(int i) {
  BallRecord& ball = balls[i];
  ball.vy = -ball.vy;
  const float u = ball.vx - kBallRadius * ball.sideSpin;
  const float k = 2.0f * ball.vy * 0.0001f;
  if (u != 0.0f) {
    const float delta = u > 0.0f ? -(0.02f * u + k) : k - 0.02f * u;
    ball.vx += delta;
    ball.sideSpin -= delta * kBallRadius / 15.0f;
  }
  FinishStraightBounce(i, ball.vy);
}

void BilliardsPhysics::BounceBottom(int i) {
  BallRecord& ball = balls[i];
  ball.vy = -ball.vy;
  const float u = ball.vx - kBallRadius * ball.sideSpin;
  // The reflected vy is negative here, so k is negative too, and its sign in the two cases is the
  // reverse of BounceTop. Either way delta opposes u.
  const float k = 2.0f * ball.vy * 0.0001f;
  if (u != 0.0f) {
    const float delta = u > 0.0f ? k - 0.02f * u : -(0.02f * u + k);
    ball.vx += delta;
    ball.sideSpin = delta * kBallRadius / 15.0f;
  }
  FinishStraightBounce(i, ball.vy);
}

void BilliardsPhysics::BounceLeft(int i) {
  BallRecord& ball = balls[i];
  ball.vx = -ball.vx;
  // On a side cushion the sliding runs along y, so u comes from vy.
  const float u = ball.vy + kBallRadius * ball.sideSpin;
  const float k = ball.vx * 0.0002f;
  if (u != 0.0f) {
    const float delta = u > 0.0f ? -(0.02f * u + k) : k - 0.02f * u;
    ball.sideSpin += delta * kBallRadius / 15.0f;
    ball.vy += delta;
  }
  FinishStraightBounce(i, ball.vx);
}

void BilliardsPhysics::BounceRight(int i) {
  BallRecord& ball = balls[i];
  ball.vx = -ball.vx;
  const float u = ball.vy + kBallRadius * ball.sideSpin;
  // Negative after the reflection, as in BounceBottom, so the cases use it with the opposite sign
  // to BounceLeft.
  const float k = ball.vx * 0.0002f;
  if (u != 0.0f) {
    const float delta = u > 0.0f ? k - 0.02f * u : -(0.02f * u + k);
    ball.vy += delta;
    ball.sideSpin -= delta * kBallRadius / 15.0f;
  }
  FinishStraightBounce(i, ball.vx);
}

// Takes the speed at right angles to the cushion from before the loss, so the volume reflects the
// impact. The loss applies to the whole velocity and the rolling spin; sideSpin is not reduced
// here.
void BilliardsPhysics::FinishStraightBounce(int i, float reflected) {
  BallRecord& ball = balls[i];
  NoteSound(kCushionSound, SpeedVolume(std::fabs(reflected)));
  ball.vx *= kCushionLoss;
  ball.vy *= kCushionLoss;
  ball.spinX *= kCushionLoss;
  ball.spinY *= kCushionLoss;
  ball.BeginSegment();
  RecordCushionTouch(i);
}

// Splits the velocity into parts along and across a line of the given slope and reverses the part
// across it. Slope 0 with side 1 has the normal (0, 1): a ball at (100, -200) has vt = 100 and vn
// = -200, leaves at (100, 200), and keeps (60, 120) after the loss on the table.
void BilliardsPhysics::BounceLine(int i, float slope, int side) {
  BallRecord& ball = balls[i];
  const float c = Sqrt(1.0f / (1.0f + slope * slope));
  const float s = c * slope;
  const float normalX = side == 1 ? -s : s;
  const float normalY = side == 1 ? c : -c;
  const float vt = ball.vx * c + ball.vy * s;
  const float vn = ball.vx * normalX + ball.vy * normalY;
  // A ball already moving away from the line is left alone, with no loss, sound or recorded touch.
  // This stops it from being reflected back while it is still within reach.
  if (vn >= 0.0f) return;
  ball.vx = -vn * normalX + vt * c;
  ball.vy = -vn * normalY + vt * s;
  const float loss = ball.state == kOnTable ? kCushionLoss : kPocketLoss;
  ball.vx *= loss;
  ball.vy *= loss;
  ball.spinX *= loss;
  ball.spinY *= loss;
  ball.BeginSegment();
  RecordCushionTouch(i);
  if (ball.state != kInPocket) NoteSound(kCushionSound, SpeedVolume(std::fabs(vn)));
}

// The search keeps repeated touches out of the list, so cushionBalls is the number of different
// balls that touched a cushion during the shot.
void BilliardsPhysics::RecordCushionTouch(int i) {
  if (i == 0) outcome_.cueCushion = 1;
  if (std::find(cushionList_.begin(), cushionList_.end(), i) == cushionList_.end()) {
    cushionList_.push_back(i);
    ++outcome_.cushionBalls;
  }
}

// A negative index tests every ball, an index beyond the last one none.
void BilliardsPhysics::TestPockets(int i) {
  if (i >= kBallCount) return;
  const int first = i < 0 ? 0 : i;
  const int last = i < 0 ? kBallCount - 1 : i;
  for (int n = first; n <= last; ++n) {
    const BallRecord& ball = balls[n];
    if (ball.state != kOnTable) continue;
    const float x = static_cast<float>(ball.x);
    const float y = static_cast<float>(ball.y);
    int pocket = -1;
    // The zones merely name the one pocket that can apply; the circle test below decides. A ball
    // at (60, 60) is 16 and 17 from the centre of pocket 0, and 256 + 289 = 545 is below 576, so
    // it is captured.
    if (x < 68) {
      if (y < 67) pocket = 0;
      else if (y > 378) pocket = 3;
    } else if (x > 732) {
      if (y < 67) pocket = 2;
      else if (y > 378) pocket = 5;
    } else if (std::fabs(400.0f - x) < 22.0f) {
      if (y < 54) pocket = 1;
      else if (y > 391) pocket = 4;
    }
    if (pocket < 0) continue;
    const Pocket& p = kPockets[pocket];
    const float cx = static_cast<float>(p.centre.x) - x;
    const float cy = static_cast<float>(p.centre.y) - y;
    const float limit = static_cast<float>(p.radius * p.radius);
    if (cx * cx + cy * cy >= limit) continue;
    // A ball record loaded during a shot can bring a captured ball back: the
    // list holds sixteen and the count stops there.
    if (outcome_.pocketedCount < kBallCount) {
      outcome_.pocketed[outcome_.pocketedCount] = static_cast<std::uint8_t>(n);
      ++outcome_.pocketedCount;
    }
    BeginPocketing(pocket, n);
  }
}

// A ball that does not yet fit wholly inside the pocket circle gets a push toward the drop point,
// so one caught at the edge with little speed still goes in.
void BilliardsPhysics::BeginPocketing(int pocket, int i) {
  BallRecord& ball = balls[i];
  ball.state = kCaptured;
  SetLandingFrame(i, 0);
  ball.pocket = pocket;
  const Pocket& p = kPockets[pocket];
  if (PointDistance(Trunc(ball.x), Trunc(ball.y), p.centre.x, p.centre.y) + kBallRadius >= static_cast<float>(p.radius)) {
    PushBall(i, {p.drop.x, p.drop.y, 0, 0, 10.0f, 30});
  }
}

// Guides a captured ball for one tick until it is removed. The checks run from the position
// correction through slow balls and balls that have escaped to the bounce on the rim, and an early
// return ends the tick for that ball.
void BilliardsPhysics::PocketFall(int i) {
  BallRecord& ball = balls[i];
  if (ball.state < kCaptured || ball.state > kInPocket || ball.pocket < 0 || ball.pocket >= 6) return;
  const int pocket = ball.pocket;
  const Pocket& p = kPockets[pocket];
  const float radius = static_cast<float>(p.radius);

  if (ball.state <= kSinkingDeep) {
    const int bx = Trunc(ball.x);
    const int by = Trunc(ball.y);
    const float d = PointDistance(bx, by, p.centre.x, p.centre.y);
    if (d > radius - kBallRadius) {
      const float theta = Atan(LineSlope(bx, by, p.centre.x, p.centre.y));
      const float excess = d - (radius - kBallRadius);
      // The correction takes a third of the excess on capture, half while sinking and all of it
      // when deep, so the limit tightens as the ball goes down.
      const float divisor = ball.state == kCaptured ? 3.0f : ball.state == kSinking ? 2.0f : 1.0f;
      MoveBy(ball.x, Trunc(Cos(theta) * excess / divisor));
      MoveBy(ball.y, Trunc(Sin(theta) * excess / divisor));
    }
  }
  // Both components must be small. The push from Settle adds a speed of 5.7, which keeps the ball
  // moving so that it does not stop halfway in.
  if (std::fabs(ball.vx) <= 5.0f && std::fabs(ball.vy) <= 5.0f) {
    Settle(i);
    return;
  }
  const float x = static_cast<float>(ball.x);
  const float y = static_cast<float>(ball.y);
  if (ball.state == kInPocket && OutsideBox(pocket, x, y)) {
    RemoveFromTable(i);
    return;
  }
  const bool headingIn = HeadingIn(pocket, ball.vx, ball.vy);
  // A ball that has not met the rim and still approaches from the table side needs nothing more in
  // this tick. Once rimTouched is set, this exit is closed.
  if (ball.rimTouched == 0 && TableSide(pocket, x, y) && headingIn) return;
  if (DeepZone(pocket, x, y)) {
    // Deep in the zone and a full radius or more from the centre means that the ball has passed
    // beyond the pocket.
    if (PointDistance(Trunc(ball.x), Trunc(ball.y), p.centre.x, p.centre.y) >= radius) {
      RemoveFromTable(i);
      return;
    }
    const float dx = x - static_cast<float>(p.centre.x);
    const float dy = y - static_cast<float>(p.centre.y);
    if (Sqrt(dx * dx + dy * dy) + kBallRadius > radius && headingIn) BounceOnRim(i);
  }
  if (ball.state == kInPocket) Settle(i);
}

// Bounces the ball off a straight line through two neighbouring points of the pocket circle, which
// stands in for the tangent there.
void BilliardsPhysics::BounceOnRim(int i) {
  BallRecord& ball = balls[i];
  const Pocket& p = kPockets[ball.pocket];
  const float cx = static_cast<float>(p.centre.x);
  const float cy = static_cast<float>(p.centre.y);
  const float radius = static_cast<float>(p.radius);
  const float theta = Atan(LineSlope(Trunc(ball.x), Trunc(ball.y), p.centre.x, p.centre.y));
  auto rimX = [&](float angle) { return Trunc(cx - radius * Cos(angle)); };
  auto rimY = [&](float angle) { return Trunc(cy - radius * Sin(angle)); };
  const Point first{rimX(theta), rimY(theta)};
  Point second{rimX(theta + 0.01f), rimY(theta + 0.01f)};
  // At radius 24 an angle of 0.01 moves the point by only 0.24 pixels, so the truncated points
  // often coincide and give no direction. x and y are then searched separately until each differs
  // from the first point, which yields a usable slope.
  if (first.x == second.x && first.y == second.y) {
    // A turn of the whole circle changes both coordinates, so the search ends
    // well within this bound.
    constexpr int kMaxSteps = 700;
    float offset = 0.01f;
    for (int step = 0; step < kMaxSteps && second.x == first.x; ++step) {
      offset += 0.01f;
      second.x = rimX(theta + offset);
    }
    offset = 0.01f;
    for (int step = 0; step < kMaxSteps && second.y == first.y; ++step) {
      offset += 0.01f;
      second.y = rimY(theta + offset);
    }
  }
  BounceLine(i, LineSlope(first.x, first.y, second.x, second.y), ball.y < cy ? 1 : 0);
  ball.rimTouched = 1;
}

// Power 0.3 gives a speed of 5.7, added to the present motion on each call.
void BilliardsPhysics::Settle(int i) {
  const Pocket& p = kPockets[balls[i].pocket];
  PushBall(i, {p.settle.x, p.settle.y, 0, 0, 0.3f, 0});
}

// removed_ stays set until ResetShotState clears it.
void BilliardsPhysics::RemoveFromTable(int i) {
  BallRecord& ball = balls[i];
  ball.Stop();
  ball.state = kOutOfPlay;
  ball.rimTouched = 0;
  removed_ = 1;
}

// frame indexes sinkingSizes_ and also selects the landing picture, so it must be a valid index;
// capture uses 0 and SimulateTick counts on from there. Without a control nothing happens.
void BilliardsPhysics::SetLandingFrame(int i, int frame) {
  BallControl* control = controls_[i];
  if (control == nullptr) return;
  control->SetSize(sinkingSizes_[frame], 0);
  control->SetLooks({"Game.Balls", control->BallsFrame(), "Game.BallLanding_Mask", "Game.BallLanding_Light",
                     "Game.BallLanding_Shadow", frame});
  control->Invalidate();
}

void BilliardsPhysics::SyncSprites(std::int32_t offsetX, std::int32_t offsetY) {
  for (int i = 0; i < kBallCount; ++i) {
    BallControl* control = controls_[i];
    if (control == nullptr) continue;
    const BallRecord& ball = balls[i];
    if (ball.state != kOutOfPlay) {
      control->Show();
      // The sprite is placed by its corner, 12 pixels before the centre: x = 65.5 gives 53.
      control->SetPosition(offsetX + Trunc(ball.x - 12.0), offsetY + Trunc(ball.y - 12.0));
    } else {
      control->Hide();
    }
  }
  ApplyRolling(0);
}

// The roll values are the rotation gathered since the last drawing, so they are cleared once
// handed over; keeping them would turn the ball twice. They are cleared without a control as well.
// A non-zero argument includes balls that are out of play or have not moved.
void BilliardsPhysics::ApplyRolling(std::int32_t all) {
  for (int i = 0; i < kBallCount; ++i) {
    BallRecord& ball = balls[i];
    if (all == 0 && (ball.state == kOutOfPlay || ball.stepped != 1)) continue;
    if (controls_[i] != nullptr) controls_[i]->Render(-ball.rollY, ball.rollX, ball.rollZ, 0, -1);
    ball.rollX = ball.rollY = ball.rollZ = 0.0f;
    ball.stepped = 0;
  }
}

// Drops the fractions, after which the live positions equal those that SaveBallStates writes.
void BilliardsPhysics::SnapPositions() {
  for (BallRecord& ball : balls) {
    if (ball.state == kOutOfPlay) continue;
    ball.x = Trunc(ball.x);
    ball.y = Trunc(ball.y);
  }
  SyncSprites(0, 0);
}

BallStateRecord BilliardsPhysics::SaveBallStates() const {
  BallStateRecord record;
  for (int i = 0; i < kBallCount; ++i) {
    record.balls[i].x = Trunc(balls[i].x);
    record.balls[i].y = Trunc(balls[i].y);
    // A ball on its way down a pocket is saved as not on the table.
    record.balls[i].onTable = balls[i].state == kOnTable ? 1 : 0;
  }
  return record;
}

// Skips the cue ball and returns the lowest index whose centre is less than 25 pixels away, so of
// two overlapping candidates the lower number wins.
std::int32_t BilliardsPhysics::BallAt(std::int32_t x, std::int32_t y) const {
  for (int i = 1; i < kBallCount; ++i) {
    const BallRecord& ball = balls[i];
    if (ball.state == kOutOfPlay) continue;
    const float dx = static_cast<float>(ball.x) - static_cast<float>(x);
    const float dy = static_cast<float>(ball.y) - static_cast<float>(y);
    if (dx * dx + dy * dy < 625.0f) return i;
  }
  return kNoBall;
}

TablePoint BilliardsPhysics::GetCueBallPos() const { return {Trunc(balls[0].x), Trunc(balls[0].y)}; }

// Changes the position only; state, speed and spin stay as they were.
void BilliardsPhysics::SetCueBallPos(TablePoint point) {
  balls[0].x = static_cast<float>(point.x);
  balls[0].y = static_cast<float>(point.y);
}

// Makes the cue ball playable again at a fixed spot. Its velocity and spin are not touched, and
// the spot is not tested for other balls.
void BilliardsPhysics::PlaceCueBall() {
  balls[0].state = kOnTable;
  balls[0].x = 227.0;
  balls[0].y = 223.0;
}

}  // namespace billiards
