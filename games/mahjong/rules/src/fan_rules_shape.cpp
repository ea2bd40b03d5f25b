// Hand-shape, concealment, situation and wait fans.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "fan_hand.h"

namespace mahjong::fans {

namespace {

// Stops at the first tile that fails. A count of 0 gives true, so a rule built on this alone also
// accepts an empty list.
template <typename Pred>
bool AllTiles(const MahjongTile* tiles, int count, Pred pred) {
  for (int i = 0; i < count; ++i) {
    if (!pred(tiles[i])) return false;
  }
  return true;
}

bool InSet(MahjongTile t, std::initializer_list<MahjongTile> set) {
  return std::find(set.begin(), set.end(), t) != set.end();
}

// ---- Honour-set fans -------------------------------------------------------

enum class MeldRule {
  kRejectOthers,  // every meld must be a set of the group
  kCountSets,     // sets of the group count, other melds are ignored
  kCountAny,      // melds of any kind with a group tile count
};

// Adds the melds that pass `rule` to the concealed triplets of the suit and compares the sum with
// `want` exactly, so a hand with more sets than wanted gets 0. Example for LittleThreeDragons with
// no melds: counts 3, 3, 2 for the dragons give sets = 2 and pairs = 1, which is a match. With
// counts 3, 3, 3 pairs is 0 and the rule fails.
uint8_t HonourSets(const FanHand& h, int suit, MeldRule rule, bool needPair, int want) {
  int sets = 0;
  for (int i = 0; i < h.m; ++i) {
    const MeldEntry& meld = h.melds[i];
    // The first tile is enough to place a meld, because a chow, pung or kong never mixes suits.
    const bool inGroup = h.SuitOf(meld.tiles[0]) == suit;
    switch (rule) {
      case MeldRule::kRejectOthers:
        if (!IsSetMeld(meld) || !inGroup) return 0;
        ++sets;
        break;
      case MeldRule::kCountSets:
        sets += IsSetMeld(meld) && inGroup;
        break;
      case MeldRule::kCountAny:
        sets += inGroup;
        break;
    }
  }
  int pairs = 0;
  for (int t = SuitFirstTile(suit); t <= SuitLastTile(suit); ++t) {
    // The match is exact: four undeclared copies of one honour add neither a set nor a pair.
    sets += h.H[t] == 3;
    pairs += h.H[t] == 2;
  }
  if (needPair && pairs != 1) return 0;
  return sets == want;
}

uint8_t BigFourWinds(FanHand& h) { return HonourSets(h, kSuitWinds, MeldRule::kRejectOthers, false, 4); }
uint8_t BigThreeDragons(FanHand& h) { return HonourSets(h, kSuitDragons, MeldRule::kRejectOthers, false, 3); }
uint8_t LittleFourWinds(FanHand& h) { return HonourSets(h, kSuitWinds, MeldRule::kRejectOthers, true, 3); }
uint8_t LittleThreeDragons(FanHand& h) { return HonourSets(h, kSuitDragons, MeldRule::kCountSets, true, 2); }
uint8_t ThreeWindSets(FanHand& h) { return HonourSets(h, kSuitWinds, MeldRule::kCountSets, false, 3); }
uint8_t TwoDragonSets(FanHand& h) { return HonourSets(h, kSuitDragons, MeldRule::kCountAny, false, 2); }
uint8_t DragonSet(FanHand& h) { return HonourSets(h, kSuitDragons, MeldRule::kCountAny, false, 1); }

// ---- Composition fans ------------------------------------------------------

uint8_t AllGreen(FanHand& h) {
  auto green = [](MahjongTile t) { return InSet(t, {0x22, 0x23, 0x24, 0x26, 0x28, 0x52}); };
  for (int i = 0; i < h.m; ++i) {
    // Three tiles are read for each meld whatever its kind; the fourth tile of a kong repeats the
    // others and cannot change the answer.
    if (!AllTiles(h.melds[i].tiles, 3, green)) return 0;
  }
  return AllTiles(h.full, h.fullCount, green);
}

uint8_t FullFlush(FanHand& h) {
  const int suit = h.SuitOf(h.list1[0]);
  // Honour suits must be turned away here, otherwise a hand of nothing but winds would pass the
  // same-suit test below.
  if (suit < kSuitCharacters || suit > kSuitDots) return 0;
  return AllTiles(h.list1, h.list1Count, [&](MahjongTile t) { return h.SuitOf(t) == suit; });
}

// Every tile of the three-tile meld list is a number tile numbered low..high.
uint8_t NumbersWithin(const FanHand& h, int low, int high) {
  return AllTiles(h.list3, h.list3Count, [&](MahjongTile t) {
    return h.IsNumber(t) && NumberOf(t) >= low && NumberOf(t) <= high;
  });
}

uint8_t UpperTiles(FanHand& h) { return NumbersWithin(h, 7, 9); }
uint8_t MiddleTiles(FanHand& h) { return NumbersWithin(h, 4, 6); }
uint8_t LowerTiles(FanHand& h) { return NumbersWithin(h, 1, 3); }
uint8_t UpperFour(FanHand& h) { return NumbersWithin(h, 6, 9); }
uint8_t LowerFour(FanHand& h) { return NumbersWithin(h, 1, 4); }

uint8_t ReversibleTiles(FanHand& h) {
  return AllTiles(h.list3, h.list3Count, [](MahjongTile t) {
    return InSet(t, {0x22, 0x24, 0x25, 0x26, 0x28, 0x29, 0x31, 0x32, 0x33, 0x34, 0x35, 0x38,
                     0x39, 0x53});
  });
}

uint8_t HalfFlush(FanHand& h) {
  bool honour = false;
  // 0 means that no number tile has been met yet. The first one fixes the suit, and a later number
  // tile of another suit ends the search.
  int numberSuit = 0;
  for (int i = 0; i < h.list1Count; ++i) {
    const MahjongTile t = h.list1[i];
    if (h.IsHonour(t)) {
      honour = true;
    } else if (h.IsNumber(t)) {
      if (numberSuit && h.SuitOf(t) != numberSuit) return 0;
      numberSuit = h.SuitOf(t);
    } else {
      return 0;
    }
  }
  // Both parts are required: honours alone leave numberSuit at 0, and a pure one-suit hand leaves
  // honour false.
  return honour && numberSuit;
}

uint8_t AllFiveSuits(FanHand& h) {
  // Indexed directly by suit value, 1 to 5, with cell 0 unused. The range test in the loop keeps
  // any other suit value from writing outside the array.
  bool seen[kSuitDragons + 1] = {};
  for (int i = 0; i < h.list1Count; ++i) {
    const int suit = h.SuitOf(h.list1[i]);
    if (suit >= kSuitCharacters && suit <= kSuitDragons) seen[suit] = true;
  }
  return seen[1] && seen[2] && seen[3] && seen[4] && seen[5];
}

uint8_t AllSimples(FanHand& h) {
  return AllTiles(h.list3, h.list3Count, [](MahjongTile t) {
    // The upper bound already drops 0x39 and every honour, as those codes are larger than 0x38.
    // That is why the list names only five of the six terminals.
    return t <= 0x38 && !InSet(t, {0x11, 0x19, 0x21, 0x29, 0x31});
  });
}

uint8_t OneVoidedSuit(FanHand& h) {
  bool seen[kSuitDots + 1] = {};
  for (int i = 0; i < h.list1Count; ++i) {
    const MahjongTile t = h.list1[i];
    if (h.IsHonour(t)) return 0;
    if (h.IsNumber(t)) seen[h.SuitOf(t)] = true;
  }
  // Adds the three flags as 0 or 1, so exactly two number suits must be present. One suit alone
  // fails as well as all three.
  return seen[1] + seen[2] + seen[3] == 2;
}

uint8_t NoHonours(FanHand& h) {
  return AllTiles(h.list1, h.list1Count, [&](MahjongTile t) { return !h.IsHonour(t); });
}

// ---- Terminal fans ---------------------------------------------------------

uint8_t ThirteenOrphans(FanHand& h) {
  if (h.m != 0) return 0;
  bool pair = false;
  // Each of the 13 kinds must be there once, and one of them twice. That makes 12 + 2 = 14 tiles,
  // so a 14-tile hand has no room for any other tile and none is looked for.
  for (MahjongTile t : {0x11, 0x19, 0x21, 0x29, 0x31, 0x39, 0x41, 0x42, 0x43, 0x44, 0x51, 0x52, 0x53}) {
    if (h.H[t] == 2) {
      if (pair) return 0;
      pair = true;
    } else if (h.H[t] != 1) {
      return 0;
    }
  }
  return pair;
}

// Sets of terminals (and honours when allowed) with exactly one pair.
uint8_t TerminalSets(const FanHand& h, bool honours) {
  bool honourSeen = false;
  for (int i = 0; i < h.m; ++i) {
    const MahjongTile t = h.melds[i].tiles[0];
    if (!IsSetMeld(h.melds[i])) return 0;
    if (h.IsHonour(t) && honours) {
      honourSeen = true;
    } else if (!h.IsTerminal(t)) {
      return 0;
    }
  }
  bool pair = false;
  for (MahjongTile t : kRangeTiles) {
    const uint8_t c = h.H[t];
    if (c == 0) continue;
    if (h.IsHonour(t) && honours) {
      honourSeen = true;
    } else if (!h.IsTerminal(t)) {
      return 0;
    }
    // Concealed tiles may stand only as one pair or as triplets. Singles, four undeclared copies
    // and a second pair all end in 0, which also keeps seven-pairs hands out.
    if (c == 2) {
      if (pair) return 0;
      pair = true;
    } else if (c != 3) {
      return 0;
    }
  }
  // With honours allowed, at least one must really occur; a hand of terminals only is left to
  // AllTerminals.
  return pair && (!honours || honourSeen);
}

uint8_t AllTerminals(FanHand& h) { return TerminalSets(h, false); }
uint8_t AllTerminalsAndHonours(FanHand& h) { return TerminalSets(h, true); }

uint8_t OutsideHand(FanHand& h) {
  bool terminal = false;
  int pairs = 0;
  for (int i = 0; i < h.m; ++i) {
    const MeldEntry& meld = h.melds[i];
    if (meld.kind == kMeldChow) {
      // A chow touches a terminal only as 1-2-3 or 7-8-9, so its lowest number has to be 1 or 7.
      const int low = NumberOf(LowestTile(meld));
      if (low != 1 && low != 7) return 0;
      terminal = true;
    } else if (h.IsTerminal(meld.tiles[0])) {
      terminal = true;
    } else if (h.IsNumber(meld.tiles[0])) {
      return 0;
    }
  }
  for (int suit = kSuitCharacters; suit <= kSuitDots; ++suit) {
    int c[10];
    for (int k = 1; k <= 9; ++k) c[k] = h.H[X(suit, k)];
    // No set or pair with a terminal in it can use 4, 5 or 6, so one such concealed tile settles
    // the answer.
    if (c[4] || c[5] || c[6]) return 0;
    if (c[1] || c[9]) terminal = true;
    // 1-2-3 and 7-8-9 runs, then the terminals left as a set or the pair.
    for (const auto& [end, inner1, inner2] : {std::tuple{1, 2, 3}, std::tuple{9, 8, 7}}) {
      // The two inner numbers occur only in runs with their terminal, so their counts must be
      // equal and covered by it. Example: counts 3, 1, 1 for 1, 2, 3 hold one run; taking it
      // leaves two 1s, which become the pair. The loop does the same from 9 downwards.
      if (c[inner1] || c[inner2]) {
        if (c[inner1] != c[inner2] || c[inner1] > c[end]) return 0;
        c[end] -= c[inner1];
      }
      if (c[end] == 2) {
        ++pairs;
      } else if (c[end] != 0 && c[end] != 3) {
        return 0;
      }
    }
  }
  // The code range 0x41 to 0x53 has gaps between winds and dragons, so IsHonour filters out values
  // that are no tile.
  for (int t = 0x41; t <= 0x53; ++t) pairs += h.IsHonour(static_cast<MahjongTile>(t)) && h.H[t] == 2;
  return pairs == 1 && terminal;
}

// Returns how many such sets the hand has, not a yes or no. Terminals and winds are listed;
// dragons are absent here and are counted by DragonSet and TwoDragonSets.
uint8_t TerminalPungs(FanHand& h) {
  const FanRules& rules = h.rules;
  uint8_t count = 0;
  for (MahjongTile t : {0x11, 0x19, 0x21, 0x29, 0x31, 0x39, 0x41, 0x42, 0x43, 0x44}) {
    const uint8_t m = static_cast<uint8_t>(h.m);
    if (rules.HasPungOf(h.melds, m, t) || rules.HasKongOf(h.melds, m, t) || h.H[t] == 3) ++count;
  }
  return count;
}

// ---- Pattern fans ----------------------------------------------------------

// Every tile of the full hand is of one number suit; its suit or 0.
int OneNumberSuit(const FanHand& h) {
  const int suit = h.SuitOf(h.full[0]);
  if (suit < kSuitCharacters || suit > kSuitDots) return 0;
  return AllTiles(h.full, h.fullCount, [&](MahjongTile t) { return h.SuitOf(t) == suit; }) ? suit : 0;
}

uint8_t NineGates(FanHand& h) {
  if (h.m != 0) return 0;
  const int suit = OneNumberSuit(h);
  if (!suit) return 0;
  // The pattern is 1112345678999, 3 + 7 + 3 = 13 tiles, so it is matched against Hc and not
  // against the 14-tile counts in H. OneNumberSuit has already tied the full hand to the same
  // suit.
  if (h.Hc[X(suit, 1)] != 3 || h.Hc[X(suit, 9)] != 3) return 0;
  for (int k = 2; k <= 8; ++k) {
    if (h.Hc[X(suit, k)] != 1) return 0;
  }
  return 1;
}

uint8_t SevenShiftedPairs(FanHand& h) {
  if (h.m != 0) return 0;
  const int suit = h.SuitOf(h.full[0]);
  if (suit < kSuitCharacters || suit > kSuitDots) return 0;
  // Seven numbers in a row fit into 1 to 9 only from 1, 2 or 3; the last start covers 3 to 9.
  for (int start = 1; start <= 3; ++start) {
    bool all = true;
    for (int k = start; k < start + 7; ++k) all = all && h.H[X(suit, k)] == 2;
    if (all) return 1;
  }
  return 0;
}

// Every meld a chow, all of one number suit: true with the suit (0 without melds).
bool ChowsOfOneSuit(const FanHand& h, int* suit) {
  *suit = 0;
  for (int i = 0; i < h.m; ++i) {
    if (h.melds[i].kind != kMeldChow) return false;
    const int s = h.SuitOf(h.melds[i].tiles[0]);
    // Only the first meld needs the range test, since each later one must equal the suit accepted
    // here.
    if (i == 0 && (s < kSuitCharacters || s > kSuitDots)) return false;
    if (i > 0 && s != *suit) return false;
    *suit = s;
  }
  return true;
}

// Wanted are two 1-2-3 runs, two 7-8-9 runs and a pair of 5 in one suit: 6 + 6 + 2 = 14 tiles.
// Each run may be melded or concealed, so both sources are added up.
uint8_t TwinDragons(FanHand& h) {
  int suit = 0;
  if (!ChowsOfOneSuit(h, &suit)) return 0;
  int low = 0, high = 0;
  for (int i = 0; i < h.m; ++i) {
    low += h.melds[i].tiles[2] == X(suit, 3);
    high += h.melds[i].tiles[2] == X(suit, 9);
  }
  // ChowsOfOneSuit reports suit 0 when there are no melds, so the suit has to come from the
  // concealed tiles before it can be used as an index.
  if (h.m == 0) {
    suit = OneNumberSuit(h);
    if (!suit) return 0;
  } else if (!AllTiles(h.full, h.fullCount, [&](MahjongTile t) { return h.SuitOf(t) == suit; })) {
    return 0;
  }
  const uint8_t* c = h.H;
  // The smallest of the three counts is the number of complete runs they can supply. Counts 2, 2,
  // 2 give two runs; one melded 1-2-3 with counts 1, 1, 1 also reaches the required 2.
  auto least = [&](int a, int b, int d) {
    return std::min({c[X(suit, a)], c[X(suit, b)], c[X(suit, d)]});
  };
  return low + least(1, 2, 3) == 2 && high + least(7, 8, 9) == 2 && c[X(suit, 5)] == 2;
}

bool SomePair(const uint8_t* counts) {
  for (MahjongTile t : kRangeTiles) {
    if (counts[t] == 2) return true;
  }
  return false;
}

uint8_t FourIdenticalChows(FanHand& h) {
  int suit = 0;
  if (!ChowsOfOneSuit(h, &suit)) return 0;
  bool run = false;
  for (int s = kSuitCharacters; s <= kSuitDots; ++s) {
    for (int k = 1; k <= 7; ++k) {
      // Four equal chows use all four copies of three neighbouring numbers, which is 12 tiles. The
      // remaining two must then be the pair that SomePair finds.
      run = run || (h.H3[X(s, k)] == 4 && h.H3[X(s, k + 1)] == 4 && h.H3[X(s, k + 2)] == 4);
    }
  }
  return run && SomePair(h.H3);
}

uint8_t FourShiftedPungs(FanHand& h) {
  int suit = 0;
  for (int i = 0; i < h.m; ++i) {
    const int s = h.SuitOf(h.melds[i].tiles[0]);
    if (!IsSetMeld(h.melds[i]) || s < kSuitCharacters || s > kSuitDots) return 0;
    if (i > 0 && s != suit) return 0;
    suit = s;
  }
  bool run = false;
  for (int s = kSuitCharacters; s <= kSuitDots; ++s) {
    // The last start is 6, because four neighbouring triplets from there end at 9.
    for (int k = 1; k <= 6; ++k) {
      bool four = true;
      for (int j = k; j < k + 4; ++j) four = four && h.H3[X(s, j)] == 3;
      run = run || four;
    }
  }
  return run && SomePair(h.H3);
}

uint8_t FourShiftedChows(FanHand& h) {
  int suit = 0;
  if (!ChowsOfOneSuit(h, &suit)) return 0;
  // Counts left by four chows that each move up one number: 123, 234, 345 and 456 use 1 to 6
  // exactly 1, 2, 3, 3, 2 and 1 times. The span is six numbers, so it can start no higher than 4.
  static constexpr uint8_t kSteps[6] = {1, 2, 3, 3, 2, 1};
  // Counts left by chows that move up two numbers each: 123, 345, 567 and 789. They fill the whole
  // suit, so there is only one position to test.
  static constexpr uint8_t kDoubleSteps[9] = {1, 1, 2, 1, 2, 1, 2, 1, 1};
  uint8_t c[kTileCells];
  std::memcpy(c, h.H3, kTileCells);
  // The pair may overlap the chows and hide their counts, so every kind with two or more copies is
  // taken out in turn, tested and put back.
  for (MahjongTile pair : kRangeTiles) {
    if (c[pair] < 2) continue;
    c[pair] -= 2;
    for (int s = kSuitCharacters; s <= kSuitDots; ++s) {
      for (int start = 1; start <= 4; ++start) {
        bool steps = true;
        for (int i = 0; i < 6; ++i) steps = steps && c[X(s, start + i)] == kSteps[i];
        if (steps) return 1;
      }
      bool doubleSteps = true;
      for (int i = 0; i < 9; ++i) doubleSteps = doubleSteps && c[X(s, i + 1)] == kDoubleSteps[i];
      if (doubleSteps) return 1;
    }
    c[pair] += 2;
  }
  return 0;
}

uint8_t SevenPairs(FanHand& h) {
  return h.fullCount == h.options.handSize && h.rules.PairsPossible(h.H, h.jokers);
}

// The six ways to give the groups 147, 258, 369 to the three number suits,
// as the suit of each group.
struct KnittedWay {
  int suitOf147, suitOf258, suitOf369;
};
constexpr KnittedWay kKnittedWays[6] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3},
                                        {2, 3, 1}, {3, 2, 1}, {3, 1, 2}};

