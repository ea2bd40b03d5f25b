// Claim queries and the hand arrangement.
#include <algorithm>
#include <cstring>

#include "mahjong/tile_rules.h"

namespace mahjong {

namespace {

// Answers which sets a seat may claim from a discard or declare from its hand, and rearranges a
// hand so that its groups stand together. Each option query clears its output, counts the hand by
// face with jokers apart, appends one meld per option and returns whether it found one. Comparing
// is done on faces while melds carry real tile codes, because a proxy tile's face differs from its
// code. The arrangement splits the hand by suit, tries pungs and chows in both orders, and writes
// the hand back only when the tile count still agrees.
MeldEntry MakeMeld(uint8_t kind, MahjongTile a, MahjongTile b, MahjongTile c, MahjongTile d,
                   int16_t seat) {
  MeldEntry meld;
  meld.kind = kind;
  meld.tileCount = kind == kMeldChow || kind == kMeldPung ? 3 : 4;
  meld.tiles[0] = a;
  meld.tiles[1] = b;
  meld.tiles[2] = c;
  meld.tiles[3] = d;
  meld.seat = seat;
  return meld;
}

// Fills all four cells even for a pung, whose tileCount stays 3, so tiles[3] names the claimed
// tile as it does in a chow.
MeldEntry SameTileMeld(uint8_t kind, MahjongTile t, int16_t seat) {
  return MakeMeld(kind, t, t, t, t, seat);
}

// Keeps a face from indexing past a count array: a uint8_t reaches 255, the array ends at 127.
bool FaceIsCell(MahjongTile face) { return face < kTileCells; }

}  // namespace

bool TileRules::ChowOptions(const MahjongTile* hand, uint8_t count, const JokerContext& jokers,
                            int16_t discardSeat, MahjongTile discard, uint8_t allowHonourChow,
                            std::vector<MeldEntry>& out) const {
  out.clear();
  const MahjongTile face = MapJoker(discard, jokers);
  const int suit = SuitOf(face);
  uint8_t counts[kTileCells];
  // Jokers are counted apart here and take no part: a chow needs both of its other faces in the
  // hand.
  uint8_t held = 0;
  CountTiles(hand, count, jokers, counts, &held);
  // Turns a face back into a tile the hand holds. With joker 0x15 and proxy 0x71, a held 0x71
  // counts as face 0x15 but must enter the meld under its own code.
  auto tileFor = [&](int f) { return FindByFace(static_cast<MahjongTile>(f), hand, count, jokers); };
  auto add = [&](MahjongTile a, MahjongTile b, MahjongTile c) {
    out.push_back(MakeMeld(kMeldChow, a, b, c, discard, discardSeat));
  };
  if (suit >= kSuitCharacters && suit <= kSuitDots) {
    const int first = GetFirstTile(suit), last = GetLastTile(suit);
    const int f = face;
    // The bound is tested before the counts are read and keeps the chow inside its suit. In a suit
    // starting at 0x11, face 0x12 would need 0x10 here, so this shape drops out while 11-12-13 and
    // 12-13-14 stay possible.
    if (f - 2 >= first && counts[f - 2] && counts[f - 1]) add(tileFor(f - 2), tileFor(f - 1), discard);
    if (f - 1 >= first && f + 1 <= last && counts[f - 1] && counts[f + 1])
      add(tileFor(f - 1), discard, tileFor(f + 1));
    if (f + 2 <= last && counts[f + 1] && counts[f + 2]) add(discard, tileFor(f + 1), tileFor(f + 2));
  } else if ((suit == kSuitWinds || suit == kSuitDragons) && allowHonourChow) {
    const int first = GetFirstTile(suit), last = GetLastTile(suit);
    // Visits each pair of different held faces once, leaving out the discard's own. A discarded
    // 0x41 with 0x42, 0x43 and 0x44 in hand gives three options; dragons give one at most.
    for (int j = first; j <= last; ++j) {
      if (j == face || !counts[j]) continue;
      for (int k = j + 1; k <= last; ++k) {
        if (k == face || !counts[k]) continue;
        // Ascending face order with the discard in its place.
        const MahjongTile tj = tileFor(j), tk = tileFor(k);
        if (face < j) {
          add(discard, tj, tk);
        } else if (face < k) {
          add(tj, discard, tk);
        } else {
          add(tj, tk, discard);
        }
      }
    }
  }
  return !out.empty();
}

namespace {

// A pung or exposed kong of the discard: `needed` tiles of its face, or of
// jokers when a joker was discarded and the switch allows it.
bool SameTileClaim(const TileRules& rules, const MahjongTile* hand, uint8_t count,
                   const JokerContext& jokers, uint8_t allowJoker, int needed, uint8_t kind,
                   int16_t discardSeat, MahjongTile discard, std::vector<MeldEntry>& out) {
  out.clear();
  const MahjongTile face = rules.MapJoker(discard, jokers);
  uint8_t counts[kTileCells];
  uint8_t held = 0;
  rules.CountTiles(hand, count, jokers, counts, &held);
  // The joker case comes first because JOKER_MARK is 0x76 and would pass as a count cell, while
  // jokers are counted in `held`. Held jokers do not help to claim an ordinary discard.
  const bool ok = face == JOKER_MARK ? allowJoker && held >= needed
                                     : FaceIsCell(face) && counts[face] >= needed;
  // Repeats the discard's own code, not its face, so a claimed proxy tile still shows as one.
  if (ok) out.push_back(SameTileMeld(kind, discard, discardSeat));
  return ok;
}

}  // namespace

// Two matching tiles are a minimum, so a hand with three is offered the pung as well as the kong.
bool TileRules::PungOption(const MahjongTile* hand, uint8_t count, const JokerContext& jokers,
                           uint8_t allowJokerPung, int16_t discardSeat, MahjongTile discard,
                           std::vector<MeldEntry>& out) const {
  return SameTileClaim(*this, hand, count, jokers, allowJokerPung, 2, kMeldPung, discardSeat,
                       discard, out);
}

bool TileRules::ExposedKongOption(const MahjongTile* hand, uint8_t count,
                                  const JokerContext& jokers, uint8_t allowJokerKong,
                                  int16_t discardSeat, MahjongTile discard,
                                  std::vector<MeldEntry>& out) const {
  return SameTileClaim(*this, hand, count, jokers, allowJokerKong, 3, kMeldExposedKong,
                       discardSeat, discard, out);
}

bool TileRules::ConcealedKongOptions(const MahjongTile* hand, uint8_t count,
                                     const JokerContext& jokers,
                                     uint8_t allowJokerConcealedKong, int16_t seat,
                                     std::vector<MeldEntry>& out) const {
  out.clear();
  uint8_t counts[kTileCells];
  uint8_t held = 0;
  CountTiles(hand, count, jokers, counts, &held);
  // Exactly four jokers count, and only under the switch. jokerCount is tested before
  // jokerTiles[0] is read, as the list may be empty.
  if (allowJokerConcealedKong && held == 4 && jokers.jokerCount)
    out.push_back(SameTileMeld(kMeldConcealedKong, jokers.jokerTiles[0], seat));
  for (int code = 0; code < kTileCells; ++code) {
    // A face needs exactly four tiles; these options follow a joker kong in ascending face order.
    if (counts[code] != 4) continue;
    const MahjongTile t = FindByFace(static_cast<MahjongTile>(code), hand, count, jokers);
    out.push_back(SameTileMeld(kMeldConcealedKong, t, seat));
  }
  return !out.empty();
}

bool TileRules::AddedKongOptions(const MeldEntry* melds, uint8_t meldCount,
                                 const MahjongTile* hand, uint8_t count,
                                 const JokerContext& jokers, uint8_t allowJokerAddedKong,
                                 int16_t seat, std::vector<MeldEntry>& out) const {
  out.clear();
  uint8_t counts[kTileCells];
  uint8_t held = 0;
  CountTiles(hand, count, jokers, counts, &held);
  for (int i = 0; i < meldCount; ++i) {
    if (melds[i].kind != kMeldPung) continue;
    const MahjongTile t = melds[i].tiles[0];
    const MahjongTile face = MapJoker(t, jokers);
    // One tile in hand completes the pung. It is matched by face, so a proxy tile can extend a
    // pung of the tile it stands for.
    const bool ok = face == JOKER_MARK ? allowJokerAddedKong && held == 1
                                       : FaceIsCell(face) && counts[face] == 1;
    // Carries the asking seat, not the seat stored in the pung; the pung entry itself is left
    // unchanged.
    if (ok) out.push_back(SameTileMeld(kMeldAddedKong, t, seat));
  }
  return !out.empty();
}

// Keeps the jokers' own codes. `out` needs room for `count` tiles, since a whole hand may be
// jokers; with none the count is 0 and the result is still true.
bool TileRules::CollectJokers(const MahjongTile* hand, uint8_t count, const JokerContext& jokers,
                              MahjongTile* out, uint8_t* outCount) const {
  uint8_t n = 0;
  for (int i = 0; i < count; ++i) {
    if (MapJoker(hand[i], jokers) == JOKER_MARK) out[n++] = hand[i];
  }
  SortHand(out, n, jokers);
  *outCount = n;
  return true;
}

namespace {

// Limits for one suit, tested after extraction: seven groups are 21 tiles.
constexpr int kArrangeGroups = 7;
constexpr int kArrangeLoose = 22;

// One suit's tiles while groups are taken from it.
struct SuitWork {
  MahjongTile tiles[kListLimit];
  // Parallel to tiles. The untaken entries of a face number faces[face], which Take relies on.
  bool taken[kListLimit];
  int count = 0;
  uint8_t faces[kTileCells];  // face counts of the untaken tiles
  // Flat list: group g fills cells 3g to 3g+2. Each group uses up three tiles, so it cannot
  // outgrow them.
  MahjongTile groups[kListLimit];
  int groupCount = 0;
};

// Keeps all progress in the SuitWork passed in, so two attempts on one suit can be compared. It
// holds references, so the rules and the joker context must outlive it.
class Arranger {
 public:
  Arranger(const TileRules& rules, const JokerContext& jokers) : rules_(rules), jokers_(jokers) {}

