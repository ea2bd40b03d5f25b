// Strength order, groups, classification, comparison and chain completion,
// written in the card notation of the test support.
#include "doudizhu/rules/combinations.h"

#include <gtest/gtest.h>

#include <vector>

#include "card_notation.h"
#include "play_corpus.h"

namespace doudizhu {
namespace {

using test::Cards;
using test::Notation;

TEST(CardOrder, SortsByStrengthThenSuit) {
  std::vector<CardByte> cards = Cards("3d 2h BJ Ah SJ 3s 2s Kc 3h");
  SortByStrength(cards.data(), static_cast<int>(cards.size()));
  // Strongest card first, and within a rank from spades down to diamonds. The 2 stands above the
  // ace and below both jokers.
  EXPECT_EQ(Notation(cards), "BJ SJ 2s 2h Ah Kc 3s 3h 3d");
  // The 2 gets 100 instead of a value next to the ace's 14. The gap places it above the ace and
  // also keeps any test for consecutive strengths from running a chain through it.
  EXPECT_EQ(CardStrength(MakeCard(0, 2)), 100);
  EXPECT_EQ(CardStrength(MakeCard(0, kRankBack)), 0);
  // The raised flag must not leak into the strength, or selecting a card would change how it sorts
  // and compares.
  EXPECT_EQ(CardStrength(MakeCard(0, 9) | kCardRaised), 9);
}

TEST(CardGroupsTest, LargerGroupsFirstAndArrangedRocketToSingles) {
  const std::vector<CardByte> input = Cards("5 +3 3 3 4 4 SJ BJ 2 2 2 2 9");
  CardGroups groups;
  EXPECT_EQ(AnalyseGroups(input.data(), static_cast<int>(input.size()), &groups), 1);
  EXPECT_EQ(Notation(Cards("5 +3 3 3 4 4 SJ BJ 2 2 2 2 9")), Notation(input)) << "the cards stay as they were";
  // Rows 0 to 3 hold the singles, pairs, triples and fours, and row 4 the two jokers. The counts
  // are cards, not groups: the four 2s give 4 in row 3, while the single 9 and 5 give 2 in row 0.
  const int expected[5] = {2, 2, 3, 4, 2};
  for (int row = 0; row < 5; ++row) EXPECT_EQ(groups.count[row], expected[row]) << row;

  std::vector<CardByte> arranged = Cards("5 3 3 3 4 4 SJ BJ 2 2 2 2 9");
  ArrangeByGroups(arranged.data(), static_cast<int>(arranged.size()), &groups);
  // Group size decides before strength, so the triple of 3s stands ahead of the pair of 4s, and
  // the 9 and 5 come last although both outrank the 3.
  EXPECT_EQ(Notation(arranged), "BJ SJ 2s 2h 2c 2d 3s 3h 3c 4s 4h 9s 5s");
}

TEST(ClassifyPlayTest, ShapesAndKeys) {
  struct Case {
    const char* cards;
    PlayType type;
    const char* key;  // the key card's notation
  };
  // The key is the strongest card of the largest group, never a wing: 4 4 4 4 5 6 is keyed by the
  // 4, and 3 3 3 4 4 4 5 6 by the upper triple. Unsuited words start at spades, which is why the
  // expected keys end in "s". Several shapes appear in two card orders because the result must not
  // depend on the order given.
  const Case cases[] = {
      {"SJ BJ", kRocket, "BJ"},
      {"SJ", kSingle, "SJ"},
      {"7", kSingle, "7s"},
      {"9 9", kPair, "9s"},
      {"Q Q Q", kTriple, "Qs"},
      {"3 3 3 3", kBomb, "3s"},
      {"3 3 3 3 K K K K", kBomb, "Ks"},
      {"4 4 4 4 5 6", kFourWithTwo, "4s"},
      {"6 5 4 4 4 4", kFourWithTwo, "4s"},
      {"4 4 4 4 5 5 6 6", kFourWithTwo, "4s"},
      {"3 3 3 4", kTripleWithWings, "3s"},
      {"4 3 3 3", kTripleWithWings, "3s"},
      {"3 3 3 4 4", kTripleWithWings, "3s"},
      {"2 2 2 A", kTripleWithWings, "2s"},
      {"3 3 3 4 4 4 5 6", kTripleWithWings, "4s"},
      {"7 7 7 8 8 8 9 9 9 3 3 4 4 5 5", kTripleWithWings, "9s"},
      {"10 J Q K A", kStraight, "As"},
      {"3 4 5 6 7 8 9 10 J Q K A", kStraight, "As"},
      {"3 3 4 4 5 5", kPairStraight, "5s"},
      {"5 5 5 6 6 6", kTripleStraight, "6s"},
      {"5 5 5 6 6 6 7 7 7 8 8 8", kTripleStraight, "8s"},
  };
  for (const Case& c : cases) {
    // Parsed afresh for each case, since ClassifyPlay takes the cards by a writable pointer.
    std::vector<CardByte> cards = Cards(c.cards);
    PlayShape shape;
    EXPECT_EQ(ClassifyPlay(cards.data(), static_cast<int>(cards.size()), &shape), 1) << c.cards;
    EXPECT_EQ(shape.type, c.type) << c.cards;
    EXPECT_EQ(Notation(&shape.key, 1), c.key) << c.cards;
  }
}

TEST(ClassifyPlayTest, NoCombination) {
  // Several entries sit one step outside a valid shape. Straights need five ranks and pair
  // straights three, a 2 or a joker never extends a chain, and wings must match the triples in
  // number, as all singles or all pairs.
  const char* const refused[] = {
      "",                    // no cards
      "SJ BJ 3",             // the jokers are no pair with a third card
      "3 4",                 //
      "4 4 4 4 5 5",         // four with one pair
      "4 4 4 4 SJ BJ",       // four with both jokers
      "4 4 4 4 5",           //
      "Q Q Q K K K A A A 2 2 2",
      "K K K A A A 2 2 2",
      "3 3 3 5 5 5 6 7",     // triples not consecutive
      "3 3 3 4 4 4 5 5",     // a pair as two wings
      "J Q K A 2",
      "3 4 5 6",
      "3 3 4 4",
      "3 3 4 4 6 6",
      "10 J Q K A SJ",
  };
  for (const char* text : refused) {
    std::vector<CardByte> cards = Cards(text);
    PlayShape shape;
    EXPECT_EQ(ClassifyPlay(cards.data(), static_cast<int>(cards.size()), &shape), 0) << text;
    // The type has to be set on refusal too, because VoiceOfPlay reads it without looking at the
    // return value.
    EXPECT_EQ(shape.type, kNoCombination) << text;
  }
}

TEST(CanPlayTest, AgainstTheLastPlay) {
  struct Case {
    const char* mine;
    bool free_lead;
    const char* last;
    int allowed;
    int bomb_kind;
  };
  // A play of the same type needs the same number of cards as well as a stronger key. This holds
  // between bombs too: eight cards do not go on 5 5 5 5, even with kings as the key. Against other
  // shapes a bomb ignores the length. On a free lead the last play is not compared, so a 9 may
  // follow an ace.
  const Case cases[] = {
      {"9 9", false, "8 8", 1, kNotBomb},
      {"8h 8d", false, "8s 8c", 0, kNotBomb},  // an equal key is not enough
      {"7 7", false, "8 8", 0, kNotBomb},
      {"9 9 9", false, "8 8", 0, kNotBomb},     // another count
      {"5 5 5 5", false, "8 8", 1, kBombKind},
      {"SJ BJ", false, "8 8", 1, kRocketKind},
      {"SJ BJ", false, "A A A A", 1, kRocketKind},
      {"6 6 6 6", false, "5 5 5 5", 1, kBombKind},
      {"4 4 4 4", false, "5 5 5 5", 0, kNotBomb},
      {"2 2 2 2", false, "SJ BJ", 0, kNotBomb},
      {"3 3 3 3 K K K K", false, "5 5 5 5", 0, kNotBomb},
      {"3 3 3 3 K K K K", false, "4 4 4 4 5 6", 1, kBombKind},
      {"3 3 3 3 K K K K", false, "10 J Q K A", 1, kBombKind},
      {"3 3 3 3 K K K K", true, "", 1, kBombKind},
      {"4 5 6 7 8", false, "3 4 5 6 7", 1, kNotBomb},
      {"4 5 6 7 8 9", false, "3 4 5 6 7", 0, kNotBomb},
      {"K K K 3", false, "Q Q Q A", 1, kNotBomb},
      {"K K K 3 3", false, "Q Q Q A", 0, kNotBomb},
      {"3 4", true, "", 0, kNotBomb},
      {"3 3 3 4 4 4 5 6", true, "", 1, kNotBomb},
      {"9", true, "A", 1, kNotBomb},
      {"9", false, "", 0, kNotBomb},          // an empty last play takes only bombs
      {"5 5 5 5", false, "", 1, kBombKind},
      {"SJ BJ", false, "", 1, kRocketKind},
      {"3 4", false, "5 6", 0, kNotBomb},      // no combination on no combination
      {"", true, "", 0, kNotBomb},
  };
  for (const Case& c : cases) {
    const std::vector<CardByte> mine = Cards(c.mine);
    const std::vector<CardByte> last = Cards(c.last);
    // Starts at a value no case expects, so a call that returns without writing the kind is
    // caught. A refused bomb must still report kNotBomb.
    int bomb = -1;
    EXPECT_EQ(CanPlay(mine.data(), static_cast<int>(mine.size()), c.free_lead, last.data(),
                      static_cast<int>(last.size()), &bomb),
              c.allowed)
        << c.mine << " on " << c.last;
    EXPECT_EQ(bomb, c.bomb_kind) << c.mine << " on " << c.last;
  }
}

// Every play of the shape corpus on every other, against the comparison by
// rank counts.
TEST(CanPlayTest, AgreesWithTheRankCountReference) {
  // The corpus holds 180 plays, half of them no combination, which makes 32400 ordered pairs. Free
  // lead is off throughout, so the comparison is exercised each time.
  const std::vector<test::CorpusPlay> corpus = test::PlayShapeCorpus();
  for (const auto& mine : corpus) {
    for (const auto& last : corpus) {
      const int n = static_cast<int>(mine.cards.size()), last_count = static_cast<int>(last.cards.size());
      EXPECT_EQ(CanPlay(mine.cards.data(), n, false, last.cards.data(), last_count) != 0,
                test::ReferenceBeats(mine.cards.data(), n, last.cards.data(), last_count))
          << Notation(mine.cards) << " on " << Notation(last.cards);
    }
  }
}

TEST(CompleteChainTest, RaisesTheCardsBetweenTwoSelected) {
  struct Case {
    const char* hand;  // display order, "+" the selection
    const char* after;
  };
  // The two raised cards mark the ends of a run, and the cards between them are raised only if the
  // run forms a chain: five ranks of singles, three of pairs or, as in the 6 to 4 case, triples.
  // Cards outside the ends stay down, as the 9 below A K Q J 10 does. With fewer than two cards
  // raised, a gap in the ranks, or a 2 or joker at the end, the hand is left alone.
  const Case cases[] = {
      {"+7 6 5 4 +3", "+7 +6 +5 +4 +3"},
      {"7 +6 5 4 +3", "7 +6 5 4 +3"},                       // four ranks
      {"+5 5 4 4 3 +3", "+5 +5 +4 +4 +3 +3"},
      {"5 +5 4 4 3 +3", "5 +5 4 4 3 +3"},                   // the slot of the 5 holds one card
      {"+5 5 4 4 3 3 +3", "+5 +5 +4 +4 3 +3 +3"},           // the clicked end card is taken
      {"+6 6 6 5 5 5 4 4 4 +3 3", "+6 6 6 5 5 5 4 4 4 +3 3"},  // three ranks of single slots
      {"+6 6 6 5 5 5 4 4 +4", "+6 +6 +6 +5 +5 +5 +4 +4 +4"},
      {"+9 8 6 5 +4", "+9 8 6 5 +4"},                       // 7 missing
      {"+2 A K Q +J", "+2 A K Q +J"},
      {"+SJ A K Q J +10", "+SJ A K Q J +10"},
      {"+A K Q J +10 9", "+A +K +Q +J +10 9"},
      {"A +K Q J 10 9 +8", "A +K +Q +J +10 +9 +8"},
      {"+9 9 9 9 8 8 8 8 7 7 7 +7", "+9 9 9 9 8 8 8 8 7 7 7 +7"},  // four of each
      {"+8 7 6", "+8 7 6"},
      {"+8", "+8"},
      {"8 7 6 5 4", "8 7 6 5 4"},
  };
  for (const Case& c : cases) {
    std::vector<CardByte> cards = Cards(c.hand);
    CompleteChain(cards.data(), static_cast<int>(cards.size()));
    // The expected text goes through Cards and back so that it gains suits. Both hands list the
    // same ranks in the same order, so the automatic suits agree and only the raised marks can
    // differ.
    EXPECT_EQ(Notation(cards), Notation(Cards(c.after))) << c.hand;
  }
}

}  // namespace
}  // namespace doudizhu
