// The link-path search: exact paths on drawn boards, and agreement with the
// breadth-first reference on random boards.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board_art.h"
#include "tilematch/board/link_grid.h"

namespace tilematch {
namespace {

using testing::BoardFromArt;
using Cells = std::vector<std::pair<int, int>>;  // (column, row)

Cells PathOf(const LinkGrid& grid) {
  Cells cells;
  for (int i = 0; i < grid.path_length(); ++i) cells.emplace_back(grid.path()[i].column, grid.path()[i].row);
  return cells;
}

std::string Show(const Cells& cells) {
  std::string text;
  for (auto [c, r] : cells) text += "(" + std::to_string(c) + "," + std::to_string(r) + ")";
  return text;
}

// Checks the path held by the grid joins start and target through
// neighbouring empty cells in at most three segments.
void ExpectValidPath(const LinkGrid& grid, int start, int target) {
  const LinkStep* path = grid.path();
  const int n = grid.path_length();
  ASSERT_GE(n, 1);
  EXPECT_EQ(CellIndex(path[0].column, path[0].row), start);
  EXPECT_EQ(CellIndex(path[n - 1].column, path[n - 1].row), target);
  int segments = 0;
  for (int i = 1; i < n; ++i) {
    const int dc = path[i].column - path[i - 1].column;
    const int dr = path[i].row - path[i - 1].row;
    ASSERT_EQ(std::abs(dc) + std::abs(dr), 1) << "entry " << i << " is no neighbour";
    if (i == 1 || path[i].direction != path[i - 1].direction) ++segments;
    if (i < n - 1) {
      EXPECT_FALSE(HoldsTile(grid.cell(path[i].column, path[i].row).kind)) << "entry " << i << " crosses a tile";
    }
  }
  EXPECT_LE(segments, 3);
}

TEST(LinkSearch, DrawnBoardsGiveTheExactPathOrRefuse) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> art;
    std::pair<int, int> start, target;
    Cells path;  // empty: refused
  };
  const Case cases[] = {
      {"adjacent", {"AA"}, {0, 0}, {1, 0}, {{0, 0}, {1, 0}}},
      {"empty grid corner", {"A..", "...", "..A"}, {0, 0}, {2, 2}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
      {"other kind beside start", {"A#.", "...", "..A"}, {0, 0}, {2, 2}, {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}}},
      {"round a tile in a column",
       {"...A", "....", "...#", "....", "...A"},
       {3, 0},
       {3, 4},
       {{3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {3, 4}}},
      {"straight down a column",
       {"", ".....A", "", "", "", "", ".....A"},
       {5, 1},
       {5, 6},
       {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}}},
      {"column with a tile between",
       {"", ".....A", "", ".....#", "", "", ".....A"},
       {5, 1},
       {5, 6},
       {{5, 1}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {5, 6}}},
      {"three segments along a wall", {"A....", "####.", "A...."}, {0, 0}, {0, 2},
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}}},
      {"four segments refused", {"A....", "####.", ".....", "A####"}, {0, 0}, {0, 3}, {}},
      {"only route leaves the grid", {"A#A", "###"}, {0, 0}, {2, 0}, {}},
      {"different kinds", {"AB"}, {0, 0}, {1, 0}, {}},
      {"removed start", {"xA"}, {0, 0}, {1, 0}, {}},
      {"empty target", {"A."}, {0, 0}, {1, 0}, {}},
      {"start is target", {"A"}, {0, 0}, {0, 0}, {{0, 0}}},
  };
  for (const Case& c : cases) {
    LinkGrid grid;
    grid.SetKinds(BoardFromArt(c.art));
    const GridCell& start = grid.cell(c.start.first, c.start.second);
    const GridCell& target = grid.cell(c.target.first, c.target.second);
    const int found = grid.FindLinkPath(start, target);
    EXPECT_EQ(found, c.path.empty() ? 0 : 1) << c.name;
    if (found) {
      EXPECT_EQ(Show(PathOf(grid)), Show(c.path)) << c.name;
    }
  }
}

