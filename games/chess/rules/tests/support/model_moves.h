// Move lists and perft through the model: every own piece of the side to
// move against all 90 destinations, one test at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "chess/board.h"
#include "moves.h"

namespace chess::test {

using MoveTest = bool (ChessBoard::*)(int, int, int, int);

// The moves of the side to move that pass the test (IsLegalMove by default).
std::vector<Move> ModelMoves(ChessBoard& board, MoveTest test = &ChessBoard::IsLegalMove);
// The pseudo-legal moves of the side to move.
std::vector<Move> ModelPseudoMoves(const ChessBoard& board);
// The move made on the cells of a copy, the other side to move.
ChessBoard BoardAfter(const ChessBoard& board, const Move& move);
// Leaf count, with bulk counting at the last ply.
uint64_t ModelPerft(const ChessBoard& board, int depth);

}  // namespace chess::test
