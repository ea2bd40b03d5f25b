/*
 * Turns FEN text into a ChessBoard and back. LoadFen fills the cells row by row, then sets the
 * side to move and numbers the pieces, and BoardFromFen wraps it for fixtures that must be valid.
 * FenOf writes cells and side in one fixed spelling, so positions can be compared as strings;
 * piece numbers do not appear in it.
 */
#include "position_text.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace chess::test {
namespace {

bool KindOfLetter(char letter, PieceKind& kind) {
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'r': kind = PieceKind::Rook; return true;
    case 'n': case 'h': kind = PieceKind::Horse; return true;
    case 'b': case 'e': kind = PieceKind::Elephant; return true;
    case 'a': kind = PieceKind::Advisor; return true;
    case 'k': kind = PieceKind::King; return true;
    case 'c': kind = PieceKind::Cannon; return true;
    case 'p': kind = PieceKind::Pawn; return true;
    default: return false;
  }
}

char LetterOf(const BoardCell& cell) {
  // Indexed by piece kind, 1 to 7; the space fills the unused place 0.
  static constexpr char kLetters[] = " rnbakcp";
  if (cell.kind == 0 || cell.side == 0 || cell.kind > 7) return 0;
  const char letter = kLetters[cell.kind];
  return cell.side == SideRed ? static_cast<char>(std::toupper(letter)) : letter;
}

}  // namespace

bool LoadFen(std::string_view fen, ChessBoard& board) {
  // The board is cleared before the text is checked, so a false return can leave it partly filled.
  board.ClearCells();
  int file = 0, rank = 0;
  size_t i = 0;
  for (; i < fen.size() && fen[i] != ' '; ++i) {
    const char c = fen[i];
    if (c == '/') {
      // A row must add up to exactly nine files: 1c5c1 gives 1 + 1 + 5 + 1 + 1 = 9.
      if (file != kFiles) return false;
      ++rank;
      file = 0;
    } else if (c >= '1' && c <= '9') {
      file += c - '0';
      if (file > kFiles) return false;
    } else {
      PieceKind kind;
      if (!KindOfLetter(c, kind) || file >= kFiles || rank >= kRanks) return false;
      const Side side = std::isupper(static_cast<unsigned char>(c)) ? SideRed : SideBlack;
      *board.CellAt(file++, rank) = {static_cast<uint32_t>(kind), side, 0};
    }
  }
  // The last row has no slash after it, so its width is checked here together with the number of
  // rows.
  if (rank != kRanks - 1 || file != kFiles) return false;
  // Red is to move when the text ends after the rows.
  Side toMove = SideRed;
  if (i + 1 < fen.size()) {
    const char c = fen[i + 1];
    if (c == 'b') toMove = SideBlack;
    else if (c != 'w' && c != 'r') return false;
  }
  board.SetSideToMove(toMove);
  // Numbering walks the finished position, so it has to come after the last piece is placed.
  board.NumberPieces();
  return true;
}

ChessBoard BoardFromFen(std::string_view fen) {
  ChessBoard board;
  if (!LoadFen(fen, board)) {
    std::fprintf(stderr, "bad fixture position: %.*s\n", static_cast<int>(fen.size()), fen.data());
    std::abort();
  }
  return board;
}

std::string FenOf(const ChessBoard& board) {
  std::string fen;
  for (int rank = 0; rank < kRanks; ++rank) {
    if (rank > 0) fen += '/';
    int empty = 0;
    for (int file = 0; file < kFiles; ++file) {
      const char letter = LetterOf(*board.CellAt(file, rank));
      if (letter == 0) {
        ++empty;
        continue;
      }
      // A run of empty squares is written as one digit before the piece that ends it.
      if (empty > 0) fen += static_cast<char>('0' + empty);
      empty = 0;
      fen += letter;
    }
    if (empty > 0) fen += static_cast<char>('0' + empty);
  }
  fen += board.SideToMove() == SideBlack ? " b" : " w";
  return fen;
}

}  // namespace chess::test
