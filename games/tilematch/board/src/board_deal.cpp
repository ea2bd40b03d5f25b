/*
 * Deals a board by shuffling until a draw can be emptied. Each draw is played out on a grid of its
 * own, taking the first linkable pair until none links, and it is accepted when the pairs taken
 * cover all its tiles.
 */
#include "tilematch/board/board_deal.h"

#include <cstring>
#include <utility>

#include "tilematch/board/board_record.h"

namespace tilematch {

namespace {

// A small generator of its own, so a seed's board does not depend on the
// C runtime's.
struct SplitMix {
  uint64_t state;
  uint32_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  }
};

}  // namespace

std::vector<std::pair<int, int>> LinkablePairOrder(const uint8_t (&kinds)[kGridCells]) {
  BoardRecord record;
  std::memcpy(record.kinds, kinds, sizeof record.kinds);
  LinkGrid grid;
  grid.SetKinds(record);
  std::vector<std::pair<int, int>> order;
  GridCell* a = nullptr;
  GridCell* b = nullptr;
  while (grid.FindLinkablePair(a, b)) {
    order.emplace_back(a->index(), b->index());
    // Must follow each find: it takes the pair out of the kind lists, so the scan moves on and the
    // loop ends.
    grid.RemovePair(*a, *b);
  }
  return order;
}

bool ClearsByLinkablePairs(const uint8_t (&kinds)[kGridCells]) {
  int tiles = 0;
  for (uint8_t kind : kinds) tiles += kind < kTileKinds;
  // Each entry covers two tiles: 180 tiles need 90 entries, and an empty board passes with none.
  return 2 * LinkablePairOrder(kinds).size() == static_cast<size_t>(tiles);
}

bool DealBoard(uint32_t seed, uint8_t (&kinds)[kGridCells]) {
  // Lives outside the loop, so every draw continues the sequence rather than repeating the same
  // shuffle.
  SplitMix random{seed};
  for (int draw = 0; draw < kDealDraws; ++draw) {
    for (int cell = 0; cell < kGridCells; ++cell) kinds[cell] = static_cast<uint8_t>(cell / 6);
    for (int cell = kGridCells - 1; cell > 0; --cell)
      std::swap(kinds[cell], kinds[random.Next() % static_cast<uint32_t>(cell + 1)]);
    if (ClearsByLinkablePairs(kinds)) return true;
  }
  return false;
}

}  // namespace tilematch
