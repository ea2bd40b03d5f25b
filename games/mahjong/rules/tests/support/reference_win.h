// An independent decomposition of joker-free hands and the hand corpora that
// the tests and the benchmarks share.
#pragma once

#include <cstdint>
#include <vector>

#include "mahjong/tiles.h"

namespace mahjong::test {

// Melds plus one pair: every tile with two or more is tried as the pair, then
// each suit is stripped from its lowest tile (pungs first, then chows).
bool ReferenceIsWinning(const uint8_t* counts);

// The same with `jokers` wild tiles, any count per kind: the lowest tile left
// goes into a pung, the pair or one of the chows that can hold it, real tiles
// first and jokers for what is missing, every way tried.
bool ReferenceIsWinningWithJokers(const uint8_t* counts, int jokers);

// Every count pattern of one suit holding `tiles` tiles (at most four of a
// kind), as tile lists in that suit.
std::vector<std::vector<MahjongTile>> AllOneSuitHands(int suit, int tiles);

// Seeded samples over all 34 kinds of suits 1..5, 14 tiles each: hands drawn
// from a shuffled wall, complete hands built from melds and a pair, and those
// complete hands with one tile exchanged.
std::vector<std::vector<MahjongTile>> RandomHands(uint32_t seed, int drawn, int complete,
                                                  int nearComplete);

// One-suit hands shaped like nine gates: 1112345678999 plus each tile.
std::vector<std::vector<MahjongTile>> NineGatesHands();

}  // namespace mahjong::test
