// The guandan card record, the one-byte card code and the play types.
#pragma once

#include <cstdint>

namespace guandan {

// Two packs: 2 x 52 cards and two jokers of each kind. A hand, a selection or
// a play holds at most this many cards.
constexpr int kMaxCards = 27;

constexpr uint8_t kSmallJokerValue = 15;
constexpr uint8_t kBigJokerValue = 16;
constexpr uint8_t kAceValue = 14;

// Card bytes: 1..52 the suited cards ((suit - 1) x 13 + value - 1), then the
// jokers and the back; 0 and 56..255 are no card.
constexpr uint8_t kSmallJokerByte = 53;
constexpr uint8_t kBigJokerByte = 54;
constexpr uint8_t kCardBackByte = 55;

// suit 1..4 (0 for the jokers and the back); value 2..14 (ace 14), 15 the
// small joker, 16 the big joker, 0 the back. `mark` is nonzero while the card
// is raised in the player's hand.
struct GuandanCard {
  uint8_t suit = 0;
  uint8_t value = 0;
  int32_t mark = 0;
};

constexpr GuandanCard kSmallJoker{0, kSmallJokerValue, 0};
constexpr GuandanCard kBigJoker{0, kBigJokerValue, 0};
constexpr GuandanCard kCardBack{0, 0, 0};

constexpr bool IsValidCard(const GuandanCard& card) { return card.suit <= 4 && card.value <= 16; }
constexpr bool IsJoker(const GuandanCard& card) {
  return card.value == kSmallJokerValue || card.value == kBigJokerValue;
}
// Same suit and value; the mark does not count.
constexpr bool SameCard(const GuandanCard& a, const GuandanCard& b) {
  return a.suit == b.suit && a.value == b.value;
}

enum class PlayType : int32_t {
  None = 0,
  Single = 1,
  Pair = 2,
  Triple = 3,
  Straight = 4,
  PairRun = 5,    // three consecutive pairs
  TripleRun = 6,  // two consecutive triples
  FullHouse = 7,  // a triple and a pair
  Bomb = 8,       // four or five of a value
  StraightFlush = 9,
  LongBomb = 10,  // six or more of a value
  JokerBomb = 11, // the four jokers
};

constexpr int kPlayTypeCount = 12;

constexpr bool IsBombType(PlayType type) { return type >= PlayType::Bomb; }

// The text shown for a type ("单张" ...); empty for None and values out of range.
const char* PlayTypeName(PlayType type);

}  // namespace guandan
