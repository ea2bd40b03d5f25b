// The 18 x 10 grid of one board, its kind lists and the link-path search.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tilematch {

inline constexpr int kGridColumns = 18;
inline constexpr int kGridRows = 10;
inline constexpr int kGridCells = kGridColumns * kGridRows;
inline constexpr int kTileKinds = 30;
// Kind of a cell whose tile was linked away; 255 is a cell that never held one.
inline constexpr uint32_t kRemovedKind = 30;
inline constexpr uint32_t kNoTileKind = 255;

inline constexpr bool HoldsTile(uint32_t kind) { return kind < kTileKinds; }
inline constexpr int CellIndex(int column, int row) { return row * kGridColumns + column; }

struct BoardRecord;

struct GridCell {
  int32_t column = 0;
  int32_t row = 0;
  uint32_t kind = kNoTileKind;
  int index() const { return CellIndex(column, row); }
};

// Directions of a step: 0 right, 1 down, 2 left, 3 up; 4 only on the first step.
enum LinkDirection : int32_t { kRight = 0, kDown = 1, kLeft = 2, kUp = 3, kNoDirection = 4 };

struct LinkStep {
  int32_t column = 0;
  int32_t row = 0;
  uint32_t order = 0;  // four directions packed as nibbles, lowest first
  int32_t direction = kNoDirection;
  int32_t tried = 0;
  int32_t segments = 0;
};

// Sets step.order: the horizontal direction towards the target first when
// the columns differ, the vertical one towards it next (first when equal).
void OrderDirections(LinkStep& step, const GridCell& target);

// Fixed-capacity stack of steps, allocated once.
class StepStack {
 public:
  static constexpr int kCapacity = 1000;
  StepStack();
  bool Push(const LinkStep& step);  // false (nothing stored) when full
  void Pop() { --count_; }
  void Clear() { count_ = 0; }
  int count() const { return count_; }
  LinkStep& top() { return steps_[count_ - 1]; }
  const LinkStep* data() const { return steps_.get(); }
  int64_t pushes() const { return pushes_; }

 private:
  std::unique_ptr<LinkStep[]> steps_;
  int count_ = 0;
  int64_t pushes_ = 0;  // steps stored since construction
};

// Result of one attempted step.
enum class StepResult : int {
  kMoved = 0,
  kBlocked = 1,      // the current cell holds a tile
  kExhausted = 2,    // every direction of the current cell was tried
  kOffGrid = 3,
  kTurnsBack = 4,
  kFourthSegment = 6,
};

class LinkGrid {
 public:
  static constexpr int columns = kGridColumns;
  static constexpr int rows = kGridRows;

  LinkGrid();

  GridCell& cell(int index) { return cells_[index]; }
  const GridCell& cell(int index) const { return cells_[index]; }
  GridCell& cell(int column, int row) { return cells_[CellIndex(column, row)]; }
  const GridCell& cell(int column, int row) const { return cells_[CellIndex(column, row)]; }

  void SetKinds(const BoardRecord& record);
  void BuildKindLists(const uint8_t (&kinds)[kGridCells]);
  void RebuildKindLists();
  void ClearKinds();  // every cell 255, every list empty
  // Indices of the cells showing the kind, ascending as built.
  const std::vector<uint32_t>& KindList(int kind) const { return kind_lists_[kind]; }

  int CountTiles() const;
  // Erases each cell's index from its own kind's list and marks both cells
  // removed; true when both indices were found.
  bool RemovePair(GridCell& a, GridCell& b);
  void Shuffle();

  // 1 when a path of at most three segments joins the two cells through
  // empty cells only; the path then stays in the step stack.
  int FindLinkPath(const GridCell& start, const GridCell& target);
  StepResult TryStep(LinkStep& current, LinkStep& next, bool moved) const;
  // The first linkable pair by lowest kind, then list order.
  bool FindLinkablePair(GridCell*& a, GridCell*& b);

  const LinkStep* path() const { return steps_.data(); }
  int path_length() const { return steps_.count(); }
  const StepStack& steps() const { return steps_; }

 private:
  GridCell cells_[kGridCells];
  StepStack steps_;
  std::vector<uint32_t> kind_lists_[kTileKinds];
};

}  // namespace tilematch
