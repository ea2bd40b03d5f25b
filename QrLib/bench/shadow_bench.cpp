// Building a drop-shadow picture for a large window: it runs on every size
// change of a shadowed window, against a 33 ms frame.
#include "QrLib/Controls/QrShandowCtrl.h"

#include <benchmark/benchmark.h>

namespace {

using QrLib::QrShandowCtrl;

void BM_MakeShadow(benchmark::State& state) {
  const int width = 1024, height = 738;
  QrShandowCtrl::Settings settings;
  settings.sharpness = static_cast<int>(state.range(0));
  const std::vector<QrShandowCtrl::Span> rows(height, QrShandowCtrl::Span{0, width});
  for (auto _ : state) {
    auto image = QrShandowCtrl::MakeShadow(width, height, rows, settings);
    benchmark::DoNotOptimize(image.data());
  }
  state.SetLabel("1024 x 738, sharpness " + std::to_string(settings.sharpness));
}
BENCHMARK(BM_MakeShadow)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
