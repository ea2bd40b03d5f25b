// Combination fans: the seeding fans that use three sets and the counting
// fans that pair sets, sharing the fan table's set ledger.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fan_hand.h"

namespace mahjong::fans {

namespace {

// Melds and free tiles in which sets are looked for: a working copy or the
// ledger itself. A taken meld gets kind 0, a taken tile becomes 0.
struct FreeSets {
  // Decides fans made of several sets and records in a shared ledger which sets are used. A
  // seeding fan tries its candidates on a working copy of the hand; the first that yields three
  // sets and a complete rest overwrites the ledger. A counting fan looks for partners of the used
  // sets, then pairs sets that are still free and moves them to the used list. The ledger carries
  // over from check to check, so a counting fan's result depends on what ran before it.
  MeldEntry* melds;
  int meldCount;
  MahjongTile* tiles;
  int tileCount;

  // A taken meld has kind 0 and falls below every lowKind passed here, so it is not found again.
  // Chows are compared by lowest tile because their tiles may be in any order.
  int FindMeld(uint8_t lowKind, uint8_t highKind, MahjongTile t, bool byLowest) const {
    for (int i = 0; i < meldCount; ++i) {
      const MeldEntry& meld = melds[i];
      const MahjongTile tile = byLowest ? LowestTile(meld) : meld.tiles[0];
      if (meld.kind >= lowKind && meld.kind <= highKind && tile == t) return i;
    }
    return -1;
  }
  // Taken cells hold kNoTile, so asking for that tile answers 0 instead of counting the gaps.
  int FreeCount(MahjongTile t) const {
    int count = 0;
    for (int i = 0; i < tileCount; ++i) count += t != kNoTile && tiles[i] == t;
    return count;
  }
  // Blanks cells in place, keeping tileCount and the positions as they are. It stops quietly when
  // fewer copies exist, so callers count first.
  void TakeFree(MahjongTile t, int copies) {
    for (int i = 0; i < tileCount && copies; ++i) {
      if (tiles[i] == t) tiles[i] = kNoTile, --copies;
    }
  }
  bool HasRun(MahjongTile t) const { return FreeCount(t) && FreeCount(t + 1) && FreeCount(t + 2); }
  void TakeRun(MahjongTile t) {
    for (int d = 0; d < 3; ++d) TakeFree(static_cast<MahjongTile>(t + d), 1);
  }
};

struct WorkCopy {
  MeldEntry melds[kLedgerMelds];
  MahjongTile tiles[kLedgerTiles];
  // Points into the two arrays of this same object; a copied WorkCopy would still refer to the
  // original's arrays.
  FreeSets sets;
};

// Needs fullCount to be within kLedgerTiles, which Seed tests before calling.
void LoadWork(const FanHand& h, WorkCopy& w) {
  std::memcpy(w.melds, h.melds, h.m * sizeof(MeldEntry));
  std::memcpy(w.tiles, h.full, h.fullCount);
  w.sets = {w.melds, h.m, w.tiles, h.fullCount};
}

// Judges the free tiles alone: after sets are taken out, what remains must still count as a
// winning pattern.
bool FreeComplete(const FanHand& h, const FreeSets& free) {
  uint8_t c[kTileCells];
  h.Histogram(free.tiles, free.tileCount, c);
  return h.Complete(c);
}

// ---- Finding sets ------------------------------------------------------

bool TakeChow(FreeSets& free, MahjongTile t) {
  // A declared chow is used before free tiles, which keeps the concealed part intact when there is
  // a choice.
  const int meld = free.FindMeld(kMeldChow, kMeldChow, t, true);
  if (meld >= 0) {
    free.melds[meld].kind = kMeldEmpty;
    return true;
  }
  if (!free.HasRun(t)) return false;
  free.TakeRun(t);
  return true;
}

// A pung of t: a pung meld, a kong meld, or `copies` free tiles (exactly
// three, or at least three when `atLeast`). `kong` tells a kong meld taken.
bool TakePung(FreeSets& free, MahjongTile t, bool atLeast, bool* kong) {
  *kong = false;
  int meld = free.FindMeld(kMeldPung, kMeldPung, t, false);
  if (meld < 0) {
    meld = free.FindMeld(kMeldExposedKong, kMeldAddedKong, t, false);
    *kong = meld >= 0;
  }
  if (meld >= 0) {
    free.melds[meld].kind = kMeldEmpty;
    return true;
  }
  // With four free copies the exact form refuses, while `atLeast` takes three and leaves the
  // fourth.
  const int copies = free.FreeCount(t);
  if (atLeast ? copies < 3 : copies != 3) return false;
  free.TakeFree(t, 3);
  return true;
}

// Expands the lowest tile into the run: 0x24 becomes 0x24, 0x25, 0x26.
UsedSet ChowSet(MahjongTile t) {
  UsedSet set;
  set.kind = kUsedChow;
  for (int d = 0; d < 3; ++d) set.tiles[d] = static_cast<MahjongTile>(t + d);
  return set;
}

UsedSet PungSet(MahjongTile t, bool kong) {
  UsedSet set;
  set.kind = kong ? kUsedKong : kUsedPung;
  for (int d = 0; d < (kong ? 4 : 3); ++d) set.tiles[d] = t;
  return set;
}

// A full ledger or a negative count is refused without writing.
bool Append(SetLedger& ledger, const UsedSet& set) {
  if (ledger.usedCount < 0 || ledger.usedCount >= kLedgerSets) return false;
  ledger.usedSets[ledger.usedCount++] = set;
  return true;
}

// ---- Seeding fans ------------------------------------------------------

struct WantedSet {
  // Chooses how `tile` is read: the lowest tile of a chow, or the tile of a pung.
  bool chow;
  MahjongTile tile;
};
struct Candidate {
  WantedSet sets[3];
};
using Candidates = std::vector<Candidate>;

Candidate Chows(MahjongTile a, MahjongTile b, MahjongTile c) {
  return {{{true, a}, {true, b}, {true, c}}};
}
Candidate Pungs(MahjongTile a, MahjongTile b, MahjongTile c) {
  return {{{false, a}, {false, b}, {false, c}}};
}

// Every ordered choice of three different number suits, the first outermost.
template <typename Add>
void ForSuitOrders(Add add) {
  for (int a = 1; a <= 3; ++a) {
    for (int b = 1; b <= 3; ++b) {
      for (int c = 1; c <= 3; ++c) {
        if (a != b && b != c && a != c) add(a, b, c);
      }
    }
  }
}

// Candidates are tried in list order and the first that fits decides, so the order of a list
// settles which sets the ledger records.
uint8_t Seed(FanHand& h, const Candidates& candidates) {
  if (h.fullCount > kLedgerTiles) return 0;
  for (const Candidate& candidate : candidates) {
    // Each candidate starts from a fresh copy, since a failed one may already have taken sets.
    WorkCopy w;
    LoadWork(h, w);
    UsedSet used[3];
    bool found = true;
    for (int i = 0; i < 3 && found; ++i) {
      const WantedSet& wanted = candidate.sets[i];
      bool kongMeld = false;
      found = wanted.chow ? TakeChow(w.sets, wanted.tile) : TakePung(w.sets, wanted.tile, false, &kongMeld);
      if (!found) break;
      // Asks the hand's own melds, because the working copy has already set the kind of a taken
      // meld to 0.
      const bool kong =
          !wanted.chow && h.rules.HasKongOf(h.melds, static_cast<uint8_t>(h.m), wanted.tile);
      used[i] = wanted.chow ? ChowSet(wanted.tile) : PungSet(wanted.tile, kong);
    }
    // Three sets are not enough: if they leave free tiles that do not complete, the next candidate
    // is tried.
    if (!found || !FreeComplete(h, w.sets)) continue;
    SetLedger& ledger = h.fans.ledger;
    // Restarts the used list, dropping what earlier checks recorded; the ledger then holds these
    // three sets and the untaken rest.
    ledger.usedCount = 0;
    ledger.ledgerMeldCount = h.m;
    ledger.ledgerTileCount = h.fullCount;
    for (const UsedSet& set : used) Append(ledger, set);
    std::memcpy(ledger.ledgerMelds, w.melds, h.m * sizeof(MeldEntry));
    std::memcpy(ledger.ledgerTiles, w.tiles, h.fullCount);
    // Tells CountPairs to continue from this ledger instead of loading the hand.
    ledger.prepared = 1;
    return 1;
  }
  return 0;
}

const Candidates& PureTripleChowCandidates() {
  // Built on the first call and kept; three suits with starts 1 to 7 give 21 candidates.
  static const Candidates list = [] {
    Candidates c;
    for (int s = 1; s <= 3; ++s) {
      for (int t = 1; t <= 7; ++t) c.push_back(Chows(X(s, t), X(s, t), X(s, t)));
    }
    return c;
  }();
  return list;
}

uint8_t PureTripleChow(FanHand& h) {
  // A hand with melds but no chow among them is turned down before any search; a hand without
  // melds goes on.
  if (h.m > 0 && h.CountKinds(kMeldChow, kMeldChow) == 0) return 0;
  // When the check of fan 32 succeeds for this seat, this fan answers 0 and leaves the ledger
  // alone.
  if (h.CheckOf(32)) return 0;
  return Seed(h, PureTripleChowCandidates());
}

uint8_t PureShiftedPungs(FanHand& h) {
  static const Candidates list = [] {
    Candidates c;
    for (int s = 1; s <= 3; ++s) {
      // Starts end at 7 so that the third pung, t + 2, is at most 9.
      for (int t = 1; t <= 7; ++t) c.push_back(Pungs(X(s, t), X(s, t + 1), X(s, t + 2)));
    }
    return c;
  }();
  return Seed(h, list);
}

uint8_t PureStraight(FanHand& h) {
  static const Candidates list = [] {
    Candidates c;
    // The chows starting at 1, 4 and 7 cover 1 to 9 of one suit.
    for (int s = 1; s <= 3; ++s) c.push_back(Chows(X(s, 1), X(s, 4), X(s, 7)));
    return c;
  }();
  return Seed(h, list);
}

uint8_t PureShiftedChows(FanHand& h) {
  static const Candidates list = [] {
    Candidates c;
    for (int s = 1; s <= 3; ++s) {
      // Steps of one come before steps of two. A chow starts at 7 at the latest, so the last
      // starts are 5 (5, 6, 7) and 3 (3, 5, 7).
      for (int t = 1; t <= 5; ++t) c.push_back(Chows(X(s, t), X(s, t + 1), X(s, t + 2)));
    }
    for (int s = 1; s <= 3; ++s) {
      for (int t = 1; t <= 3; ++t) c.push_back(Chows(X(s, t), X(s, t + 2), X(s, t + 4)));
    }
    return c;
  }();
  return Seed(h, list);
}

uint8_t TripletPungs(FanHand& h) {
  static const Candidates list = [] {
    Candidates c;
    // Suit orders are not needed here: all three pungs share one number, so an exchange of suits
    // gives the same sets.
    for (int r = 1; r <= 9; ++r) c.push_back(Pungs(X(1, r), X(2, r), X(3, r)));
    return c;
  }();
  return Seed(h, list);
}

uint8_t MixedStraight(FanHand& h) {
  static const Candidates list = [] {
    Candidates c;
    // Which suit supplies which third of the run matters, hence six candidates.
    ForSuitOrders([&](int a, int b, int d) { c.push_back(Chows(X(a, 1), X(b, 4), X(d, 7))); });
    return c;
  }();
  return Seed(h, list);
}

uint8_t MixedTripleChow(FanHand& h) {
  static const Candidates list = [] {
    Candidates c;
    for (int r = 1; r <= 7; ++r) c.push_back(Chows(X(1, r), X(2, r), X(3, r)));
    return c;
  }();
  return Seed(h, list);
}

uint8_t MixedShiftedPungs(FanHand& h) {
  static const Candidates list = [] {
    Candidates c;
    // Seven starts in six suit orders give 42 candidates.
    for (int r = 1; r <= 7; ++r) {
      ForSuitOrders([&](int a, int b, int d) {
        c.push_back(Pungs(X(a, r), X(b, r + 1), X(d, r + 2)));
      });
    }
    return c;
  }();
  return Seed(h, list);
}

uint8_t MixedShiftedChows(FanHand& h) {
  static const Candidates list = [] {
    Candidates c;
    // The third chow starts at r + 2, so r ends at 5.
    for (int r = 1; r <= 5; ++r) {
      ForSuitOrders([&](int a, int b, int d) {
        c.push_back(Chows(X(a, r), X(b, r + 1), X(d, r + 2)));
      });
    }
    return c;
  }();
  return Seed(h, list);
}

// ---- Counting fans -----------------------------------------------------

struct CountingFan {
  bool pungs;  // pairs pungs and kongs (else chows)
  // Phase 1: the partners of a used set's tile, at most three.
  int (*partners)(MahjongTile t, MahjongTile* out);
  // Phase 3: whether two free sets pair.
  bool (*related)(MahjongTile a, MahjongTile b);
};

// Answers 1 to 3 for a number tile and 0 otherwise. Codes such as 0x1A lie inside the range but
// have no valid number and also give 0.
int SuitOfNumber(MahjongTile t) { return t >= 0x11 && t <= 0x39 && NumberOf(t) >= 1 && NumberOf(t) <= 9 ? t >> 4 : 0; }

// For 0x25 the partners are 0x15 and 0x35; an honour tile has none.
int SameNumberOtherSuits(MahjongTile t, MahjongTile* out) {
  const int suit = SuitOfNumber(t);
  if (!suit) return 0;
  int n = 0;
  for (int s = 1; s <= 3; ++s) {
    if (s != suit) out[n++] = X(s, NumberOf(t));
  }
  return n;
}

int SameChow(MahjongTile t, MahjongTile* out) {
  out[0] = t;
  return 1;
}

// Works on chow starts 1 to 7: start 4 has partners 7 and 1, start 2 has only 5.
int ChowsThreeApart(MahjongTile t, MahjongTile* out) {
  int n = 0;
  if (NumberOf(t) + 3 <= 7) out[n++] = static_cast<MahjongTile>(t + 3);
  if (NumberOf(t) - 3 >= 1) out[n++] = static_cast<MahjongTile>(t - 3);
  return n;
}

// Links starts 1 and 7 of one suit, such as 0x11 and 0x17; other starts have no partner.
int TerminalChowPartner(MahjongTile t, MahjongTile* out) {
  if (NumberOf(t) == 1) return out[0] = static_cast<MahjongTile>(t + 6), 1;
  if (NumberOf(t) == 7) return out[0] = static_cast<MahjongTile>(t - 6), 1;
  return 0;
}

bool SameNumber(MahjongTile a, MahjongTile b) {
  return SuitOfNumber(a) && SuitOfNumber(b) && NumberOf(a) == NumberOf(b);
}
bool SameTile(MahjongTile a, MahjongTile b) { return a == b; }
// The suit test keeps two identical chows from pairing here; SameTile is the relation for those.
bool SameNumberDifferentSuits(MahjongTile a, MahjongTile b) {
  return SameNumber(a, b) && SuitOfNumber(a) != SuitOfNumber(b);
}
// Both directions are tested because melds follow the free tiles in the list, so the lower tile
// may come second.
bool ThreeApart(MahjongTile a, MahjongTile b) {
  return SuitOfNumber(a) && SuitOfNumber(a) == SuitOfNumber(b) && (a - b == 3 || b - a == 3);
}
bool OneAndSeven(MahjongTile a, MahjongTile b) {
  // A sum of 8 would also admit 2 and 6 or 4 and 4; the test on `a` leaves only 1 with 7.
  return SuitOfNumber(a) && SuitOfNumber(a) == SuitOfNumber(b) &&
         NumberOf(a) + NumberOf(b) == 8 && (NumberOf(a) == 1 || NumberOf(a) == 7);
}

constexpr CountingFan kDoublePung = {true, SameNumberOtherSuits, SameNumber};
constexpr CountingFan kPureDoubleChow = {false, SameChow, SameTile};
constexpr CountingFan kMixedDoubleChow = {false, SameNumberOtherSuits, SameNumberDifferentSuits};
constexpr CountingFan kShortStraight = {false, ChowsThreeApart, ThreeApart};
constexpr CountingFan kTwoTerminalChows = {false, TerminalChowPartner, OneAndSeven};

// Copies pointers, not contents, so taking a set through this view changes the ledger itself.
FreeSets LedgerSets(SetLedger& ledger) {
  return {ledger.ledgerMelds, ledger.ledgerMeldCount, ledger.ledgerTiles, ledger.ledgerTileCount};
}

// Phase 1: a partner from the ledger, a meld first, else free tiles whose
// rest stays complete. Appends the partner as a used set.
bool TakePartner(const FanHand& h, SetLedger& ledger, const CountingFan& fan, MahjongTile t) {
  // Tested before anything is taken, so that Append has room once the partner is out of the
  // ledger.
  if (ledger.usedCount >= kLedgerSets) return false;
  FreeSets free = LedgerSets(ledger);
  MahjongTile saved[kLedgerTiles];
  // Only tiles are saved: a taken meld is kept without the completeness test, so just the
  // free-tile route has to be undone.
  std::memcpy(saved, free.tiles, free.tileCount);
  if (fan.pungs) {
    const bool meld = free.FindMeld(kMeldPung, kMeldAddedKong, t, false) >= 0;
    bool kong = false;
    if (!TakePung(free, t, false, &kong)) return false;
    // Three free tiles may be needed elsewhere in the hand; if the rest no longer completes, they
    // go back and there is no partner.
    if (!meld && !FreeComplete(h, free)) {
      std::memcpy(free.tiles, saved, free.tileCount);
      return false;
    }
    return Append(ledger, PungSet(t, kong));
  }
  const bool meld = free.FindMeld(kMeldChow, kMeldChow, t, true) >= 0;
  if (!TakeChow(free, t)) return false;
  if (!meld && !FreeComplete(h, free)) {
    std::memcpy(free.tiles, saved, free.tileCount);
    return false;
  }
  return Append(ledger, ChowSet(t));
}

// Phase 2: the free sets of the ledger, by tile.
int CollectFreeSets(const FanHand& h, const SetLedger& ledger, const CountingFan& fan,
                    MahjongTile* list) {
  // Scratch counts: sets are removed here while the ledger stays as it is, so CountPairs still has
  // to take the sets it pairs.
  uint8_t c[kTileCells];
  h.Histogram(ledger.ledgerTiles, ledger.ledgerTileCount, c);
  int n = 0;
  for (int s = kSuitCharacters; s <= kSuitDots; ++s) {
    if (fan.pungs) {
      for (int k = 1; k <= 9; ++k) {
        const MahjongTile t = X(s, k);
        if (c[t] <= 2) continue;
        c[t] -= 3;
        // A removed pung stays removed when the rest completes, so the listed sets can all exist
        // together.
        if (h.Complete(c)) {
          list[n++] = t;
        } else {
          c[t] += 3;
        }
      }
      continue;
    }
    for (int k = 1; k <= 7; ++k) {
      const MahjongTile t = X(s, k);
      // The start's count limits the repeats: two each of 3, 4 and 5 can list the same chow twice.
      for (int repeat = c[t]; repeat > 0; --repeat) {
        if (!c[t] || !c[t + 1] || !c[t + 2]) break;
        --c[t], --c[t + 1], --c[t + 2];
        if (!h.Complete(c)) {
          ++c[t], ++c[t + 1], ++c[t + 2];
          break;
        }
        list[n++] = t;
      }
    }
  }
  for (int i = 0; i < ledger.ledgerMeldCount; ++i) {
    const MeldEntry& meld = ledger.ledgerMelds[i];
    // Melds already used have kind 0 and fail both tests.
    if (fan.pungs ? IsSetMeld(meld) : meld.kind == kMeldChow)
      list[n++] = fan.pungs ? meld.tiles[0] : LowestTile(meld);
  }
  return n;
}

uint8_t CountPairs(FanHand& h, const CountingFan& fan) {
  if (h.fullCount > kLedgerTiles) return 0;
  SetLedger& ledger = h.fans.ledger;
  // Without a prepared ledger the hand is loaded with no used sets. The flag stays 0 until a set
  // is taken, so a fan that finds nothing leaves the next one to load again.
  if (!ledger.prepared) {
    ledger.usedCount = 0;
    std::memcpy(ledger.ledgerMelds, h.melds, h.m * sizeof(MeldEntry));
    ledger.ledgerMeldCount = h.m;
    std::memcpy(ledger.ledgerTiles, h.full, h.fullCount);
    ledger.ledgerTileCount = h.fullCount;
  }
  // The sizes come from shared state and are used as copy lengths and indexes below, so values out
  // of range end the count at 0.
  if (ledger.ledgerMeldCount < 0 || ledger.ledgerMeldCount > kLedgerMelds ||
      ledger.ledgerTileCount < 0 || ledger.ledgerTileCount > kLedgerTiles ||
      ledger.usedCount < 0 || ledger.usedCount > kLedgerSets)
    return 0;
  int pairs = 0;

  // Fixed before the loop, so partners appended during it are not asked for partners of their own.
  const int existing = ledger.usedCount;
  for (int i = 0; i < existing; ++i) {
    const UsedSet set = ledger.usedSets[i];
    const bool paired = fan.pungs ? set.kind == kUsedPung || set.kind == kUsedKong
                                  : set.kind == kUsedChow;
    if (!paired) continue;
    const MahjongTile tile =
        fan.pungs ? set.tiles[0] : std::min({set.tiles[0], set.tiles[1], set.tiles[2]});
    MahjongTile partners[3];
    const int count = fan.partners(tile, partners);
    for (int p = 0; p < count; ++p) {
      // Each partner found is a pair of its own: for kShortStraight a used chow starting at 4 can
      // pair with starts 7 and 1.
      if (TakePartner(h, ledger, fan, partners[p])) {
        ++pairs;
        ledger.prepared = 1;
      }
    }
  }

  MahjongTile list[kLedgerTiles + kLedgerMelds];
  const int n = CollectFreeSets(h, ledger, fan, list);
  bool matched[kLedgerTiles + kLedgerMelds] = {};
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      // A free set joins one pair at most, so three equal chows give one pair here, not three.
      if (matched[a] || matched[b] || !fan.related(list[a], list[b])) continue;
      matched[a] = matched[b] = true;
      ++pairs;
    }
  }
  FreeSets free = LedgerSets(ledger);
  for (int i = 0; i < n; ++i) {
    // Paired sets move to the used list so that later fans can find partners for them. When the
    // ledger is full the pair still counts but is not recorded.
    if (!matched[i] || ledger.usedCount >= kLedgerSets) continue;
    bool kong = false;
    // `atLeast` is set because CollectFreeSets also lists a pung from four copies.
    const bool taken = fan.pungs ? TakePung(free, list[i], true, &kong) : TakeChow(free, list[i]);
    if (!taken) continue;
    ledger.prepared = 1;
    Append(ledger, fan.pungs ? PungSet(list[i], kong) : ChowSet(list[i]));
  }
  return static_cast<uint8_t>(pairs);
}

