// Card bytes and wire numbers, face frames and names.
#include "doudizhu/rules/cards.h"

#include <gtest/gtest.h>

namespace doudizhu {
namespace {

TEST(CardNumbers, ConvertBothWays) {
  struct Case {
    int suit, rank;
    CardNumber number;
  };
  // The numbers follow suit * 13 + rank with the ace counted as 1: the ace of spades is 3 * 13 + 1
  // = 40 and the king of hearts 2 * 13 + 13 = 39. The jokers come after the 52 suited cards.
  const Case cases[] = {
      {kSuitSpades, kRankAce, 40}, {kSuitDiamonds, 2, 2},       {kSuitHearts, 13, 39},
      {kSuitDiamonds, kRankAce, 1}, {kSuitClubs, 2, 15},        {kSuitSpades, 13, 52},
      {kSuitDiamonds, kRankSmallJoker, 53}, {kSuitDiamonds, kRankBigJoker, 54},
  };
  for (const Case& c : cases) {
    const CardByte card = MakeCard(c.suit, c.rank);
    EXPECT_EQ(CardToNumber(card), c.number) << c.suit << "/" << c.rank;
    EXPECT_EQ(NumberToCard(c.number), card) << int{c.number};
  }
}

TEST(CardNumbers, WhatIsNoCardGivesZero) {
  // Both ends of the valid range 1 to 54 are crossed here, so a caller can take 0 as the sign of a
  // bad number.
  for (CardNumber number : {0, 55, 64, 255}) EXPECT_EQ(NumberToCard(number), 0) << int{number};
  for (int rank : {kRankBack, 1, 17, 31}) EXPECT_EQ(CardToNumber(MakeCard(kSuitHearts, rank)), 0) << rank;
  // The raised flag is not part of the number.
  EXPECT_EQ(CardToNumber(MakeCard(kSuitSpades, kRankAce) | kCardRaised), 40);
}

TEST(CardFaces, FramesAndNames) {
  struct Case {
    CardByte card;
    int frame;
    const char* name;
  };
  // Unlike the wire numbers, frames put the ace last in its suit: suit * 13 + rank - 1 gives 35
  // for the 10 of hearts and 39 + 13 = 52 for the ace of spades. A joker rank counts as a joker
  // only with the diamonds suit; with clubs it has no frame, and its name spells out suit and
  // rank.
  const Case cases[] = {
      {MakeCard(kSuitDiamonds, 2), 1, "方块2"},
      {MakeCard(kSuitSpades, kRankAce), 52, "黑桃A"},
      {MakeCard(kSuitHearts, 10), 35, "红桃10"},
      {MakeCard(kSuitClubs, 11), 23, "梅花J"},
      {MakeCard(kSuitDiamonds, kRankSmallJoker), 53, "QUEEN"},
      {MakeCard(kSuitDiamonds, kRankBigJoker), 54, "KING"},
      {MakeCard(kSuitClubs, kRankSmallJoker), -1, "未知纸牌 CC=1.CN=15"},
      {MakeCard(kSuitSpades, kRankBack), 0, "牌背"},
      {MakeCard(kSuitHearts, 1), -1, "未知纸牌 CC=2.CN=1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetCardFaceFrame(c.card), c.frame) << int{c.card};
    EXPECT_EQ(GetCardName(c.card), c.name) << int{c.card};
  }
}

}  // namespace
}  // namespace doudizhu
