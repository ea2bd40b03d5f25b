// One evaluation pass (81 checks) per complete hand, against the win test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "hand_builder.h"
#include "mahjong/game_state.h"
#include "reference_win.h"
#include "tile_notation.h"

namespace {

using mahjong::MahjongGameState;
using mahjong::MahjongTile;
using mahjong::MeldEntry;

// A finished hand in the pieces Load needs. Concealed tiles and the winning one together number 14
// less three per meld, kongs included: two melds leave 7 concealed and 1 winning.
struct CompleteHand {
  std::vector<MahjongTile> concealed;  // without the winning tile
  MahjongTile winning;
  std::vector<MeldEntry> melds;
};

// The high nibble is the suit or honour group, the low nibble the rank from 1. The picks below use
// the literal 34, so it must match this table's length.
constexpr MahjongTile kKinds[34] = {
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x21, 0x22, 0x23,
    0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x41, 0x42, 0x43, 0x44, 0x51, 0x52, 0x53,
};

// The last tile becomes the winning one, so the order of the input matters and it must not be
// empty.
CompleteHand FromTiles(const std::vector<MahjongTile>& tiles) {
  return {std::vector<MahjongTile>(tiles.begin(), tiles.end() - 1), tiles.back(), {}};
}

// Four sets and a pair, each set declared as a meld with some chance.
CompleteHand WithMelds(std::mt19937& random) {
  CompleteHand hand;
  uint8_t used[mahjong::kTileCells] = {};
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  // Rejection sampling: an attempt that needs a fifth copy of some kind is still built to its end,
  // then dropped, and the next starts from an empty hand and zero counts.
  while (true) {
    hand = {};
    std::fill(std::begin(used), std::end(used), 0);
    bool ok = true;
    for (int set = 0; set < 4; ++set) {
      MeldEntry meld;
      const bool chow = pick(2) == 0;
      // A chow starts at rank 1 to 7 so that t + 2 stays in its suit: picks of 2 and 6 give 0x37,
      // 0x38 and 0x39.
      const MahjongTile t = chow ? static_cast<MahjongTile>((pick(3) + 1) << 4 | (pick(7) + 1))
                                 : kKinds[pick(34)];
      for (int d = 0; d < 3; ++d) {
        const MahjongTile tile = static_cast<MahjongTile>(chow ? t + d : t);
        ok = ok && ++used[tile] <= 4;
        meld.tiles[d] = tile;
      }
      meld.tiles[3] = t;
      const int declare = pick(3);
      if (declare == 0) {
        hand.concealed.insert(hand.concealed.end(), meld.tiles, meld.tiles + 3);
        continue;
      }
      meld.kind = chow ? static_cast<uint8_t>(mahjong::kMeldChow)
                       : static_cast<uint8_t>(mahjong::kMeldPung + pick(4));  // pung or a kong
      // Relies on the order of the kinds: chow and pung come before the kongs, so anything above
      // pung has four tiles.
      meld.tileCount = meld.kind <= mahjong::kMeldPung ? 3 : 4;
      // The loop above counted three copies; a kong uses up the fourth as well.
      if (meld.kind > mahjong::kMeldPung) ok = ok && ++used[t] <= 4;
      meld.seat = 1;
      hand.melds.push_back(meld);
    }
    const MahjongTile pair = kKinds[pick(34)];
    ok = ok && (used[pair] += 2) <= 4;
    // One tile of the pair stays concealed and the other wins, so even a hand with four melds
    // keeps one concealed tile.
    hand.concealed.push_back(pair);
    hand.winning = pair;
    if (ok) return hand;
  }
}

const std::vector<CompleteHand>& Corpus() {
  static const auto corpus = [] {
    std::vector<CompleteHand> all;
    for (const auto& tiles : mahjong::test::RandomHands(11, 0, 400, 0)) all.push_back(FromTiles(tiles));
    // The same generator later feeds WithMelds, so changing the number of pair hands also changes
    // the melded ones.
    std::mt19937 random(12);
    for (int i = 0; i < 100; ++i) {
      std::vector<MahjongTile> kinds(std::begin(kKinds), std::end(kKinds));
      std::shuffle(kinds.begin(), kinds.end(), random);
      std::vector<MahjongTile> pairs;
      // The first seven shuffled kinds are distinct, so no pair occurs twice; the shuffle after
      // this varies which tile wins.
      for (int k = 0; k < 7; ++k) pairs.insert(pairs.end(), 2, kinds[k]);
      std::shuffle(pairs.begin(), pairs.end(), random);
      all.push_back(FromTiles(pairs));
    }
    const auto orphans = mahjong::test::ParseTiles("19m 19s 19p 1234567z");
    for (MahjongTile extra : orphans) {
      std::vector<MahjongTile> hand = orphans;
      hand.push_back(extra);
      all.push_back(FromTiles(hand));
    }
    const auto oneSuit = mahjong::test::AllOneSuitHands(2, 14);
    for (size_t i = 0; i < oneSuit.size(); i += 7) {
      const auto counts = mahjong::test::CountsOf(oneSuit[i]);
      if (mahjong::test::ReferenceIsWinning(counts.data())) all.push_back(FromTiles(oneSuit[i]));
    }
    for (int i = 0; i < 400; ++i) all.push_back(WithMelds(random));
    return all;
  }();
  return corpus;
}

// Sets the hand up as a self-draw by seat 0. The winning tile goes in only as the last drawn tile,
// not among the concealed ones.
void Load(MahjongGameState& state, const CompleteHand& hand) {
  mahjong::MahjongTableRecord& record = state.tableRecord;
  record.Reset();
  record.SetHand(0, hand.concealed.data(), static_cast<uint8_t>(hand.concealed.size()));
  record.SetMelds(0, hand.melds.data(), static_cast<uint8_t>(hand.melds.size()));
  record.action = mahjong::kActionDraw;
  record.lastDrawnTile = hand.winning;
  record.drawSeat = 0;
}

double NowNs() {
  return std::chrono::duration<double, std::nano>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void BM_EvaluationPass(benchmark::State& state) {
  MahjongGameState game;
  game.SetRuleOptions(mahjong::MahjongRuleOptions());
  const auto& corpus = Corpus();
  double passNs = 0, winNs = 0, slowest = 0;
  size_t fired = 0;
  for (auto _ : state) {
    for (const CompleteHand& hand : corpus) {
      Load(game, hand);
      std::vector<MahjongTile> full = hand.concealed;
      full.push_back(hand.winning);
      // Just the two calls are timed by hand; the benchmark's own time also includes Load and the
      // copy of the tiles.
      double start = NowNs();
      const auto result = mahjong::test::EvaluateFans(game.fanTable, 0);
      const double pass = NowNs() - start;
      passNs += pass;
      slowest = std::max(slowest, pass);
      fired += result.size();
      start = NowNs();
      benchmark::DoNotOptimize(
          game.fanTable.IsWinningHand(full.data(), static_cast<uint8_t>(full.size()), 0, 0));
      winNs += NowNs() - start;
    }
  }
  const double passes = static_cast<double>(state.iterations() * corpus.size());
  state.counters["hands"] = static_cast<double>(corpus.size());
  // 1000 passes in 2,000,000 ns give 500,000 per second.
  state.counters["passes_per_s"] = passes / (passNs * 1e-9);
  state.counters["pass_mean_ns"] = passNs / passes;
  state.counters["pass_slowest_ns"] = slowest;
  state.counters["win_test_mean_ns"] = winNs / passes;
  state.counters["pass_to_win_test"] = passNs / winNs;
  state.counters["fans_per_hand"] = static_cast<double>(fired) / passes;
}
BENCHMARK(BM_EvaluationPass);

}  // namespace
