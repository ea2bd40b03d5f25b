// Games of seeded random play from the start position, chosen among the
// reference generator's legal moves: played to the end (no legal move) or to
// the given number of half-moves.
#pragma once

#include <cstdint>
#include <vector>

#include "moves.h"

namespace chess::test {

std::vector<Move> RandomGame(uint32_t seed, int maxHalfMoves);

}  // namespace chess::test