  // Must run before anything else on a SuitWork, whose arrays start uninitialised.
  void Load(SuitWork& w, const MahjongTile* tiles, int count) const {
    count = std::clamp(count, 0, kListLimit);
    w.count = count;
    std::memcpy(w.tiles, tiles, count);
    std::memset(w.taken, 0, sizeof(w.taken));
    std::memset(w.faces, 0, sizeof(w.faces));
    for (int i = 0; i < count; ++i) ++w.faces[rules_.MapJoker(tiles[i], jokers_)];
    w.groupCount = 0;
  }

  // Takes a group of faces a, b, c (a pung or a chow) when the suit holds it.
  bool Take(SuitWork& w, int a, int b, int c) const {
    // Equal a and b mean a pung, so c must be equal too. A false result leaves the work unchanged.
    if (a == b) {
      if (w.faces[a] < 3) return false;
    } else if (!w.faces[a] || !w.faces[b] || !w.faces[c]) {
      return false;
    }
    const int faces[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
      for (int i = 0; i < w.count; ++i) {
        // The count test above guarantees an untaken tile of this face; its own code goes into the
        // group.
        if (!w.taken[i] && rules_.MapJoker(w.tiles[i], jokers_) == faces[k]) {
          w.taken[i] = true;
          w.groups[w.groupCount * 3 + k] = w.tiles[i];
          break;
        }
      }
      --w.faces[faces[k]];
    }
    ++w.groupCount;
    return true;
  }

