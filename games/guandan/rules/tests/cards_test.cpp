// The card byte, the order value and the three hand sorts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "card_notation.h"
#include "guandan/guandan_rules.h"
#include "rules_fixture.h"

namespace guandan {
namespace {

using test::FormatCards;
using test::ParseCard;

TEST(CardByte, EveryByteOneToFiftyFiveRoundTrips) {
  for (int byte = 1; byte <= 55; ++byte) {
    // Starts from values that no byte decodes to, so a field that DecodeCard failed to write would
    // show in the mark or in the encoded byte.
    GuandanCard card{9, 99, 7};
    GuandanRules::DecodeCard(static_cast<uint8_t>(byte), &card);
    EXPECT_EQ(card.mark, 0) << byte;
    uint8_t encoded = 0;
    ASSERT_TRUE(GuandanRules::EncodeCard(card, &encoded)) << byte;
    EXPECT_EQ(encoded, byte);
  }
}

TEST(CardByte, BytesOfTheTable) {
  struct Row {
    uint8_t byte;
    const char* card;
  };
  // Holds the places where the suit changes (13 and 14, 26 and 27) and the bytes around the
  // jokers. The last suited card is (4 - 1) x 13 + 14 - 1 = 52.
  const Row rows[] = {{1, "2d"},  {13, "Ad"}, {14, "2c"}, {22, "10c"}, {26, "Ac"}, {27, "2h"},
                      {32, "7h"}, {40, "2s"}, {52, "As"}, {53, "SJ"},  {54, "BJ"}, {55, "XX"}};
  for (const Row& row : rows) {
    GuandanCard card;
    GuandanRules::DecodeCard(row.byte, &card);
    EXPECT_EQ(FormatCards(&card, 1), row.card) << int(row.byte);
  }
}

TEST(CardByte, InvalidRecordsAndBytesLeaveTheOutputAsItWas) {
  // One record is just above the suit range and the other just above the value range, so each half
  // of IsValidCard is tested alone.
  for (const GuandanCard& invalid : {GuandanCard{5, 2, 0}, GuandanCard{1, 17, 0}}) {
    uint8_t out = 0xAB;
    EXPECT_FALSE(GuandanRules::EncodeCard(invalid, &out));
    EXPECT_EQ(out, 0xAB);
  }
  // The two neighbours of the valid range 1..55 and the largest byte.
  for (uint8_t byte : {uint8_t{0}, uint8_t{56}, uint8_t{255}}) {
    GuandanCard card{2, 9, 1};
    GuandanRules::DecodeCard(byte, &card);
    EXPECT_TRUE(card.suit == 2 && card.value == 9 && card.mark == 1) << int(byte);
  }

  // The invalid record lies in the middle to show that the cards after it are still encoded, and
  // that the answer is true all the same.
  const GuandanCard cards[3] = {ParseCard("Ad"), GuandanCard{5, 2, 0}, kBigJoker};
  uint8_t bytes[3] = {0, 0x77, 0};
  EXPECT_TRUE(GuandanRules::EncodeCards(cards, bytes, 3));
  EXPECT_EQ(bytes[0], 13);
  EXPECT_EQ(bytes[1], 0x77);
  EXPECT_EQ(bytes[2], 54);

  const uint8_t wire[3] = {54, 0, 40};
  // The king is there beforehand because byte 0 must leave it in place between the two decoded
  // cards.
  GuandanCard decoded[3] = {{}, ParseCard("Kd"), {}};
  EXPECT_TRUE(GuandanRules::DecodeCards(wire, decoded, 3));
  EXPECT_EQ(FormatCards(decoded, 3), "BJ Kd 2s");
}

using OrderAtLevelSeven = RulesAtLevelSeven;

TEST_F(OrderAtLevelSeven, JokersLevelCardsThenFaceValues) {
  struct Row {
    GuandanCard card;
    int order;
  };
  // The wild 7h and the plain 7d have the same order value 15; the wild card gets its place in
  // front from the sorts, not from OrderOf.
  const Row rows[] = {{kBigJoker, 17},       {kSmallJoker, 16},     {ParseCard("7h"), 15},
                      {ParseCard("7d"), 15}, {ParseCard("As"), 14}, {ParseCard("8c"), 8},
                      {ParseCard("2d"), 2},  {kCardBack, 0},        {GuandanCard{5, 2, 0}, 0},
                      {GuandanCard{1, 17, 0}, 0}};
  for (const Row& row : rows) {
    EXPECT_EQ(rules.OrderOf(row.card), row.order) << FormatCards(&row.card, 1);
  }
  EXPECT_TRUE(rules.IsWildCard(ParseCard("7h")));
  EXPECT_FALSE(rules.IsWildCard(ParseCard("7s")));
}

TEST(OrderWithoutLevel, NoCardIsALevelOrWildCard) {
  GuandanRules rules;
  EXPECT_EQ(rules.OrderOf(ParseCard("7h")), 7);
  EXPECT_EQ(rules.OrderOf(kCardBack), 0);
  // Without a level, `wild` is {0, 0} and equals the card back in suit and value, so only the test
  // for wild.value != 0 keeps the back from being a wild card.
  EXPECT_FALSE(rules.IsWildCard(kCardBack));
  EXPECT_FALSE(rules.IsLevelCard(kCardBack));
}

using HandSorts = RulesAtLevelSeven;

// Both wild cards, both joker kinds and the level card of every suit.
constexpr const char* kMixedHand = "5d 7h BJ 7c Ad SJ 7s 3h Kc 7d 7h Kd 5s 2c BJ Ah 5c";

TEST_F(HandSorts, ByValueCountAndSuit) {
  struct Row {
    const char* name;
    bool (GuandanRules::*sort)(GuandanCard*, int) const;
    const char* sorted;
  };
  // By count, the five sevens form the largest group, with the wild 7h included; the three fives
  // then come before the pair of big jokers, and the single small joker follows the pairs.
  const Row rows[] = {
      {"value", &GuandanRules::SortByValue, "7h 7h BJ BJ SJ 7s 7c 7d Ah Ad Kc Kd 5s 5c 5d 3h 2c"},
      {"count", &GuandanRules::SortByCount, "7h 7h 7s 7c 7d 5s 5c 5d BJ BJ Ah Ad Kc Kd SJ 3h 2c"},
      {"suit", &GuandanRules::SortBySuit, "7h 7h BJ BJ SJ 7s 5s Ah 3h Kc 7c 5c 2c Ad Kd 7d 5d"},
  };
  for (const Row& row : rows) {
    // Built anew for each row, because the sorts work in place and the next one must not start
    // from a sorted hand.
    Hand hand = HandOf(kMixedHand);
    EXPECT_TRUE((rules.*row.sort)(hand.cards, hand.count));
    EXPECT_EQ(FormatCards(hand.cards, hand.count), row.sorted) << row.name;
  }
}

TEST_F(HandSorts, RaisedMarksTravelWithTheirCards) {
  for (auto sort : {&GuandanRules::SortByValue, &GuandanRules::SortByCount, &GuandanRules::SortBySuit}) {
    Hand hand = HandOf("3d Kc 7h 5s");
    hand.cards[1].mark = 1;
    (rules.*sort)(hand.cards, hand.count);
    for (int i = 0; i < hand.count; ++i) {
      // SameCard ignores the mark, so it finds the king wherever the sort put it; the comparison
      // fails both for a lost mark and for one left on another card.
      EXPECT_EQ(hand.cards[i].mark != 0, SameCard(hand.cards[i], ParseCard("Kc")));
    }
  }
}

}  // namespace
}  // namespace guandan
