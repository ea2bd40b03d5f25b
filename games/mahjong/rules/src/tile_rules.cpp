// Classification, jokers, tile and meld lists, counts and the hand sort.
#include <cstring>

#include "mahjong/tile_rules.h"

namespace mahjong {

// Tries each suit's inclusive code range in turn. A code inside none of them gives kSuitNone, and
// IsTile and the suit tests below all rest on that answer.
int TileRules::SuitOf(MahjongTile t) const {
  for (int suit = kSuitCharacters; suit <= kSuitFlowers; ++suit) {
    if (t >= GetFirstTile(suit) && t <= GetLastTile(suit)) return suit;
  }
  return kSuitNone;
}

bool TileRules::IsTile(MahjongTile t) const { return SuitOf(t) != kSuitNone; }
bool TileRules::IsOne(MahjongTile t) const { return t == 0x11 || t == 0x21 || t == 0x31; }
bool TileRules::IsNine(MahjongTile t) const { return t == 0x19 || t == 0x29 || t == 0x39; }
bool TileRules::IsTwo(MahjongTile t) const { return t == 0x12 || t == 0x22 || t == 0x32; }
bool TileRules::IsEight(MahjongTile t) const { return t == 0x18 || t == 0x28 || t == 0x38; }

// The range test needs the three number suits to hold consecutive constants from kSuitCharacters
// to kSuitDots.
bool TileRules::IsNumber(MahjongTile t) const {
  const int suit = SuitOf(t);
  return suit >= kSuitCharacters && suit <= kSuitDots;
}

bool TileRules::IsWind(MahjongTile t) const { return SuitOf(t) == kSuitWinds; }
bool TileRules::IsDragon(MahjongTile t) const { return SuitOf(t) == kSuitDragons; }
bool TileRules::IsFlower(MahjongTile t) const { return SuitOf(t) == kSuitFlowers; }

// Jokers are looked up before proxies, so a code in both lists reads as a joker. With joker 0x14
// and proxy 0x52, 0x14 gives JOKER_MARK, 0x52 gives 0x14 and 0x15 stays 0x15. Without jokers the
// proxies mean nothing, as there is no jokerTiles[0] for them to stand for.
MahjongTile TileRules::MapJoker(MahjongTile t, const JokerContext& jokers) const {
  if (jokers.jokerCount == 0) return t;
  for (int i = 0; i < jokers.jokerCount; ++i) {
    if (jokers.jokerTiles[i] == t) return JOKER_MARK;
  }
  for (int i = 0; i < jokers.proxyCount; ++i) {
    if (jokers.proxyTiles[i] == t) return jokers.jokerTiles[0];
  }
  return t;
}

// Compares mapped faces but returns the tile as held: a search for face 0x14 may return the proxy
// 0x52. Callers can therefore remove the result from the hand as it is.
MahjongTile TileRules::FindByFace(MahjongTile face, const MahjongTile* list, uint8_t count,
                                  const JokerContext& jokers) const {
  for (int i = 0; i < count; ++i) {
    if (MapJoker(list[i], jokers) == face) return list[i];
  }
  return kNoTile;
}

bool TileRules::CopyTiles(const MahjongTile* source, uint8_t count, MahjongTile* out,
                          uint8_t* outCount) const {
  // memmove lets the two ranges overlap, and the test keeps an empty list's pointers out of the
  // call. The caller must provide room for count tiles.
  if (count) std::memmove(out, source, count);
  *outCount = count;
  return true;
}

bool TileRules::CopyRecords(const ThreeWordRecord* source, uint8_t count, ThreeWordRecord* out,
                            uint8_t* outCount) const {
  for (int i = 0; i < count; ++i) out[i] = source[i];
  *outCount = count;
  return true;
}

bool TileRules::Contains(const MahjongTile* list, uint8_t count, MahjongTile tile) const {
  for (int i = 0; i < count; ++i) {
    if (list[i] == tile) return true;
  }
  return false;
}

// Repeats count: each wanted tile uses up its own entry. The list 11 11 12 does not contain 11 11
// 11, because the third 11 finds both entries taken.
bool TileRules::ContainsAll(const MahjongTile* list, uint8_t count, const MahjongTile* wanted,
                            uint8_t wantedCount) const {
  // The flags below have kListLimit cells, so a list of that length or more is refused even if it
  // holds the tiles.
  if (count >= kListLimit || count < wantedCount) return false;
  bool taken[kListLimit] = {};
  for (int w = 0; w < wantedCount; ++w) {
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i) {
      if (!taken[i] && list[i] == wanted[w]) found = i;
    }
    if (found < 0) return false;
    taken[found] = true;
  }
  return true;
}