  // Four copies give one pung and leave a tile over; six give two.
  void Pungs(SuitWork& w, int first, int last) const {
    for (int f = first; f <= last; ++f) {
      while (w.faces[f] >= 3 && Take(w, f, f, f)) {
      }
    }
  }

  // Works upwards from the lowest start and repeats: 1-1-2-2-3-3 gives 1-2-3 twice. The last start
  // is two below the suit's end, 0x17 for 0x19.
  void NumberChows(SuitWork& w, int first, int last) const {
    for (int f = first; f <= last - 2; ++f) {
      while (Take(w, f, f + 1, f + 2)) {
      }
    }
  }

  // Three of the four winds combine in four ways, tried greedily in this order. Any suit other
  // than winds is handled as dragons.
  void HonourChows(SuitWork& w, int suit) const {
    if (suit == kSuitWinds) {
      while (Take(w, 0x41, 0x42, 0x43)) {
      }
      while (Take(w, 0x41, 0x42, 0x44)) {
      }
      while (Take(w, 0x41, 0x43, 0x44)) {
      }
      while (Take(w, 0x42, 0x43, 0x44)) {
      }
    } else {
      while (Take(w, 0x51, 0x52, 0x53)) {
      }
    }
  }

  void Chows(SuitWork& w, int suit, bool honourChows) const {
    if (suit <= kSuitDots) {
      NumberChows(w, SuitFirstTile(suit), SuitLastTile(suit));
    } else if (honourChows) {
      HonourChows(w, suit);
    }
  }

