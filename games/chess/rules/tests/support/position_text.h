// Positions written as text for fixtures, in the usual xiangqi FEN letters:
// ten rows from black's back rank (rank 0) to red's (rank 9), files 0 to 8
// left to right, digits for empty squares, upper case red, lower case black
// (r rook, n or h horse, b or e elephant, a advisor, k king, c cannon,
// p pawn), then "w" or "r" for red to move, "b" for black.
#pragma once

#include <string>
#include <string_view>

#include "chess/board.h"

namespace chess::test {

inline constexpr const char* kStartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

// Sets the cells and the side to move and numbers the pieces as the initial
// position does (ranks 9 to 0, files 0 to 8). False for malformed text.
bool LoadFen(std::string_view fen, ChessBoard& board);
// The board loaded from a fixture text; aborts the test program on bad text.
ChessBoard BoardFromFen(std::string_view fen);
std::string FenOf(const ChessBoard& board);

}  // namespace chess::test
