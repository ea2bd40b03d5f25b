// The hint list over fixed hands: candidates in order, no two with the same
// rank counts, each one playable on the last play.
#include "doudizhu/rules/hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_notation.h"
#include "doudizhu/rules/combinations.h"
#include "play_corpus.h"

namespace doudizhu {
namespace {

using test::Cards;

// Ranks only: "10 10 10 J J J 3 6".
std::string Ranks(const HintUnit& unit) {
  std::string out;
  for (int k = 0; k < unit.size; ++k) {
    std::string word = test::Notation(&unit.cards[k], 1);
    // Notation ends each suited card with one suit letter, so "10s" becomes "10". The jokers carry
    // no suit and would lose their J.
    if (word != "SJ" && word != "BJ") word.pop_back();
    out += (k > 0 ? " " : "") + word;
  }
  return out;
}

std::vector<std::string> Build(HintList& list, const char* hand, const char* last) {
  const std::vector<CardByte> cards = Cards(hand);
  const std::vector<CardByte> played = Cards(last);
  // An empty `last` stands for a free lead. Build may be called again on the same list, as the
  // cycling test does.
  list.Build(cards.data(), static_cast<int>(cards.size()), played.data(), static_cast<int>(played.size()));
  std::vector<std::string> out;
  for (const HintUnit& unit : list.Units()) out.push_back(Ranks(unit));
  return out;
}

using Hints = std::vector<std::string>;

TEST(HintListTest, CandidatesInOrder) {
  const char* const kSeventeen = "BJ SJ 2 2 A K K Q J 10 9 9 8 7 6 5 3";
  const char* const kTriples = "2 A A A K K K Q Q J 10 8 8 7 5 4 4";
  const char* const kPlanes = "SJ K K Q Q Q J J J 10 10 10 9 8 6 5 5 4 4 3";
  struct Case {
    const char* hand;
    const char* last;
    Hints expected;
  };
  // Candidates rise in strength, but cards that need no group broken come first. On K K K with a
  // single wing, 5 7 10 J 2 are lone cards, 4 8 Q come out of pairs and the ace out of a triple,
  // which is why 4 follows 2. Against a single K the lone ace precedes the 2 for the same reason.
  // Bombs and the rocket close the list, and nothing answers a rocket.
  const Case cases[] = {
      {kSeventeen, "", {"3", "5", "6", "7", "8", "10", "J", "Q", "A", "9 9", "K K", "2 2", "BJ SJ"}},
      // Both jokers as singles and the rocket too.
      {kSeventeen, "K", {"A", "2", "BJ", "SJ", "BJ SJ"}},
      {kSeventeen, "K K", {"2 2", "BJ SJ"}},
      {kSeventeen, "3 4 5 6 7",
       {"9 8 7 6 5", "10 9 8 7 6", "J 10 9 8 7", "Q J 10 9 8", "K Q J 10 9", "A K Q J 10", "BJ SJ"}},
      {kSeventeen, "SJ BJ", {}},
      {kTriples, "3 3 3 4",
       {"K K K 5", "K K K 7", "K K K 10", "K K K J", "K K K 2", "K K K 4", "K K K 8", "K K K Q", "K K K A",
        "A A A 5", "A A A 7", "A A A 10", "A A A J", "A A A 2", "A A A 4", "A A A 8", "A A A Q", "A A A K"}},
      {kTriples, "Q Q Q 4 4",
       {"K K K 4 4", "K K K 8 8", "K K K Q Q", "K K K A A", "A A A 4 4", "A A A 8 8", "A A A Q Q", "A A A K K"}},
      {kPlanes, "3 3 3 4 4 4 5 5 6 6",
       {"10 10 10 J J J 4 4 5 5", "10 10 10 J J J 5 5 K K", "10 10 10 J J J K K Q Q", "J J J Q Q Q 4 4 5 5",
        "J J J Q Q Q 5 5 K K", "J J J Q Q Q K K 10 10"}},
      // Against an eight-card bomb no four-card bomb; against four with
      // two pairs only the bombs.
      {"BJ 2 A A 5 5 5 5 3", "3 3 3 3 4 4 4 4", {}},
      {"BJ 2 A A K 5 5 5 5 3", "4 4 4 4 6 6 7 7", {"5 5 5 5"}},
      {"BJ 2 A A K 5 5 5 5 3", "4 4 4 4 6 7", {"5 5 5 5 K 2", "5 5 5 5 BJ K", "5 5 5 5 A K", "5 5 5 5"}},
  };
  for (const Case& c : cases) {
    HintList list;
    EXPECT_EQ(Build(list, c.hand, c.last), c.expected) << c.hand << " against " << c.last;
  }
}

TEST(HintListTest, PlanesWithSinglesTakeTheWingsFromEachStart) {
  HintList list;
  const Hints hints = Build(list, "SJ K K Q Q Q J J J 10 10 10 9 8 6 5 5 4 4 3", "3 3 3 4 4 4 5 6");
  // Nine ranks remain beside each pair of triples. Taking two neighbours in wing order from each
  // start gives eight choices, and the two planes, 10 with J and J with Q, make 16. The assertion
  // stops the test before the indexing below could run past a shorter list.
  ASSERT_EQ(hints.size(), 16u);
  EXPECT_EQ(hints.front(), "10 10 10 J J J 3 6");
  // The last start of the first plane: the wing order ends with the K from the pair and the Q from
  // the triple, so index 7 is the eighth choice.
  EXPECT_EQ(hints[7], "10 10 10 J J J K Q");
  EXPECT_EQ(hints.back(), "J J J Q Q Q K 10");
}

TEST(HintListTest, EveryCandidateComesFromTheHandAndMayBePlayed) {
  const char* const lasts[] = {"3", "3 3", "3 3 3", "3 3 3 4", "3 3 3 4 4", "3 3 3 4 4 4 5 6",
                               "3 3 3 4 4 4 5 5 6 6", "3 4 5 6 7", "3 3 4 4 5 5", "3 3 3 4 4 4",
                               "3 3 3 3 4 5", "3 3 3 3 4 4 5 5", "3 3 3 3", "3 3 3 3 4 4 4 4", "SJ BJ", ""};
  // Four hands against sixteen last plays, the empty one included, make 64 lists.
  for (const std::vector<CardByte>& hand : test::HandCorpus()) {
    for (const char* text : lasts) {
      const std::vector<CardByte> last = Cards(text);
      HintList list;
      list.Build(hand.data(), static_cast<int>(hand.size()), last.data(), static_cast<int>(last.size()));
      const std::string where = test::Notation(hand) + " against " + text;
      for (size_t i = 0; i < list.Units().size(); ++i) {
        const HintUnit& unit = list.Units()[i];
        // The empty last play must be passed as a free lead; otherwise CanPlay would accept only
        // bombs and the rocket.
        EXPECT_EQ(CanPlay(unit.cards, unit.size, last.empty(), last.data(), static_cast<int>(last.size())), 1)
            << Ranks(unit) << ", " << where;
        // Each hand card can be matched once, so a candidate that uses the same card twice fails
        // even if the hand contains that card.
        std::vector<bool> used(hand.size(), false);
        for (int k = 0; k < unit.size; ++k) {
          bool found = false;
          for (size_t h = 0; h < hand.size() && !found; ++h) {
            if (!used[h] && SameCard(hand[h], unit.cards[k])) used[h] = found = true;
          }
          EXPECT_TRUE(found) << Ranks(unit) << ", " << where;
        }
        // Looking only at earlier candidates compares each pair once and never a candidate with
        // itself.
        for (size_t j = 0; j < i; ++j) {
          EXPECT_NE(std::string(list.Units()[j].signature), std::string(unit.signature)) << where;
        }
      }
    }
  }
}

TEST(HintListTest, NextCyclesAndWraps) {
  HintList list;
  EXPECT_EQ(list.Next(), nullptr) << "an empty list passes";
  Build(list, "A K K Q", "J");
  // The loop below dereferences Next four times, which is valid only while the list has
  // candidates.
  ASSERT_EQ(list.Units().size(), 3u);
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(Ranks(*list.Next()));
  // The lone Q and A come before the K taken from the pair, and the fourth call wraps to the first
  // candidate.
  EXPECT_EQ(seen, (Hints{"Q", "A", "K", "Q"}));
  Build(list, "A K K Q", "2");
  // Nothing in the hand beats a 2, so the list is empty. The four earlier calls moved the
  // position, and a new Build has to start it again from zero.
  EXPECT_EQ(list.Index(), 0u);
  EXPECT_EQ(list.Next(), nullptr);
}

}  // namespace
}  // namespace doudizhu
