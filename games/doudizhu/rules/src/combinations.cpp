/*
 * Sorts cards by strength, cuts them into groups of equal rank and reads the kind of play from the
 * group sizes. ClassifyPlay works through ArrangeByGroups, which calls AnalyseGroups; CanPlay
 * classifies copies of both plays and compares them. Larger groups are written first, so the first
 * card of an arranged play serves as its key. CompleteChain works apart from this, on the
 * positions of the raised cards. Nothing is kept between calls.
 */
#include "doudizhu/rules/combinations.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace doudizhu {
namespace {

constexpr int kSingles = 0;
constexpr int kPairs = 1;
constexpr int kTriples = 2;
constexpr int kFours = 3;
constexpr int kJokers = 4;
constexpr int kRowSize = 25;

// Strengths by rank (CardStrength).
constexpr auto kStrengthOfRank = [] {
  // One entry for each value of the five-bit rank, so no card indexes past the end. The jump from
  // 14 to 100 keeps a 2 out of chains, whose neighbours must be one apart.
  std::array<int16_t, 32> strength{};
  strength[2] = 100;
  for (int rank = 3; rank <= kRankAce; ++rank) strength[rank] = static_cast<int16_t>(rank);
  strength[kRankSmallJoker] = 200;
  strength[kRankBigJoker] = 300;
  return strength;
}();

// The sort key: strength, then suit.
int StrengthAndSuit(CardByte card) { return kStrengthOfRank[CardRank(card)] * 4 + CardSuit(card); }

void AppendToRow(CardGroups* groups, int row, const CardByte* cards, int n) {
  for (int k = 0; k < n && groups->count[row] < kRowSize; ++k) groups->row[row][groups->count[row]++] = cards[k];
}

// Moves the groups of `size` equal strengths (the two jokers for size 5)
// from the sorted cards into their row; the rest keeps its order.
void ExtractGroups(CardByte* cards, int* n, int size, CardGroups* groups) {
  if (size == 5) {
    if (*n > 1 && CardStrength(cards[0]) == 300 && CardStrength(cards[1]) == 200) {
      AppendToRow(groups, kJokers, cards, 2);
      std::memmove(cards, cards + 2, static_cast<size_t>(*n - 2));
      *n -= 2;
    }
    return;
  }
  CardByte rest[kRowSize];
  int kept = 0;
  int moved = 0;
  for (int i = 0; i < *n;) {
    // Equal cards lie together after the sort, so comparing the two ends of the window covers the
    // cards between.
    if (i + size - 1 < *n && CardStrength(cards[i]) == CardStrength(cards[i + size - 1])) {
      AppendToRow(groups, size - 1, cards + i, size);
      moved += size;
      i += size;
    } else {
      rest[kept++] = cards[i++];
    }
  }
  if (moved == 0) return;
  std::memcpy(cards, rest, static_cast<size_t>(kept));
  *n = kept;
}

int CopyCards(const CardByte* cards, int n, CardByte* out) {
  const int count = std::clamp(n, 0, kMaxCards);
  if (count > 0) std::memcpy(out, cards, static_cast<size_t>(count));
  return count;
}

bool IsFaceInChain(int rank) { return rank > 2 && rank <= kRankAce; }

}  // namespace

int CardStrength(CardByte card) { return kStrengthOfRank[CardRank(card)]; }

// Strongest first, one strength by suit from the highest; cards of one key
// keep their order.
void SortByStrength(CardByte* cards, int n) {
  for (int i = 1; i < n; ++i) {
    const CardByte card = cards[i];
    const int key = StrengthAndSuit(card);
    int j = i;
    for (; j > 0 && StrengthAndSuit(cards[j - 1]) < key; --j) cards[j] = cards[j - 1];
    cards[j] = card;
  }
}

int AnalyseGroups(const CardByte* cards, int n, CardGroups* groups) {
  *groups = CardGroups{};
  CardByte copy[kMaxCards];
  int left = CopyCards(cards, n, copy);
  SortByStrength(copy, left);
  // Larger groups go first, or a four would be taken apart as two pairs. The jokers are looked for
  // only at the front, where the sort puts them.
  if (left > 1) ExtractGroups(copy, &left, 5, groups);
  if (left > 3) ExtractGroups(copy, &left, 4, groups);
  if (left > 2) ExtractGroups(copy, &left, 3, groups);
  if (left > 1) ExtractGroups(copy, &left, 2, groups);
  AppendToRow(groups, kSingles, copy, left);
  return 1;
}

void ArrangeByGroups(CardByte* cards, int n, CardGroups* groups) {
  n = std::clamp(n, 0, kMaxCards);
  SortByStrength(cards, n);
  AnalyseGroups(cards, n, groups);
  int out = 0;
  for (int row = kJokers; row >= kSingles; --row) {
    SortByStrength(groups->row[row], groups->count[row]);
    for (int k = 0; k < groups->count[row] && out < n; ++k) {
      const CardByte card = groups->row[row][k];
      // Cards of rank 0 or 1 are dropped here, and zeros fill the places they leave at the end.
      if (CardRank(card) > 1) cards[out++] = card;
    }
  }
  std::fill(cards + out, cards + n, CardByte{0});
}

