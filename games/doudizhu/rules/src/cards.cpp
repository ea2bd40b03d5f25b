/*
 * Converts a card between its packed byte, its wire number, its picture frame and its printable
 * name. The functions are independent and keep no state; those that take a byte split it into rank
 * and suit, so the raised flag never changes a result.
 */
#include "doudizhu/rules/cards.h"

#include <cstdio>

namespace doudizhu {
namespace {

constexpr int kFacesPerSuit = 13;
constexpr CardNumber kSmallJokerNumber = 53;
constexpr CardNumber kBigJokerNumber = 54;

const char* const kSuitNames[4] = {"方块", "梅花", "红桃", "黑桃"};
const char* const kRankNames[15] = {"", "", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

}  // namespace

CardByte NumberToCard(CardNumber number) {
  if (number == kSmallJokerNumber) return MakeCard(kSuitDiamonds, kRankSmallJoker);
  if (number == kBigJokerNumber) return MakeCard(kSuitDiamonds, kRankBigJoker);
  if (number < 1 || number > 4 * kFacesPerSuit) return 0;
  const int suit = (number - 1) / kFacesPerSuit;
  // Face 1 is the ace, which ranks above the king in memory: 40 gives suit 3 and face 1, so the
  // spade ace, and CardToNumber turns it back into 3 * 13 + 1 = 40.
  const int face = number - kFacesPerSuit * suit;
  return MakeCard(suit, face == 1 ? kRankAce : face);
}

CardNumber CardToNumber(CardByte card) {
  const int rank = CardRank(card);
  // A joker's suit is ignored here, while its frame and name need suit 0.
  if (rank == kRankSmallJoker) return kSmallJokerNumber;
  if (rank == kRankBigJoker) return kBigJokerNumber;
  if (rank < 2 || rank > kRankAce) return 0;
  return static_cast<CardNumber>(CardSuit(card) * kFacesPerSuit + (rank == kRankAce ? 1 : rank));
}

int GetCardFaceFrame(CardByte card) {
  const int rank = CardRank(card);
  const int suit = CardSuit(card);
  if (rank == kRankBack) return 0;
  // The ace closes its suit here: the spade ace is frame 39 + 14 - 1 = 52, but number 40.
  if (rank >= 2 && rank <= kRankAce) return suit * kFacesPerSuit + rank - 1;
  if (suit == kSuitDiamonds && rank == kRankSmallJoker) return 53;
  if (suit == kSuitDiamonds && rank == kRankBigJoker) return 54;
  return -1;
}

std::string GetCardName(CardByte card) {
  const int rank = CardRank(card);
  const int suit = CardSuit(card);
  if (rank == kRankBack) return "牌背";
  if (rank >= 2 && rank <= kRankAce) return std::string(kSuitNames[suit]) + kRankNames[rank];
  if (suit == kSuitDiamonds && rank == kRankSmallJoker) return "QUEEN";
  if (suit == kSuitDiamonds && rank == kRankBigJoker) return "KING";
  char text[48];
  std::snprintf(text, sizeof text, "未知纸牌 CC=%d.CN=%d", suit, rank);
  return text;
}

}  // namespace doudizhu
