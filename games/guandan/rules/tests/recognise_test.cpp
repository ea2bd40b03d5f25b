// Recognition of the eleven play types with wild cards, and the beat test.
#include <gtest/gtest.h>

#include <string>

#include "card_notation.h"
#include "guandan/guandan_rules.h"
#include "rules_fixture.h"

namespace guandan {
namespace {

using test::FormatCards;

using Recognition = RulesAtLevelSeven;

// Level 7, wild card 7h. "shown" is the output array (and the play record).
TEST_F(Recognition, TypesStrengthsAndShownCards) {
  // One case: `hint` goes to Recognise unchanged, `strength` is the rank that plays of one type
  // compare by, and `shown` is the exact output text, so card order and wild substitutions are
  // checked too.
  struct Row {
    const char* cards;
    int hint;
    PlayType type;
    int strength;
    const char* shown;
  };
  // Strengths follow the card value up to the ace at 14; the level card counts 15 and a pair of
  // small jokers 16. Runs use natural values instead, so the 7 in 5-6-7-8-9 is an ordinary step
  // and the straight has strength 9, although the 7 is still shown first. An ace may end a run at
  // 14 or start it low, as in A-2-3-4-5 with strength 5. With 3d 3c 4d 4c and two wild cards, hint
  // 0 gives the triples 3 and 4, while hint 5 turns both wilds into fives for a pair run of 5.
  const Row rows[] = {
      {"7h", 0, PlayType::Single, 15, "7h"},
      {"7h Ad", 0, PlayType::Pair, 14, "Ah Ad"},
      {"SJ SJ", 0, PlayType::Pair, 16, "SJ SJ"},
      {"SJ BJ", 0, PlayType::None, 0, "XX XX"},
      {"7h BJ", 0, PlayType::None, 0, "XX XX"},
      {"SJ 7h", 0, PlayType::None, 0, "XX XX"},
      {"5d 5c", 1, PlayType::Pair, 5, "5c 5d"},
      {"7h 7h 9c", 0, PlayType::Triple, 9, "9h 9h 9c"},
      {"Ad 2c 3h 4s 5d", 0, PlayType::Straight, 5, "Ad 5d 4s 3h 2c"},
      {"10d Jc Qh Ks Ad", 0, PlayType::Straight, 14, "Ad Ks Qh Jc 10d"},
      {"Jd Qc Kh As 2d", 0, PlayType::None, 0, "XX XX XX XX XX"},
      {"5d 6c 7s 8h 9d", 0, PlayType::Straight, 9, "7s 9d 8h 6c 5d"},
      {"3d 4c 6s 7h 7h", 0, PlayType::Straight, 7, "7h 6s 5h 4c 3d"},
      {"2d 3d 4d 5d 7h", 0, PlayType::StraightFlush, 6, "6d 5d 4d 3d 2d"},
      {"10c Jc Qc Kc 7h", 0, PlayType::StraightFlush, 14, "Ac Kc Qc Jc 10c"},
      {"3d 3c 4d 4c 7h 7h", 0, PlayType::TripleRun, 4, "4h 4c 4d 3h 3c 3d"},
      {"3d 3c 4d 4c 7h 7h", 5, PlayType::PairRun, 5, "5h 5h 4c 4d 3c 3d"},
      {"Ad Ac 2d 2c 3d 3c", 0, PlayType::PairRun, 3, "Ac Ad 3c 3d 2c 2d"},
      {"Ad Ac Ah 2d 2c 2h", 0, PlayType::TripleRun, 2, "Ah Ac Ad 2h 2c 2d"},
      {"Kd Kc Ks 7h 7h", 0, PlayType::Bomb, 13, "Kh Kh Ks Kc Kd"},
      {"7d 7c 7s 7d", 0, PlayType::Bomb, 15, "7s 7c 7d 7d"},
      {"5d 5c 5h 5s 5d 7h", 0, PlayType::LongBomb, 5, "5h 5s 5h 5c 5d 5d"},
      {"Kd Kc Ks 5d 7h", 0, PlayType::FullHouse, 13, "Ks Ks Ks 5d 5d"},
      {"Kd 5d 5c 5s 7h", 0, PlayType::FullHouse, 5, "5s 5s 5s Kd Kd"},
      {"BJ BJ 5d 5c 5s", 0, PlayType::FullHouse, 5, "5s 5s 5s BJ BJ"},
      {"BJ SJ 5d 5c 5s", 0, PlayType::None, 0, "XX XX XX XX XX"},
      {"Kd Kc Kh Ks Ad", 0, PlayType::None, 0, "XX XX XX XX XX"},
      {"SJ BJ SJ BJ", 0, PlayType::JokerBomb, 16, "SJ BJ SJ BJ"},
  };
  for (const Row& row : rows) {
    // All rows share one rules object, so a row must give its result whatever play an earlier row
    // recorded.
    Hand hand = HandOf(row.cards);
    GuandanCard out[kMaxCards];
    // Starting at -1 lets the rows of type None prove that strength is really written as 0.
    int strength = -1;
    const PlayType type = rules.Recognise(hand.cards, hand.count, out, row.hint, &strength);
    const std::string name = std::string(row.cards) + " hint " + std::to_string(row.hint);
    EXPECT_EQ(type, row.type) << name;
    EXPECT_EQ(strength, row.strength) << name;
    EXPECT_EQ(FormatCards(out, hand.count), row.shown) << name;
    if (type != PlayType::None) {
      EXPECT_EQ(rules.play.type, type) << name;
      EXPECT_EQ(rules.play.strength, strength) << name;
      EXPECT_EQ(FormatCards(rules.play.cards, rules.play.count), row.shown) << name;
    }
  }
}

TEST_F(Recognition, AFailedRecogniserClearsItsOutputAndLeavesThePlay) {
  Hand pair = HandOf("9d 9c");
  GuandanCard out[kMaxCards];
  int strength = 0;
  // Fills `out`, `strength` and the recorded play with a pair of nines, the state that the failed
  // call below is measured against; without it the later checks would mean nothing.
  ASSERT_TRUE(rules.IsPair(pair.cards, pair.count, out, &strength));

  Hand notATriple = HandOf("9d 9c 8s");
  EXPECT_FALSE(rules.IsTriple(notATriple.cards, notATriple.count, out, &strength));
  // It was 9 after the pair, so 0 shows that the failed call cleared it.
  EXPECT_EQ(strength, 0);
  EXPECT_EQ(FormatCards(out, 3), "XX XX XX");
  EXPECT_EQ(rules.play.type, PlayType::Pair);
  EXPECT_EQ(rules.play.count, 2);
  EXPECT_EQ(rules.play.strength, 9);
  // The recorded play keeps its own cards: clearing `out` did not touch them.
  EXPECT_EQ(FormatCards(rules.play.cards, 2), "9c 9d");
}

TEST_F(Recognition, CountsOutsideOneToTwentySevenFormNothing) {
  GuandanCard cards[kMaxCards + 1] = {};
  GuandanCard out[kMaxCards + 1];
  // Every card is the same nine, so the call with one card too many cannot fail because of mixed
  // values.
  for (GuandanCard& card : cards) card = GuandanCard{2, 9, 0};
  int strength = -1;
  EXPECT_EQ(rules.Recognise(cards, 0, out, 0, &strength), PlayType::None);
  EXPECT_EQ(rules.Recognise(cards, kMaxCards + 1, out, 10, &strength), PlayType::None);
  EXPECT_EQ(strength, 0);
  // The fixture is built anew for each test, so None here means that neither call recorded a play.
  EXPECT_EQ(rules.play.type, PlayType::None);
}

using BeatTest = RulesAtLevelSeven;

TEST_F(BeatTest, NewPlayAgainstPrevious) {
  struct Row {
    const char* cards;
    const char* previous;
    bool beats;
  };
  // Equal strength never beats, and suits do not break ties: 7s fails against 7d. Full houses
  // compare by their triple, so threes with aces beat twos with kings. Among bombs more cards win
  // before rank does, as seven fours beat six aces; a straight flush ranks between five and six
  // equal cards, and the four jokers beat even eight nines. Against an empty previous play a bomb
  // answers true but a single false, so false does not mean that the cards form no play.
  const Row rows[] = {
      {"7d", "Ad", true},
      {"SJ", "7d", true},
      {"BJ", "SJ", true},
      {"7s", "7d", false},
      {"7h", "7c", false},
      {"Ah", "Ad", false},
      {"5d 5c", "3d", false},
      {"Ad 2c 3h 4s 5d", "2d 3c 4h 5s 6d", false},
      {"2d 3c 4h 5s 6d", "Ad 2c 3h 4s 5d", true},
      {"3d 3c 3h Ad Ac", "2d 2c 2h Kd Kc", true},
      {"3d 3c 4d 4c 7h 7h", "2d 2c 3d 3c 4d 4c", true},  // the hint makes it a PairRun of 5
      {"9d 9c 9h 9s", "8d 8c 8h 8s", true},
      {"2d 2c 2h 2s 2d", "2d 2c 2h 2s", true},
      {"2d 2c 2h 2s", "2d 2c 2h 2s 2d", false},
      {"2s 3s 4s 5s 6s", "2d 2c 2h 2s 2d", true},
      {"2d 2c 2h 2s 2d", "2s 3s 4s 5s 6s", false},
      {"3d 3c 3h 3s 3d 3c", "2s 3s 4s 5s 6s", true},
      {"2s 3s 4s 5s 6s", "3d 3c 3h 3s 3d 3c", false},
      {"4d 4c 4h 4s 4d 4c 4h", "Ad Ac Ah As Ad Ac", true},
      {"SJ SJ BJ BJ", "9d 9c 9h 9s 9d 9c 9h 9s", true},
      {"9d 9c 9h 9s 9d 9c 9h 9s", "SJ SJ BJ BJ", false},
      {"SJ BJ BJ SJ", "SJ SJ BJ BJ", false},
      {"3c 4c 5c 6c 7h", "2s 3s 4s 5s 6s", true},
      {"2d 2c", "2s 3s 4s 5s 6s", false},
      {"Ad", "", false},
      {"5d 5c 5h 5s", "", true},
      {"Ad", "Kd Qc", false},  // an unrecognised previous play
  };
  for (const Row& row : rows) {
    Hand cards = HandOf(row.cards);
    const Hand previous = HandOf(row.previous);
    EXPECT_EQ(rules.CanBeat(cards.cards, cards.count, previous.cards, previous.count), row.beats)
        << row.cards << " against " << row.previous;
  }
}

// CanBeat records the new cards even when they lose: 5d with the wild card becomes a pair of
// strength 5, which fails against 9. A caller therefore cannot read the play to be beaten from
// `rules.play` afterwards.
TEST_F(BeatTest, AfterAFalseAnswerThePlayHoldsTheNewCards) {
  Hand cards = HandOf("5d 7h");
  const Hand previous = HandOf("9d 9c");
  EXPECT_FALSE(rules.CanBeat(cards.cards, cards.count, previous.cards, previous.count));
  EXPECT_EQ(rules.play.type, PlayType::Pair);
  EXPECT_EQ(rules.play.strength, 5);
  EXPECT_EQ(rules.play.count, 2);
  EXPECT_EQ(FormatCards(rules.play.cards, 2), "5h 5d");
  EXPECT_EQ(FormatCards(previous.cards, previous.count), "9d 9c");
}

}  // namespace
}  // namespace guandan