int TileRules::CountOf(const MahjongTile* list, uint8_t count, MahjongTile tile) const {
  int n = 0;
  for (int i = 0; i < count; ++i) n += list[i] == tile;
  return n;
}

namespace {

// Either code matches whatever tile is being removed, so a list of placeholders can give up named
// tiles.
bool IsPlaceholder(MahjongTile t) { return t == kBlankTile || t == kHiddenTile; }

// Marks, per wanted tile, the first free entry equal to it or a placeholder.
// False when some tile finds none.
bool MarkRemovals(const MahjongTile* list, int count, const MahjongTile* tiles, int tileCount,
                  bool* taken) {
  for (int k = 0; k < tileCount; ++k) {
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i) {
      // Position decides, not exactness: removing 0x11 from a blank followed by 0x11 takes the
      // blank and leaves the 0x11.
      if (!taken[i] && (list[i] == tiles[k] || IsPlaceholder(list[i]))) found = i;
    }
    if (found < 0) return false;
    taken[found] = true;
  }
  return true;
}

}  // namespace

// All removals are marked before the list is touched, so a failure leaves both list and count as
// they were. The remaining tiles keep their order.
bool TileRules::RemoveTiles(MahjongTile* list, uint8_t* count, const MahjongTile* tiles,
                            uint8_t tileCount) const {
  const int n = *count;
  if (n >= kListLimit || n < tileCount) return false;
  bool taken[kListLimit] = {};
  if (!MarkRemovals(list, n, tiles, tileCount, taken)) return false;
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    // kept never passes i, so packing in place overwrites no entry that is still to be read.
    if (!taken[i]) list[kept++] = list[i];
  }
  *count = static_cast<uint8_t>(kept);
  return true;
}

// Follows the matching rule of MarkRemovals, but its flags are sized from the list, so kListLimit
// does not apply. On failure the list is unchanged.
bool TileRules::RemoveTilesFromVector(std::vector<MahjongTile>& list, const MahjongTile* tiles,
                                      uint8_t tileCount) const {
  if (list.size() < tileCount) return false;
  std::vector<bool> taken(list.size(), false);
  for (int k = 0; k < tileCount; ++k) {
    // Each wanted tile searches from the front again, since an entry passed over for one tile may
    // match the next.
    size_t i = 0;
    while (i < list.size() && (taken[i] || (list[i] != tiles[k] && !IsPlaceholder(list[i])))) ++i;
    if (i == list.size()) return false;
    taken[i] = true;
  }
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!taken[i]) list[kept++] = list[i];
  }
  list.resize(kept);
  return true;
}

bool TileRules::RemoveTile(MahjongTile* list, uint8_t* count, MahjongTile tile) const {
  return RemoveTiles(list, count, &tile, 1);
}

// room is the whole capacity of the list, not the free part: with 13 tiles and room 14, one more
// fits and two are refused. A refusal changes nothing.
bool TileRules::AppendTiles(MahjongTile* list, uint8_t* count, int room, const MahjongTile* tiles,
                            uint8_t tileCount) const {
  const int total = *count + tileCount;
  // The second limit keeps the new total within the uint8_t count, however large room is.
  if (total > room || total > 255) return false;
  if (tileCount) std::memmove(list + *count, tiles, tileCount);
  *count = static_cast<uint8_t>(total);
  return true;
}

// more must be a different vector from list, because insert does not accept a range taken from the
// vector it grows.
bool TileRules::AppendVector(std::vector<MahjongTile>& list,
                             const std::vector<MahjongTile>& more) const {
  list.insert(list.end(), more.begin(), more.end());
  return true;
}

