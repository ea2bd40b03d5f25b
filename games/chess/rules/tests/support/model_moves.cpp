/*
 * Builds move lists and leaf counts by asking ChessBoard about one candidate move at a time.
 * ForEachCandidate pairs each piece of the side to move with every square, and the functions above
 * it keep the candidates that pass their test. ModelPerft recurses through ModelMoves and
 * BoardAfter, so each child position is its own copy.
 */
#include "model_moves.h"

namespace chess::test {
namespace {

template <typename Visit>
void ForEachCandidate(const ChessBoard& board, Visit visit) {
  const Side side = board.SideToMove();
  for (int f1 = 0; f1 < kFiles; ++f1) {
    for (int r1 = 0; r1 < kRanks; ++r1) {
      const BoardCell* cell = board.CellAt(f1, r1);
      if (cell->kind == 0 || cell->side != side) continue;
      for (int f2 = 0; f2 < kFiles; ++f2) {
        for (int r2 = 0; r2 < kRanks; ++r2) visit(Move{f1, r1, f2, r2});
      }
    }
  }
}

uint64_t CountLegal(ChessBoard& board) {
  uint64_t count = 0;
  // The bool adds 0 or 1.
  ForEachCandidate(board, [&](const Move& m) { count += board.IsLegalMove(m.f1, m.r1, m.f2, m.r2); });
  return count;
}

}  // namespace

std::vector<Move> ModelMoves(ChessBoard& board, MoveTest test) {
  std::vector<Move> moves;
  ForEachCandidate(board, [&](const Move& m) {
    if ((board.*test)(m.f1, m.r1, m.f2, m.r2)) moves.push_back(m);
  });
  return moves;
}

std::vector<Move> ModelPseudoMoves(const ChessBoard& board) {
  std::vector<Move> moves;
  ForEachCandidate(board, [&](const Move& m) {
    if (board.IsPseudoLegalMove(m.f1, m.r1, m.f2, m.r2)) moves.push_back(m);
  });
  return moves;
}

ChessBoard BoardAfter(const ChessBoard& board, const Move& move) {
  // The target is overwritten before the source is cleared, which also removes a captured piece.
  // The two squares must differ, or the piece would vanish.
  ChessBoard next = board;
  *next.CellAt(move.f2, move.r2) = *next.CellAt(move.f1, move.r1);
  *next.CellAt(move.f1, move.r1) = BoardCell{};
  next.SetSideToMove(OtherSide(board.SideToMove()));
  return next;
}

uint64_t ModelPerft(const ChessBoard& board, int depth) {
  // A copy is needed because the legality test is called on a board that is not const.
  ChessBoard work = board;
  if (depth <= 0) return 1;
  if (depth == 1) return CountLegal(work);
  uint64_t nodes = 0;
  for (const Move& m : ModelMoves(work)) nodes += ModelPerft(BoardAfter(work, m), depth - 1);
  return nodes;
}

}  // namespace chess::test
