// Boards for tests and benchmarks: ASCII art, seeded random boards and a
// plain breadth-first reference search.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

#include "tilematch/board/board_record.h"
#include "tilematch/board/link_grid.h"

namespace tilematch::testing {

// One character per cell from the top-left: '.' no tile (255), 'x' a
// removed tile (30), '#' a tile of kind 29 that nothing pairs with, 'A'
// to 'Z' kinds 0 to 25. Rows may be shorter than 18; missing cells are '.'.
BoardRecord BoardFromArt(std::initializer_list<const char*> rows);

// `tiles` tiles in pairs of random kinds below `kinds` on random cells.
BoardRecord RandomBoard(uint32_t seed, int tiles, int kinds = kTileKinds);

// Removes `pairs` random same-kind pairs of the record's tiles.
void RemoveRandomPairs(BoardRecord& record, int pairs, uint32_t seed);

// A full board on which no two neighbours share a kind: nothing links.
BoardRecord StuckFullBoard();

// Whether a path of at most three straight segments through empty cells
// joins two tiles of one kind, by breadth-first search over (cell,
// direction, segments).
bool ReferenceLinkable(const LinkGrid& grid, int start, int target);

// Every (start, target) index pair with start < target whose kinds match.
std::vector<std::pair<int, int>> SameKindPairs(const LinkGrid& grid);

}  // namespace tilematch::testing