  // Groups of one suit, pungs first unless chows first gives more groups.
  void Extract(SuitWork& best, const MahjongTile* tiles, int count, int suit,
               bool honourChows) const {
    const int first = SuitFirstTile(suit), last = SuitLastTile(suit);
    SuitWork chowsFirst;
    Load(chowsFirst, tiles, count);
    Chows(chowsFirst, suit, honourChows);
    Pungs(chowsFirst, first, last);
    Load(best, tiles, count);
    Pungs(best, first, last);
    Chows(best, suit, honourChows);
    // With 1-1-1-2-2-3-3, pungs first finds only 1-1-1, while chows first finds 1-2-3 twice and
    // wins. On a tie, as with 1-1-1-2-2-2-3-3-3, the pungs stay.
    if (best.groupCount < chowsFirst.groupCount) best = chowsFirst;
  }

 private:
  const TileRules& rules_;
  const JokerContext& jokers_;
};

}  // namespace

// The result runs jokers, groups of suits 1 to 5, loose tiles of those suits, then flowers in
// their old order. The hand is written last, so a false return leaves it as it was.
bool TileRules::ArrangeHand(MahjongTile* hand, uint8_t count, const JokerContext& jokers,
                            uint8_t allowHonourChow) const {
  if (count >= kListLimit) return false;
  MahjongTile jokerTiles[kListLimit];
  uint8_t jokerCount = 0;
  CollectJokers(hand, count, jokers, jokerTiles, &jokerCount);

  MahjongTile bySuit[kSuitFlowers + 1][kListLimit];
  int suitCount[kSuitFlowers + 1] = {};
  for (int i = 0; i < count; ++i) {
    const MahjongTile face = MapJoker(hand[i], jokers);
    // CollectJokers has already taken this tile; filing it under a suit would place it twice.
    if (face == JOKER_MARK) continue;
    const int suit = SuitOf(face);
    if (suit == kSuitNone) return false;  // would be lost from the hand
    bySuit[suit][suitCount[suit]++] = hand[i];
  }

  MahjongTile result[kListLimit];
  int n = 0;
  auto put = [&](const MahjongTile* tiles, int k) {
    std::memcpy(result + n, tiles, k);
    n += k;
  };
  put(jokerTiles, jokerCount);
  Arranger arranger(*this, jokers);
  MahjongTile loose[kSuitDragons + 1][kListLimit];
  uint8_t looseCount[kSuitDragons + 1] = {};
  for (int suit = kSuitCharacters; suit <= kSuitDragons; ++suit) {
    SuitWork work;
    arranger.Extract(work, bySuit[suit], suitCount[suit], suit, allowHonourChow != 0);
    for (int i = 0; i < work.count; ++i) {
      if (!work.taken[i]) loose[suit][looseCount[suit]++] = work.tiles[i];
    }
    if (work.groupCount > kArrangeGroups || looseCount[suit] > kArrangeLoose) return false;
    SortHand(loose[suit], looseCount[suit], jokers);
    put(work.groups, work.groupCount * 3);
  }
  for (int suit = kSuitCharacters; suit <= kSuitDragons; ++suit) put(loose[suit], looseCount[suit]);
  put(bySuit[kSuitFlowers], suitCount[kSuitFlowers]);
  // The parts must add up to the old count, or the copy below would lose or add tiles.
  if (n != count) return false;
  std::memcpy(hand, result, count);
  return true;
}

}  // namespace mahjong
