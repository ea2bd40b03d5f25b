// Cells, the initial position and the move tests.
#include <cstdlib>

#include "chess/board.h"
#include "move_made.h"

namespace chess {
namespace {

// A cell with a kind but side 0 is empty here. The line and leg tests read kind alone, so the same
// cell still blocks a rook, a cannon or a horse.
bool IsEmptyCell(const BoardCell& cell) { return cell.kind == 0 || cell.side == 0; }

bool IsKind(const BoardCell& cell, PieceKind kind) {
  return cell.side != 0 && cell.kind == static_cast<uint32_t>(kind);
}

// Checks only the inner rank limit, 7 for red and 2 for black; the outer edge relies on the rank
// already being on the board. Side 0 has no palace.
bool InPalace(Side side, int file, int rank) {
  if (file < 3 || file > 5) return false;
  if (side == SideRed) return rank >= 7;
  if (side == SideBlack) return rank <= 2;
  return false;
}

constexpr PieceKind kBackRank[kFiles] = {PieceKind::Rook,    PieceKind::Horse,    PieceKind::Elephant,
                                         PieceKind::Advisor, PieceKind::King,     PieceKind::Advisor,
                                         PieceKind::Elephant, PieceKind::Horse,   PieceKind::Rook};

}  // namespace

void ChessBoard::ClearCells() { cells_.fill(BoardCell{}); }

void ChessBoard::SetUpInitialPosition() {
  // Clears the cells only: the side to move, the history and the runs are left to NewGame.
  ClearCells();
  auto place = [this](int file, int rank, PieceKind kind, Side side) {
    Cell(file, rank) = {static_cast<uint32_t>(kind), side, 0};
  };
  for (int file = 0; file < kFiles; ++file) {
    place(file, 9, kBackRank[file], SideRed);
    place(file, 0, kBackRank[file], SideBlack);
  }
  for (int file : {1, 7}) {
    place(file, 7, PieceKind::Cannon, SideRed);
    place(file, 2, PieceKind::Cannon, SideBlack);
  }
  for (int file = 0; file < kFiles; file += 2) {
    place(file, 6, PieceKind::Pawn, SideRed);
    place(file, 3, PieceKind::Pawn, SideBlack);
  }
  // Must come last, since place writes id 0 and the repetition bookkeeping tells pieces apart by
  // id.
  NumberPieces();
}

void ChessBoard::NumberPieces() {
  uint32_t next = 1;
  for (int rank = kRanks - 1; rank >= 0; --rank) {
    for (int file = 0; file < kFiles; ++file) {
      BoardCell& cell = Cell(file, rank);
      // Ids follow the scan order: in the initial position the red back rank gets 1 to 9, the red
      // cannons 10 and 11, and the black king 28. A move copies the whole cell, so a piece keeps
      // its id as it travels.
      cell.pieceId = cell.kind != 0 ? next++ : 0;
    }
  }
}

// Pieces strictly between two squares of one line; countSideless also counts
// cells whose kind is set but whose side is 0.
int ChessBoard::CountBetween(int f1, int r1, int f2, int r2, bool countSideless) const {
  // Each step is -1, 0 or 1. The squares must share a line, or the loop would miss its end and run
  // off the board; the rook and cannon tests check this first. From (0,9) to (0,6) the step is
  // (0,-1) and ranks 8 and 7 are looked at.
  const int stepFile = (f2 > f1) - (f2 < f1);
  const int stepRank = (r2 > r1) - (r2 < r1);
  int count = 0;
  for (int f = f1 + stepFile, r = r1 + stepRank; f != f2 || r != r2; f += stepFile, r += stepRank) {
    const BoardCell& cell = Cell(f, r);
    if (countSideless ? cell.kind != 0 : !IsEmptyCell(cell)) ++count;
  }
  return count;
}

bool ChessBoard::RookMoveOk(int f1, int r1, int f2, int r2) const {
  if (f1 != f2 && r1 != r2) return false;
  return CountBetween(f1, r1, f2, r2, true) == 0;
}

bool ChessBoard::HorseMoveOk(int f1, int r1, int f2, int r2) const {
  const int df = std::abs(f1 - f2), dr = std::abs(r1 - r2);
  // The leg is the square next to the horse along the longer axis. From (7,9) to (6,7) it is
  // (7,8), as (9 + 7) / 2 = 8; any kind there blocks the move.
  if (df == 1 && dr == 2) return Cell(f1, (r1 + r2) / 2).kind == 0;
  if (df == 2 && dr == 1) return Cell((f1 + f2) / 2, r1).kind == 0;
  return false;
}

bool ChessBoard::ElephantMoveOk(int f1, int r1, int f2, int r2) const {
  const Side side = Cell(f1, r1).side;
  if (side == SideRed) {
    // Both ends must lie in the elephant's own half: ranks 5 to 9 for red, 0 to 4 for black.
    if (r1 < 5 || r2 < 5) return false;
  } else if (side == SideBlack) {
    if (r1 > 4 || r2 > 4) return false;
  } else {
    return false;
  }
  if (std::abs(f1 - f2) != 2 || std::abs(r1 - r2) != 2) return false;
  // The middle of the diagonal must be empty: (3,8) for a move from (2,9) to (4,7).
  return IsEmptyCell(Cell((f1 + f2) / 2, (r1 + r2) / 2));
}

bool ChessBoard::AdvisorMoveOk(int f1, int r1, int f2, int r2) const {
  const Side side = Cell(f1, r1).side;
  if (!InPalace(side, f1, r1) || !InPalace(side, f2, r2)) return false;
  return std::abs(f1 - f2) == 1 && std::abs(r1 - r2) == 1;
}

bool ChessBoard::KingMoveOk(int f1, int r1, int f2, int r2) const {
  const bool kingTakesKing = Cell(f1, r1).kind == static_cast<uint32_t>(PieceKind::King) &&
                             Cell(f2, r2).kind == static_cast<uint32_t>(PieceKind::King) && f1 == f2;
  // Two kings facing each other on an open file can take one another. IsInCheck relies on this: a
  // move that clears the last piece between the kings then counts as leaving the mover's king in
  // check.
  if (kingTakesKing) {
    const int stepRank = r2 > r1 ? 1 : -1;
    bool open = true;
    for (int r = r1 + stepRank; r != r2; r += stepRank) {
      const BoardCell& cell = Cell(f1, r);
      if (cell.kind != 0 || cell.side != 0) open = false;
    }
    if (open) return true;
  }
  const Side side = Cell(f1, r1).side;
  // Reached by ordinary king moves, and by facing kings with something between them, where the
  // palace limit or the one-step rule refuses the capture.
  if (!InPalace(side, f1, r1) || !InPalace(side, f2, r2)) return false;
  const int df = std::abs(f1 - f2), dr = std::abs(r1 - r2);
  return (df == 1 && r1 == r2) || (dr == 1 && f1 == f2);
}

bool ChessBoard::CannonMoveOk(int f1, int r1, int f2, int r2) const {
  if (f1 != f2 && r1 != r2) return false;
  const int between = CountBetween(f1, r1, f2, r2, true);
  // A move to an empty cell needs a clear line, a capture exactly one piece to jump. In the
  // initial position the cannon on (7,7) may take the horse on (7,0), because only the cannon on
  // (7,2) stands between.
  return Cell(f2, r2).kind == 0 ? between == 0 : between == 1;
}

bool ChessBoard::PawnMoveOk(int f1, int r1, int f2, int r2) const {
  const int df = std::abs(f1 - f2), dr = std::abs(r1 - r2);
  const bool sideways = df == 1 && r1 == r2;
  if (!sideways && !(dr == 1 && f1 == f2)) return false;
  const Side side = Cell(f1, r1).side;
  // Red advances towards rank 0, so r2 may not exceed r1, and it may go sideways only from ranks 0
  // to 4, past the river. Black mirrors this with ranks 5 to 9.
  if (side == SideRed) return r2 <= r1 && (!sideways || r1 <= 4);
  if (side == SideBlack) return r2 >= r1 && (!sideways || r1 >= 5);
  return false;
}

bool ChessBoard::IsPseudoLegalMove(int f1, int r1, int f2, int r2) const {
  // The bounds come first because Cell does no checking of its own; this lets IsLegalMove take
  // outside coordinates.
  if (!IsOnBoard(f1, r1) || !IsOnBoard(f2, r2)) return false;
  if (f1 == f2 && r1 == r2) return false;
  const BoardCell& source = Cell(f1, r1);
  if (IsEmptyCell(source)) return false;
  const BoardCell& destination = Cell(f2, r2);
  // A piece of one's own side can't be taken, which is why IsProtected empties the cell before it
  // looks for defenders.
  if (!IsEmptyCell(destination) && destination.side == source.side) return false;
  if (IsKind(source, PieceKind::Rook)) return RookMoveOk(f1, r1, f2, r2);
  if (IsKind(source, PieceKind::Horse)) return HorseMoveOk(f1, r1, f2, r2);
  if (IsKind(source, PieceKind::Elephant)) return ElephantMoveOk(f1, r1, f2, r2);
  if (IsKind(source, PieceKind::Advisor)) return AdvisorMoveOk(f1, r1, f2, r2);
  if (IsKind(source, PieceKind::King)) return KingMoveOk(f1, r1, f2, r2);
  if (IsKind(source, PieceKind::Cannon)) return CannonMoveOk(f1, r1, f2, r2);
  if (IsKind(source, PieceKind::Pawn)) return PawnMoveOk(f1, r1, f2, r2);
  return false;
}

bool ChessBoard::TestMoveForCheck(int f1, int r1, int f2, int r2, bool wantCheck) {
  if (!IsPseudoLegalMove(f1, r1, f2, r2)) return false;
  // The king tested is that of the side to move, whichever side owns the piece. The calls back
  // into IsInCheck end because the capture tried there removes the king: once the king of the side
  // to move is gone, FindKing fails and the answer is no check.
  return WithMoveMade(f1, r1, f2, r2, [&] { return IsInCheck(turn_) == wantCheck; });
}

bool ChessBoard::IsLegalMove(int f1, int r1, int f2, int r2) { return TestMoveForCheck(f1, r1, f2, r2, false); }

// Not the opposite of IsLegalMove: both return false for a move the piece can't make at all.
bool ChessBoard::LeavesOwnKingInCheck(int f1, int r1, int f2, int r2) {
  return TestMoveForCheck(f1, r1, f2, r2, true);
}

bool ChessBoard::FindKing(Side side, int& file, int& rank) const {
  for (int f = 3; f <= 5; ++f) {
    // Looks in both palaces whatever the side, and skips ranks 3 to 6, where no palace lies.
    for (int r : {0, 1, 2, 7, 8, 9}) {
      const BoardCell& cell = Cell(f, r);
      if (cell.kind == static_cast<uint32_t>(PieceKind::King) && cell.side == side) {
        file = f;
        rank = r;
        return true;
      }
    }
  }
  return false;
}

bool ChessBoard::IsInCheck(Side side) {
  int kingFile = 0, kingRank = 0;
  // A side without a king is never in check, so positions set up without kings can still be tested
  // for moves.
  if (!FindKing(side, kingFile, kingRank)) return false;
  const Side attacker = OtherSide(side);
  for (int f = 0; f < kFiles; ++f) {
    for (int r = 0; r < kRanks; ++r) {
      if (Cell(f, r).side == attacker && IsLegalMove(f, r, kingFile, kingRank)) return true;
    }
  }
  return false;
}

bool ChessBoard::IsProtected(int file, int rank) {
  const Side side = Cell(file, rank).side;
  if (side == SideNone) return false;
  // There is a single saved copy, so this must not be entered again before the cells are put back.
  CopyCells(saveCells_, cells_);
  Cell(file, rank) = BoardCell{};
  bool defended = false;
  for (int f = 0; f < kFiles && !defended; ++f) {
    for (int r = 0; r < kRanks && !defended; ++r) {
      if (Cell(f, r).side == side && IsLegalMove(f, r, file, rank)) defended = true;
    }
  }
  CopyCells(cells_, saveCells_);
  return defended;
}

}  // namespace chess
