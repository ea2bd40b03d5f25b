// The doudizhu card: CardByte in memory (bit 7 raised, bits 6-5 suit, bits
// 4-0 rank) and CardNumber on the wire (1 to 52 by suit and face, 53 and 54
// the jokers), with the face frame of "game.cardface" and the card's name.
#pragma once

#include <cstdint>
#include <string>

namespace doudizhu {

using CardByte = uint8_t;
using CardNumber = uint8_t;

inline constexpr CardByte kCardRaised = 0x80;
inline constexpr int kMaxCards = 20;

// Suits as the card byte holds them.
inline constexpr int kSuitDiamonds = 0;
inline constexpr int kSuitClubs = 1;
inline constexpr int kSuitHearts = 2;
inline constexpr int kSuitSpades = 3;

// Ranks: 0 a card back, 2 to 14 the faces "2" to "A", then the jokers.
inline constexpr int kRankBack = 0;
inline constexpr int kRankAce = 14;
inline constexpr int kRankSmallJoker = 15;
inline constexpr int kRankBigJoker = 16;

inline constexpr int CardRank(CardByte card) { return card & 0x1F; }
inline constexpr int CardSuit(CardByte card) { return (card >> 5) & 3; }
inline constexpr bool IsRaised(CardByte card) { return (card & kCardRaised) != 0; }
inline constexpr CardByte MakeCard(int suit, int rank) {
  return static_cast<CardByte>(((suit & 3) << 5) | (rank & 0x1F));
}
// Equal in suit and rank (the raised flag aside).
inline constexpr bool SameCard(CardByte a, CardByte b) { return (a & 0x7F) == (b & 0x7F); }

// 0 and anything above 54 give 0 (a back); the raised flag is clear.
CardByte NumberToCard(CardNumber number);
// Ranks 0, 1 and 17 and above give 0.
CardNumber CardToNumber(CardByte card);
// 0 for the back, 1 to 52 the faces by suit, 53 and 54 the jokers (suit 0
// only), -1 for anything else.
int GetCardFaceFrame(CardByte card);
// "黑桃A", "红桃10", "QUEEN", "KING", "牌背" or "未知纸牌 CC=%d.CN=%d".
std::string GetCardName(CardByte card);

}  // namespace doudizhu
