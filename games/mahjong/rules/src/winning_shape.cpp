// The win test for the standard shape: melds and one pair, with and without
// jokers.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <memory>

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

// A count above four is pungs plus one of 1..4 (only proxies reach it).
uint8_t WithoutExtraPungs(uint8_t count) {
  while (count > 4) count -= 3;
  return count;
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
// the melds' count in the low four bits and the melds-and-pair's in the high
// four; 0xFF not known yet, 15 for 15 or more (worked out each time).
// Cells are written whole, so threads that meet one shape agree.
class SuitShapes {
 public:
  static constexpr int kShapes = 1953125;  // 5^9
  static constexpr uint8_t kUnknown = 0xFF, kMany = 15;

  SuitShapes() : cells_(new std::atomic<uint8_t>[kShapes]) {
    for (int i = 0; i < kShapes; ++i) cells_[i].store(kUnknown, std::memory_order_relaxed);
  }

  // Fewest jokers for melds only and for melds and the pair of the suit
  // whose nine counts (above four less their extra pungs) start at `first`
  // and make `shape`, the counts read as a number in base 5.
  void Fewest(const uint8_t* counts, MahjongTile first, int shape, int* melds, int* pair) {
    uint8_t cell = cells_[shape].load(std::memory_order_relaxed);
    if (cell != kUnknown && (cell & 0x0F) != kMany && (cell >> 4) != kMany) {
      *melds = cell & 0x0F;
      *pair = cell >> 4;
      return;
    }
    uint8_t run[kRunCells];
    LoadRun(counts, first, run);
    *melds = FewestMeldJokersOf(run);
    *pair = FewestPairJokersOf(run);
    cells_[shape].store(static_cast<uint8_t>(Capped(*melds) | (Capped(*pair) << 4)), std::memory_order_relaxed);
  }

  static SuitShapes& Shared() {
    static SuitShapes shapes;
    return shapes;
  }

 private:
  static int Capped(int jokers) { return jokers < kMany ? jokers : kMany; }
  std::unique_ptr<std::atomic<uint8_t>[]> cells_;
};

bool JokerDecompose(const uint8_t* counts, int budget) {
  bool pairUsed = false;
  int ones = 0, twos = 0, threes = 0, fours = 0;
  for (MahjongTile t : kHonours) {
    switch (WithoutExtraPungs(counts[t])) {
      case 1: ++ones; break;
      case 2: ++twos; break;
      case 3: ++threes; break;
      case 4: ++fours; break;
      default: break;
    }
  }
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
  SuitShapes& shapes = SuitShapes::Shared();
  for (int suit = kSuitCharacters; suit <= kSuitDots; ++suit) {
    const MahjongTile first = SuitFirstTile(suit);
    int sum = 0, shape = 0;
    for (int i = 8; i >= 0; --i) {
      const uint8_t n = WithoutExtraPungs(counts[first + i]);
      sum += n;
      shape = shape * 5 + n;
    }
    if (sum == 0) continue;
    // The fewest jokers that complete the suit, a whole number of tiles of
    // melds (and of the pair, while it is free).
    int fewestMelds = 0, fewestPair = 0;
    shapes.Fewest(counts, first, shape, &fewestMelds, &fewestPair);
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
  const int total = TotalOf(counts) + jokers;
  if (total < 2 || total % 3 != 2) return false;
  if (jokers > 0) return JokerDecompose(counts, jokers);
  uint8_t copy[kTileCells];
  std::memcpy(copy, counts, kTileCells);
  return PlainDecompose(copy, 0, false);
}

bool TileRules::IsMeldsOnly(const uint8_t* suitCounts, int jokers) const {
  uint8_t run[kRunCells] = {};
  for (int i = 0; i < 9; ++i) run[i] = WithoutExtraPungs(suitCounts[i]);
  return MeldsOnlyRun(run, jokers);
}

}  // namespace mahjong
