// The link-path search over every same-kind pair of dealt and thinned
// boards, against the 50 us query budget and the breadth-first reference;
// the linkable-pair scan of a stuck full board against the 33 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "board_art.h"
#include "tilematch/board/link_grid.h"
#include "paired_times.h"

namespace {

using tilematch::LinkGrid;

constexpr double kQueryBudgetNs = 50'000;
constexpr double kFrameBudgetNs = 33'000'000;
constexpr int kDealtPairs = 90;

double NowNs() {
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// A board as dealt for a game (180 tiles, 90 pairs) with `quarters` quarters
// of its pairs removed.
void BM_FindLinkPath(benchmark::State& state) {
  const int quarters = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<LinkGrid>> grids;
  std::vector<std::vector<std::pair<int, int>>> queries;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    auto record = tilematch::testing::RandomBoard(seed, tilematch::kGridCells);
    tilematch::testing::RemoveRandomPairs(record, kDealtPairs * quarters / 4, seed);
    grids.push_back(std::make_unique<LinkGrid>());
    grids.back()->SetKinds(record);
    queries.push_back(tilematch::testing::SameKindPairs(*grids.back()));
  }
  int64_t pushes = 0;
  size_t per_pass = 0;
  for (const auto& q : queries) per_pass += q.size();
  // A board's queries are a sample, the sides taking turns.
  bench::PairedTimes times;
  for (auto _ : state) {
    for (size_t g = 0; g < grids.size(); ++g) {
      LinkGrid& grid = *grids[g];
      const int64_t pushed_before = grid.steps().pushes();
      times.Time(
          [&] {
            for (auto [a, b] : queries[g]) benchmark::DoNotOptimize(grid.FindLinkPath(grid.cell(a), grid.cell(b)));
          },
          [&] {
            for (auto [a, b] : queries[g]) benchmark::DoNotOptimize(tilematch::testing::ReferenceLinkable(grid, a, b));
          });
      pushes += grid.steps().pushes() - pushed_before;
    }
  }
  // The slowest query: each timed alone, its fastest of five (a call
  // preempted on the loaded machine is not the query's cost).
  double worst_ns = 0;
  for (size_t g = 0; g < grids.size(); ++g) {
    LinkGrid& grid = *grids[g];
    for (auto [a, b] : queries[g]) {
      double fastest = 1e300;
      for (int round = 0; round < 5; ++round) {
        const double start = NowNs();
        benchmark::DoNotOptimize(grid.FindLinkPath(grid.cell(a), grid.cell(b)));
        fastest = std::min(fastest, NowNs() - start);
      }
      worst_ns = std::max(worst_ns, fastest);
    }
  }
  const double calls = static_cast<double>(state.iterations()) * static_cast<double>(per_pass);
  // Every sample is one board of the eight; their medians over a board's mean.
  const double ours_ns = times.Ours() * 1e9 * static_cast<double>(grids.size()) / static_cast<double>(per_pass);
  const double reference_ns = times.Theirs() * 1e9 * static_cast<double>(grids.size()) / static_cast<double>(per_pass);
  state.counters["queries"] = static_cast<double>(per_pass);
  state.counters["ours_ns"] = ours_ns;
  state.counters["reference_ns"] = reference_ns;
  state.counters["steps_per_query"] = static_cast<double>(pushes) / calls;
  state.counters["query_over_budget"] = ours_ns / kQueryBudgetNs;
  state.counters["worst_query_ns"] = worst_ns;
  state.counters["worst_over_budget"] = worst_ns / kQueryBudgetNs;
  state.counters["ours_to_reference"] = times.Ratio();
}
BENCHMARK(BM_FindLinkPath)->ArgName("quarters_removed")->DenseRange(0, 3);

// Every search of the scan fails on this board.
void BM_FindLinkablePairStuck(benchmark::State& state) {
  LinkGrid grid;
  grid.SetKinds(tilematch::testing::StuckFullBoard());
  tilematch::GridCell* a = nullptr;
  tilematch::GridCell* b = nullptr;
  double ns = 0;
  for (auto _ : state) {
    const double start = NowNs();
    benchmark::DoNotOptimize(grid.FindLinkablePair(a, b));
    ns += NowNs() - start;
  }
  state.counters["scan_ns"] = ns / static_cast<double>(state.iterations());
  state.counters["scan_over_frame"] = ns / static_cast<double>(state.iterations()) / kFrameBudgetNs;
}
BENCHMARK(BM_FindLinkablePairStuck);

}  // namespace
