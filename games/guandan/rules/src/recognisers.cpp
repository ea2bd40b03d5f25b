// The eleven recognisers with the wild cards, Recognise and CanBeat.
#include "guandan/guandan_rules.h"

namespace guandan {

namespace {

bool HasJoker(const GuandanCard* cards, int count) {
  for (int i = 0; i < count; ++i) {
    if (IsJoker(cards[i])) return true;
  }
  return false;
}

void Copy(const GuandanCard* from, GuandanCard* to, int count) {
  for (int i = 0; i < count; ++i) to[i] = from[i];
}

// Clears the output and the strength; false when the count forms no play.
bool Begin(int count, GuandanCard* out, int* strength) {
  *strength = 0;
  // The strength is already 0 here, so a refused count still leaves the caller a defined strength.
  if (count < 1) return false;
  // The second bound keeps a count above kMaxCards from clearing past the caller's array before
  // the count is refused.
  for (int i = 0; i < count && i < kMaxCards; ++i) out[i] = GuandanCard{};
  return count <= kMaxCards;
}

// A run: `width` consecutive face values, each held `depth` times.
struct RunShape {
  int cards;
  int width;
  int depth;
  // Set when a wild card must take the suit of the run as well as the missing value.
  bool flush;
};

// `cards` must equal width x depth (3 x 2 = 6 for PairRun); MatchRun relies on that when it weighs
// gaps against wild cards. The default is the Straight.
RunShape RunShapeOf(PlayType type) {
  switch (type) {
    case PlayType::PairRun: return {6, 3, 2, false};
    case PlayType::TripleRun: return {6, 2, 3, false};
    case PlayType::StraightFlush: return {5, 5, 1, true};
    default: return {5, 5, 1, false};
  }
}

}  // namespace

// Answers nullptr for None and unknown values. Recognise calls the result unchecked, so it passes
// only types 1 to 11.
GuandanRules::Recogniser GuandanRules::RecogniserOf(PlayType type) {
  switch (type) {
    case PlayType::Single: return &GuandanRules::IsSingle;
    case PlayType::Pair: return &GuandanRules::IsPair;
    case PlayType::Triple: return &GuandanRules::IsTriple;
    case PlayType::Straight: return &GuandanRules::IsStraight;
    case PlayType::PairRun: return &GuandanRules::IsPairRun;
    case PlayType::TripleRun: return &GuandanRules::IsTripleRun;
    case PlayType::FullHouse: return &GuandanRules::IsFullHouse;
    case PlayType::Bomb: return &GuandanRules::IsBomb;
    case PlayType::StraightFlush: return &GuandanRules::IsStraightFlush;
    case PlayType::LongBomb: return &GuandanRules::IsLongBomb;
    case PlayType::JokerBomb: return &GuandanRules::IsJokerBomb;
    default: return nullptr;
  }
}

void GuandanRules::Accept(const GuandanCard* out, int count, PlayType type, int strength) {
  // The slots after `count` are blanked, so a short play keeps no cards of a longer one recognised
  // before it.
  for (int i = 0; i < kMaxCards; ++i) play.cards[i] = i < count ? out[i] : GuandanCard{};
  play.count = count;
  play.type = type;
  play.strength = strength;
}

// Cards of one value after sorting by value: every card but the last has the
// last card's value or is wild, and the wild cards take that value.
bool GuandanRules::MatchGroup(GuandanCard* cards, int count, GuandanCard* out, int* strength,
                              PlayType type) {
  // SortByValue puts wild cards first, so the last card is a natural one unless all are wild. At
  // level 7 with 7h wild, 9d 7h 9c is sorted to 7h 9c 9d, the value is 9 and the output is 9h 9c
  // 9d with strength 9. Two wild cards alone are a pair of sevens with strength 15.
  const uint8_t value = cards[count - 1].value;
  for (int i = 0; i < count - 1; ++i) {
    if (cards[i].value != value && !IsWildCard(cards[i])) return false;
  }
  Copy(cards, out, count);
  for (int i = 0; i < count; ++i) {
    // Only the value changes, the suit stays. This must precede the strength below: out[0] is
    // often a wild card and would otherwise count as a level card, 15.
    if (IsWildCard(out[i])) out[i].value = value;
  }
  *strength = OrderOf(out[0]);
  Accept(out, count, type, *strength);
  return true;
}

// Consecutive face values (the ace at 14 and at 1), the wild cards filling
// the gaps of the highest window that they can fill; the top value is the
// strength. The cards are taken in the order given.
bool GuandanRules::MatchRun(GuandanCard* cards, int count, GuandanCard* out, int* strength,
                            PlayType type) {
  const RunShape shape = RunShapeOf(type);
  // A wild card cannot stand for a joker and a joker has no place in a run, so one joker refuses
  // the whole set.
  if (count != shape.cards || HasJoker(cards, count)) return false;
  int held[kAceValue + 1] = {};
  int wilds = 0;
  for (int i = 0; i < count; ++i) {
    if (IsWildCard(cards[i])) {
      ++wilds;
      continue;
    }
    const int value = cards[i].value;
    if (value < 2 || value > kAceValue) return false;
    ++held[value];
    // The ace is counted at both ends. No window is wider than five values, so 1 and 14 never fall
    // into the same one and the ace is not used twice.
    if (value == kAceValue) ++held[1];
  }
  // A value held more often than the depth cannot fit any window; refusing it here also keeps
  // every term of `need` below from going negative.
  for (int value = 1; value <= kAceValue; ++value) {
    if (held[value] > shape.depth) return false;
  }
  int top = kAceValue;
  // Highest window first, so 5 6 7 8 and a wild card is 5 to 9 with strength 9, not 4 to 8. The
  // lowest window starts with the ace at 1: A 2 3 4 5 has top 5.
  for (; top >= shape.width; --top) {
    int need = 0;
    for (int value = top - shape.width + 1; value <= top; ++value) need += shape.depth - held[value];
    // As count equals width x depth, `need` is below `wilds` for no window. Passing therefore
    // means equality: every natural card lies in the window and every wild card fills a gap.
    if (need <= wilds) break;
  }
  if (top < shape.width) return false;

  Copy(cards, out, count);
  // Moves past each card it has filled. A wild card that stands for the level value itself is
  // still a wild card afterwards and would otherwise be found again for the next gap.
  int nextWild = 0;
  for (int value = top; value > top - shape.width; --value) {
    for (int missing = shape.depth - held[value]; missing > 0; --missing) {
      while (nextWild < count && !IsWildCard(out[nextWild])) ++nextWild;
      if (nextWild == count) return false;
      // Place 1 is written back as an ace, since a record knows the ace as 14. With A 2 2 3 3 and
      // a wild card the top is 3 and the wild card becomes the second ace.
      out[nextWild].value = static_cast<uint8_t>(value == 1 ? kAceValue : value);
      // Takes the suit of a natural card: IsStraightFlush has sorted the cards, so the wild ones
      // are in front and not last.
      if (shape.flush) out[nextWild].suit = cards[count - 1].suit;
      ++nextWild;
    }
  }
  // Sorts by order value, so a level card inside the run moves ahead of higher faces. The strength
  // stays the top face value, where a level card has no extra weight.
  SortByValue(out, count);
  *strength = top;
  Accept(out, count, type, *strength);
  return true;
}

bool GuandanRules::IsSingle(GuandanCard* cards, int count, GuandanCard* out, int* strength) {
  if (!Begin(count, out, strength) || count != 1) return false;
  out[0] = cards[0];
  *strength = OrderOf(cards[0]);
  Accept(out, count, PlayType::Single, *strength);
  return true;
}

// A joker pairs only with a joker of its own kind, never with a wild card.
bool GuandanRules::IsPair(GuandanCard* cards, int count, GuandanCard* out, int* strength) {
  if (!Begin(count, out, strength) || count != 2) return false;
  SortByValue(cards, count);
  const bool firstJoker = IsJoker(cards[0]), secondJoker = IsJoker(cards[1]);
  // Needed before MatchGroup, which would let a wild card in front take the value of the joker
  // behind it.
  if ((firstJoker || secondJoker) && !(firstJoker && secondJoker && cards[0].value == cards[1].value)) {
    return false;
  }
  return MatchGroup(cards, count, out, strength, PlayType::Pair);
}

bool GuandanRules::IsTriple(GuandanCard* cards, int count, GuandanCard* out, int* strength) {
  if (!Begin(count, out, strength) || count != 3) return false;
  SortByValue(cards, count);
  return !HasJoker(cards, count) && MatchGroup(cards, count, out, strength, PlayType::Triple);
}

bool GuandanRules::IsBomb(GuandanCard* cards, int count, GuandanCard* out, int* strength) {
  if (!Begin(count, out, strength) || (count != 4 && count != 5)) return false;
  SortByValue(cards, count);
  return !HasJoker(cards, count) && MatchGroup(cards, count, out, strength, PlayType::Bomb);
}

bool GuandanRules::IsLongBomb(GuandanCard* cards, int count, GuandanCard* out, int* strength) {
  // There is no upper limit but the one in Begin. The strength does not tell the size, so CanBeat
  // compares the counts itself.
  if (!Begin(count, out, strength) || count < 6) return false;
  SortByValue(cards, count);
  return !HasJoker(cards, count) && MatchGroup(cards, count, out, strength, PlayType::LongBomb);
}

// Five cards of one suit (the wild cards aside) are only a straight flush.
bool GuandanRules::IsStraight(GuandanCard* cards, int count, GuandanCard* out, int* strength) {
  if (!Begin(count, out, strength) || count != 5) return false;
  // A sorted copy for the suit test, which compares with the last card and needs a natural one
  // there; the caller's cards keep their order.
  GuandanCard sorted[5];
  Copy(cards, sorted, count);
  SortByValue(sorted, count);
  bool oneSuit = true;
  for (int i = 0; i < 4; ++i) {
    if (sorted[i].suit != sorted[4].suit && !IsWildCard(sorted[i])) oneSuit = false;
  }
  return !oneSuit && MatchRun(cards, count, out, strength, PlayType::Straight);
}

bool GuandanRules::IsStraightFlush(GuandanCard* cards, int count, GuandanCard* out, int* strength) {
  if (!Begin(count, out, strength) || count != 5) return false;
  SortByValue(cards, count);
  for (int i = 0; i < 4; ++i) {
    if (cards[i].suit != cards[4].suit && !IsWildCard(cards[i])) return false;
  }
  return MatchRun(cards, count, out, strength, PlayType::StraightFlush);
}

bool GuandanRules::IsPairRun(GuandanCard* cards, int count, GuandanCard* out, int* strength) {
  // No sort is needed here, as MatchRun counts the values; it also checks the number of cards.
  return Begin(count, out, strength) && MatchRun(cards, count, out, strength, PlayType::PairRun);
}

bool GuandanRules::IsTripleRun(GuandanCard* cards, int count, GuandanCard* out, int* strength) {
  return Begin(count, out, strength) && MatchRun(cards, count, out, strength, PlayType::TripleRun);
}

// The wild cards set aside, the rest is a triple and a pair (either short by
// exactly the wild cards); a pair of equal jokers may be the pair.
bool GuandanRules::IsFullHouse(GuandanCard* cards, int count, GuandanCard* out, int* strength) {
  if (!Begin(count, out, strength) || count != 5) return false;
  GuandanCard rest[5];
  int wilds = 0;
  for (int i = 0; i < count; ++i) {
    rest[i] = cards[i];
    if (IsWildCard(rest[i])) {
      // A blank record has order value 0, so the sort below moves it behind the natural cards and
      // `first` and `second` are the two highest natural groups.
      rest[i] = GuandanCard{};
      ++wilds;
    }
  }
  int perOrder[18] = {};
  for (int i = 0; i < count; ++i) {
    // Four natural cards of one value are refused here; this also keeps firstCount at 3 or less,
    // so rest[firstCount] stays inside the array.
    if (++perOrder[OrderOf(rest[i])] > 3) return false;
  }
  SortByValue(rest, count);
  const GuandanCard& first = rest[0];
  const int firstCount = perOrder[OrderOf(first)];
  const GuandanCard& second = rest[firstCount];
  const int secondCount = perOrder[OrderOf(second)];

  const GuandanCard* triple = nullptr;
  const GuandanCard* pair = nullptr;
  // The higher group is tried as the triple first: K K 9 9 and a wild card need 1 + 0 and become
  // KKK99 with strength 13. K K 9 9 9 fails this test (1 + 0 against no wild card) and goes to the
  // next one, strength 9. The equality also refuses a third value: K K 9 5 and a wild card would
  // need two.
  if (!IsJoker(first) && (secondCount == 2 || (secondCount == 1 && !IsJoker(second))) &&
      (3 - firstCount) + (2 - secondCount) == wilds) {
    triple = &first;
    pair = &second;
  } else if ((firstCount == 2 || (firstCount == 1 && !IsJoker(first))) && !IsJoker(second) &&
             (2 - firstCount) + (3 - secondCount) == wilds) {
    triple = &second;
    pair = &first;
  } else {
    return false;
  }
  // Each group is shown as copies of its first card, so the suits of the other cards are not kept
  // in the output.
  for (int i = 0; i < 5; ++i) out[i] = i < 3 ? *triple : *pair;
  *strength = OrderOf(*triple);
  Accept(out, count, PlayType::FullHouse, *strength);
  return true;
}

bool GuandanRules::IsJokerBomb(GuandanCard* cards, int count, GuandanCard* out, int* strength) {
  if (!Begin(count, out, strength) || count != 4) return false;
  for (int i = 0; i < count; ++i) {
    if (!IsJoker(cards[i])) return false;
  }
  Copy(cards, out, count);
  *strength = OrderOf(cards[0]);
  Accept(out, count, PlayType::JokerBomb, *strength);
  return true;
}

PlayType GuandanRules::Recognise(GuandanCard* cards, int count, GuandanCard* out, int hint,
                                 int* strength) {
  if (!Begin(count, out, strength)) return PlayType::None;
  // Bombs first; three pairs that two wild cards can make two triples are a
  // TripleRun unless the hint asks for a PairRun.
  static constexpr PlayType kFixedOrder[] = {
      PlayType::JokerBomb, PlayType::LongBomb, PlayType::StraightFlush, PlayType::Bomb,
      PlayType::TripleRun, PlayType::PairRun,  PlayType::Straight,      PlayType::FullHouse,
      PlayType::Triple,    PlayType::Pair,     PlayType::Single};
  // The hint decides between readings of the same cards: at level 7, 8 8 9 9 and two wild cards
  // are a PairRun 8 to 10 with hint 5, but a TripleRun of 8 and 9 without it.
  if (hint >= 1 && hint <= 11) {
    const PlayType hinted = static_cast<PlayType>(hint);
    if ((this->*RecogniserOf(hinted))(cards, count, out, strength)) return hinted;
  }
  for (PlayType type : kFixedOrder) {
    if (static_cast<int>(type) == hint) continue;  // already refused
    if ((this->*RecogniserOf(type))(cards, count, out, strength)) return type;
  }
  return PlayType::None;
}

bool GuandanRules::CanBeat(GuandanCard* newCards, int newCount, const GuandanCard* prevCards,
                           int prevCount) {
  GuandanCard previous[kMaxCards];
  GuandanCard recognised[kMaxCards];
  int prevStrength = 0;
  PlayType prevType = PlayType::None;
  if (prevCount >= 1 && prevCount <= kMaxCards) {
    // Recognise may sort what it is given, so it works on a copy of the previous play.
    Copy(prevCards, previous, prevCount);
    // Must run before the new cards are recognised, because both write to `play` and the later one
    // stays.
    prevType = Recognise(previous, prevCount, recognised, 0, &prevStrength);
  }

  int newStrength = 0;
  const PlayType newType = Recognise(newCards, newCount, recognised, static_cast<int>(prevType),
                                     &newStrength);
  // A successful recognition has left the new play in `play`.
  if (newType == PlayType::None) return false;

  // The numeric order of PlayType is the rank of the bombs: a StraightFlush (9) beats a Bomb of
  // five (8) and loses to a LongBomb (10). Renumbering the enum would change the game.
  if (newType != prevType) return IsBombType(newType) && newType > prevType;
  switch (newType) {
    case PlayType::JokerBomb: return false;
    case PlayType::Bomb:
    case PlayType::LongBomb:
      // Size goes before value: five threes beat four aces. Only equal sizes are decided by
      // strength.
      if (newCount != prevCount) return newCount > prevCount;
      return newStrength > prevStrength;
    // Equal strength does not beat. The types that come here have a fixed number of cards, so the
    // counts need no check.
    default: return newStrength > prevStrength;
  }
}

}  // namespace guandan
