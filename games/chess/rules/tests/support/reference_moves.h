// A move generator written apart from ChessBoard: its own board of FEN
// letters, per-piece move lists, and legality as "the mover's king is not
// attacked afterwards", facing kings included. Tests compare the model with it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "moves.h"

namespace chess::test {

class ReferencePosition {
 public:
  // The FEN text of position_text.h; false for malformed text.
  bool Load(std::string_view fen);
  bool RedToMove() const { return redToMove_; }

  // Moves of the side to move by the piece rules alone (own pieces not taken).
  std::vector<Move> PseudoMoves() const;
  std::vector<Move> LegalMoves() const;
  // Whether the king of that side is attacked, or faces the other king.
  bool KingAttacked(bool red) const;
  void Play(const Move& move);
  uint64_t Perft(int depth) const;

 private:
  char At(int file, int rank) const { return squares_[static_cast<size_t>(rank * 9 + file)]; }
  char& At(int file, int rank) { return squares_[static_cast<size_t>(rank * 9 + file)]; }
  void PieceMoves(int file, int rank, std::vector<Move>& out) const;

  std::array<char, 90> squares_{};  // rank-major, '.' empty
  bool redToMove_ = true;
};

}  // namespace chess::test
