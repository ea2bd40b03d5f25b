// A shot simulated to rest by the table view's rule: four ticks per frame,
// the first advancing the sinking frames; after each frame the sprites are
// placed, the removed flag is cleared and the sound cues are taken.
#pragma once

#include <cstdint>

#include "billiards/physics/physics.h"
#include "billiards/physics/records.h"

namespace billiards {

inline constexpr int kTicksPerFrame = 4;

// FNV-1a over every ball's exact fields, in record order.
std::uint64_t HashBalls(const BallSet& set, std::uint64_t hash = 0xCBF29CE484222325ull);

struct ShotRun {
  bool started = false;   // false when the cue shot was refused
  bool finished = false;  // false when the frame bound ran out first
  std::int64_t ticks = 0;
  std::uint64_t hash = 0;  // chained over the balls after every tick
  BallStateRecord final;
  ShotOutcome outcome;
};

// Loads the record, plays the shot and runs frames until the last tick of a
// frame reports rest (at most maxFrames), then snaps the positions.
ShotRun RunShot(BilliardsPhysics& physics, const BallStateRecord& start, const ShotParams& shot,
                std::int64_t maxFrames = 100000);

// One frame of the view: four ticks; returns the last tick's result.
std::int32_t RunFrame(BilliardsPhysics& physics, std::uint64_t* hash = nullptr, std::int64_t* ticks = nullptr);

}  // namespace billiards
