/*
 * Decides by plain search whether tile counts form melds and a pair, and generates the hands on
 * which such answers are compared. Both deciders copy the caller's counts and work destructively
 * on the copy: one fixes a pair and strips the rest in a single pass, the other backtracks with
 * jokers. The generators return tile lists, which have to be turned into counts per tile code
 * before a decider can take them.
 */
#include "reference_win.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace mahjong::test {

namespace {

// Ascending order matters: both searches take the first kind left as the lowest tile. The high
// nibble is the suit and the low one the number.
constexpr MahjongTile kKinds[34] = {
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,
    0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29,
    0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39,
    0x41, 0x42, 0x43, 0x44, 0x51, 0x52, 0x53,
};

// Consumes c. Taking a pung first loses nothing, since three equal chows are also three pungs.
// What is left of the lowest tile can then only start chows: 112233 gives runs = 2 and uses up
// both 2s and both 3s. Only one pung is removed per kind, so counts are expected to be four at
// most.
bool StripsToMelds(uint8_t* c) {
  for (MahjongTile t : kKinds) {
    if (c[t] >= 3) c[t] -= 3;
    const uint8_t runs = c[t];
    if (runs == 0) continue;
    // A chow can start at 7 at the latest (789), which also keeps t + 1 and t + 2 inside the suit.
    const bool number = t < 0x40 && (t & 0x0F) <= 7;
    if (!number || c[t + 1] < runs || c[t + 2] < runs) return false;
    c[t] = 0;
    c[t + 1] -= runs;
    c[t + 2] -= runs;
  }
  return true;
}

// Takes up to `want` tiles of `t` into a meld; returns the jokers standing in.
int Take(uint8_t* c, MahjongTile t, int want, int* taken) {
  *taken = std::min<int>(c[t], want);
  c[t] = static_cast<uint8_t>(c[t] - *taken);
  return want - *taken;
}

// Each step removes at least one real tile of the lowest kind, so the recursion ends. It resumes
// at i, not i + 1, because more of that kind may remain. The counts taken are put back before
// returning, on success as well as on failure.
bool SearchWithJokers(uint8_t* c, int from, int jokers, bool pairTaken) {
  int i = from;
  while (i < 34 && c[kKinds[i]] == 0) ++i;
  // With no real tiles left, the spare jokers must form whole pungs, plus a pair if none was
  // taken: 8 jokers without a pair are two pungs and the pair.
  if (i == 34) return pairTaken ? jokers % 3 == 0 : jokers >= 2 && jokers % 3 == 2;
  const MahjongTile t = kKinds[i];
  for (int size : {3, 2}) {
    if (size == 2 && pairTaken) break;
    int taken = 0;
    const int need = Take(c, t, size, &taken);
    // Testing need first keeps the joker count from going negative in the recursion.
    const bool ok = need <= jokers && SearchWithJokers(c, i, jokers - need, pairTaken || size == 2);
    c[t] = static_cast<uint8_t>(c[t] + taken);
    if (ok) return true;
  }
  if (t > 0x40) return false;
  const int number = t & 0x0F;
  // Tries the chows that contain this tile: 5 gives starts 3 to 5, 1 only 1, and 9 only 7. Kinds
  // below it are already empty, so jokers fill those places.
  for (int start = std::max(1, number - 2); start <= std::min(7, number); ++start) {
    int taken[3] = {}, need = 0;
    for (int k = 0; k < 3; ++k) need += Take(c, static_cast<MahjongTile>((t & 0xF0) | (start + k)), 1, &taken[k]);
    const bool ok = need <= jokers && SearchWithJokers(c, i, jokers - need, pairTaken);
    for (int k = 0; k < 3; ++k) c[(t & 0xF0) | (start + k)] += taken[k];
    if (ok) return true;
  }
  return false;
}

}  // namespace

bool ReferenceIsWinningWithJokers(const uint8_t* counts, int jokers) {
  uint8_t c[kTileCells];
  std::memcpy(c, counts, kTileCells);
  return SearchWithJokers(c, 0, jokers, false);
}

bool ReferenceIsWinning(const uint8_t* counts) {
  int total = 0;
  for (MahjongTile t : kKinds) total += counts[t];
  // Melds of three and one pair leave remainder 2, so 13 tiles fail here. Flowers are not in
  // kKinds and do not count.
  if (total % 3 != 2) return false;
  for (MahjongTile pair : kKinds) {
    if (counts[pair] < 2) continue;
    uint8_t c[kTileCells];
    std::memcpy(c, counts, kTileCells);
    c[pair] -= 2;
    if (StripsToMelds(c)) return true;
  }
  return false;
}

