/*
 * Builds the list of plays that the hint button cycles through. Build cuts the hand into units of
 * equal rank and picks a search by the type of the last play; most searches assemble candidates
 * from the units, while chains are sought in the sorted hand. A search only proposes:
 * Candidates::Offer puts the cards to CanPlay, and HintList::Add refuses repeats. The order in
 * which candidates are offered is the order in which Next hands them out.
 */
#include "doudizhu/rules/hints.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "doudizhu/rules/combinations.h"

namespace doudizhu {
namespace {

constexpr int kFirstSignatureRank = 2;
constexpr int kLastSignatureRank = kRankBigJoker;

// The hand cut into its groups, lowest first: singles, pairs, triples,
// fours, then the two jokers together.
std::vector<HintUnit> CutIntoUnits(const CardByte* hand, int n) {
  CardByte plain[kMaxCards];
  n = std::clamp(n, 0, kMaxCards);
  for (int i = 0; i < n; ++i) plain[i] = hand[i] & ~kCardRaised;
  CardGroups groups;
  AnalyseGroups(plain, n, &groups);
  std::vector<HintUnit> units;
  for (int row = 0; row < 4; ++row) {
    const int size = row + 1;
    SortByStrength(groups.row[row], groups.count[row]);
    // The row runs downward, so reading from its end gives the lowest group first: 9 9 4 4 yields
    // the 4s at start 2, then the 9s at start 0.
    for (int start = groups.count[row] - size; start >= 0; start -= size) {
      HintUnit unit;
      unit.size = static_cast<uint8_t>(size);
      std::memcpy(unit.cards, groups.row[row] + start, static_cast<size_t>(size));
      units.push_back(unit);
    }
  }
  if (groups.count[4] == 2) {
    HintUnit rocket;
    rocket.size = 2;
    rocket.cards[0] = MakeCard(kSuitDiamonds, kRankBigJoker);
    rocket.cards[1] = MakeCard(kSuitDiamonds, kRankSmallJoker);
    units.push_back(rocket);
  }
  return units;
}

bool HasRocket(const std::vector<HintUnit>& units) {
  // Relies on CutIntoUnits putting the rocket last, with the big joker as its first card.
  return !units.empty() && units.back().size == 2 && CardRank(units.back().cards[0]) == kRankBigJoker;
}

// Collects candidates of one search; each is listed only when it may be
// played on the last play.
class Candidates {
 public:
  Candidates(HintList& list, const CardByte* last, int last_count)
      : list_(list), last_(last), last_count_(last_count) {}

  // Must come before the first Take or TakeCard of a candidate, or the cards of the previous one
  // stay in it.
  void Start() { current_ = HintUnit{}; }
  void Take(const HintUnit& unit, int count) {
    for (int k = 0; k < count && k < unit.size && current_.size < kMaxCards; ++k) {
      current_.cards[current_.size++] = unit.cards[k];
    }
  }
  void TakeCard(CardByte card) {
    if (current_.size < kMaxCards) current_.cards[current_.size++] = card;
  }
  bool Holds(int rank) const {
    for (int k = 0; k < current_.size; ++k) {
      if (CardRank(current_.cards[k]) == rank) return true;
    }
    return false;
  }
  int Size() const { return current_.size; }
  void Offer() {
    if (current_.size == 0) return;
    if (CanPlay(current_.cards, current_.size, last_count_ == 0, last_, last_count_) == 0) return;
    list_.Add(current_);
  }
  void OfferUnit(const HintUnit& unit, int count) {
    Start();
    Take(unit, count);
    Offer();
  }

