// The table's physics against the 10 ms frame of the 100-frame cap: one
// frame (four ticks) at the moment of the full-power break when the most
// balls move, and the whole break simulated to rest.
#include <benchmark/benchmark.h>

#include "billiards/physics/shot_run.h"
#include "platform/kernel/crt.h"

namespace {

using billiards::BilliardsPhysics;
using billiards::kBallCount;

constexpr double kFrameBudgetNs = 10e6;
const billiards::ShotParams kBreak{526, 223, 0, 0, 100.0f, 0};

billiards::BallStateRecord Rack() {
  platform::srand(1);
  BilliardsPhysics physics;
  physics.NewRack();
  return physics.SaveBallStates();
}

int MovingBalls(const BilliardsPhysics& physics) {
  int moving = 0;
  for (int i = 0; i < kBallCount; ++i) {
    const billiards::BallRecord& ball = physics.Ball(i);
    if (ball.state != billiards::kOutOfPlay && (ball.vx != 0.0f || ball.vy != 0.0f)) ++moving;
  }
  return moving;
}

// The physics at the start of the break's frame with the most moving balls.
BilliardsPhysics BusiestFrame() {
  BilliardsPhysics physics;
  physics.LoadBallStates(Rack());
  physics.CueShot(kBreak);
  BilliardsPhysics busiest = physics;
  int most = MovingBalls(physics);
  while (billiards::RunFrame(physics) != 0) {
    if (MovingBalls(physics) > most) {
      most = MovingBalls(physics);
      busiest = physics;
    }
  }
  return busiest;
}

void BM_FrameWhileTheBreakRuns(benchmark::State& state) {
  const BilliardsPhysics start = BusiestFrame();
  BilliardsPhysics physics = start;
  for (auto _ : state) {
    physics = start;
    for (int tick = 0; tick < billiards::kTicksPerFrame; ++tick) {
      benchmark::DoNotOptimize(physics.SimulateTick(tick == 0 ? 1 : 0));
    }
    benchmark::ClobberMemory();
  }
  state.counters["moving_balls"] = MovingBalls(start);
  state.counters["frame_over_budget"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrameBudgetNs * 1e-9,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWhileTheBreakRuns);

void BM_WholeBreak(benchmark::State& state) {
  const billiards::BallStateRecord rack = Rack();
  std::int64_t ticks = 0;
  for (auto _ : state) {
    BilliardsPhysics physics;
    const billiards::ShotRun run = billiards::RunShot(physics, rack, kBreak);
    ticks = run.ticks;
    benchmark::DoNotOptimize(run.hash);
  }
  state.counters["ticks"] = static_cast<double>(ticks);
  state.counters["shot_ms"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeBreak);

}  // namespace
