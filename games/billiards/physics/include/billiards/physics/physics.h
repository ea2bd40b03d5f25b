// The ball simulation of the table: fixed 0.004 s ticks in single precision,
// so that every client and every replay lands on the same bits.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "billiards/physics/ball.h"
#include "billiards/physics/records.h"

namespace billiards {

// The images a ball control shows: the ball sheet at one frame, and the mask,
// light and shadow at another.
struct BallLooks {
  const char* balls;
  std::int32_t ballsFrame;
  const char* mask;
  const char* light;
  const char* shadow;
  std::int32_t frame;
};

// What the physics asks of a ball's control on the table.
class BallControl {
 public:
  virtual ~BallControl() = default;
  virtual std::int32_t Size() const = 0;
  virtual void SetSize(std::int32_t size, std::int32_t resetAngles) = 0;
  virtual std::int32_t BallsFrame() const = 0;
  virtual void SetLooks(const BallLooks& looks) = 0;
  virtual void Invalidate() = 0;
  virtual void MoveToBottom() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(std::int32_t x, std::int32_t y) = 0;
  virtual void Render(float angleX, float angleY, float angleZ, std::int32_t light, std::int32_t frame) = 0;
};

// The hit-point pad, whose radius scales a shot's hit offsets.
class HitPad {
 public:
  virtual ~HitPad() = default;
  virtual std::int32_t Radius() const = 0;
};

inline constexpr std::int32_t kDefaultPadRadius = 29;

struct SoundCue {
  std::int32_t pending = 0;
  std::int32_t volume = 100;
};

enum SoundCueSlot { kBallContactSound = 0, kCushionSound = 1, kPocketSound = 2, kCueStrikeSound = 3 };
inline constexpr int kSoundCueCount = 4;
inline constexpr const char* kSoundCueNames[kSoundCueCount] = {
    "Game.snd_CollideBall", "Game.snd_CollideEdge", "Game.snd_DownPocket", "Game.snd_StickHitBall"};

struct TablePoint {
  std::int32_t x;
  std::int32_t y;
};

class BilliardsPhysics : public BallSet {
 public:
  BilliardsPhysics();
  ~BilliardsPhysics() override = default;

  void ResetShotState();
  void SetBallControls(BallControl* const controls[kBallCount]);
  void SetHitPad(const HitPad* pad) { hitPad_ = pad; }
  virtual void ResetBalls(std::int32_t newRack, std::int32_t randomAngles);

  // Starts a shot of the cue ball. Refuses (returns false, changes nothing) a
  // non-finite power, an angle with an infinite tangent and a hit point on or
  // beyond the pad's rim.
  bool CueShot(const ShotParams& params);
  // One tick; 1 while any ball in play has not come to rest.
  std::int32_t SimulateTick(std::int32_t advanceFrames);

  void SyncSprites(std::int32_t offsetX, std::int32_t offsetY);
  void ApplyRolling(std::int32_t all);
  void SnapPositions();
  BallStateRecord SaveBallStates() const;
  // The lowest-numbered object ball in play within 25 of the point, else 16.
  std::int32_t BallAt(std::int32_t x, std::int32_t y) const;

  BallRecord& Ball(int i) { return balls[i]; }
  const BallRecord& Ball(int i) const { return balls[i]; }
  TablePoint GetCueBallPos() const;
  void SetCueBallPos(TablePoint point);
  void PlaceCueBall();
  void TakeOut(int i) { balls[i].state = kOutOfPlay; }
  void PutBack(int i) { balls[i].state = kOnTable; }

  const ShotOutcome& Outcome() const { return outcome_; }
  std::int32_t RemovedFlag() const { return removed_; }
  void ClearRemovedFlag() { removed_ = 0; }
  SoundCue& Sound(int slot) { return sounds_[slot]; }
  const SoundCue& Sound(int slot) const { return sounds_[slot]; }
  std::int32_t CueSpinMode() const { return cueSpinMode_; }

 private:
  void CollideBall(int a);
  std::int32_t ResolveBallContact(int a, int b);
  void DampAfterContact(int i);
  void CushionCollisions();
  void HitJaw(int i, int jaw, int px, int py);
  void BounceTop(int i);
  void BounceBottom(int i);
  void BounceLeft(int i);
  void BounceRight(int i);
  void FinishStraightBounce(int i, float reflected);
  void BounceLine(int i, float slope, int side);
  void RecordCushionTouch(int i);
  void TestPockets(int i);
  void BeginPocketing(int pocket, int i);
  void PocketFall(int i);
  void BounceOnRim(int i);
  void Settle(int i);
  void RemoveFromTable(int i);
  void PushBall(int i, const ShotParams& params);
  void SetLandingFrame(int i, int frame);
  void NoteSound(int slot, std::int32_t volume);
  float PadRadius() const;

  ShotOutcome outcome_;
  std::int32_t removed_ = 0;
  std::array<SoundCue, kSoundCueCount> sounds_{};
  std::array<BallControl*, kBallCount> controls_{};
  const HitPad* hitPad_ = nullptr;
  std::int32_t pairFlags_[kBallCount][kBallCount] = {};
  std::array<std::int32_t, 4> sinkingSizes_{25, 23, 21, 19};
  std::int32_t cueSpinMode_ = 0;
  std::vector<std::int32_t> cushionList_;
};

}  // namespace billiards
