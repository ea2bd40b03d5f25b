// Chinese move notation: two characters naming the piece, two describing the
// movement, one GBK character each.
#include <cstdlib>

#include "chess/board.h"
#include "chess/notation.h"

namespace chess {
namespace {

// By PieceKind 1 to 7; index 0 red, 1 black.
constexpr const char* kPieceNames[8][2] = {
    {"", ""},       {"车", "车"}, {"马", "马"}, {"相", "象"},
    {"仕", "士"},   {"帅", "将"}, {"炮", "炮"}, {"兵", "卒"},
};

constexpr const char* kNumbers[2][9] = {
    {"一", "二", "三", "四", "五", "六", "七", "八", "九"},
    {"１", "２", "３", "４", "５", "６", "７", "８", "９"},
};

int SideIndex(Side side) { return side == SideBlack ? 1 : 0; }

// The file as the side counts it from its own right hand.
int FileNumber(Side side, int file) { return side == SideBlack ? file + 1 : 9 - file; }

// Decides what the last character counts: steps for these four kinds, the destination file for the
// others, whose moves are diagonal or bent and so end on another file.
bool MovesStraight(uint32_t kind) {
  const auto k = static_cast<PieceKind>(kind);
  return k == PieceKind::Rook || k == PieceKind::King || k == PieceKind::Cannon || k == PieceKind::Pawn;
}

}  // namespace

const char* PieceName(Side side, PieceKind kind) {
  const auto k = static_cast<uint32_t>(kind);
  return k < 8 ? kPieceNames[k][SideIndex(side)] : "";
}

// A number outside 1 to 9 gives an empty string, so the index stays inside the row.
const char* NotationNumber(Side side, int number) {
  return number >= 1 && number <= 9 ? kNumbers[SideIndex(side)][number - 1] : "";
}

// The piece is read from the source cell, so call this before the move is made.
std::string ChessBoard::MakeNotation(int f1, int r1, int f2, int r2) const {
  const BoardCell& piece = Cell(f1, r1);
  const Side side = piece.side;
  const int dr = r2 - r1;

  int count = 0, index = 0;
  // Counts the pieces of this kind and side on the file that could make the same move by the same
  // rank difference; a twin that cannot needs no telling apart.
  for (int r = 0; r < kRanks; ++r) {
    const BoardCell& cell = Cell(f1, r);
    if (cell.kind != piece.kind || cell.side != side || !IsPseudoLegalMove(f1, r, f2, r + dr)) continue;
    if (r == r1) index = count;
    ++count;
  }

  std::string text;
  const char* name = PieceName(side, static_cast<PieceKind>(piece.kind));
  if (count <= 1) {
    text = name;
    text += NotationNumber(side, FileNumber(side, f1));
  } else {
    // Index 0 is the lowest rank: red's front, black's rear.
    const int front = side == SideBlack ? count - 1 : 0;
    const int rear = side == SideBlack ? 0 : count - 1;
    if (index == front) {
      text = kWordFront;
    } else if (index == rear) {
      text = kWordRear;
    } else if (count == 3) {
      text = kWordMiddle;
    } else {
      // With four pieces and index 1, red writes 2 and black 4 - 1 = 3, as each side counts from
      // its own front.
      text = NotationNumber(side, side == SideBlack ? count - index : index + 1);
    }
    text += name;
  }

  const bool forward = side == SideBlack ? r2 > r1 : r2 < r1;
  if (r2 == r1) {
    text += kWordSideways;
    // Red cannon (7, 7) to (4, 7): file 9 - 7 = 2 before the sideways word, 9 - 4 = 5 after it.
    text += NotationNumber(side, FileNumber(side, f2));
  } else {
    text += forward ? kWordAdvance : kWordRetreat;
    text += MovesStraight(piece.kind) ? NotationNumber(side, std::abs(dr)) : NotationNumber(side, FileNumber(side, f2));
  }
  return text;
}

}  // namespace chess