 private:
  HintList& list_;
  const CardByte* last_;
  int last_count_;
  HintUnit current_;
};

int FirstStrength(const HintUnit& unit) { return CardStrength(unit.cards[0]); }

void OfferTripleWithOne(Candidates& out, const std::vector<HintUnit>& units, int key, int last_count) {
  const int attached = last_count == 4 ? 1 : 2;
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i].size < 3 || FirstStrength(units[i]) <= key) continue;
    for (size_t r = 0; r < units.size(); ++r) {
      if (r == i || units[r].size < attached) continue;
      out.Start();
      out.Take(units[i], 3);
      // The two jokers may be taken as the pair here, but CanPlay turns that down, since they fall
      // into their own row.
      out.Take(units[r], attached);
      out.Offer();
    }
  }
}

void OfferPlanes(Candidates& out, const std::vector<HintUnit>& units, int key, int last_count) {
  // 8 cards mean 2 triples with single wings; 10 mean 10 / 4 = 2 triples and, with a remainder,
  // wings of two.
  const int triples = last_count / 4;
  const int wing_size = last_count % 4 == 0 ? 1 : 2;
  const int count = static_cast<int>(units.size());
  for (int i = 0; i < count; ++i) {
    int qualified = 0;
    for (int r = 0; r < triples; ++r) {
      if (i + r < count && units[i + r].size >= 3 && FirstStrength(units[i + r]) == FirstStrength(units[i]) + r &&
          FirstStrength(units[i]) > key && count >= last_count / 2) {
        ++qualified;
      }
    }
    if (qualified != triples) continue;
    // Each start shifts the wings: with free units a, b, c and two wings, the offers are a b, then
    // b c. From c too few cards are left, and the size test drops the candidate.
    for (int start = 0; start < count; ++start) {
      out.Start();
      for (int r = 0; r < triples; ++r) out.Take(units[i + r], 3);
      for (int wing = 0; wing < triples; ++wing) {
        for (int s = start; s < count; ++s) {
          // Each wing searches from start again, so Holds keeps it off the triples and the wings
          // already taken.
          if (units[s].size < wing_size || out.Holds(CardRank(units[s].cards[0]))) continue;
          out.Take(units[s], wing_size);
          break;
        }
      }
      if (out.Size() == last_count) out.Offer();
    }
  }
}

void OfferChains(Candidates& out, const CardByte* hand, int n) {
  CardByte sorted[kMaxCards];
  for (int i = 0; i < n; ++i) sorted[i] = hand[i] & ~kCardRaised;
  SortByStrength(sorted, n);
  for (int p = n - 1; p >= 4; --p) {
    for (int q = p - 4; q >= 0; --q) {
      // CompleteChain raises cards in place, so each pair of ends needs a fresh copy. Without a
      // chain only the two ends stay raised, and the size test skips them. In 7 7 6 6 5 5 4 4 3 3,
      // ending at the last 3, the first 7 gives five pairs and the second 7 a straight.
      CardByte marked[kMaxCards];
      std::memcpy(marked, sorted, static_cast<size_t>(n));
      marked[p] |= kCardRaised;
      marked[q] |= kCardRaised;
      CompleteChain(marked, n);
      out.Start();
      for (int k = 0; k < n; ++k) {
        if (IsRaised(marked[k])) out.TakeCard(marked[k] & ~kCardRaised);
      }
      if (out.Size() > 4) out.Offer();
    }
  }
}

void OfferFourWithTwo(Candidates& out, const std::vector<HintUnit>& units, int key) {
  for (size_t four = 0; four < units.size(); ++four) {
    if (units[four].size != 4 || FirstStrength(units[four]) <= key) continue;
    for (size_t r = 1; r < units.size(); ++r) {
      if (r == four) continue;
      size_t other = 1;
      while (other < units.size() && (other == r || other == four || units[other].size == 0)) ++other;
      if (other == units.size()) continue;
      // Two different units supply the two singles that ClassifyPlay wants beside a four; 9 9 9 9
      // 4 4 is no combination.
      out.Start();
      out.Take(units[four], 4);
      out.Take(units[r], 1);
      out.Take(units[other], 1);
      out.Offer();
    }
  }
}

}  // namespace

