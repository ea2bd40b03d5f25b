// Cells, kind lists, removal and shuffle of a board's grid.
#include <algorithm>
#include <cstring>

#include "tilematch/board/board_record.h"
#include "tilematch/board/link_grid.h"

namespace tilematch {

StepStack::StepStack() : steps_(new LinkStep[kCapacity]) {}

bool StepStack::Push(const LinkStep& step) {
  if (count_ >= kCapacity) return false;
  steps_[count_++] = step;
  ++pushes_;
  return true;
}

LinkGrid::LinkGrid() {
  for (int i = 0; i < kGridCells; ++i) {
    cells_[i].column = i % kGridColumns;
    cells_[i].row = i / kGridColumns;
    cells_[i].kind = kNoTileKind;
  }
}

void LinkGrid::SetKinds(const BoardRecord& record) {
  for (int i = 0; i < kGridCells; ++i) cells_[i].kind = record.kinds[i];
  BuildKindLists(record.kinds);
}

void LinkGrid::BuildKindLists(const uint8_t (&kinds)[kGridCells]) {
  for (auto& list : kind_lists_) list.clear();
  for (int i = 0; i < kGridCells; ++i) {
    if (HoldsTile(kinds[i])) kind_lists_[kinds[i]].push_back(static_cast<uint32_t>(i));
  }
}

void LinkGrid::RebuildKindLists() {
  for (auto& list : kind_lists_) list.clear();
  for (int i = 0; i < kGridCells; ++i) {
    if (HoldsTile(cells_[i].kind)) kind_lists_[cells_[i].kind].push_back(static_cast<uint32_t>(i));
  }
}

void LinkGrid::ClearKinds() {
  for (GridCell& c : cells_) c.kind = kNoTileKind;
  for (auto& list : kind_lists_) list.clear();
}

int LinkGrid::CountTiles() const {
  return static_cast<int>(std::count_if(std::begin(cells_), std::end(cells_),
                                        [](const GridCell& c) { return HoldsTile(c.kind); }));
}

namespace {

bool EraseIndex(std::vector<uint32_t>& list, uint32_t index) {
  auto found = std::find(list.begin(), list.end(), index);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

}  // namespace

bool LinkGrid::RemovePair(GridCell& a, GridCell& b) {
  // Each index leaves its own kind's list, so a pair whose kinds disagree
  // (a server claim the cells do not show) leaves no stale entry behind.
  const bool found_a = HoldsTile(a.kind) && EraseIndex(kind_lists_[a.kind], a.index());
  const bool found_b = HoldsTile(b.kind) && EraseIndex(kind_lists_[b.kind], b.index());
  a.kind = kRemovedKind;
  b.kind = kRemovedKind;
  return found_a && found_b;
}

void LinkGrid::Shuffle() {
  int occupied[kGridCells];
  uint32_t kinds[kGridCells];
  int n = 0;
  for (int i = 0; i < kGridCells; ++i) {
    if (HoldsTile(cells_[i].kind)) {
      occupied[n] = i;
      kinds[n++] = cells_[i].kind;
    }
  }
  ShuffleIndices(kinds, n);
  for (int k = 0; k < n; ++k) cells_[occupied[k]].kind = kinds[k];
  RebuildKindLists();
}

}  // namespace tilematch
