// The cue picture turned on every mouse move while aiming: RotateImage of a
// 400 x 16 picture into its turned box, one whole degree after the other,
// as a share of the 10 ms frame of the 100-frame cap; beside it a plain
// copy of the same pixels, the least a redraw of the picture costs. And the
// elevation's fan redrawn on its drags: HitAngleSelector::SetAngle over 1
// to 69 degrees with the skin's looks, as a share of the same frame.
#include <benchmark/benchmark.h>

#include "bench_engine.h"
#include "billiards/table/aiming.h"
#include "engine/bitmap/rotate_image.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "paired_times.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr double kFrameBudgetNs = 10e6;
constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 16;

std::vector<uint32_t> CuePicture() {
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth * kHeight));
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x)
      pixels[static_cast<size_t>(y * kWidth + x)] =
          0xFF000000u | static_cast<uint32_t>(x % 256) << 16 | static_cast<uint32_t>(y * 16) << 8 | 0x40u;
  return pixels;
}

void BM_RotateCue(benchmark::State& state) {
  const std::vector<uint32_t> source = CuePicture();
  // The largest box any angle needs.
  const int32_t side = static_cast<int32_t>(std::ceil(std::hypot(kWidth, kHeight))) + 1;
  std::vector<uint32_t> target(static_cast<size_t>(side * side));
  int degree = 0;
  for (auto _ : state) {
    const float radians = static_cast<float>(degree) * 0.017453293f;
    const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    const int32_t w = std::max(1, static_cast<int32_t>(c * kWidth + s * kHeight + 0.5f));
    const int32_t h = std::max(1, static_cast<int32_t>(s * kWidth + c * kHeight + 0.5f));
    std::fill(target.begin(), target.begin() + w * h, 0u);
    engine::RotateImage({target.data(), w, h, w}, {source.data(), kWidth, kHeight, kWidth}, radians, 1.0f, 1.0f,
                        0.0f, 0.0f);
    benchmark::DoNotOptimize(target.data());
    degree = (degree + 1) % 360;
  }
  state.counters["frame_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetNs * 1e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RotateCue);

void BM_CopyCue(benchmark::State& state) {
  const std::vector<uint32_t> source = CuePicture();
  std::vector<uint32_t> target(source.size());
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(target.data());
  }
}
BENCHMARK(BM_CopyCue);

// The turn of every degree beside a plain copy of the picture, taking turns
// in one loop ("over_copy": medians).
void BM_RotateOverCopy(benchmark::State& state) {
  const std::vector<uint32_t> source = CuePicture();
  const int32_t side = static_cast<int32_t>(std::ceil(std::hypot(kWidth, kHeight))) + 1;
  std::vector<uint32_t> target(static_cast<size_t>(side * side)), copy(source.size());
  bench::PairedTimes times;
  int degree = 0;
  for (auto _ : state) {
    times.Time(
        [&] {
          const float radians = static_cast<float>(degree) * 0.017453293f;
          const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
          const int32_t w = std::max(1, static_cast<int32_t>(c * kWidth + s * kHeight + 0.5f));
          const int32_t h = std::max(1, static_cast<int32_t>(s * kWidth + c * kHeight + 0.5f));
          std::fill(target.begin(), target.begin() + w * h, 0u);
          engine::RotateImage({target.data(), w, h, w}, {source.data(), kWidth, kHeight, kWidth}, radians, 1.0f,
                              1.0f, 0.0f, 0.0f);
          benchmark::DoNotOptimize(target.data());
        },
        [&] {
          std::memcpy(copy.data(), source.data(), source.size() * sizeof(uint32_t));
          benchmark::DoNotOptimize(copy.data());
        });
    degree = (degree + 1) % 360;
  }
  times.Report(state, "rotate", "copy", "over_copy");
}
BENCHMARK(BM_RotateOverCopy);

void BM_SetAngle(benchmark::State& state) {
  if (!billiards::bench::StartEngine()) {
    state.SkipWithError("no engine");
    return;
  }
  // Loaded once: the benchmark runs this function more than once.
  static const bool looks = billiards::bench::LoadSkinLook("HitAngle_Back") &&
                            billiards::bench::LoadSkinLook("HitAngle_Angle");
  if (!looks) {
    state.SkipWithError("the skin's elevation looks are missing");
    return;
  }
  engine::BaseWnd wnd;
  wnd.Create("angle", 120, 80, engine::kShellPopup, 0, 0);
  auto* selector = new billiards::HitAngleSelector;
  selector->Create("击球角度", 1, 1, nullptr, 0);
  wnd.GetShell()->AddChild(selector, 0, 0);
  int32_t angle = 1;
  for (auto _ : state) {
    selector->SetAngle(angle);
    angle = angle % 69 + 1;
  }
  state.counters["frame_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetNs * 1e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  wnd.Destroy();
}
BENCHMARK(BM_SetAngle);

}  // namespace
