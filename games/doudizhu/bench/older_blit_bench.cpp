// Each blit mode of the older engine's Surface on an 800 x 600 target, with a
// card-sized and a full-screen source, against the core engine's Bitmap blit
// of the same kind in the same iteration. Counters: Mpixel/s of both and
// "over_core", this engine's time over the core's. Results are checked by tests.
#include "doudizhu/engine/surface/surface.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>

namespace {

using doudizhu::engine::Surface;
using Clock = std::chrono::steady_clock;

enum Mode { kAlpha, kOpacity, kTint, kAdd, kSubtract };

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

  double ours = 0, core = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    switch (mode) {
      case kAlpha: target->AlphaBlit(0, 0, *source, 0, 0, w, h); break;
      case kOpacity: target->OpacityBlit(0, 0, *source, 0, 0, w, h, 160); break;
      case kTint: target->TintBlit(0, 0, *source, 0, 0, w, h, 0xA0FF8040); break;
      case kAdd: target->AddBlit(0, 0, *source, 0, 0, w, h, 200); break;
      case kSubtract: target->SubtractBlit(0, 0, *source, 0, 0, w, h, 200); break;
    }
    auto middle = Clock::now();
    switch (mode) {
      case kAlpha: core_target.PlainAlphaBlit(0, 0, core_source, 0, 0, w, h); break;
      case kOpacity: core_target.AlphaBlit(0, 0, core_source, 0, 0, w, h, 160); break;
      case kTint: core_target.TintBlit(0, 0, core_source, 0, 0, w, h, 0xA0FF8040); break;
      case kAdd: core_target.AddBlit(0, 0, core_source, 0, 0, w, h, 200); break;
      case kSubtract: core_target.SubBlit(0, 0, core_source, 0, 0, w, h, 200); break;
    }
    auto end = Clock::now();
    ours += std::chrono::duration<double>(middle - start).count();
    core += std::chrono::duration<double>(end - middle).count();
    benchmark::DoNotOptimize(target->pixels());
    benchmark::DoNotOptimize(core_target.GetPixels());
  }
  double pixels = double(w) * h * double(state.iterations());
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
