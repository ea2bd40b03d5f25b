// The move made on the cells alone (turn unchanged), a test, then the cells
// restored: shared by the legality and the repetition tests.
#pragma once

#include "chess/board.h"

namespace chess {

template <typename Test>
bool ChessBoard::WithMoveMade(int f1, int r1, int f2, int r2, Test test) {
  Cells scratch;
  CopyCells(scratch, cells_);
  Cell(f2, r2) = Cell(f1, r1);
  Cell(f1, r1) = BoardCell{};
  const bool answer = test();
  CopyCells(cells_, scratch);
  return answer;
}

}  // namespace chess