TEST(LinkSearch, UnlikeOrEmptyCellsAnswerWithoutSearching) {
  LinkGrid grid;
  grid.SetKinds(BoardFromArt({"AB.x", "A"}));
  ASSERT_EQ(grid.FindLinkPath(grid.cell(0, 0), grid.cell(0, 1)), 1);
  const int64_t pushes = grid.steps().pushes();
  const Cells kept = PathOf(grid);
  const std::pair<std::pair<int, int>, std::pair<int, int>> refused[] = {
      {{0, 0}, {1, 0}}, {{0, 0}, {2, 0}}, {{0, 0}, {3, 0}}, {{2, 0}, {0, 0}}, {{3, 0}, {3, 0}}};
  for (auto [a, b] : refused) {
    EXPECT_EQ(grid.FindLinkPath(grid.cell(a.first, a.second), grid.cell(b.first, b.second)), 0);
  }
  EXPECT_EQ(grid.steps().pushes(), pushes);
  EXPECT_EQ(Show(PathOf(grid)), Show(kept));
}

TEST(LinkSearch, RandomBoardsOfEveryDensityAgreeWithTheReference) {
  int linked = 0, refused = 0;
  for (int tiles = 10; tiles <= kGridCells; tiles += 10) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      LinkGrid grid;
      grid.SetKinds(testing::RandomBoard(seed * 7919u + static_cast<uint32_t>(tiles), tiles, 6));
      for (auto [a, b] : testing::SameKindPairs(grid)) {
        const bool expected = testing::ReferenceLinkable(grid, a, b);
        const int found = grid.FindLinkPath(grid.cell(a), grid.cell(b));
        ASSERT_EQ(found == 1, expected) << "tiles " << tiles << " seed " << seed << " cells " << a << ", " << b;
        if (found) {
          ExpectValidPath(grid, a, b);
          ++linked;
        } else {
          ++refused;
        }
      }
    }
  }
  // Both answers must have been exercised for the comparison to mean anything.
  EXPECT_GT(linked, 100);
  EXPECT_GT(refused, 100);
}

TEST(LinkablePair, StuckAndEmptyBoardsHaveNone) {
  GridCell* a = nullptr;
  GridCell* b = nullptr;
  LinkGrid stuck;
  stuck.SetKinds(testing::StuckFullBoard());
  EXPECT_FALSE(stuck.FindLinkablePair(a, b));
  LinkGrid empty;
  EXPECT_FALSE(empty.FindLinkablePair(a, b));
  empty.SetKinds(BoardFromArt({"x.x"}));
  EXPECT_FALSE(empty.FindLinkablePair(a, b));
}

TEST(LinkablePair, FirstPairByLowestKindThenListOrder) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    LinkGrid grid;
    grid.SetKinds(testing::RandomBoard(seed, 20 + static_cast<int>(seed % 8) * 20, 10));
    std::pair<int, int> expected{-1, -1};
    for (int kind = 0; kind < kTileKinds && expected.first < 0; ++kind) {
      const auto& list = grid.KindList(kind);
      for (size_t i = 0; i < list.size() && expected.first < 0; ++i) {
        for (size_t j = i + 1; j < list.size(); ++j) {
          if (testing::ReferenceLinkable(grid, static_cast<int>(list[i]), static_cast<int>(list[j]))) {
            expected = {static_cast<int>(list[i]), static_cast<int>(list[j])};
            break;
          }
        }
      }
    }
    GridCell* a = nullptr;
    GridCell* b = nullptr;
    const bool found = grid.FindLinkablePair(a, b);
    ASSERT_EQ(found, expected.first >= 0) << "seed " << seed;
    if (!found) continue;
    EXPECT_EQ(a->index(), expected.first) << "seed " << seed;
    EXPECT_EQ(b->index(), expected.second) << "seed " << seed;
    ExpectValidPath(grid, a->index(), b->index());
  }
}

}  // namespace
}  // namespace tilematch