void KnittedTiles(const KnittedWay& way, MahjongTile* tiles) {
  const int suits[3] = {way.suitOf147, way.suitOf258, way.suitOf369};
  for (int g = 0; g < 3; ++g) {
    // Group g starts at number g + 1 and goes up in threes. For the way {2, 1, 3}, suit 2 gets 1,
    // 4, 7, suit 1 gets 2, 5, 8 and suit 3 gets 3, 6, 9.
    for (int k = 0; k < 3; ++k) tiles[g * 3 + k] = X(suits[g], g + 1 + 3 * k);
  }
}

int KnittedSum(const uint8_t* counts, const KnittedWay& way) {
  MahjongTile tiles[9];
  KnittedTiles(way, tiles);
  int sum = 0;
  for (MahjongTile t : tiles) sum += counts[t];
  return sum;
}

uint8_t GreaterHonoursAndKnitted(FanHand& h) {
  if (h.m != 0) return 0;
  for (MahjongTile t : kRangeTiles) {
    // Every honour must occur exactly once, which accounts for 7 tiles, while a number tile may
    // occur at most once.
    if (h.IsNumber(t) ? h.H[t] > 1 : h.H[t] != 1) return 0;
  }
  for (const KnittedWay& way : kKnittedWays) {
    // Number tiles are single here, so a sum of 7 means seven different knitted tiles. A tile
    // outside this way would be missing from the sum and bring it below 7.
    if (KnittedSum(h.H, way) == 7) return 1;
  }
  return 0;
}

