// The win test for the standard shape: melds and one pair, with and without
// jokers.
#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cstring>

#include "mahjong/tile_rules.h"

namespace mahjong {

namespace {

// Codes of suits 1..5 in scan order.
constexpr MahjongTile kScanOrder[34] = {
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,
    0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29,
    0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39,
    0x41, 0x42, 0x43, 0x44, 0x51, 0x52, 0x53,
};
constexpr MahjongTile kHonours[7] = {0x41, 0x42, 0x43, 0x44, 0x51, 0x52, 0x53};

// A suit's nine counts with room for a chow started at the ninth position.
constexpr int kRunCells = 12;

// Fixed order at the lowest tile: pung, pair, chow. Cells below `from` in scan
// order are already 0.
bool PlainDecompose(uint8_t* counts, int from, bool pairTaken) {
  int i = from;
  while (i < 34 && counts[kScanOrder[i]] == 0) ++i;
  if (i == 34) return true;
  const MahjongTile t = kScanOrder[i];
  if (counts[t] >= 3) {
    counts[t] -= 3;
    const bool ok = PlainDecompose(counts, i, pairTaken);
    counts[t] += 3;
    if (ok) return true;
  }
  if (!pairTaken && counts[t] >= 2) {
    counts[t] -= 2;
    const bool ok = PlainDecompose(counts, i, true);
    counts[t] += 2;
    if (ok) return true;
  }
  const int number = t & 0x0F;
  if (t < 0x40 && number <= 7 && counts[t + 1] && counts[t + 2]) {
    --counts[t];
    --counts[t + 1];
    --counts[t + 2];
    const bool ok = PlainDecompose(counts, i, pairTaken);
    ++counts[t];
    ++counts[t + 1];
    ++counts[t + 2];
    if (ok) return true;
  }
  return false;
}

// A count above four is pungs plus one of 2..4 (only proxies reach it).
inline uint8_t WithoutExtraPungs(uint8_t count) {
  return count > 4 ? static_cast<uint8_t>((count - 2) % 3 + 2) : count;
}

// Starts a chow at `pos`: one tile of each of the next two positions, or a
// joker where a position is empty. Returns the jokers used.
int StartChow(uint8_t* c, int pos) {
  int used = 0;
  for (int next = pos + 1; next <= pos + 2; ++next) {
    if (c[next]) {
      --c[next];
    } else {
      ++used;
    }
  }
  return used;
}

// The fewest jokers that make a suit's run all melds, depth-first over the
// nine positions with u jokers used so far; paths that cannot beat `best`
// are cut.
int FewestMeldJokers(uint8_t* c, int pos, int u, int best) {
  while (u < best) {
    if (pos > 8) return u;
    switch (c[pos]) {
      case 0:
        ++pos;
        break;
      case 3:
        c[pos] = 0;
        ++pos;
        break;
      case 1:
      case 4:
        c[pos] = 0;
        u += StartChow(c, pos);
        ++pos;
        break;
      case 2: {
        uint8_t copy[kRunCells];
        std::memcpy(copy, c, kRunCells);
        copy[pos] = 0;
        best = FewestMeldJokers(copy, pos + 1, u + 1, best);
        c[pos] = 1;
        u += StartChow(c, pos);
        break;  // the same position again, now with one tile
      }
      default:
        c[pos] -= 3;
        break;
    }
  }
  return best;
}

constexpr int kNoWay = INT_MAX;

int FewestMeldJokersOf(const uint8_t* run) {
  uint8_t c[kRunCells];
  std::memcpy(c, run, kRunCells);
  return FewestMeldJokers(c, 0, 0, kNoWay);
}

bool MeldsOnlyRun(const uint8_t* run, int k) { return k >= 0 && FewestMeldJokersOf(run) <= k; }

// The fewest jokers that make the run melds and one pair: the pair at some
// position, of two tiles or of a single (or a fourth) with a joker.
int FewestPairJokersOf(const uint8_t* run) {
  int best = kNoWay;
  for (int p = 0; p <= 8; ++p) {
    const uint8_t n = run[p];
    if (n == 0) continue;
    uint8_t c[kRunCells];
    std::memcpy(c, run, kRunCells);
    if (n >= 2) {
      c[p] = n - 2;
      best = std::min(best, FewestMeldJokersOf(c));
    }
    if ((n == 1 || n == 4) && best > 1) {
      c[p] = n - 1;
      const int melds = FewestMeldJokersOf(c);
      if (melds != kNoWay) best = std::min(best, melds + 1);
    }
    if (best == 0) break;
  }
  return best;
}

// The smallest k >= from with (k + sum) % 3 == rest, or kNoWay.
int FirstWithRest(int from, int sum, int rest) {
  if (from == kNoWay) return kNoWay;
  return from + ((rest - (from + sum) % 3) % 3 + 3) % 3;
}

void LoadRun(const uint8_t* counts, MahjongTile first, uint8_t* run) {
  std::memset(run, 0, kRunCells);
  for (int i = 0; i < 9; ++i) run[i] = WithoutExtraPungs(counts[first + i]);
}

// The fewest jokers of each suit shape, learnt as shapes are met (a hand's
// suits repeat from test to test): one cell per shape of nine counts 0..4,
// read as a number in base 5. A cell holds the complement of the melds'
// count in its low four bits and the melds-and-pair's in its high four, so
// that the zeroed table knows nothing; a cell of 15 or more jokers reads as
// unknown too and is worked out each time. Cells are written whole, so
// threads that meet one shape agree.
constexpr int kShapes = 1953125;  // 5^9
constexpr int kMany = 15;
std::atomic<uint8_t> gSuitShapes[kShapes];

int Capped(int jokers) { return jokers < kMany ? jokers : kMany; }

// Fewest jokers for melds only and for melds and the pair of the suit whose
// nine counts start at `first`, from its cell when that is known.
void FewestOfSuit(uint8_t cell, const uint8_t* counts, MahjongTile first, int shape, int* melds,
                  int* pair) {
  cell = static_cast<uint8_t>(~cell);
  if ((cell & 0x0F) != kMany && (cell >> 4) != kMany) {
    *melds = cell & 0x0F;
    *pair = cell >> 4;
    return;
  }
  uint8_t run[kRunCells];
  LoadRun(counts, first, run);
  *melds = FewestMeldJokersOf(run);
  *pair = FewestPairJokersOf(run);
  gSuitShapes[shape].store(static_cast<uint8_t>(~(Capped(*melds) | (Capped(*pair) << 4))),
                           std::memory_order_relaxed);
}

// One pass over the counts of suits 1..5: their total as counted, and per
// number suit its sum and shape (counts above four less their extra pungs).
struct HandReading {
  int total;
  bool aboveFour;  // some count is above four
  int sum[3];
  int shape[3];
  unsigned honoursByCount;  // four bits per count 0..4: the honour kinds holding it
};

// A suit's nine counts when none is above four: their sum and shape, eight
// counts at a time in the bytes of one word.
inline bool ReadSmallSuit(const uint8_t* run, int* sum, int* shape) {
  static_assert(std::endian::native == std::endian::little);
  uint64_t w;
  std::memcpy(&w, run, sizeof w);
  const uint8_t ninth = run[8];
  if (ninth > 4 || (((w + 0x7B7B7B7B7B7B7B7Bull) | w) & 0x8080808080808080ull) != 0) return false;
  constexpr uint64_t kEvenBytes = 0x00FF00FF00FF00FFull, kEvenHalves = 0x0000FFFF0000FFFFull;
  const uint64_t low = w & kEvenBytes, high = (w >> 8) & kEvenBytes;
  const uint64_t pairs = low + 5 * high, pairSums = low + high;
  const uint64_t quads = (pairs & kEvenHalves) + 25 * ((pairs >> 16) & kEvenHalves);
  const uint64_t quadSums = (pairSums & kEvenHalves) + ((pairSums >> 16) & kEvenHalves);
  *shape = static_cast<int>((quads & 0xFFFFFFFF) + 625 * (quads >> 32) + 390625 * ninth);
  *sum = static_cast<int>((quadSums & 0xFFFFFFFF) + (quadSums >> 32) + ninth);
  return true;
}

inline HandReading ReadHand(const uint8_t* counts) {
  HandReading hand;
  int total = 0;
  uint8_t highest = 0;
  for (int s = 0; s < 3; ++s) {
    const uint8_t* run = counts + SuitFirstTile(kSuitCharacters + s);
    int sum = 0, shape = 0;
    if (ReadSmallSuit(run, &sum, &shape)) {
      total += sum;
    } else {
      for (int i = 8; i >= 0; --i) {
        total += run[i];
        highest = std::max(highest, run[i]);
        const uint8_t n = WithoutExtraPungs(run[i]);
        sum += n;
        shape = shape * 5 + n;
      }
    }
    hand.sum[s] = sum;
    hand.shape[s] = shape;
  }
  unsigned byCount = 0;
  for (MahjongTile t : kHonours) {
    total += counts[t];
    highest = std::max(highest, counts[t]);
    byCount += 1u << (4 * WithoutExtraPungs(counts[t]));
  }
  hand.total = total;
  hand.aboveFour = highest > 4;
  hand.honoursByCount = byCount;
  return hand;
}

// Melds and one pair with `budget` jokers: the honours' cost first, then each
// suit's fewest jokers, the pair taken by the first part where it costs less.
bool Decompose(const uint8_t* counts, const HandReading& hand, int budget) {
  // The three cells are read before any is used, so their loads overlap.
  uint8_t cells[3];
  for (int s = 0; s < 3; ++s) cells[s] = gSuitShapes[hand.shape[s]].load(std::memory_order_relaxed);
  bool pairUsed = false;
  const int ones = (hand.honoursByCount >> 4) & 0x0F, twos = (hand.honoursByCount >> 8) & 0x0F,
            threes = (hand.honoursByCount >> 12) & 0x0F, fours = hand.honoursByCount >> 16;
  if (ones || twos || threes || fours) {
    const int withoutPair = 2 * ones + twos + 2 * fours;
    int withPair = INT_MAX;
    auto consider = [&withPair](int cost) {
      if (cost < withPair) withPair = cost;
    };
    if (ones >= 1) consider((ones == 1 ? 1 : 2 * ones - 1) + twos + 2 * fours);
    if (twos >= 1) consider(2 * ones + (twos - 1) + 2 * fours);
    if (threes >= 1) consider(2 * ones + 2 + twos + 2 * fours);
    if (fours >= 1) consider(2 * ones + 1 + twos + 2 * (fours - 1));
    if (budget < withoutPair && budget < withPair) return false;
    if (withPair < withoutPair) {
      budget -= withPair;
      pairUsed = true;
    } else {
      budget -= withoutPair;
    }
  }
  for (int s = 0; s < 3; ++s) {
    const int sum = hand.sum[s];
    if (sum == 0) continue;
    // The fewest jokers that complete the suit, a whole number of tiles of
    // melds (and of the pair, while it is free).
    int fewestMelds = 0, fewestPair = 0;
    FewestOfSuit(cells[s], counts, SuitFirstTile(kSuitCharacters + s), hand.shape[s], &fewestMelds,
                 &fewestPair);
    const int melds = FirstWithRest(fewestMelds, sum, 0);
    int taken = melds;
    if (!pairUsed) {
      const int pair = FirstWithRest(fewestPair, sum, 2);
      if (pair < melds) {
        taken = pair;
        pairUsed = true;
      }
    }
    if (taken > budget) return false;
    budget -= taken;
  }
  return pairUsed ? budget % 3 == 0 : budget % 3 == 2;
}

}  // namespace

bool TileRules::IsWinningCounts(const uint8_t* counts, int jokers) const {
  if (jokers < 0) return false;
  const HandReading hand = ReadHand(counts);
  const int total = hand.total + jokers;
  if (total < 2 || total % 3 != 2) return false;
  // Without jokers a count above four may also split into chows: the full
  // search, not the suit shapes, which read it as extra pungs.
  if (jokers == 0 && hand.aboveFour) {
    uint8_t copy[kTileCells];
    std::memcpy(copy, counts, kTileCells);
    return PlainDecompose(copy, 0, false);
  }
  return Decompose(counts, hand, jokers);
}

bool TileRules::IsMeldsOnly(const uint8_t* suitCounts, int jokers) const {
  uint8_t run[kRunCells] = {};
  for (int i = 0; i < 9; ++i) run[i] = WithoutExtraPungs(suitCounts[i]);
  return MeldsOnlyRun(run, jokers);
}

}  // namespace mahjong