std::vector<std::vector<MahjongTile>> AllOneSuitHands(int suit, int tiles) {
  std::vector<std::vector<MahjongTile>> hands;
  int c[9] = {};
  const MahjongTile first = static_cast<MahjongTile>(suit << 4 | 1);
  // A lambda cannot name itself in its own initializer, so it receives itself as self.
  auto fill = [&](auto&& self, int pos, int left) -> void {
    if (pos == 9) {
      // Nine kinds are placed but tiles remain, so the pattern is dropped.
      if (left) return;
      std::vector<MahjongTile> hand;
      for (int i = 0; i < 9; ++i) hand.insert(hand.end(), c[i], static_cast<MahjongTile>(first + i));
      hands.push_back(std::move(hand));
      return;
    }
    for (int n = 0; n <= std::min(4, left); ++n) {
      c[pos] = n;
      self(self, pos + 1, left - n);
    }
    c[pos] = 0;
  };
  fill(fill, 0, tiles);
  return hands;
}

std::vector<std::vector<MahjongTile>> RandomHands(uint32_t seed, int drawn, int complete,
                                                  int nearComplete) {
  // A seed repeats its hands with the same standard library; how std::shuffle uses the generator
  // is left to the implementation.
  std::mt19937 random(seed);
  std::vector<std::vector<MahjongTile>> hands;
  std::vector<MahjongTile> wall;
  for (MahjongTile t : kKinds) wall.insert(wall.end(), 4, t);
  for (int i = 0; i < drawn; ++i) {
    std::shuffle(wall.begin(), wall.end(), random);
    hands.emplace_back(wall.begin(), wall.begin() + 14);
  }
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  std::vector<std::vector<MahjongTile>> built;
  while (static_cast<int>(built.size()) < complete) {
    uint8_t c[kTileCells] = {};
    std::vector<MahjongTile> hand;
    bool ok = true;
    auto add = [&](MahjongTile t) {
      // A fifth copy of a kind spoils the whole hand; it is thrown away below and another is
      // built, so the requested number is still reached.
      if (++c[t] > 4) ok = false;
      hand.push_back(t);
    };
    for (int meld = 0; meld < 4; ++meld) {
      if (pick(2) == 0) {
        const MahjongTile t = kKinds[pick(34)];
        add(t), add(t), add(t);
      } else {
        // Starts stop at 7 to stay in the suit: picks 1 and 4 give 0x25, 0x26, 0x27.
        const MahjongTile t = static_cast<MahjongTile>((pick(3) + 1) << 4 | (pick(7) + 1));
        add(t), add(static_cast<MahjongTile>(t + 1)), add(static_cast<MahjongTile>(t + 2));
      }
    }
    const MahjongTile pair = kKinds[pick(34)];
    add(pair), add(pair);
    if (!ok) continue;
    std::shuffle(hand.begin(), hand.end(), random);
    built.push_back(hand);
  }
  hands.insert(hands.end(), built.begin(), built.end());
  // The check for an empty list guards the modulo below against dividing by zero.
  for (int i = 0; i < nearComplete && !built.empty(); ++i) {
    std::vector<MahjongTile> hand = built[i % built.size()];
    uint8_t c[kTileCells] = {};
    for (MahjongTile t : hand) ++c[t];
    const int at = pick(14);
    MahjongTile other;
    // Redraws until the kind differs from the tile replaced and has fewer than four copies in the
    // hand. The result may still be a winning hand.
    do other = kKinds[pick(34)];
    while (other == hand[at] || c[other] >= 4);
    hand[at] = other;
    hands.push_back(hand);
  }
  return hands;
}

std::vector<std::vector<MahjongTile>> NineGatesHands() {
  std::vector<std::vector<MahjongTile>> hands;
  for (int suit = 1; suit <= 3; ++suit) {
    const MahjongTile x1 = static_cast<MahjongTile>(suit << 4 | 1);
    // Three 1s, 2 to 8 and three 9s are 13 tiles; the inner loop adds the fourteenth, giving nine
    // hands per suit.
    std::vector<MahjongTile> gates = {x1, x1, x1};
    for (int n = 1; n < 8; ++n) gates.push_back(static_cast<MahjongTile>(x1 + n));
    gates.insert(gates.end(), 3, static_cast<MahjongTile>(x1 + 8));
    for (int n = 0; n < 9; ++n) {
      std::vector<MahjongTile> hand = gates;
      hand.push_back(static_cast<MahjongTile>(x1 + n));
      hands.push_back(hand);
    }
  }
  return hands;
}

}  // namespace mahjong::test