uint8_t LesserHonoursAndKnitted(FanHand& h) {
  if (h.m != 0) return 0;
  int honours = 0;
  for (MahjongTile t : kRangeTiles) {
    if (h.H[t] > 1) return 0;
    honours += h.IsHonour(t) && h.H[t];
  }
  for (const KnittedWay& way : kKnittedWays) {
    // All number tiles must lie in one knitted way. As a way has nine tiles, 14 - honours can be
    // reached only with at least five different honours.
    if (KnittedSum(h.H, way) == 14 - honours) return 1;
  }
  return 0;
}

uint8_t KnittedStraight(FanHand& h) {
  // The nine knitted tiles leave room for one set and the pair, so at most one set can be melded.
  if (h.m > 1) return 0;
  uint8_t c[kTileCells];
  std::memcpy(c, h.H, kTileCells);
  for (const KnittedWay& way : kKnittedWays) {
    MahjongTile tiles[9];
    KnittedTiles(way, tiles);
    if (!AllTiles(tiles, 9, [&](MahjongTile t) { return c[t] >= 1; })) continue;
    // Slot 33 of the rule table is LesserHonoursAndKnitted. Such a hand has only single tiles and
    // no set with a pair left over, so it has to be accepted before Complete is asked.
    if (h.CheckOf(33)) return 1;
    for (MahjongTile t : tiles) --c[t];
    if (h.Complete(c)) return 1;
    // Puts the nine tiles back so that the next way starts from the full counts.
    for (MahjongTile t : tiles) ++c[t];
  }
  return 0;
}