bool TileRules::TilesToVector(const MahjongTile* list, uint8_t count,
                              std::vector<MahjongTile>& out) const {
  out.assign(list, list + count);
  return true;
}

bool TileRules::RecordsToVector(const MeldEntry* list, uint8_t count,
                                std::vector<MeldEntry>& out) const {
  out.assign(list, list + count);
  return true;
}

// Intersects the lists as multisets, in the order of a: 11 11 12 and 11 12 12 share 11 12. False
// means nothing in common, or a b too long for the working copy.
bool TileRules::CommonTiles(const MahjongTile* a, uint8_t countA, const MahjongTile* b,
                            uint8_t countB, MahjongTile* out, uint8_t* outCount) const {
  *outCount = 0;
  if (countB >= kListLimit) return false;
  MahjongTile rest[kListLimit];
  int restCount = countB;
  if (countB) std::memcpy(rest, b, countB);
  int n = 0;
  for (int i = 0; i < countA; ++i) {
    for (int j = 0; j < restCount; ++j) {
      if (rest[j] == a[i]) {
        out[n++] = a[i];
        // The last remaining tile fills the gap, so each tile of b pairs only once. The order of
        // rest does not matter.
        rest[j] = rest[--restCount];
        break;
      }
    }
  }
  *outCount = static_cast<uint8_t>(n);
  return n > 0;
}

// Takes the shared tiles out of a, one entry per match: 11 11 12 less 11 leaves 11 12. True means
// that something was taken out; when nothing is shared the result is false, yet out still receives
// all of a.
bool TileRules::SubtractCommon(const MahjongTile* a, uint8_t countA, const MahjongTile* b,
                               uint8_t countB, MahjongTile* out, uint8_t* outCount) const {
  *outCount = 0;
  if (countA >= kListLimit) return false;
  MahjongTile common[kListLimit];
  uint8_t commonCount = 0;
  // The return value can be ignored, since commonCount is 0 whenever nothing was matched.
  CommonTiles(a, countA, b, countB, common, &commonCount);
  bool taken[kListLimit] = {};
  for (int k = 0; k < commonCount; ++k) {
    for (int i = 0; i < countA; ++i) {
      if (!taken[i] && a[i] == common[k]) {
        taken[i] = true;
        break;
      }
    }
  }
  int n = 0;
  for (int i = 0; i < countA; ++i) {
    if (!taken[i]) out[n++] = a[i];
  }
  *outCount = static_cast<uint8_t>(n);
  return n != countA;
}

bool TileRules::ContainsAny(const MahjongTile* list, uint8_t count, const MahjongTile* tiles,
                            uint8_t tileCount) const {
  for (int k = 0; k < tileCount; ++k) {
    if (Contains(list, count, tiles[k])) return true;
  }
  return false;
}

MahjongTile TileRules::LowestOfChow(MahjongTile a, MahjongTile b, MahjongTile c) const {
  MahjongTile low = a < b ? a : b;
  return low < c ? low : c;
}

// Only the kind kMeldPung counts, so a kong of the same tile does not answer here; HasKongOf
// covers those.
bool TileRules::HasPungOf(const MeldEntry* melds, uint8_t count, MahjongTile tile) const {
  for (int i = 0; i < count; ++i) {
    if (melds[i].kind == kMeldPung && melds[i].tiles[0] == tile) return true;
  }
  return false;
}

bool TileRules::HasKongOf(const MeldEntry* melds, uint8_t count, MahjongTile tile) const {
  for (int i = 0; i < count; ++i) {
    const uint8_t kind = melds[i].kind;
    // The range test relies on the kong kinds being consecutive from exposed to added.
    if (kind >= kMeldExposedKong && kind <= kMeldAddedKong && melds[i].tiles[0] == tile)
      return true;
  }
  return false;
}

// Takes the lowest of the first three tiles, so a chow is found by its start whatever order they
// were stored in. The fourth tile plays no part.
bool TileRules::HasChowFrom(const MeldEntry* melds, uint8_t count, MahjongTile tile) const {
  for (int i = 0; i < count; ++i) {
    const MeldEntry& m = melds[i];
    if (m.kind == kMeldChow && LowestOfChow(m.tiles[0], m.tiles[1], m.tiles[2]) == tile)
      return true;
  }
  return false;
}

