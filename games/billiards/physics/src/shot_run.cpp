/*
 * Plays a shot from a saved table to standstill and folds the ball state after each tick into one
 * running hash. RunShot loads the balls, hashes them, strikes, then repeats RunFrame until a frame
 * ends with nothing moving or maxFrames is used up. Each HashBalls call starts from the previous
 * result, so the final hash depends on the whole path and not just on where the balls end.
 */
#include "billiards/physics/shot_run.h"

#include <cstring>

namespace billiards {
namespace {

class Fnv {
 public:
  explicit Fnv(std::uint64_t hash) : hash_(hash) {}
  template <typename T>
  void Add(T value) {
    // Hashes the value's bytes as they lie in memory, so the result depends on the width of T and
    // on the host's byte order.
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    for (unsigned char byte : bytes) {
      hash_ ^= byte;
      hash_ *= 0x100000001B3ull;
    }
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_;
};

}  // namespace

std::uint64_t HashBalls(const BallSet& set, std::uint64_t hash) {
  Fnv fnv(hash);
  for (const BallRecord& b : set.balls) {
    fnv.Add(b.kind);
    fnv.Add(b.number);
    fnv.Add(b.state);
    fnv.Add(b.x);
    fnv.Add(b.y);
    // Fields are added one by one, which keeps struct padding out of the hash. Their order is part
    // of the result.
    for (float f : {b.rollX, b.rollY, b.rollZ, b.slideAccelX, b.slideAccelY, b.slideEnd, b.vx, b.vy, b.spinX, b.spinY,
                    b.sideSpin, b.t, b.startX, b.startY, b.startVx, b.startVy, b.startSpeed, b.dirX, b.dirY}) {
      fnv.Add(f);
    }
    for (std::int32_t i : {b.rolling, b.atRest, b.stepped, b.rimTouched, b.pocket}) fnv.Add(i);
  }
  return fnv.Value();
}

std::int32_t RunFrame(BilliardsPhysics& physics, std::uint64_t* hash, std::int64_t* ticks) {
  std::int32_t moving = 0;
  for (int tick = 0; tick < kTicksPerFrame; ++tick) {
    // Only the first tick of a frame gets 1. The result of the last tick is what RunFrame returns.
    moving = physics.SimulateTick(tick == 0 ? 1 : 0);
    if (hash != nullptr) *hash = HashBalls(physics, *hash);
    if (ticks != nullptr) ++*ticks;
  }
  physics.SyncSprites(0, 0);
  physics.ClearRemovedFlag();
  // Empties the sound slots, so a cue raised in this frame is not still pending in the next.
  for (int slot = 0; slot < kSoundCueCount; ++slot) physics.Sound(slot) = SoundCue{};
  return moving;
}

ShotRun RunShot(BilliardsPhysics& physics, const BallStateRecord& start, const ShotParams& shot,
                std::int64_t maxFrames) {
  ShotRun run;
  physics.LoadBallStates(start);
  run.hash = HashBalls(physics);
  run.started = physics.CueShot(shot);
  if (run.started) {
    for (std::int64_t frame = 0; frame < maxFrames; ++frame) {
      if (RunFrame(physics, &run.hash, &run.ticks) == 0) {
        run.finished = true;
        break;
      }
    }
    physics.SnapPositions();
  }
  // Filled in for a refused shot too; started tells the two cases apart.
  run.final = physics.SaveBallStates();
  run.outcome = physics.Outcome();
  return run;
}

}  // namespace billiards