uint8_t AllEvenPungs(FanHand& h) {
  int sets = 0;
  auto even = [&](MahjongTile t) { return h.IsNumber(t) && NumberOf(t) % 2 == 0; };
  for (int i = 0; i < h.m; ++i) {
    if (!IsSetMeld(h.melds[i]) || !even(h.melds[i].tiles[0])) return 0;
    ++sets;
  }
  bool pair = false;
  for (MahjongTile t : kRangeTiles) {
    const uint8_t c = h.H[t];
    if (c == 0) continue;
    if (!even(t)) return 0;
    // Four undeclared copies cannot be split into triplets and the pair, so they fail just as a
    // single tile does.
    if (c == 1 || c == 4) return 0;
    if (c == 2) {
      if (pair) return 0;
      pair = true;
    } else {
      ++sets;
    }
  }
  return pair && sets == 4;
}

// Looks for a pair of 5 in one suit and 1-2-3 with 7-8-9 in both others: 2 + 6 + 6 = 14 tiles.
// Each suit is tried as the pair suit.
uint8_t ThreeSuitedTerminalChows(FanHand& h) {
  for (int i = 0; i < h.m; ++i) {
    if (h.melds[i].kind != kMeldChow) return 0;
  }
  for (int pairSuit = kSuitCharacters; pairSuit <= kSuitDots; ++pairSuit) {
    bool exact = h.H3[X(pairSuit, 5)] == 2;
    for (int s = kSuitCharacters; s <= kSuitDots && exact; ++s) {
      if (s == pairSuit) continue;
      for (int k : {1, 2, 3, 7, 8, 9}) exact = exact && h.H3[X(s, k)] == 1;
    }
    if (exact) return 1;
  }
  return 0;
}

