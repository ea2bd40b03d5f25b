// Combinations of doudizhu cards: strength order, the group table, the
// classification of a play, whether it beats the last play, and the
// completion of a chain between two selected cards. Pure functions over at
// most kMaxCards card bytes; the raised flag is ignored unless said.
#pragma once

#include <cstdint>

#include "doudizhu/rules/cards.h"

namespace doudizhu {

enum PlayType : int32_t {
  kNoCombination = -1,
  kSingle = 1,
  kPair = 2,
  kTriple = 3,
  kTripleWithWings = 4,
  kStraight = 5,
  kPairStraight = 6,
  kTripleStraight = 7,
  kFourWithTwo = 8,
  kBomb = 9,
  kRocket = 10,
};

struct PlayShape {
  int32_t type = kNoCombination;
  CardByte key = 0;  // the first card of the arranged play
};

// Rows 0 to 3 hold the cards of singles, pairs, triples and fours, row 4
// the two jokers together; count[k] is the number of cards in row k.
struct CardGroups {
  int32_t count[5] = {};
  CardByte row[5][25] = {};
};

// Bomb kinds of CanPlay.
inline constexpr int kNotBomb = 0;
inline constexpr int kBombKind = 1;
inline constexpr int kRocketKind = 2;

// 3 to 14 as the rank, 100 for a 2, 200 and 300 for the jokers, else 0.
int CardStrength(CardByte card);
// Descending strength, within a rank descending suit.
void SortByStrength(CardByte* cards, int n);
// Fills the table from the cards, which stay as they are; 1.
int AnalyseGroups(const CardByte* cards, int n, CardGroups* groups);
// Sorts and analyses, then rewrites the cards as rows 4, 3, 2, 1, 0.
void ArrangeByGroups(CardByte* cards, int n, CardGroups* groups);
// 1 and the shape for a combination, else 0 (type -1). Rearranges the
// cards in place. No cards is no combination.
int ClassifyPlay(CardByte* cards, int n, PlayShape* shape);
// Whether `selected` may be played on `last` (any combination on a free
// lead); the bomb kind of an allowed play goes to `bomb_kind` when given.
int CanPlay(const CardByte* selected, int n, bool free_lead, const CardByte* last, int last_count,
            int* bomb_kind = nullptr);
// Cards in display order (descending strength): raises what completes a
// straight, pair straight or triple straight between the first and the
// last raised card; leaves the selection as it was otherwise.
void CompleteChain(CardByte* cards, int n);

}  // namespace doudizhu
