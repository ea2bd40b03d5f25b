/*
 * Plays one game on a ReferencePosition, drawing a legal move at each turn and returning the moves
 * in order.
 */
#include "random_games.h"

#include <random>

#include "position_text.h"
#include "reference_moves.h"

namespace chess::test {

std::vector<Move> RandomGame(uint32_t seed, int maxHalfMoves) {
  std::mt19937 random(seed);
  ReferencePosition position;
  position.Load(kStartFen);
  std::vector<Move> game;
  while (static_cast<int>(game.size()) < maxHalfMoves) {
    const std::vector<Move> legal = position.LegalMoves();
    if (legal.empty()) break;
    // Raw mt19937 output is the same with each standard library, so a seed repeats its game as
    // long as LegalMoves keeps its order.
    const Move m = legal[random() % legal.size()];
    position.Play(m);
    game.push_back(m);
  }
  return game;
}

}  // namespace chess::test
