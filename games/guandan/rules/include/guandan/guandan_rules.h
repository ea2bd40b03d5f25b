// The rules object of a guandan table: the card code, the order of cards with
// the level and its wild cards, the three hand sorts, the recognition of the
// eleven play types and the test whether one play beats another.
//
// Card arrays are the caller's, with room for kMaxCards records; counts above
// kMaxCards (or below 1) form no play. Nothing here allocates.
#pragma once

#include <cstdint>

#include "guandan/cards.h"

namespace guandan {

// The last recognised play: the cards as recognised (wild cards shown as the
// cards they stand for), their count, type and strength.
struct RecognisedPlay {
  GuandanCard cards[kMaxCards] = {};
  int32_t count = 0;
  PlayType type = PlayType::None;
  int32_t strength = 0;
};

class GuandanRules {
 public:
  // suit = the wild suit, value = the level (2..14); {0, 0} before the first
  // level card is decoded into it, when no card is a level card.
  GuandanCard wild;
  // Written by every successful recogniser, left alone by a failed one.
  RecognisedPlay play;

  // Card code. EncodeCard writes nothing and answers false for an invalid
  // record; EncodeCards leaves the byte of an invalid record as it was.
  static bool EncodeCard(const GuandanCard& card, uint8_t* out);
  static bool EncodeCards(const GuandanCard* cards, uint8_t* out, int count);
  // A byte outside 1..55 leaves the record as it was; 55 is the back.
  static void DecodeCard(uint8_t byte, GuandanCard* out);
  static bool DecodeCards(const uint8_t* bytes, GuandanCard* out, int count);

  // A card of the level's value (not a joker, not the back).
  bool IsLevelCard(const GuandanCard& card) const;
  // One of the two level cards of the wild suit.
  bool IsWildCard(const GuandanCard& card) const;
  // Big joker 17, small joker 16, a level card 15, otherwise the value (ace
  // 14, the back 0); 0 for an invalid record.
  uint8_t OrderOf(const GuandanCard& card) const;

  // In-place bubble sorts. By value: wild cards, jokers, level cards (suits
  // 3, 4, 2, 1), then A down to 2 in suits 4..1. By count: wild cards, then
  // the groups of equal order value, largest first. By suit: wild cards,
  // jokers, then suit 4 down to 1, each from A down to 2.
  bool SortByValue(GuandanCard* cards, int count) const;
  bool SortByCount(GuandanCard* cards, int count) const;
  bool SortBySuit(GuandanCard* cards, int count) const;

  // The recognisers: each clears `out` (count records) and the strength,
  // then on success writes the recognised cards to `out` and to `play`.
  // IsPair, IsTriple, IsBomb, IsStraightFlush and IsLongBomb sort the
  // caller's cards by value first.
  bool IsSingle(GuandanCard* cards, int count, GuandanCard* out, int* strength);
  bool IsPair(GuandanCard* cards, int count, GuandanCard* out, int* strength);
  bool IsTriple(GuandanCard* cards, int count, GuandanCard* out, int* strength);
  bool IsStraight(GuandanCard* cards, int count, GuandanCard* out, int* strength);
  bool IsPairRun(GuandanCard* cards, int count, GuandanCard* out, int* strength);
  bool IsTripleRun(GuandanCard* cards, int count, GuandanCard* out, int* strength);
  bool IsFullHouse(GuandanCard* cards, int count, GuandanCard* out, int* strength);
  bool IsBomb(GuandanCard* cards, int count, GuandanCard* out, int* strength);
  bool IsStraightFlush(GuandanCard* cards, int count, GuandanCard* out, int* strength);
  bool IsLongBomb(GuandanCard* cards, int count, GuandanCard* out, int* strength);
  bool IsJokerBomb(GuandanCard* cards, int count, GuandanCard* out, int* strength);

  // The hint's type first (1..11), then the fixed order JokerBomb, LongBomb,
  // StraightFlush, Bomb, TripleRun, PairRun, Straight, FullHouse, Triple,
  // Pair, Single; None when nothing fits. May sort the caller's cards.
  PlayType Recognise(GuandanCard* cards, int count, GuandanCard* out, int hint, int* strength);

  // Whether the new cards beat the previous play (recognised without a hint;
  // an empty or unrecognised one is beaten only by a bomb). The new cards are
  // recognised with the previous type as the hint and sorted as Recognise
  // sorts them; their recognition is left in `play`.
  bool CanBeat(GuandanCard* newCards, int newCount, const GuandanCard* prevCards, int prevCount);

 private:
  using Recogniser = bool (GuandanRules::*)(GuandanCard*, int, GuandanCard*, int*);
  static Recogniser RecogniserOf(PlayType type);

  bool MatchGroup(GuandanCard* cards, int count, GuandanCard* out, int* strength, PlayType type);
  bool MatchRun(GuandanCard* cards, int count, GuandanCard* out, int* strength, PlayType type);
  void Accept(const GuandanCard* out, int count, PlayType type, int strength);
};

}  // namespace guandan
