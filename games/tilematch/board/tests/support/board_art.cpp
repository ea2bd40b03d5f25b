#include "board_art.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>

namespace tilematch::testing {

namespace {

uint8_t KindOfArt(char c) {
  if (c == '.') return static_cast<uint8_t>(kNoTileKind);
  if (c == 'x') return static_cast<uint8_t>(kRemovedKind);
  if (c == '#') return kTileKinds - 1;
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A');
  throw std::invalid_argument(std::string("board art: unknown cell '") + c + "'");
}

}  // namespace

BoardRecord BoardFromArt(std::initializer_list<const char*> rows) {
  if (rows.size() > static_cast<size_t>(kGridRows)) throw std::invalid_argument("board art: too many rows");
  BoardRecord record;
  std::memset(record.kinds, kNoTileKind, sizeof record.kinds);
  int row = 0;
  for (const char* text : rows) {
    const size_t length = std::strlen(text);
    if (length > static_cast<size_t>(kGridColumns)) throw std::invalid_argument("board art: row too long");
    for (size_t column = 0; column < length; ++column) {
      record.kinds[CellIndex(static_cast<int>(column), row)] = KindOfArt(text[column]);
    }
    ++row;
  }
  return record;
}

BoardRecord RandomBoard(uint32_t seed, int tiles, int kinds) {
  std::mt19937 random(seed);
  BoardRecord record;
  std::memset(record.kinds, kNoTileKind, sizeof record.kinds);
  std::vector<int> cells(kGridCells);
  for (int i = 0; i < kGridCells; ++i) cells[i] = i;
  std::shuffle(cells.begin(), cells.end(), random);
  tiles = std::min(tiles, kGridCells) & ~1;
  for (int t = 0; t < tiles; t += 2) {
    const auto kind = static_cast<uint8_t>(random() % static_cast<uint32_t>(kinds));
    record.kinds[cells[t]] = kind;
    record.kinds[cells[t + 1]] = kind;
  }
  return record;
}

void RemoveRandomPairs(BoardRecord& record, int pairs, uint32_t seed) {
  std::mt19937 random(seed);
  for (int removed = 0; removed < pairs;) {
    std::vector<int> held;
    for (int i = 0; i < kGridCells; ++i) {
      if (HoldsTile(record.kinds[i])) held.push_back(i);
    }
    if (held.size() < 2) return;
    const int first = held[random() % held.size()];
    std::vector<int> partners;
    for (int i : held) {
      if (i != first && record.kinds[i] == record.kinds[first]) partners.push_back(i);
    }
    if (partners.empty()) continue;
    record.kinds[first] = static_cast<uint8_t>(kRemovedKind);
    record.kinds[partners[random() % partners.size()]] = static_cast<uint8_t>(kRemovedKind);
    ++removed;
  }
}

BoardRecord StuckFullBoard() {
  // Neighbours differ by 1 across and by 2 down, never by a multiple of 30.
  BoardRecord record;
  for (int i = 0; i < kGridCells; ++i) {
    record.kinds[i] = static_cast<uint8_t>((i % kGridColumns + 2 * (i / kGridColumns)) % kTileKinds);
  }
  return record;
}

bool ReferenceLinkable(const LinkGrid& grid, int start, int target) {
  const uint32_t kind = grid.cell(start).kind;
  if (!HoldsTile(kind) || kind != grid.cell(target).kind) return false;
  if (start == target) return true;
  struct State {
    int column, row, direction, segments;
  };
  constexpr int kDc[4] = {1, 0, -1, 0};
  constexpr int kDr[4] = {0, 1, 0, -1};
  // Fewest segments with which each (cell, direction) was reached.
  int best[kGridCells][4];
  for (auto& cell : best) std::fill(std::begin(cell), std::end(cell), 99);
  std::deque<State> queue;
  queue.push_back({grid.cell(start).column, grid.cell(start).row, -1, 0});
  while (!queue.empty()) {
    const State s = queue.front();
    queue.pop_front();
    for (int d = 0; d < 4; ++d) {
      const int segments = d == s.direction ? s.segments : s.segments + 1;
      const int column = s.column + kDc[d];
      const int row = s.row + kDr[d];
      if (segments > 3 || column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) continue;
      const int index = CellIndex(column, row);
      if (index == target) return true;
      if (HoldsTile(grid.cell(index).kind) || best[index][d] <= segments) continue;
      best[index][d] = segments;
      queue.push_back({column, row, d, segments});
    }
  }
  return false;
}

std::vector<std::pair<int, int>> SameKindPairs(const LinkGrid& grid) {
  std::vector<std::pair<int, int>> pairs;
  for (int a = 0; a < kGridCells; ++a) {
    if (!HoldsTile(grid.cell(a).kind)) continue;
    for (int b = a + 1; b < kGridCells; ++b) {
      if (grid.cell(b).kind == grid.cell(a).kind) pairs.emplace_back(a, b);
    }
  }
  return pairs;
}

}  // namespace tilematch::testing