void HintList::Clear() {
  units_.clear();
  index_ = 0;
}

bool HintList::Add(HintUnit unit) {
  // The comparison covers the whole array, so the bytes past the 15 digits must be zero. Suits are
  // not counted, so two single 9s are one hint.
  std::memset(unit.signature, 0, sizeof unit.signature);
  for (int rank = kFirstSignatureRank; rank <= kLastSignatureRank; ++rank) {
    int count = 0;
    for (int k = 0; k < unit.size && k < kMaxCards; ++k) count += CardRank(unit.cards[k]) == rank ? 1 : 0;
    unit.signature[rank - kFirstSignatureRank] = static_cast<char>('0' + count);
  }
  for (const HintUnit& listed : units_) {
    if (std::memcmp(listed.signature, unit.signature, sizeof unit.signature) == 0) return false;
  }
  units_.push_back(unit);
  return true;
}

void HintList::Build(const CardByte* hand, int hand_count, const CardByte* last, int last_count) {
  Clear();
  hand_count = std::clamp(hand_count, 0, kMaxCards);
  last_count = std::clamp(last_count, 0, kMaxCards);
  const std::vector<HintUnit> units = CutIntoUnits(hand, hand_count);
  Candidates out(*this, last, last_count);
  if (last_count == 0) {
    // On a free lead each group is offered whole, single cards first. `last` is not read on this
    // path and may be null.
    for (const HintUnit& unit : units) out.OfferUnit(unit, unit.size);
    return;
  }
  CardByte last_cards[kMaxCards];
  std::memcpy(last_cards, last, static_cast<size_t>(last_count));
  PlayShape shape;
  ClassifyPlay(last_cards, last_count, &shape);
  const int key = CardStrength(shape.key);
  switch (shape.type) {
    case kTripleWithWings:
      if (last_count < 6) {
        OfferTripleWithOne(out, units, key, last_count);
      } else {
        OfferPlanes(out, units, key, last_count);
      }
      break;
    case kStraight:
    case kPairStraight:
    case kTripleStraight:
      if (hand_count >= 5) OfferChains(out, hand, hand_count);
      break;
    case kFourWithTwo:
      OfferFourWithTwo(out, units, key);
      break;
    case kSingle:
    case kPair:
    case kTriple:
    case kBomb:
    case kRocket: {
      // For a single, pair or triple the type is also the number of cards. The rocket gives 10,
      // which no unit reaches, so nothing is offered against it.
      const int width = shape.type == kBomb ? 4 : shape.type;
      for (const HintUnit& unit : units) {
        // Larger groups are split too, but after the exact ones: against a single 5, a lone 9
        // comes before a 6 out of a pair.
        if (unit.size >= width && FirstStrength(unit) > key) out.OfferUnit(unit, width);
      }
      if (width == 1 && HasRocket(units)) {
        out.Start();
        // The loop takes only the big joker from the rocket unit, so the small one is offered
        // separately.
        out.TakeCard(units.back().cards[1]);
        out.Offer();
      }
      break;
    }
    default:
      break;
  }
  // Bombs follow the plays of the same kind, so the button reaches them later. A rocket already
  // listed against a pair is refused by Add.
  if (shape.type < kBomb) {
    for (const HintUnit& unit : units) {
      if (unit.size == 4) out.OfferUnit(unit, 4);
    }
    if (HasRocket(units)) out.OfferUnit(units.back(), 2);
  }
}

const HintUnit* HintList::Next() {
  if (units_.empty()) return nullptr;
  if (index_ >= units_.size()) index_ = 0;
  const HintUnit* unit = &units_[index_];
  // With three units the index runs 0, 1, 2, 0. The returned pointer leads into the list and holds
  // only until the next Build or Clear.
  index_ = static_cast<uint32_t>((index_ + 1) % units_.size());
  return unit;
}

}  // namespace doudizhu
