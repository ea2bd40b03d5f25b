#include "tilematch/board/board_deal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "board_art.h"

namespace tilematch {
namespace {

using Kinds = std::array<uint8_t, kGridCells>;

Kinds Deal(uint32_t seed) {
  uint8_t kinds[kGridCells];
  EXPECT_TRUE(DealBoard(seed, kinds)) << seed;
  Kinds out;
  std::copy(std::begin(kinds), std::end(kinds), out.begin());
  return out;
}

bool Clears(const BoardRecord& record) {
  uint8_t kinds[kGridCells];
  std::memcpy(kinds, record.kinds, sizeof kinds);
  return ClearsByLinkablePairs(kinds);
}

TEST(BoardDeal, SeedsDealFullMixedBoardsTheScanClears) {
  for (uint32_t seed : {0u, 1u, 127u, 4096u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    const Kinds kinds = Deal(seed);
    std::array<int, kTileKinds> count{};
    for (uint8_t kind : kinds) {
      ASSERT_LT(kind, kTileKinds);
      ++count[kind];
    }
    for (int n : count) EXPECT_EQ(n, 6);
    // Not dealt in kind order: fewer than half the cells sit beside their kind.
    int sideBySide = 0;
    for (int cell = 0; cell + 1 < kGridCells; cell += 2) sideBySide += kinds[cell] == kinds[cell + 1];
    EXPECT_LT(sideBySide, kGridCells / 4);
    const auto& cells = *reinterpret_cast<const uint8_t(*)[kGridCells]>(kinds.data());
    EXPECT_TRUE(ClearsByLinkablePairs(cells));
    // The scan's order takes every cell once, each pair of one kind.
    std::array<int, kGridCells> taken{};
    const auto order = LinkablePairOrder(cells);
    ASSERT_EQ(order.size(), size_t(kGridCells / 2));
    for (auto [a, b] : order) {
      EXPECT_EQ(kinds[a], kinds[b]) << a << " " << b;
      ++taken[a];
      ++taken[b];
    }
    EXPECT_EQ(std::count(taken.begin(), taken.end(), 1), kGridCells);
    EXPECT_EQ(Deal(seed), kinds) << "a seed deals one board";
  }
  EXPECT_NE(Deal(1), Deal(2));
}

TEST(BoardDeal, ClearingFailsWhereTilesCrossOrNothingLinks) {
  EXPECT_TRUE(Clears(testing::BoardFromArt({"AB", "..", "BA"})));
  EXPECT_TRUE(Clears(testing::BoardFromArt({"..."})));
  // Each pair blocks the other's two corners, and no path leaves the grid.
  EXPECT_FALSE(Clears(testing::BoardFromArt({"AB", "BA"})));
  EXPECT_FALSE(Clears(testing::StuckFullBoard()));
}

}  // namespace
}  // namespace tilematch
