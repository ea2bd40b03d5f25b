// Depth-first search for a path of at most three straight segments.
#include "tilematch/board/link_grid.h"

namespace tilematch {

namespace {

constexpr int kColumnStep[4] = {1, 0, -1, 0};
constexpr int kRowStep[4] = {0, 1, 0, -1};
constexpr int kMaxSegments = 3;

}  // namespace

void OrderDirections(LinkStep& step, const GridCell& target) {
  const int dc = target.column - step.column;
  const int dr = target.row - step.row;
  if (dc > 0) {
    step.order = dr >= 0 ? 0x3210 : 0x2130;
  } else if (dc == 0) {
    step.order = dr >= 0 ? 0x3201 : 0x2103;
  } else {
    step.order = dr >= 0 ? 0x0312 : 0x0132;
  }
}

StepResult LinkGrid::TryStep(LinkStep& current, LinkStep& next, bool moved) const {
  if (moved && HoldsTile(cell(current.column, current.row).kind)) return StepResult::kBlocked;
  if (current.tried > 3) return StepResult::kExhausted;
  const int d = static_cast<int>((current.order >> (4 * current.tried)) & 15);
  if ((d + 2) % 4 == current.direction) return StepResult::kTurnsBack;
  next.direction = d;
  next.column = current.column + kColumnStep[d];
  next.row = current.row + kRowStep[d];
  if (next.column < 0 || next.column >= kGridColumns || next.row < 0 || next.row >= kGridRows) {
    return StepResult::kOffGrid;
  }
  next.segments = d == current.direction ? current.segments : current.segments + 1;
  return next.segments <= kMaxSegments ? StepResult::kMoved : StepResult::kFourthSegment;
}

int LinkGrid::FindLinkPath(const GridCell& start, const GridCell& target) {
  if (!HoldsTile(target.kind) || !HoldsTile(start.kind) || start.kind != target.kind) return 0;
  steps_.Clear();
  LinkStep first;
  first.column = start.column;
  first.row = start.row;
  first.direction = kNoDirection;
  OrderDirections(first, target);
  steps_.Push(first);
  LinkStep next;
  while (true) {
    LinkStep* top = &steps_.top();
    if (top->column == target.column && top->row == target.row) return 1;
    StepResult result;
    while ((result = TryStep(*top, next, steps_.count() > 1)) != StepResult::kMoved) {
      if (result == StepResult::kBlocked || result == StepResult::kExhausted) {
        steps_.Pop();
        if (steps_.count() == 0) return 0;
        top = &steps_.top();
      } else {
        ++top->tried;
      }
    }
    next.tried = 0;
    OrderDirections(next, target);
    steps_.Push(next);
    ++top->tried;
  }
}

bool LinkGrid::FindLinkablePair(GridCell*& a, GridCell*& b) {
  for (const auto& list : kind_lists_) {
    for (size_t i = 0; i < list.size(); ++i) {
      for (size_t j = i + 1; j < list.size(); ++j) {
        if (FindLinkPath(cells_[list[i]], cells_[list[j]])) {
          a = &cells_[list[i]];
          b = &cells_[list[j]];
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace tilematch