int ClassifyPlay(CardByte* cards, int n, PlayShape* shape) {
  *shape = PlayShape{};
  if (n <= 0 || n > kMaxCards) return 0;
  CardGroups g;
  ArrangeByGroups(cards, n, &g);
  const int32_t* count = g.count;
  int32_t type = kNoCombination;
  if (n == count[kJokers]) {
    type = kRocket;
  } else if (n == count[kFours]) {
    type = kBomb;
  } else if (n < 4 && CardRank(cards[0]) == CardRank(cards[n - 1])) {
    type = n;
  } else if (count[kFours] > 0 && ((count[kSingles] == 2 && n == 6) || (count[kPairs] == 4 && n == 8))) {
    type = kFourWithTwo;
  }
  if (type != kNoCombination) {
    *shape = PlayShape{type, cards[0]};
    return 1;
  }
  if (n % 4 == 0 || n % 5 == 0) {
    // The counts are cards, not groups: 5 5 5 4 4 4 9 7 has 6 / 3 = 2 triples and 2 singles.
    const int triples = count[kTriples] / 3;
    const bool others_empty = count[kFours] == 0 && count[kJokers] == 0;
    const bool with_pairs = triples == count[kPairs] / 2 && count[kTriples] % 3 == count[kPairs] % 2 &&
                            count[kSingles] == 0 && others_empty;
    const bool with_singles = triples == count[kSingles] && count[kPairs] == 0 && others_empty;
    // The triples must also be consecutive: in that example 5 = 4 + 2 - 1. A lone triple passes
    // with any strength.
    if (triples > 0 && (with_pairs || with_singles) &&
        CardStrength(g.row[kTriples][0]) == CardStrength(g.row[kTriples][count[kTriples] - 1]) + triples - 1) {
      *shape = PlayShape{kTripleWithWings, cards[0]};
      return 1;
    }
  }
  if (n < 5) return 0;
  for (int k = kTriples; k >= kSingles; --k) {
    // Groups in these rows differ in strength, so the distance between the ends proves that there
    // is no gap: 5 5 4 4 3 3 has 6 / 2 = 3 groups, and 5 = 3 + 3 - 1.
    if (count[k] == n && CardStrength(g.row[k][0]) == CardStrength(g.row[k][n - 1]) + n / (k + 1) - 1) {
      *shape = PlayShape{k + kStraight, cards[0]};
      return 1;
    }
  }
  return 0;
}

int CanPlay(const CardByte* selected, int n, bool free_lead, const CardByte* last, int last_count,
            int* bomb_kind) {
  if (bomb_kind != nullptr) *bomb_kind = kNotBomb;
  if (n <= 0) return 0;
  CardByte mine_cards[kMaxCards];
  PlayShape mine;
  // ClassifyPlay rewrites its input, so it gets a copy. CopyCards cuts a longer selection to
  // kMaxCards, which is why n itself is tested afterwards.
  ClassifyPlay(mine_cards, CopyCards(selected, n, mine_cards), &mine);
  if (n > kMaxCards || mine.type <= 0) return 0;
  if (!free_lead) {
    CardByte last_cards[kMaxCards];
    PlayShape before;
    if (last != nullptr) ClassifyPlay(last_cards, CopyCards(last, last_count, last_cards), &before);
    const bool beats = n == last_count && mine.type == before.type && CardStrength(before.key) < CardStrength(mine.key);
    // Only a bomb or the rocket crosses types, by the order of PlayType. When the last play is
    // null or no combination its type is -1, and these are the only plays allowed.
    const bool overrides = before.type < mine.type && mine.type > kFourWithTwo;
    if (!beats && !overrides) return 0;
  }
  if (bomb_kind != nullptr) *bomb_kind = mine.type == kBomb ? kBombKind : mine.type == kRocket ? kRocketKind : kNotBomb;
  return 1;
}

void CompleteChain(CardByte* cards, int n) {
  n = std::clamp(n, 0, kMaxCards);
  int first = -1;
  int end = -1;
  for (int i = 0; i < n; ++i) {
    if (!IsRaised(cards[i])) continue;
    if (first < 0) first = i;
    end = i;
  }
  if (first < 0 || !IsFaceInChain(CardRank(cards[first])) || !IsFaceInChain(CardRank(cards[end]))) return;
  const int top = CardRank(cards[first]);
  const int span = top - CardRank(cards[end]);
  // A negative span, from cards out of display order, ends here too. The largest is 14 - 3 = 11,
  // so the slots used are 0 to 11.
  if (span < 2) return;

  struct Slot {
    int count = 0;
    int positions[3] = {};
  };
  Slot slots[13];
  auto add = [&](int slot, int position) {
    Slot& s = slots[slot];
    s.positions[std::min(s.count, 2)] = position;
    ++s.count;
  };
  int slot = 0;
  add(0, first);
  for (int i = first + 1; i <= end; ++i) {
    const int rank = CardRank(cards[i]);
    if (rank == top - slot) {
      add(slot, i);
    } else if (rank == top - slot - 1 && slot < span) {
      // The slot moves on only to the next lower rank, so a missing rank leaves it short of span
      // and the selection stays as it was.
      add(++slot, i);
    }
  }
  Slot& last = slots[span];
  const int kept = std::min(last.count, 3);
  for (int k = 1; k < kept; ++k) {
    // The player's own last card goes first, as only the first `least` cards of a slot are raised;
    // otherwise a straight could end in two cards of one rank.
    if (last.positions[k] == end) std::swap(last.positions[0], last.positions[k]);
  }
  if (slot != span) return;
  int least = slots[0].count;
  for (int s = 1; s <= span; ++s) least = std::min(least, slots[s].count);
  // A straight needs five ranks (span 4), pairs and triples need three. In 9 8 8 7 6 5 with the 9
  // and the 5 raised, least is 1, so just one 8 is raised.
  if (least == 0 || least > 3 || (least == 1 && span < 4)) return;
  for (int s = 0; s <= span; ++s) {
    for (int k = 0; k < least; ++k) cards[slots[s].positions[k]] |= kCardRaised;
  }
}

}  // namespace doudizhu