// Fills kTileCells cells by face and counts jokers apart. With joker 0x14 and proxy 0x52, the list
// 14 52 15 gives one joker, one in cell 0x14 and one in cell 0x15.
bool TileRules::CountTiles(const MahjongTile* list, uint8_t count, const JokerContext& jokers,
                           uint8_t* counts, uint8_t* jokerCount) const {
  std::memset(counts, 0, kTileCells);
  int found = 0;
  const MahjongTile mainJoker = jokers.jokerCount ? jokers.jokerTiles[0] : kNoTile;
  for (int i = 0; i < count; ++i) {
    const MahjongTile t = list[i];
    // Codes of no suit are dropped before they can index counts.
    if (!IsTile(t)) continue;
    const MahjongTile face = MapJoker(t, jokers);
    if (face == JOKER_MARK) {
      ++found;
    } else if (jokers.jokerCount && face == mainJoker && mainJoker < kTileCells) {
      // Only proxies get here, because the main joker itself maps to JOKER_MARK. Its cell thus
      // holds the proxies alone.
      ++counts[mainJoker];
    } else {
      ++counts[t];
    }
  }
  *jokerCount = static_cast<uint8_t>(found);
  return true;
}

// Stops at the dragons, so flowers counted by CountTiles are left out of the total.
int TileRules::TotalOf(const uint8_t* counts) const {
  int total = 0;
  for (int suit = kSuitCharacters; suit <= kSuitDragons; ++suit) {
    for (int t = SuitFirstTile(suit); t <= SuitLastTile(suit); ++t) total += counts[t];
  }
  return total;
}

// Every odd count leaves a single that needs a joker. The even total then guarantees that the
// spare jokers pair among themselves: counts 3, 2 and 1 with two jokers make eight tiles, two
// singles and four pairs.
bool TileRules::PairsPossible(const uint8_t* counts, int jokers) const {
  if ((jokers + TotalOf(counts)) % 2 != 0) return false;
  int odd = 0;
  for (int suit = kSuitCharacters; suit <= kSuitDragons; ++suit) {
    for (int t = SuitFirstTile(suit); t <= SuitLastTile(suit); ++t) odd += counts[t] & 1;
  }
  return odd <= jokers;
}

// Puts jokers first, in the order of jokerTiles, then sorts the rest by code, with proxies sorted
// as the last listed joker. With joker 0x14 and proxy 0x52, 15 52 13 14 becomes 14 13 52 15.
bool TileRules::SortHand(MahjongTile* list, uint8_t count, const JokerContext& jokers) const {
  if (count <= 1) return true;
  int front = 0;
  for (int j = 0; j < jokers.jokerCount; ++j) {
    // Starting at front leaves the jokers already placed alone. The swap disturbs the order of the
    // other tiles, so this pass must come before the sort.
    for (int i = front; i < count; ++i) {
      if (list[i] == jokers.jokerTiles[j]) {
        const MahjongTile t = list[i];
        list[i] = list[front];
        list[front++] = t;
      }
    }
  }
  const bool proxiesCompare = jokers.proxyCount && jokers.jokerCount;
  const MahjongTile proxyKey = proxiesCompare ? jokers.jokerTiles[jokers.jokerCount - 1] : 0;
  auto key = [&](MahjongTile t) -> int {
    if (proxiesCompare) {
      for (int p = 0; p < jokers.proxyCount; ++p) {
        if (jokers.proxyTiles[p] == t) return proxyKey;
      }
    }
    return t;
  };
  // A selection sort over the tiles behind the jokers. Different proxy codes share one key, so
  // their order among themselves is not fixed.
  for (int i = front; i < count - 1; ++i) {
    int low = i;
    for (int j = i + 1; j < count; ++j) {
      if (key(list[j]) < key(list[low])) low = j;
    }
    if (low != i) {
      const MahjongTile t = list[i];
      list[i] = list[low];
      list[low] = t;
    }
  }
  return true;
}

}  // namespace mahjong