uint8_t AllFives(FanHand& h) {
  for (int i = 0; i < h.m; ++i) {
    const MeldEntry& meld = h.melds[i];
    if (meld.kind == kMeldChow) {
      const MahjongTile five = X(h.SuitOf(meld.tiles[0]), 5);
      if (!InSet(five, {meld.tiles[0], meld.tiles[1], meld.tiles[2]})) return 0;
    } else if (!InSet(meld.tiles[0], {0x15, 0x25, 0x35})) {
      return 0;
    }
  }
  if (!AllTiles(h.full, h.fullCount, [&](MahjongTile t) {
        return h.SuitOf(t) >= kSuitCharacters && h.SuitOf(t) < kSuitWinds && NumberOf(t) >= 3 &&
               NumberOf(t) <= 7;
      }))
    return 0;
  uint8_t c[kTileCells];
  std::memcpy(c, h.H, kTileCells);
  // Runs through 5 from 3, 4 and 6, in that order.
  struct Run {
    int from, a, b;
  };
  // The order makes each step forced: among runs with a 5, a 3 fits only 345; once those are gone
  // a 4 fits only 456, and then a 6 only 567. Example: counts 1, 2, 4, 1 for 3 to 6 lose 345 and
  // 456, which leaves two 5s as the pair.
  constexpr Run kRuns[3] = {{3, 4, 5}, {4, 5, 6}, {6, 5, 7}};
  int pairs = 0;
  for (int s = kSuitCharacters; s <= kSuitDots; ++s) {
    for (const Run& run : kRuns) {
      const uint8_t k = c[X(s, run.from)];
      if (!k) continue;
      if (c[X(s, run.a)] < k || c[X(s, run.b)] < k) return 0;
      c[X(s, run.a)] -= k;
      c[X(s, run.b)] -= k;
      c[X(s, run.from)] = 0;
    }
    // A 7 that was not used up by a 567 run cannot belong to any group with a 5.
    if (c[X(s, 7)] != 0) return 0;
  }
  for (int s = kSuitCharacters; s <= kSuitDots; ++s) {
    const uint8_t fives = c[X(s, 5)];
    // Fives outside the runs must be the pair or a triplet; a leftover of 1 or 4 is no valid
    // group.
    if (fives != 0 && fives != 2 && fives != 3) return 0;
    pairs += fives == 2;
  }
  return pairs == 1;
}

