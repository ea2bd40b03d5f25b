// Level and wild cards, the order value and the three hand sorts.
#include <utility>

#include "guandan/guandan_rules.h"

namespace guandan {

namespace {

// Among level cards of one order the suits rank 3, 4, 2, 1.
constexpr int kLevelSuitRank[5] = {0, 1, 2, 4, 3};

int LevelSuitRank(uint8_t suit) { return suit <= 4 ? kLevelSuitRank[suit] : 0; }

// Moves the cards `matches` picks to the front, keeping the order of both parts.
template <typename Matches>
void MoveToFront(GuandanCard* cards, int count, Matches matches) {
  for (int i = 0; i < count - 1; ++i) {
    for (int j = count - 1; j > i; --j) {
      if (matches(cards[j])) std::swap(cards[j - 1], cards[j]);
    }
  }
}

// Order value descending; level cards of one order by their suit rank, the
// other cards by suit descending.
void BubbleByOrder(const GuandanRules& rules, GuandanCard* cards, int count) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < count; ++i) {
      const int first = rules.OrderOf(cards[i]), second = rules.OrderOf(cards[i + 1]);
      bool swap = first < second;
      if (first == second) {
        swap = rules.IsLevelCard(cards[i]) ? LevelSuitRank(cards[i].suit) < LevelSuitRank(cards[i + 1].suit)
                                           : cards[i].suit < cards[i + 1].suit;
      }
      if (swap) {
        std::swap(cards[i], cards[i + 1]);
        swapped = true;
      }
    }
  }
}

}  // namespace

bool GuandanRules::IsLevelCard(const GuandanCard& card) const {
  return wild.value != 0 && IsValidCard(card) && !IsJoker(card) && card.value == wild.value;
}

bool GuandanRules::IsWildCard(const GuandanCard& card) const {
  return wild.value != 0 && SameCard(card, wild);
}

uint8_t GuandanRules::OrderOf(const GuandanCard& card) const {
  if (!IsValidCard(card)) return 0;
  if (card.value == kBigJokerValue) return 17;
  if (card.value == kSmallJokerValue) return 16;
  if (IsLevelCard(card)) return 15;
  return card.value;
}

bool GuandanRules::SortByValue(GuandanCard* cards, int count) const {
  BubbleByOrder(*this, cards, count);
  MoveToFront(cards, count, [this](const GuandanCard& card) { return IsWildCard(card); });
  return true;
}

// Groups of 8 down to 1 cards, each size by order value descending; cards of
// order value 0 or 1 and groups above 8 are not carried over.
bool GuandanRules::SortByCount(GuandanCard* cards, int count) const {
  if (count > kMaxCards) count = kMaxCards;
  BubbleByOrder(*this, cards, count);
  int perOrder[18] = {};
  for (int i = 0; i < count; ++i) ++perOrder[OrderOf(cards[i])];
  GuandanCard sorted[kMaxCards] = {};
  int placed = 0;
  for (int size = 8; size >= 1; --size) {
    for (int order = 17; order >= 2; --order) {
      if (perOrder[order] != size) continue;
      int first = 0;
      while (OrderOf(cards[first]) != order) ++first;
      for (int k = 0; k < size; ++k) sorted[placed++] = cards[first + k];
    }
  }
  MoveToFront(sorted, count, [this](const GuandanCard& card) { return IsWildCard(card); });
  for (int i = 0; i < count; ++i) cards[i] = sorted[i];
  return true;
}

bool GuandanRules::SortBySuit(GuandanCard* cards, int count) const {
  for (int i = 0; i < count - 1; ++i) {
    for (int j = count - 2; j >= i; --j) {
      const GuandanCard& a = cards[j];
      const GuandanCard& b = cards[j + 1];
      if (b.suit > a.suit || (b.suit == a.suit && b.value > a.value)) std::swap(cards[j], cards[j + 1]);
    }
  }
  MoveToFront(cards, count, [](const GuandanCard& card) { return card.value == kSmallJokerValue; });
  MoveToFront(cards, count, [](const GuandanCard& card) { return card.value == kBigJokerValue; });
  MoveToFront(cards, count, [this](const GuandanCard& card) { return IsWildCard(card); });
  return true;
}

}  // namespace guandan
