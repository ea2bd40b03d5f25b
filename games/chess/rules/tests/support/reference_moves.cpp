/*
 * Generates xiangqi moves with its own piece rules on a board of letters, where a dot is an empty
 * square. PseudoMoves collects what PieceMoves finds for the side to move, and LegalMoves plays
 * each of these on a copy and drops those that leave the mover's king attacked. KingAttacked uses
 * the same PieceMoves for the enemy pieces, so a change to a piece rule affects both moves and
 * checks. Perft counts leaves by recursing over LegalMoves.
 */
#include "reference_moves.h"

#include <cctype>

namespace chess::test {
namespace {

// A dot is not upper case and would pass for black, so callers test for an empty square first.
bool IsRed(char piece) { return std::isupper(static_cast<unsigned char>(piece)) != 0; }
char Lower(char piece) { return static_cast<char>(std::tolower(static_cast<unsigned char>(piece))); }
bool Inside(int file, int rank) { return file >= 0 && file < 9 && rank >= 0 && rank < 10; }
// Ranks beyond the board edge, such as 10 for red, pass this test; add in PieceMoves drops them.
bool InOwnPalace(bool red, int file, int rank) {
  return file >= 3 && file <= 5 && (red ? rank >= 7 : rank <= 2);
}
bool OnOwnHalf(bool red, int rank) { return red ? rank >= 5 : rank <= 4; }

constexpr int kOrthogonal[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr int kDiagonal[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

bool ReferencePosition::Load(std::string_view fen) {
  squares_.fill('.');
  int file = 0, rank = 0;
  size_t i = 0;
  for (; i < fen.size() && fen[i] != ' '; ++i) {
    const char c = fen[i];
    if (c == '/') {
      if (file != 9) return false;
      ++rank;
      file = 0;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      file += c - '0';
    } else {
      // The other letters for horse and elephant are folded into n and b, the ones PieceMoves
      // switches on.
      const char piece = c == 'h' ? 'n' : c == 'H' ? 'N' : c == 'e' ? 'b' : c == 'E' ? 'B' : c;
      if (std::string_view("rnbakcpRNBAKCP").find(piece) == std::string_view::npos) return false;
      if (!Inside(file, rank)) return false;
      At(file++, rank) = piece;
    }
  }
  if (rank != 9 || file != 9) return false;
  // Red is to move unless the character after the space is b, also when the text ends early.
  redToMove_ = !(i + 1 < fen.size() && fen[i + 1] == 'b');
  return true;
}

void ReferencePosition::PieceMoves(int file, int rank, std::vector<Move>& out) const {
  const char piece = At(file, rank);
  const bool red = IsRed(piece);
  // Shared filter for the piece rules: drops targets off the board and those held by an own piece,
  // so a target that is left is empty or a capture.
  auto add = [&](int f, int r) {
    if (!Inside(f, r)) return;
    const char target = At(f, r);
    if (target != '.' && IsRed(target) == red) return;
    out.push_back({file, rank, f, r});
  };
  switch (Lower(piece)) {
    case 'r':
      for (const auto& d : kOrthogonal) {
        for (int f = file + d[0], r = rank + d[1]; Inside(f, r); f += d[0], r += d[1]) {
          // The square is added before the test for a piece, so the first enemy on the line can be
          // taken; add refuses an own piece there.
          add(f, r);
          if (At(f, r) != '.') break;
        }
      }
      break;
    case 'c':
      for (const auto& d : kOrthogonal) {
        // The cannon moves over empty squares up to the first piece, which becomes the screen and
        // is no target itself. Beyond it empty squares are passed over, and the next piece is the
        // one it may capture.
        bool screened = false;
        for (int f = file + d[0], r = rank + d[1]; Inside(f, r); f += d[0], r += d[1]) {
          if (!screened) {
            if (At(f, r) == '.') {
              add(f, r);
            } else {
              screened = true;
            }
          } else if (At(f, r) != '.') {
            add(f, r);
            break;
          }
        }
      }
      break;
    case 'n':
      for (const auto& d : kOrthogonal) {
        const int legFile = file + d[0], legRank = rank + d[1];
        // A piece on the leg square blocks both jumps in that direction.
        if (!Inside(legFile, legRank) || At(legFile, legRank) != '.') continue;
        // Two squares out along d, one to either side.
        const int sideFile = d[1], sideRank = d[0];
        // From (7, 9) with d = (0, -1) the leg is (7, 8), and the two jumps land on (6, 7) and (8,
        // 7).
        add(file + 2 * d[0] + sideFile, rank + 2 * d[1] + sideRank);
        add(file + 2 * d[0] - sideFile, rank + 2 * d[1] - sideRank);
      }
      break;
    case 'b':
      for (const auto& d : kDiagonal) {
        const int f = file + 2 * d[0], r = rank + 2 * d[1];
        // Inside comes first: once the target is on the board, so is the square halfway, which
        // must be empty.
        if (Inside(f, r) && OnOwnHalf(red, r) && At(file + d[0], rank + d[1]) == '.') add(f, r);
      }
      break;
    case 'a':
      for (const auto& d : kDiagonal) {
        if (InOwnPalace(red, file + d[0], rank + d[1])) add(file + d[0], rank + d[1]);
      }
      break;
    case 'k':
      for (const auto& d : kOrthogonal) {
        if (InOwnPalace(red, file + d[0], rank + d[1])) add(file + d[0], rank + d[1]);
      }
      break;
    case 'p': {
      const int forward = red ? -1 : 1;
      add(file, rank + forward);
      // A red pawn on rank 5 can only step forward; from rank 4 on it may also go sideways.
      if (!OnOwnHalf(red, rank)) {
        add(file - 1, rank);
        add(file + 1, rank);
      }
      break;
    }
  }
}

// Scans ranks 0 to 9 and files 0 to 8 in each, and RandomGame's choices depend on this order.
std::vector<Move> ReferencePosition::PseudoMoves() const {
  std::vector<Move> moves;
  for (int rank = 0; rank < 10; ++rank) {
    for (int file = 0; file < 9; ++file) {
      const char piece = At(file, rank);
      if (piece != '.' && IsRed(piece) == redToMove_) PieceMoves(file, rank, moves);
    }
  }
  return moves;
}

// Facing kings are tested apart because PieceMoves keeps a king in its palace. Otherwise an attack
// is any enemy pseudo-legal move onto the king's square, even if that move would expose the
// enemy's own king.
bool ReferencePosition::KingAttacked(bool red) const {
  const char ownKing = red ? 'K' : 'k', otherKing = red ? 'k' : 'K';
  int kingFile = -1, kingRank = -1;
  for (int rank = 0; rank < 10; ++rank) {
    for (int file = 0; file < 9; ++file) {
      if (At(file, rank) == ownKing) {
        kingFile = file;
        kingRank = rank;
      }
    }
  }
  // A position without this king counts as not attacked, so no move is dropped on its account.
  if (kingFile < 0) return false;
  // Facing kings: the first piece up (or down) the file is the other king.
  for (int step : {-1, 1}) {
    for (int r = kingRank + step; r >= 0 && r < 10; r += step) {
      if (At(kingFile, r) == '.') continue;
      if (At(kingFile, r) == otherKing) return true;
      break;
    }
  }
  std::vector<Move> attacks;
  for (int rank = 0; rank < 10; ++rank) {
    for (int file = 0; file < 9; ++file) {
      const char piece = At(file, rank);
      if (piece != '.' && IsRed(piece) != red) PieceMoves(file, rank, attacks);
    }
  }
  for (const Move& m : attacks) {
    if (m.f2 == kingFile && m.r2 == kingRank) return true;
  }
  return false;
}

// Does not check the move; the caller supplies a valid one. The turn passes to the other side.
void ReferencePosition::Play(const Move& move) {
  At(move.f2, move.r2) = At(move.f1, move.r1);
  At(move.f1, move.r1) = '.';
  redToMove_ = !redToMove_;
}

std::vector<Move> ReferencePosition::LegalMoves() const {
  std::vector<Move> legal;
  for (const Move& m : PseudoMoves()) {
    ReferencePosition next = *this;
    next.Play(m);
    // redToMove_ here is this position's, the side that moved; the one in next has already been
    // flipped.
    if (!next.KingAttacked(redToMove_)) legal.push_back(m);
  }
  return legal;
}

uint64_t ReferencePosition::Perft(int depth) const {
  const std::vector<Move> moves = LegalMoves();
  // At depth 1 the number of legal moves is the leaf count, so the last moves are not played.
  // Depth 0 or less counts the position itself as 1.
  if (depth <= 1) return depth == 1 ? moves.size() : 1;
  uint64_t nodes = 0;
  for (const Move& m : moves) {
    ReferencePosition next = *this;
    next.Play(m);
    nodes += next.Perft(depth - 1);
  }
  return nodes;
}

}  // namespace chess::test