// Sets of the hand: `meldSets` counted from melds, H with only sets and one pair.
uint8_t SetsAndOnePair(const FanHand& h, int meldSets, bool concealedOnly) {
  const MahjongTableRecord& r = h.record;
  int sets = meldSets;
  bool pair = false;
  for (MahjongTile t : kRangeTiles) {
    const uint8_t c = h.H[t];
    if (c == 0) continue;
    if (c == 1 || c == 4) return 0;
    if (c == 2) {
      if (pair) return 0;
      pair = true;
    } else if (!concealedOnly || !((r.action == kActionDiscard && t == r.discardTile) ||
                                   (r.action == kActionAddKong && t == r.kongTile))) {
      // Reached for a triplet. With concealedOnly, one finished by a claimed discard or a robbed
      // kong tile is not counted, so the total stays below 4. If the claimed tile completed the
      // pair instead, all four triplets still count.
      ++sets;
    }
  }
  return sets == 4 && pair;
}

// Chow melds are not in the counted kinds, so a hand with one cannot reach four sets.
uint8_t AllPungs(FanHand& h) { return SetsAndOnePair(h, h.CountKinds(2, 5), false); }

uint8_t FourConcealedPungs(FanHand& h) {
  if (h.CountKinds(kMeldConcealedKong, kMeldConcealedKong) != h.m) return 0;
  return SetsAndOnePair(h, h.m, true);
}

uint8_t AllChows(FanHand& h) {
  for (int i = 0; i < h.m; ++i) {
    if (h.melds[i].kind != kMeldChow) return 0;
  }
  for (MahjongTile t : kRangeTiles) {
    if (h.IsHonour(t) && h.H[t]) return 0;
  }
  // The right pair is not known in advance, and a wrong choice can break up the runs, so every
  // number tile with two copies is tried on a fresh copy of the counts.
  for (MahjongTile pair : kRangeTiles) {
    if (!h.IsNumber(pair) || h.H[pair] < 2) continue;
    uint8_t c[kTileCells];
    std::memcpy(c, h.H, kTileCells);
    c[pair] -= 2;
    bool runs = true;
    for (int s = kSuitCharacters; s <= kSuitDots && runs; ++s) {
      for (int k = 1; k <= 7 && runs; ++k) {
        // Working upwards, the lowest tile left can only begin a run, so all n copies must take n
        // of each of the next two numbers. Counts 2, 2, 2 give two runs, while 2, 1, 1 fail for
        // this pair.
        const uint8_t n = c[X(s, k)];
        if (!n) continue;
        if (c[X(s, k + 1)] < n || c[X(s, k + 2)] < n) {
          runs = false;
          break;
        }
        c[X(s, k + 1)] -= n;
        c[X(s, k + 2)] -= n;
        c[X(s, k)] = 0;
      }
      runs = runs && c[X(s, 8)] == 0 && c[X(s, 9)] == 0;
    }
    if (runs) return 1;
  }
  return 0;
}

// Returns how many tile kinds are present four times, which can be more than one.
uint8_t TileHog(FanHand& h) {
  MahjongTile list[kMeldTileRoom];
  int count = h.fullCount;
  std::memcpy(list, h.full, count);
  for (int i = 0; i < h.m; ++i) {
    // Kongs are left out, so four tiles declared as a kong do not count. A melded pung with the
    // fourth copy used in a concealed run does.
    if (h.melds[i].kind != kMeldChow && h.melds[i].kind != kMeldPung) continue;
    for (int k = 0; k < 3; ++k) list[count++] = h.melds[i].tiles[k];
  }
  uint8_t c[kTileCells];
  h.Histogram(list, count, c);
  uint8_t fours = 0;
  for (MahjongTile t : kRangeTiles) fours += c[t] == 4;
  return fours;
}

// ---- Meld kinds and concealment -------------------------------------------

uint8_t FourKongs(FanHand& h) { return h.n <= 1 && h.m >= 1 && h.CountKinds(3, 5) == 4; }
uint8_t ThreeKongs(FanHand& h) { return h.m >= 1 && h.CountKinds(3, 5) == 3; }
uint8_t TwoConcealedKongs(FanHand& h) { return h.CountKinds(4, 4) == 2; }
uint8_t ConcealedKong(FanHand& h) { return h.m >= 1 && h.CountKinds(4, 4) == 1; }
int ExposedKongs(const FanHand& h) { return h.CountKinds(3, 3) + h.CountKinds(5, 5); }
uint8_t TwoExposedKongs(FanHand& h) { return h.m >= 1 && ExposedKongs(h) == 2; }
uint8_t ExposedKong(FanHand& h) { return h.m >= 1 && ExposedKongs(h) == 1; }
uint8_t ConcealedHand(FanHand& h) { return h.m == 0; }

uint8_t MeldedHand(FanHand& h) {
  return h.record.action != kActionDraw && h.CountKinds(4, 4) == 0 && h.m == 4;
}

// Concealed kongs are the one kind of meld allowed: their number must equal the number of all
// melds.
uint8_t FullyConcealed(FanHand& h) {
  return h.CountKinds(4, 4) == h.m && h.record.action == kActionDraw && h.record.drawSeat == h.seat;
}

