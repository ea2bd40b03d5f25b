// The window kernel's frames at 30 a second on the headless back end: 60
// frames per run, each drawing a small dirty area of an 800 x 600 window.
// The 2.9.420 profile runs the mode-0 frame loop (BaseWnd::Start on the
// calling thread, Sleep(1) polls); the 2.9.558 profile starts the kernel
// and its update thread (Sleep 0 and 1 between polls) while the calling
// thread runs the message loop. Reports the CPU time per wall second (the
// cost of polling), the mean frame interval against the 33.3 ms budget
// ("interval_over_budget") and the spread of the intervals (largest minus
// smallest, "spread_over_budget").
//   build/bench/client_engine_loop     (2.9.420)
//   build/bench/guandan_frame_loop     (2.9.558)
#include "engine/app/base_app.h"
#include "engine/client_profile.h"
#include "engine/shell/base_wnd.h"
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

// An 80 x 60 area redrawn every frame; the run ends after kFrames frames.
class Pulse : public GUI {
 public:
  BOOL OnUpdate(float seconds) override {
    stamps.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    Invalidate(nullptr, FALSE);
    if (stamps.size() == kFrames) PostQuitMessage(0);
    return GUI::OnUpdate(seconds);
  }
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override {
    if (ISurface* s = GetShellSurface()) s->FillRect(nullptr, x, y, width, height, 0, 0xFF205020u + stamps.size());
    return TRUE;
  }
  std::chrono::steady_clock::time_point start;
  std::vector<double> stamps;
};

class Window : public BaseWnd {
 public:
  BOOL OnInitialize(GuiKernel* kernel) override {
    if (pulse == nullptr) {
      pulse = new Pulse;
      if (!pulse->Create("pulse", 80, 60, nullptr, 0) || !kernel->AddChild(pulse, 300, 200)) return FALSE;
    }
    pulse->stamps.clear();
    pulse->start = started;
    return TRUE;
  }
  Pulse* pulse = nullptr;  // the current window's
  std::chrono::steady_clock::time_point started;
};

// Runs the kernel until the pulse has its frames: the frame loop, or the
// kernel's start and the message loop.
bool RunFrames(Window* wnd, const FrameLoopConfig& config, std::vector<double>* stamps) {
  if constexpr (!ClientProfile::kUpdateThread) {
    const bool ran = wnd->Start(config) != 0;
    if (wnd->pulse != nullptr) *stamps = wnd->pulse->stamps;
    return ran;
  } else {
    if (!wnd->Start(config)) return false;
    MSG msg{};
    while (GetMessageA(&msg, 0, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (wnd->pulse != nullptr) *stamps = wnd->pulse->stamps;
    // A kernel starts once: the next run gets a new window.
    wnd->Stop();
    wnd->pulse = nullptr;
    return wnd->Create("loop", 800, 600, kShellPopup, 0) != 0;
  }
}

// The engine starts once a process; every benchmark runs on it.
bool StartEngineOnce() {
  static const bool started = [] {
    char folder[] = "/tmp/client-engine-loop-XXXXXX";
    if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    platform::display::Start();
    platform::gdi::UseBoxGlyphs(true);
    static BaseApp app;
    static EngineStartInfo info;
    info.flags = EngineStartInfo::kNoLogFile;
    return app.Initialize(0, &info, nullptr) != 0;
  }();
  return started;
}

void FrameLoopAtThirty(benchmark::State& state) {
  if (!StartEngineOnce()) {
    state.SkipWithError("the engine does not start");
    return;
  }
  Window wnd;
  if (wnd.Create("loop", 800, 600, kShellPopup, 0) == 0) {
    state.SkipWithError("no window");
    return;
  }
  FrameLoopConfig config;  // mode 0, 30 frames a second
  config.clearColor = 0;
  config.sleepMs = static_cast<uint32_t>(state.range(0));

  double cpu = 0, wall = 0, interval_sum = 0, spread_sum = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    double cpu_start = CpuSeconds();
    wnd.started = start;
    std::vector<double> stamps;
    const bool ran = RunFrames(&wnd, config, &stamps);
    if (!ran || stamps.size() < 2) {
      state.SkipWithError("the loop did not run");
      break;
    }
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
  wnd.Stop();
}
// Sleep between polls: 1 in both profiles, 0 with the update thread.
BENCHMARK(FrameLoopAtThirty)
    ->Apply([](benchmark::internal::Benchmark* b) {
      b->Arg(1);
      if (ClientProfile::kUpdateThread) b->Arg(0);
    })
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace engine