uint8_t DoublePung(FanHand& h) { return CountPairs(h, kDoublePung); }
uint8_t PureDoubleChow(FanHand& h) { return CountPairs(h, kPureDoubleChow); }
uint8_t MixedDoubleChow(FanHand& h) { return CountPairs(h, kMixedDoubleChow); }
uint8_t ShortStraight(FanHand& h) { return CountPairs(h, kShortStraight); }
uint8_t TwoTerminalChows(FanHand& h) { return CountPairs(h, kTwoTerminalChows); }

}  // namespace

// Ids 22 to 50 here seed the ledger and ids 64 to 71 count pairs from it; for other ids RunFanRule
// gets nullptr and answers 0.
FanRule CombinationRule(int fanId) {
  switch (fanId) {
    case 22: return PureTripleChow;
    case 23: return PureShiftedPungs;
    case 27: return PureStraight;
    case 29: return PureShiftedChows;
    case 31: return TripletPungs;
    case 38: return MixedStraight;
    case 40: return MixedTripleChow;
    case 41: return MixedShiftedPungs;
    case 50: return MixedShiftedChows;
    case 64: return DoublePung;
    case 68: return PureDoubleChow;
    case 69: return MixedDoubleChow;
    case 70: return ShortStraight;
    case 71: return TwoTerminalChows;
    default: return nullptr;
  }
}

}  // namespace mahjong::fans