// Collects the concealed triplets, then checks with Complete that the hand can still be read as a
// winning one when they are used as sets. The same tiles may be needed for runs, so counting
// triplets alone is not enough.
uint8_t ThreeConcealedPungs(FanHand& h) {
  const MahjongTableRecord& r = h.record;
  const int kongs = h.CountKinds(4, 4);
  MahjongTile list[kFullRoom];
  int count = h.n;
  std::memcpy(list, h.concealed, count);
  // A self-drawn tile may finish a concealed triplet and joins before the triplets are collected.
  // A claimed tile is added only afterwards, so a triplet it completes is not listed.
  if (r.action == kActionDraw) list[count++] = h.winning;
  uint8_t c[kTileCells];
  h.Histogram(list, count, c);
  MahjongTile triples[34];
  int p = 0;
  for (MahjongTile t : kRangeTiles) {
    if (c[t] >= 3) triples[p++] = t;
  }
  if (r.action != kActionDraw && h.winning < kTileCells) ++c[h.winning];
  const int total = p + kongs;
  auto removeAllBut = [&](int skip, int delta) {
    for (int i = 0; i < p; ++i) {
      if (i != skip) c[triples[i]] = static_cast<uint8_t>(c[triples[i]] + delta);
    }
  };
  if (total == 3) {
    // The index -1 matches no triplet, so all of them are removed.
    removeAllBut(-1, -3);
    return h.Complete(c);
  }
  // Three concealed kongs and one triplet: if the rest completes without the triplet, there are
  // four concealed sets and this fan does not apply. If it does not, the triplet's tiles are
  // needed elsewhere and three sets remain.
  if (total == 4 && p == 1) {
    c[triples[0]] -= 3;
    return !h.Complete(c);
  }
  if (total == 4 && p >= 2) {
    // Leaves one triplet in place at a time and removes the others, because that one may be split
    // between a run and the pair. The counts are restored before the next try.
    for (int j = 0; j < p; ++j) {
      removeAllBut(j, -3);
      if (h.Complete(c)) return 1;
      removeAllBut(j, 3);
    }
  }
  return 0;
}

uint8_t TwoConcealedPungs(FanHand& h) {
  const MahjongTableRecord& r = h.record;
  uint8_t c[kTileCells];
  std::memcpy(c, h.H, kTileCells);
  int sets = 0;
  for (MahjongTile t : kRangeTiles) {
    if (c[t] <= 2) continue;
    // A triplet whose removal still leaves a complete hand stays removed, so later candidates are
    // tested together with those already accepted. Otherwise two triplets could each pass alone
    // but not in the same reading.
    c[t] -= 3;
    if (!h.Complete(c)) {
      c[t] += 3;
      continue;
    }
    // The triplet depends on the claimed tile only when no fourth copy is left. With one over, the
    // claimed tile can stand elsewhere and the triplet counts as concealed.
    const bool claimed = c[t] == 0 && ((r.action == kActionDiscard && t == r.discardTile) ||
                                       (r.action == kActionAddKong && t == r.kongTile));
    sets += !claimed;
  }
  // Exactly two are required, so a hand with three or more concealed sets gets 0 here.
  return sets + h.CountKinds(4, 4) == 2;
}

// ---- Situation fans --------------------------------------------------------

uint8_t LastTileDraw(FanHand& h) {
  const MahjongTableRecord& r = h.record;
  return r.drawCount == kLastDrawCount && r.action == kActionDraw && r.drawSeat == h.seat;
}

uint8_t LastTileClaim(FanHand& h) {
  const MahjongTableRecord& r = h.record;
  return r.drawCount == kLastDrawCount && r.action == kActionDiscard && r.discardSeat != h.seat;
}

uint8_t OutWithReplacementTile(FanHand& h) {
  const MahjongTableRecord& r = h.record;
  // This is a range test on the action values, so the place of an enumerator between these two
  // decides whether it counts as a kong.
  return r.previousAction >= kActionKong6 && r.previousAction <= kActionAddKong &&
         r.action == kActionDraw;
}

uint8_t RobbingTheKong(FanHand& h) {
  return h.record.action == kActionAddKong && h.record.drawSeat != h.seat;
}

uint8_t SelfDrawn(FanHand& h) {
  return h.record.action == kActionDraw && h.record.drawSeat == h.seat;
}

uint8_t LastTile(FanHand& h) {
  const MahjongTableRecord& r = h.record;
  int seen = 0;
  for (int s = 0; s < 2; ++s) {
    // The recorded count is capped at the room of the array so that the loop cannot read past it.
    const int count = std::min<int>(r.discardCount[s], kDiscardRoom);
    for (int i = 0; i < count; ++i) seen += r.discards[s][i] == h.winning;
  }
  // On a draw, three earlier copies plus the winning tile make all four. After a discard the
  // winning tile is expected among the discards itself, so the number needed is 4.
  if (r.action == kActionDraw) return seen == 3;
  if (r.action == kActionDiscard) return seen == 4;
  return 1;
}

// ---- Wait fans -------------------------------------------------------------

// The winning tile's number when it is a number tile, else 0.
int WaitNumber(const FanHand& h) { return h.IsNumber(h.winning) ? NumberOf(h.winning) : 0; }

// Removes one of each offset tile around W when all are there (counts may
// name an offset twice); true when removed.
bool TakeAround(uint8_t* c, MahjongTile w, std::initializer_list<int> offsets) {
  // Counts repeated offsets: {-2, -1, -1, 0, 1} needs two copies of the tile below W. Nothing is
  // taken until every offset has passed, so a failure leaves the counts as they were.
  uint8_t need[kTileCells] = {};
  for (int d : offsets) {
    if (++need[w + d] > c[w + d]) return false;
  }
  for (int d : offsets) --c[w + d];
  return true;
}

void PutAround(uint8_t* c, MahjongTile w, std::initializer_list<int> offsets) {
  for (int d : offsets) ++c[w + d];
}

