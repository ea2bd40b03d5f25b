// Each blit mode of the older engine's Surface on an 800 x 600 target, with a
// card-sized and a full-screen source, against the core engine's Bitmap blit
// of the same kind in the same iteration, the two taking turns. Counters:
// Mpixel/s of both and "over_core", this engine's median time over the
// core's. Results are checked by tests.
#include "doudizhu/engine/surface/surface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using doudizhu::engine::Surface;
using Clock = std::chrono::steady_clock;

enum Mode { kAlpha, kOpacity, kTint, kAdd, kSubtract };

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void Randomise(uint32_t* pixels, size_t count) {
  std::mt19937 random(7);
  for (size_t i = 0; i < count; ++i) pixels[i] = random();
}

void BM_Blit(benchmark::State& state) {
  auto mode = static_cast<Mode>(state.range(0));
  int32_t w = static_cast<int32_t>(state.range(1)), h = static_cast<int32_t>(state.range(2));
  auto target = Surface::Create(800, 600, 0xFF404040);
  auto source = Surface::Create(w, h, 0);
  Randomise(source->pixels(), size_t(source->stride_pixels()) * h);
  engine::Bitmap core_target(800, 600, 0xFF404040);
  engine::Bitmap core_source(w, h, 0);
  Randomise(core_source.GetPixels(), size_t(core_source.GetStride()) * h);

  auto ours_blit = [&] {
    switch (mode) {
      case kAlpha: target->AlphaBlit(0, 0, *source, 0, 0, w, h); break;
      case kOpacity: target->OpacityBlit(0, 0, *source, 0, 0, w, h, 160); break;
      case kTint: target->TintBlit(0, 0, *source, 0, 0, w, h, 0xA0FF8040); break;
      case kAdd: target->AddBlit(0, 0, *source, 0, 0, w, h, 200); break;
      case kSubtract: target->SubtractBlit(0, 0, *source, 0, 0, w, h, 200); break;
    }
    benchmark::DoNotOptimize(target->pixels());
  };
  auto core_blit = [&] {
    switch (mode) {
      case kAlpha: core_target.PlainAlphaBlit(0, 0, core_source, 0, 0, w, h); break;
      case kOpacity: core_target.AlphaBlit(0, 0, core_source, 0, 0, w, h, 160); break;
      case kTint: core_target.TintBlit(0, 0, core_source, 0, 0, w, h, 0xA0FF8040); break;
      case kAdd: core_target.AddBlit(0, 0, core_source, 0, 0, w, h, 200); break;
      case kSubtract: core_target.SubBlit(0, 0, core_source, 0, 0, w, h, 200); break;
    }
    benchmark::DoNotOptimize(core_target.GetPixels());
  };
  // The sides take turns going first; medians, so that an iteration
  // preempted on a loaded machine does not decide the ratio.
  std::vector<double> ours_times, core_times;
  auto timed = [](auto& blit, std::vector<double>* times) {
    auto start = Clock::now();
    blit();
    times->push_back(std::chrono::duration<double>(Clock::now() - start).count());
  };
  bool ours_first = true;
  for (auto _ : state) {
    if (ours_first) {
      timed(ours_blit, &ours_times);
      timed(core_blit, &core_times);
    } else {
      timed(core_blit, &core_times);
      timed(ours_blit, &ours_times);
    }
    ours_first = !ours_first;
  }
  const double iterations = double(state.iterations());
  const double ours = Median(ours_times) * iterations, core = Median(core_times) * iterations;
  double pixels = double(w) * h * iterations;
  state.counters["Mpixel/s"] = pixels / ours / 1e6;
  state.counters["core_Mpixel/s"] = pixels / core / 1e6;
  state.counters["over_core"] = ours / core;
}

void Sizes(benchmark::internal::Benchmark* bench) {
  for (int mode = kAlpha; mode <= kSubtract; ++mode) {
    bench->Args({mode, 71, 96});
    bench->Args({mode, 800, 600});
  }
}

BENCHMARK(BM_Blit)->Apply(Sizes)->ArgNames({"mode", "w", "h"});

}  // namespace
