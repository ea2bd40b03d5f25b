// The mode-0 frame loop of the window kernel at 30 frames a second with
// Sleep(1) polling on the headless back end: 60 frames per run, each
// drawing a small dirty area of an 800 x 600 window canvas. Reports the CPU
// time per wall second (the cost of polling), the mean frame interval
// against the 33.3 ms budget ("interval_over_budget") and the spread of the
// intervals (largest minus smallest, "spread_over_budget").
//   build/bench/client_engine_loop
#include "engine/kernel/frame_loop.h"
#include "engine/pool/object_pools.h"
#include "engine/surface/surface.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/desktop.h"
#include "platform/user/winuser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

constexpr uint32_t kFrames = 60;
constexpr double kBudgetMs = 1000.0 / 30;

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void ModeZeroLoop(benchmark::State& state) {
  char folder[] = "/tmp/client-engine-loop-XXXXXX";
  if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
  setenv(platform::kEnvDisplay, "headless", 1);
  platform::display::Start();
  platform::gdi::UseBoxGlyphs(true);
  InitObjectPools();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "ClientEngineLoop";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "ClientEngineLoop", "loop", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, 0, 0, 0, nullptr);
  DWORD surface = CreateSurface(window, 800, 600);
  const RECT dirty{300, 200, 380, 260};

  double cpu = 0, wall = 0, interval_sum = 0, spread_sum = 0;
  for (auto _ : state) {
    FrameLoopConfig config;  // 30 frames a second, Sleep(1)
    volatile uint32_t running = 1;
    std::vector<double> stamps;
    auto start = std::chrono::steady_clock::now();
    double cpu_start = CpuSeconds();
    RunFrameLoop(config, TRUE, &running, [&](float) {
      stamps.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      ISurface* s = GetSurface(surface);
      s->BeginScene(0);
      s->FillRect(nullptr, 0, 0, 800, 600, 0, 0xFF205020u);
      s->InvalidateRect(&dirty, nullptr);
      s->EndScene(TRUE);
      if (stamps.size() == kFrames) running = 0;
    });
    cpu += CpuSeconds() - cpu_start;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<double> intervals;
    for (size_t i = 1; i < stamps.size(); ++i) intervals.push_back(stamps[i] - stamps[i - 1]);
    auto [low, high] = std::minmax_element(intervals.begin(), intervals.end());
    double mean = (stamps.back() - stamps.front()) / static_cast<double>(intervals.size());
    interval_sum += mean;
    spread_sum += *high - *low;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["cpu_per_wall_second"] = benchmark::Counter(wall > 0 ? cpu / wall : 0);
  state.counters["interval_over_budget"] = benchmark::Counter(interval_sum / runs / kBudgetMs);
  state.counters["spread_over_budget"] = benchmark::Counter(spread_sum / runs / kBudgetMs);
  ReleaseSurface(surface);
  DestroyWindow(window);
}
BENCHMARK(ModeZeroLoop)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine
