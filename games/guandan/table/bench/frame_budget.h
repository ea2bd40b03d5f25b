// What the table's frame benchmarks share: the engine started on the
// headless back end, and the timing of frames against the 33.3 ms budget of
// 30 frames a second ("frame_us", "frame_over_budget" for the mean and
// "worst_over_budget" for the slowest).
#pragma once

#include "engine/app/base_app.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/desktop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <unistd.h>

namespace guandan::bench {

inline constexpr double kBudgetMs = 1000.0 / 30;
inline constexpr float kFrameSeconds = 1.0f / 30;

// The headless desktop in a folder of its own, box glyphs, the engine
// without a log file; false when the engine does not start.
inline bool StartHeadlessEngine(engine::BaseApp& app) {
  char folder[] = "/tmp/guandan-bench-XXXXXX";
  if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
  setenv(platform::kEnvDisplay, "headless", 1);
  platform::display::Start();
  platform::gdi::UseBoxGlyphs(true);
  engine::EngineStartInfo info;
  info.flags = engine::EngineStartInfo::kNoLogFile;
  return app.Initialize(0, &info, nullptr) != FALSE;
}

// Runs `frame` once per iteration, timed, and sets the budget counters.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
  double total = 0, worst = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    total += ms;
    worst = std::max(worst, ms);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_us"] = benchmark::Counter(total / frames * 1e3);
  state.counters["frame_over_budget"] = benchmark::Counter(total / frames / kBudgetMs);
  state.counters["worst_over_budget"] = benchmark::Counter(worst / kBudgetMs);
}

}  // namespace guandan::bench
