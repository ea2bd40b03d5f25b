// Perft through the model against the reference generator, and the work of
// one move of a game (PlayMove with its bookkeeping, the repetition tests of
// a drop, the replay of a whole game) against the 33 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "chess/board.h"
#include "model_moves.h"
#include "position_text.h"
#include "random_games.h"
#include "reference_moves.h"
#include "paired_times.h"

namespace {

using chess::ChessBoard;
using chess::test::Move;

constexpr double kFrameUs = 1e6 / 30;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Both counts of one depth in the same iteration, taking turns: nodes per
// second and the model's median time over the generator's.
void BM_Perft(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  const ChessBoard board = chess::test::BoardFromFen(chess::test::kStartFen);
  chess::test::ReferencePosition reference;
  reference.Load(chess::test::kStartFen);
  uint64_t modelNodes = 0, referenceNodes = 0;
  bench::PairedTimes times;
  for (auto _ : state) {
    times.Time([&] { modelNodes = chess::test::ModelPerft(board, depth); },
               [&] { referenceNodes = reference.Perft(depth); });
    if (modelNodes != referenceNodes) state.SkipWithError("the counts differ");
  }
  state.counters["model_nodes_per_s"] = static_cast<double>(modelNodes) / times.Ours();
  state.counters["reference_nodes_per_s"] = static_cast<double>(referenceNodes) / times.Theirs();
  state.counters["model_over_reference"] = times.Ratio();
}
BENCHMARK(BM_Perft)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Perft)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// Middle-game positions with most pieces still on the board: the game
// position after 16 to 30 half-moves of random play, with the move played next.
struct GamePosition {
  ChessBoard board;
  Move next;
};

const std::vector<GamePosition>& MiddleGames() {
  static const std::vector<GamePosition> positions = [] {
    std::vector<GamePosition> all;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      const int played = 16 + static_cast<int>(seed % 15);
      const std::vector<Move> game = chess::test::RandomGame(seed, played + 1);
      if (static_cast<int>(game.size()) <= played) continue;
      GamePosition p;
      p.board.NewGame();
      p.board.checkLimit = 3;
      p.board.chaseLimit = 3;
      for (int i = 0; i < played; ++i) p.board.PlayMove(game[i].f1, game[i].r1, game[i].f2, game[i].r2);
      p.next = game[static_cast<size_t>(played)];
      all.push_back(std::move(p));
    }
    return all;
  }();
  return positions;
}

// Calls timed one by one: mean and worst in microseconds, and each as a
// share of the frame.
class FrameShare {
 public:
  template <typename Call>
  void Time(Call call) {
    const auto t0 = std::chrono::steady_clock::now();
    call();
    const double us = Seconds(std::chrono::steady_clock::now() - t0) * 1e6;
    totalUs_ += us;
    worstUs_ = std::max(worstUs_, us);
    ++calls_;
  }

  void Report(benchmark::State& state) const {
    state.counters["mean_us"] = totalUs_ / calls_;
    state.counters["worst_us"] = worstUs_;
    state.counters["mean_of_frame"] = totalUs_ / calls_ / kFrameUs;
    state.counters["worst_of_frame"] = worstUs_ / kFrameUs;
  }

 private:
  double totalUs_ = 0, worstUs_ = 0, calls_ = 0;
};

void BM_PlayMove(benchmark::State& state) {
  const auto& positions = MiddleGames();
  FrameShare share;
  for (auto _ : state) {
    for (const GamePosition& p : positions) {
      state.PauseTiming();
      ChessBoard board = p.board;
      state.ResumeTiming();
      share.Time([&] { benchmark::DoNotOptimize(board.PlayMove(p.next.f1, p.next.r1, p.next.f2, p.next.r2)); });
    }
  }
  share.Report(state);
}
BENCHMARK(BM_PlayMove)->Unit(benchmark::kMicrosecond);

// Both repetition tests for every legal move of the side to move, with the
// limits set so that neither stops before it makes the move.
void BM_RepetitionTestsPerDrop(benchmark::State& state) {
  std::vector<GamePosition> positions = MiddleGames();
  std::vector<std::vector<Move>> drops;
  for (GamePosition& p : positions) {
    const chess::Side side = p.board.SideToMove();
    p.board.checkLimit = p.board.CheckRun(side) + 2;
    p.board.chaseLimit = p.board.ChaseRun(side) + 2;
    drops.push_back(chess::test::ModelMoves(p.board));
  }
  FrameShare share;
  for (auto _ : state) {
    for (size_t i = 0; i < positions.size(); ++i) {
      ChessBoard& board = positions[i].board;
      for (const Move& m : drops[i]) {
        share.Time([&] {
          benchmark::DoNotOptimize(board.WouldBeLongCheck(m.f1, m.r1, m.f2, m.r2));
          benchmark::DoNotOptimize(board.WouldBeLongChase(m.f1, m.r1, m.f2, m.r2));
        });
      }
    }
  }
  share.Report(state);
}
BENCHMARK(BM_RepetitionTestsPerDrop)->Unit(benchmark::kMillisecond);

// A late joiner's snapshot: a game of 255 half-moves played from the start.
void BM_Replay255(benchmark::State& state) {
  std::vector<Move> game;
  for (uint32_t seed = 1; game.size() < 255; ++seed) game = chess::test::RandomGame(seed, 255);
  FrameShare share;
  for (auto _ : state) {
    share.Time([&] {
      ChessBoard board;
      board.NewGame();
      for (const Move& m : game) benchmark::DoNotOptimize(board.PlayMove(m.f1, m.r1, m.f2, m.r2));
    });
  }
  share.Report(state);
}
BENCHMARK(BM_Replay255)->Unit(benchmark::kMillisecond);

}  // namespace
