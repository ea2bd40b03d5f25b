// Win test, arrangement and claim queries over a fixed, seeded corpus.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "mahjong/tile_rules.h"
#include "reference_win.h"
#include "tile_notation.h"
#include "paired_times.h"

namespace {

using mahjong::FanRules;
using mahjong::JokerContext;
using mahjong::MahjongTile;
using mahjong::MeldEntry;

// Jokers are kept out of the tile counts, since IsWinningCounts takes their number as a separate
// argument.
struct CountedHand {
  std::vector<uint8_t> counts;
  int jokers;
};

// Built on the first call and kept for the process, so the benchmarks here share the same hands
// and refer to them without copying.
const std::vector<std::vector<MahjongTile>>& PlainHands() {
  static const auto hands = [] {
    auto all = mahjong::test::RandomHands(7, 2000, 1000, 1000);
    const auto gates = mahjong::test::NineGatesHands();
    all.insert(all.end(), gates.begin(), gates.end());
    return all;
  }();
  return hands;
}

// The plain hands, then the same hands with 2, 4 and 8 tiles turned into jokers.
const std::vector<CountedHand>& Corpus() {
  static const auto corpus = [] {
    std::vector<CountedHand> all;
    for (int jokers : {0, 2, 4, 8}) {
      for (const auto& hand : PlainHands()) {
        // Drops the leading tiles and counts them as jokers, so the hand's size is unchanged: 14
        // tiles with 8 jokers leave 6 counted. A hand must have at least as many tiles as the
        // largest joker number.
        std::vector<MahjongTile> rest(hand.begin() + jokers, hand.end());
        all.push_back({mahjong::test::CountsOf(rest), jokers});
      }
    }
    return all;
  }();
  return corpus;
}

double NowNs() {
  return std::chrono::duration<double, std::nano>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The slowest hand of a corpus, each hand timed over many repetitions.
template <typename Call>
double WorstNs(size_t count, Call call) {
  // Each hand's time is the mean of 64 calls, which spreads the cost of reading the clock: 6400 ns
  // for the batch counts as 100 ns. The largest mean is returned, or 0 when count is 0.
  double worst = 0;
  constexpr int kRepeat = 64;
  for (size_t i = 0; i < count; ++i) {
    const double start = NowNs();
    for (int r = 0; r < kRepeat; ++r) benchmark::DoNotOptimize(call(i));
    worst = std::max(worst, (NowNs() - start) / kRepeat);
  }
  return worst;
}

void BM_IsWinningCounts(benchmark::State& state) {
  FanRules rules;
  const auto& corpus = Corpus();
  // Shared by the timed loop and WorstNs, so the mean and the worst case come from the same call
  // on the same hands.
  auto call = [&](size_t i) { return rules.IsWinningCounts(corpus[i].counts.data(), corpus[i].jokers); };
  for (auto _ : state) {
    for (size_t i = 0; i < corpus.size(); ++i) benchmark::DoNotOptimize(call(i));
  }
  const double calls = static_cast<double>(state.iterations() * corpus.size());
  state.counters["calls_per_s"] = benchmark::Counter(calls, benchmark::Counter::kIsRate);
  state.counters["mean_ns"] =
      benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Runs after the timed loop has ended, so these extra repetitions do not enter the rates above.
  state.counters["worst_ns"] = WorstNs(corpus.size(), call);
}
BENCHMARK(BM_IsWinningCounts);

// Joker-free hands: the fixed-order search against the reference
// decomposition, the corpus a sample, taking turns; medians.
void BM_PlainAgainstReference(benchmark::State& state) {
  FanRules rules;
  std::vector<std::vector<uint8_t>> counts;
  // The counts are made before the loop, so that neither side is charged for the conversion.
  for (const auto& hand : PlainHands()) counts.push_back(mahjong::test::CountsOf(hand));
  bench::PairedTimes times;
  for (auto _ : state)
    times.Time([&] { for (const auto& c : counts) benchmark::DoNotOptimize(rules.IsWinningCounts(c.data(), 0)); },
               [&] { for (const auto& c : counts) benchmark::DoNotOptimize(mahjong::test::ReferenceIsWinning(c.data())); });
  // Each sample covers the whole corpus, so a time in seconds is scaled to nanoseconds and divided
  // by the number of hands: 0.002 s over 4000 hands is 500 ns.
  const double calls = static_cast<double>(counts.size());
  state.counters["ours_ns"] = times.Ours() * 1e9 / calls;
  state.counters["reference_ns"] = times.Theirs() * 1e9 / calls;
  state.counters["ours_to_reference"] = times.Ratio();
}
BENCHMARK(BM_PlainAgainstReference);

void BM_ArrangeHand(benchmark::State& state) {
  FanRules rules;
  const JokerContext noJokers;
  const auto& hands = PlainHands();
  for (auto _ : state) {
    for (const auto& hand : hands) {
      // A fresh copy for each call keeps the shared corpus unchanged whatever the call does to its
      // tiles. The array has room for 14, so no plain hand may be longer. The copy is part of the
      // measured time.
      MahjongTile tiles[14];
      std::copy(hand.begin(), hand.end(), tiles);
      benchmark::DoNotOptimize(rules.ArrangeHand(tiles, 14, noJokers, 1));
    }
  }
  state.counters["hands_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * hands.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ArrangeHand);

// The queries of one draw and one discard: chow, pung and exposed kong on the
// first 13 tiles with the last as the discard, concealed and added kongs on 14.
void BM_ClaimQueries(benchmark::State& state) {
  FanRules rules;
  const MahjongTile jokerTiles[1] = {0x53};
  JokerContext jokers;
  // The context holds a pointer to the local array, which must therefore live as long as the
  // context is used.
  jokers.jokerTiles = jokerTiles;
  jokers.jokerCount = 1;
  // A declared pung of 0x15, there so that the added kong query has a meld to extend.
  const MeldEntry pung = {mahjong::kMeldPung, 3, {0x15, 0x15, 0x15, 0x15}, 0};
  const auto& hands = PlainHands();
  std::vector<MeldEntry> out;
  for (auto _ : state) {
    for (const auto& hand : hands) {
      const MahjongTile* tiles = hand.data();
      // The 14th tile plays the discard and is left out of the 13 held; the kong queries on the
      // own turn further down take all 14.
      benchmark::DoNotOptimize(rules.ChowOptions(tiles, 13, jokers, 0, tiles[13], 1, out));
      benchmark::DoNotOptimize(rules.PungOption(tiles, 13, jokers, 1, 0, tiles[13], out));
      benchmark::DoNotOptimize(rules.ExposedKongOption(tiles, 13, jokers, 1, 0, tiles[13], out));
      benchmark::DoNotOptimize(rules.ConcealedKongOptions(tiles, 14, jokers, 1, 1, out));
      benchmark::DoNotOptimize(rules.AddedKongOptions(&pung, 1, tiles, 14, jokers, 1, 1, out));
    }
  }
  // Counts hands, not queries: one hand stands for five calls.
  state.counters["hands_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * hands.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClaimQueries);

}  // namespace
