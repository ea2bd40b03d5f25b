// One ball of the table and the set of sixteen.
#pragma once

#include <array>
#include <cstdint>

#include "billiards/physics/records.h"

namespace billiards {

inline constexpr float kBallRadius = 12.5f;
inline constexpr float kTick = 0.004f;
inline constexpr int kNoPocket = 7;

enum BallKind : std::int32_t { kCueBallKind = 0, kSolid = 1, kStripe = 2, kEightBall = 3 };

// Ball states: 0 out of play, 1 on the table, 2 to 5 sinking into a pocket.
enum BallState : std::int32_t {
  kOutOfPlay = 0,
  kOnTable = 1,
  kCaptured = 2,
  kSinking = 3,
  kSinkingDeep = 4,
  kInPocket = 5,
};

class BallRecord {
 public:
  virtual ~BallRecord() = default;

  // Numbers the ball and resets it: position (0, 0), angles and motion zero,
  // at rest, no pocket.
  void SetNumber(std::int32_t number);

  // Moves the ball by dt seconds: sliding, then rolling, then side spin.
  void Step(float dt);
  void AdvanceSlide(float dt);
  void PlanSlide();
  void StartSegment();
  void BeginSegment();
  void RecomputeSlide();
  void Stop();

  std::int32_t kind = kCueBallKind;
  std::int32_t number = 0;
  std::int32_t state = kOutOfPlay;
  double x = 0.0;
  double y = 0.0;
  float rollX = 0.0f, rollY = 0.0f, rollZ = 0.0f;
  float slideAccelX = 0.0f, slideAccelY = 0.0f;
  float slideEnd = 0.0f;
  float vx = 0.0f, vy = 0.0f;
  float spinX = 0.0f, spinY = 0.0f;
  float sideSpin = 0.0f;
  float t = 0.0f;
  float startX = 0.0f, startY = 0.0f;
  float startVx = 0.0f, startVy = 0.0f;
  float startSpeed = 0.0f;
  float dirX = 0.0f, dirY = 0.0f;
  std::int32_t rolling = 0;
  std::int32_t atRest = 1;
  std::int32_t stepped = 0;
  std::int32_t rimTouched = 0;
  std::int32_t pocket = kNoPocket;
};

class BallSet {
 public:
  BallSet();
  virtual ~BallSet() = default;

  // The opening rack: every ball on the table, the cue ball at (227, 223),
  // four random exchanges among the rack slots other than the apex and the
  // middle of the third row.
  virtual void NewRack();
  // Stops every ball and takes the positions and on-table flags.
  void LoadBallStates(const BallStateRecord& in);

  std::array<BallRecord, kBallCount> balls;
};

}  // namespace billiards