// The hand completes with `offsets` taken around W: then it is no such wait.
bool CompletesWithout(const FanHand& h, uint8_t* c, std::initializer_list<int> offsets) {
  if (!TakeAround(c, h.winning, offsets)) return false;
  const bool complete = h.Complete(c);
  PutAround(c, h.winning, offsets);
  return complete;
}

uint8_t EdgeWait(FanHand& h) {
  const int r = WaitNumber(h);
  if (r != 3 && r != 7) return 0;
  uint8_t c[kTileCells];
  std::memcpy(c, h.Hc, kTileCells);
  // If 3 also completes the hand as the shared tile of 1-2-3 and 3-4-5, the wait is not purely an
  // edge wait. The two runs need six tiles; W supplies one, so five are taken from the concealed
  // counts.
  if (CompletesWithout(h, c, {-2, -1, 0, 1, 2})) return 0;
  if (!TakeAround(c, h.winning, r == 3 ? std::initializer_list<int>{-1, -2}
                                       : std::initializer_list<int>{1, 2}))
    return 0;
  return h.Complete(c);
}

uint8_t ClosedWait(FanHand& h) {
  const int r = WaitNumber(h);
  if (r == 0 || r == 1 || r == 9) return 0;
  uint8_t c[kTileCells];
  std::memcpy(c, h.Hc, kTileCells);
  // Rules out readings where W sits in two overlapping runs, W-2 to W and W-1 to W+1. The limits
  // on r here and in the next test keep the offsets within the suit, as r = 2 would reach number
  // 0.
  if (r >= 3 && CompletesWithout(h, c, {-2, -1, -1, 0, 1})) return 0;
  if (r <= 7 && CompletesWithout(h, c, {-1, 0, 1, 1, 2})) return 0;
  if (!TakeAround(c, h.winning, {-1, 1})) return 0;
  return h.Complete(c);
}

// Takes one copy of the winning tile out of the concealed tiles as the waiting half of the pair.
// The wait counts when everything left over consists of complete sets.
uint8_t SingleWait(FanHand& h) {
  if (h.n < 1) return 0;
  MahjongTile rest[kHandRoom];
  uint8_t count = static_cast<uint8_t>(h.n);
  std::memcpy(rest, h.concealed, count);
  MahjongTile* at = std::find(rest, rest + count, h.winning);
  if (at == rest + count) return 0;
  std::copy(at + 1, rest + count, at);
  --count;
  uint8_t c[kTileCells];
  h.Histogram(rest, count, c);
  for (MahjongTile t : kRangeTiles) {
    if (h.IsHonour(t) && c[t] != 0 && c[t] != 3) return 0;
  }
  for (int s = kSuitCharacters; s <= kSuitDots; ++s) {
    uint8_t run[12] = {};
    int sum = 0;
    for (int k = 0; k < 9; ++k) sum += run[k] = c[X(s, k + 1)];
    // Sets have three tiles each, so a suit total that is no multiple of 3 fails before the split
    // is tried.
    if (sum % 3 != 0 || !h.rules.IsMeldsOnly(run, 0)) return 0;
  }
  return 1;
}

// The position in the table is the fan id, so entries cannot be moved, added or dropped without
// shifting the ids after them. A nullptr keeps the place of an id that has no rule in this table.
constexpr FanRule kShapeRules[kFanCount] = {
    /* 0 */ BigFourWinds, BigThreeDragons, AllGreen, NineGates, FourKongs, SevenShiftedPairs,
    /* 6 */ ThirteenOrphans, AllTerminals, LittleFourWinds, LittleThreeDragons,
    /* 10 */ [](FanHand& h) -> uint8_t {
      return AllTiles(h.list3, h.list3Count, [&](MahjongTile t) { return h.IsHonour(t); });
    },
    /* 11 */ FourConcealedPungs, TwinDragons, FourIdenticalChows, FourShiftedPungs,
    /* 15 */ FourShiftedChows, ThreeKongs, AllTerminalsAndHonours, SevenPairs,
    /* 19 */ GreaterHonoursAndKnitted, AllEvenPungs, FullFlush,
    /* 22 */ nullptr, nullptr, UpperTiles, MiddleTiles, LowerTiles,
    /* 27 */ nullptr, ThreeSuitedTerminalChows, nullptr, AllFives, nullptr,
    /* 32 */ ThreeConcealedPungs, LesserHonoursAndKnitted, KnittedStraight, UpperFour, LowerFour,
    /* 37 */ ThreeWindSets, nullptr, ReversibleTiles, nullptr, nullptr,
    /* 42 */ nullptr, LastTileDraw, LastTileClaim, OutWithReplacementTile, RobbingTheKong,
    /* 47 */ TwoConcealedKongs, AllPungs, HalfFlush, nullptr, AllFiveSuits, MeldedHand,
    /* 53 */ TwoDragonSets, OutsideHand, FullyConcealed, TwoExposedKongs, LastTile, DragonSet,
    /* 59 */ nullptr, nullptr, ConcealedHand, AllChows, TileHog, nullptr, TwoConcealedPungs,
    /* 66 */ ConcealedKong, AllSimples, nullptr, nullptr, nullptr, nullptr, TerminalPungs,
    /* 73 */ ExposedKong, OneVoidedSuit, NoHonours, EdgeWait, ClosedWait, SingleWait, SelfDrawn,
    /* 80 */ nullptr,
};

}  // namespace

// An id out of range and an id with an empty slot both give nullptr, so a caller has to test the
// result before calling it.
FanRule ShapeRule(int fanId) {
  return fanId >= 0 && fanId < kFanCount ? kShapeRules[fanId] : nullptr;
}

}  // namespace mahjong::fans
