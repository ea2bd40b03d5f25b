// A full board dealt from a seed: six tiles of each of the 30 kinds in a
// shuffled order that the linkable-pair scan clears to the last pair.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tilematch/board/link_grid.h"

namespace tilematch {

// The same seed deals the same board on every machine. Draws until the
// board clears (at most `kDealDraws` draws); false when none of them did.
inline constexpr int kDealDraws = 1000;
bool DealBoard(uint32_t seed, uint8_t (&kinds)[kGridCells]);

// True when taking the first linkable pair, again and again, empties the
// board (no pair left that cannot be linked).
bool ClearsByLinkablePairs(const uint8_t (&kinds)[kGridCells]);

// The cells of the pairs that scan takes, in the order taken, until no
// pair links.
std::vector<std::pair<int, int>> LinkablePairOrder(const uint8_t (&kinds)[kGridCells]);

}  // namespace tilematch
