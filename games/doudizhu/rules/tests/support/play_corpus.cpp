/*
 * Builds the plays and hands shared by the tests, and judges plays by a second method to set
 * against the rules. The corpus is assembled from groups of equal rank and chains of such groups,
 * followed by refused sets. The reference counts cards per rank, derives type and key from the
 * group sizes, and compares two plays by those. It borrows CardStrength from the rules, so only
 * the classification and comparison are independent, not the strength order.
 */
#include "play_corpus.h"

#include <algorithm>

#include "card_notation.h"

namespace doudizhu::test {
namespace {

// Ranks in strength order, 3 to 2.
constexpr int kChainRanks[12] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// Suits run down from spades, so `size` may be at most 4.
std::vector<CardByte> Group(int rank, int size) {
  std::vector<CardByte> cards;
  for (int s = 0; s < size; ++s) cards.push_back(MakeCard(kSuitSpades - s, rank));
  return cards;
}

void Append(std::vector<CardByte>& to, const std::vector<CardByte>& cards) {
  to.insert(to.end(), cards.begin(), cards.end());
}

// `length` groups of `size` from chain rank index `from`.
std::vector<CardByte> Chain(int from, int length, int size) {
  std::vector<CardByte> cards;
  for (int k = 0; k < length; ++k) Append(cards, Group(kChainRanks[from + k], size));
  return cards;
}

// The suit has no part in the value. Because the 2 maps to 100 and the ace to 14, the consecutive
// checks below exclude the 2 without a special case.
int Strength(int rank) { return CardStrength(MakeCard(0, rank)); }

}  // namespace

std::vector<CorpusPlay> PlayShapeCorpus() {
  std::vector<CorpusPlay> plays;
  auto add = [&](std::vector<CardByte> cards, PlayType type) { plays.push_back({std::move(cards), type}); };
  for (int rank = 2; rank <= kRankAce; ++rank) {
    add(Group(rank, 1), kSingle);
    add(Group(rank, 2), kPair);
    add(Group(rank, 3), kTriple);
    add(Group(rank, 4), kBomb);
  }
  add(Cards("SJ"), kSingle);
  add(Cards("BJ"), kSingle);
  add(Cards("SJ BJ"), kRocket);
  for (int length = 5; length <= 12; ++length) add(Chain(0, length, 1), kStraight);
  // Ten pairs make 20 cards, the most a play may have. Straights stop at 12 because the chain
  // ranks end there, and triples at six because a seventh would make 21.
  for (int length = 3; length <= 10; ++length) add(Chain(0, length, 2), kPairStraight);
  for (int length = 2; length <= 6; ++length) add(Chain(0, length, 3), kTripleStraight);
  // Planes with singles (up to five triples) and with pairs (up to four),
  // the wings taken from the ranks above the triples.
  for (int length = 1; length <= 5; ++length) {
    std::vector<CardByte> cards = Chain(0, length, 3);
    Append(cards, Chain(length, length, 1));
    add(cards, kTripleWithWings);
  }
  for (int length = 1; length <= 4; ++length) {
    std::vector<CardByte> cards = Chain(0, length, 3);
    Append(cards, Chain(length, length, 2));
    add(cards, kTripleWithWings);
  }
  add(Cards("4 4 4 4 5 6"), kFourWithTwo);
  add(Cards("4 4 4 4 5 5 6 6"), kFourWithTwo);
  for (int fours = 2; fours <= 4; ++fours) add(Chain(0, fours, 4), kBomb);
  // As many non-combinations.
  const size_t shapes = plays.size();
  const char* const kRefused[] = {"SJ BJ 3",     "3 4",         "3 3 4",          "3 3 4 4",         "3 4 5 6",
                                  "J Q K A 2", "4 4 4 4 5 5", "4 4 4 4 SJ BJ",  "K K K A A A 2 2 2",
                                  "Q Q Q K K K A A A 2 2 2",   "3 3 3 4 4 4 5 5", "3 3 3 3 4"};
  for (size_t i = 0; plays.size() < 2 * shapes; ++i) {
    add(Cards(kRefused[i % std::size(kRefused)]), kNoCombination);
  }
  return plays;
}

// The hands differ in what they offer: both jokers in the first, neighbouring triples of aces and
// kings in the second, four 3s in the third, and three triples in a row in the fourth.
std::vector<std::vector<CardByte>> HandCorpus() {
  return {
      Cards("BJ SJ 2 2 A K K Q J 10 9 9 8 7 6 5 3"),
      Cards("2 A A A K K K Q Q J 10 8 8 7 5 4 4"),
      Cards("BJ 2 2 2 A A Q Q J J 10 10 9 7 7 6 3 3 3 3"),
      Cards("SJ K K Q Q Q J J J 10 10 10 9 8 6 5 5 4 4 3"),
  };
}

PlayType ReferenceClassify(const CardByte* cards, int n) { return ReferenceShapeOf(cards, n).type; }

ReferenceShape ReferenceShapeOf(const CardByte* cards, int n) {
  if (n <= 0 || n > kMaxCards) return {kNoCombination, 0};
  // Expects ranks up to 16 and at most four cards of a rank, since the counts index the arrays
  // below.
  int count[17] = {};
  for (int i = 0; i < n; ++i) ++count[CardRank(cards[i])];
  const bool rocket = count[kRankSmallJoker] == 1 && count[kRankBigJoker] == 1;
  int of_size[5] = {};
  int low[5] = {1000, 1000, 1000, 1000, 1000};
  int high[5] = {};
  for (int rank = 2; rank <= kRankBigJoker; ++rank) {
    const int c = count[rank];
    if (c == 0) continue;
    ++of_size[c];
    low[c] = std::min(low[c], Strength(rank));
    high[c] = std::max(high[c], Strength(rank));
  }
  const int ranks = of_size[1] + of_size[2] + of_size[3] + of_size[4];
  const int largest = of_size[4] ? 4 : of_size[3] ? 3 : of_size[2] ? 2 : 1;
  // The key is the strongest rank of the largest group size. In 3 3 3 4 4 4 5 6 that size is 3, so
  // the key is 4 and not 6.
  auto shape = [&](PlayType type) { return ReferenceShape{type, type == kNoCombination ? 0 : high[largest]}; };
  if (rocket && n == 2) return shape(kRocket);
  // True when every card belongs to a four, however many there are. The ranks need not be
  // neighbours, so 3 3 3 3 K K K K passes.
  if (of_size[4] * 4 == n) return shape(kBomb);
  // One to three equal cards use their count as the type, which relies on kSingle, kPair and
  // kTriple being 1, 2 and 3.
  if (ranks == 1 && n < 4) return shape(static_cast<PlayType>(n));
  // With six cards the two extras must be different ranks, so 4 4 4 4 5 5 fails with no single.
  // Both jokers are refused as wings.
  if (of_size[4] == 1 && !rocket && ((n == 6 && of_size[1] == 2) || (n == 8 && of_size[2] == 2))) {
    return shape(kFourWithTwo);
  }
  const int triples = of_size[3];
  const bool plain = of_size[4] == 0 && !rocket;
  const bool wings = plain && triples > 0 &&
                     ((of_size[1] == triples && of_size[2] == 0) || (of_size[2] == triples && of_size[1] == 0));
  // Consecutive triples span exactly their number: 3 and 4 give 4 == 3 + 2 - 1, while K, A and 2
  // give 100 against 15.
  if (wings && high[3] == low[3] + triples - 1) return shape(kTripleWithWings);
  // Sets the minimum chain lengths. It drops 3 4 5 6 and 3 3 4 4, and from five cards on, equal
  // groups in a row mean at least five singles, three pairs or two triples.
  if (n < 5) return shape(kNoCombination);
  for (int size = 3; size >= 1; --size) {
    if (ranks == of_size[size] && plain && high[size] == low[size] + ranks - 1) {
      // Relies on the three straight types following each other in the enum, from singles to
      // triples.
      return shape(static_cast<PlayType>(kStraight + size - 1));
    }
  }
  return shape(kNoCombination);
}

bool ReferenceBeats(const CardByte* cards, int n, const CardByte* last, int last_count) {
  const ReferenceShape mine = ReferenceShapeOf(cards, n);
  if (mine.type == kNoCombination) return false;
  const ReferenceShape before = ReferenceShapeOf(last, last_count);
  if (mine.type == kRocket) return before.type != kRocket;
  // A bomb ignores length only against other shapes, no combination included. Bomb on bomb falls
  // through to the equal length and stronger key below.
  if (mine.type == kBomb && before.type != kBomb && before.type != kRocket) return true;
  return n == last_count && mine.type == before.type && mine.key > before.key;
}

}  // namespace doudizhu::test
