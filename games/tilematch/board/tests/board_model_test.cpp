// The grid's kind lists, removal, shuffle, generated kinds and records.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "board_art.h"
#include "tilematch/board/board_record.h"
#include "tilematch/board/link_grid.h"

namespace tilematch {
namespace {

using testing::BoardFromArt;

std::array<int, kTileKinds> KindCounts(const LinkGrid& grid) {
  std::array<int, kTileKinds> counts{};
  for (int i = 0; i < kGridCells; ++i) {
    if (HoldsTile(grid.cell(i).kind)) ++counts[grid.cell(i).kind];
  }
  return counts;
}

// Every list holds exactly the ascending indices of the cells of its kind.
void ExpectListsMatchCells(const LinkGrid& grid) {
  for (int kind = 0; kind < kTileKinds; ++kind) {
    std::vector<uint32_t> expected;
    for (int i = 0; i < kGridCells; ++i) {
      if (grid.cell(i).kind == static_cast<uint32_t>(kind)) expected.push_back(static_cast<uint32_t>(i));
    }
    EXPECT_EQ(grid.KindList(kind), expected) << "kind " << kind;
  }
}

TEST(LinkGridModel, NewGridHasEveryCellPlacedAndEmpty) {
  LinkGrid grid;
  for (int i = 0; i < kGridCells; ++i) {
    EXPECT_EQ(grid.cell(i).column, i % 18);
    EXPECT_EQ(grid.cell(i).row, i / 18);
    EXPECT_EQ(grid.cell(i).kind, kNoTileKind);
  }
  EXPECT_EQ(grid.CountTiles(), 0);
}

TEST(LinkGridModel, RemovePairTakesBothCellsOutOfCountAndList) {
  LinkGrid grid;
  grid.SetKinds(BoardFromArt({"A.BA", "..A.", "B"}));
  ASSERT_EQ(grid.CountTiles(), 5);
  ASSERT_EQ(grid.KindList(0), (std::vector<uint32_t>{0, 3, 20}));
  EXPECT_TRUE(grid.RemovePair(grid.cell(3, 0), grid.cell(2, 1)));
  EXPECT_EQ(grid.CountTiles(), 3);
  EXPECT_EQ(grid.cell(3, 0).kind, kRemovedKind);
  EXPECT_EQ(grid.cell(2, 1).kind, kRemovedKind);
  EXPECT_EQ(grid.KindList(0), (std::vector<uint32_t>{0}));
  ExpectListsMatchCells(grid);
}

TEST(LinkGridModel, RemovePairOfUnlikeKindsErasesEachFromItsOwnList) {
  LinkGrid grid;
  grid.SetKinds(BoardFromArt({"ABAB"}));
  EXPECT_TRUE(grid.RemovePair(grid.cell(0, 0), grid.cell(1, 0)));
  ExpectListsMatchCells(grid);
  EXPECT_EQ(grid.KindList(1), (std::vector<uint32_t>{3}));
  // A cell removed already is marked again without touching any list.
  EXPECT_FALSE(grid.RemovePair(grid.cell(0, 0), grid.cell(2, 0)));
  EXPECT_EQ(grid.cell(2, 0).kind, kRemovedKind);
  ExpectListsMatchCells(grid);
}

TEST(LinkGridModel, ShuffleKeepsKindsAndOccupiedCells) {
  LinkGrid empty;
  empty.SetKinds(BoardFromArt({"x..x"}));
  empty.Shuffle();
  EXPECT_EQ(empty.cell(0, 0).kind, kRemovedKind);
  EXPECT_EQ(empty.cell(1, 0).kind, kNoTileKind);
  EXPECT_EQ(empty.CountTiles(), 0);

  for (int tiles : {180, 96}) {
    LinkGrid grid;
    grid.SetKinds(testing::RandomBoard(17u + static_cast<uint32_t>(tiles), tiles));
    const auto counts = KindCounts(grid);
    std::vector<bool> occupied;
    for (int i = 0; i < kGridCells; ++i) occupied.push_back(HoldsTile(grid.cell(i).kind));
    grid.Shuffle();
    EXPECT_EQ(KindCounts(grid), counts) << tiles;
    for (int i = 0; i < kGridCells; ++i) EXPECT_EQ(HoldsTile(grid.cell(i).kind), occupied[i]) << i;
    ExpectListsMatchCells(grid);
  }
}

struct MaskCase {
  const char* name;
  std::vector<int> set_cells;  // empty with all = true: every cell
  bool all;
};

TEST(GenerateKinds, SetCellsGetPairsAndClearCellsNone) {
  const MaskCase cases[] = {
      {"every cell", {}, true},
      {"no cell", {}, false},
      {"four corners", {0, 17, 162, 179}, false},
      {"odd count", {3, 40, 41, 100, 179}, false},
      {"odd count below a full tail", {0, 1, 2}, false},
  };
  for (const MaskCase& c : cases) {
    uint8_t mask[kLayoutMaskBytes] = {};
    std::vector<int> set = c.set_cells;
    if (c.all) {
      for (int i = 0; i < kGridCells; ++i) set.push_back(i);
    }
    for (int i : set) mask[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
    uint8_t kinds[kGridCells];
    std::memset(kinds, 7, sizeof kinds);
    EXPECT_EQ(GenerateKinds(mask, kinds), static_cast<int>(set.size())) << c.name;
    std::map<int, int> per_kind;
    int tiles = 0;
    for (int i = 0; i < kGridCells; ++i) {
      const bool in_mask = std::find(set.begin(), set.end(), i) != set.end();
      if (!in_mask) {
        EXPECT_EQ(kinds[i], kNoTileKind) << c.name << " cell " << i;
      }
      if (HoldsTile(kinds[i])) {
        ++per_kind[kinds[i]];
        ++tiles;
      } else if (in_mask) {
        EXPECT_EQ(kinds[i], kNoTileKind) << c.name << " cell " << i;
      }
    }
    // Every kind in even number; an odd mask leaves exactly one set cell bare.
    EXPECT_EQ(tiles, static_cast<int>(set.size() & ~size_t{1})) << c.name;
    for (auto [kind, count] : per_kind) EXPECT_EQ(count % 2, 0) << c.name << " kind " << kind;
  }
}

TEST(BoardRecordTest, ServerTagNeedsItsTerminatingZero) {
  struct Case {
    const char tag[12];
    bool server;
  };
  const Case cases[] = {{"fromserver", true}, {"fromserverX", false}, {"fromserve", false}, {"", false}};
  for (const Case& c : cases) {
    BoardRecord record;
    std::memcpy(record.tag, c.tag, sizeof c.tag);
    EXPECT_EQ(record.FromServer(), c.server) << c.tag;
  }
}

TEST(BoardRecordTest, FromLayoutTakesNameSizeAndMask) {
  BoardLayout layout;
  std::memcpy(layout.name, "sixteen-byte-nam", 16);
  layout.columns = 18;
  layout.rows = 10;
  layout.mask[0] = 0x0F;
  BoardRecord record;
  EXPECT_EQ(record.FromLayout(layout), 4);
  EXPECT_EQ(std::string(record.tag), "sixteen-byte-nam");
  EXPECT_FALSE(record.FromServer());
  EXPECT_EQ(record.columns, 18);
  EXPECT_EQ(record.rows, 10);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(HoldsTile(record.kinds[i])) << i;
  for (int i = 4; i < kGridCells; ++i) EXPECT_EQ(record.kinds[i], kNoTileKind) << i;
}

}  // namespace
}  // namespace tilematch
