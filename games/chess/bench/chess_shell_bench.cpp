// The shells of this generation on the headless back end: the ticks a
// second of one shell at 30 and 50 frames a second (their mean against the
// rate and the spread of the intervals against one interval), and the CPU
// time per wall second of five idle shells with the client's settings (one
// at 30, four at 50, idle sleep 1 ms, wait sleep 0 ms) against one core.
//   build/bench/chess_shell
#include "chess/engine/base_app.h"
#include "chess/engine/gui_shell.h"
#include "platform/display/display.h"
#include "platform/kernel/desktop.h"
#include "platform/user/winuser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <unistd.h>
#include <vector>

namespace chess::engine {
namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Stamps each update of its shell.
class Stamp : public GUI {
 public:
  BOOL OnUpdate(float seconds) override {
    stamps.push_back(std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count());
    return GUI::OnUpdate(seconds);
  }
  std::vector<double> stamps;
};

bool StartEngineOnce() {
  static const bool started = [] {
    char folder[] = "/tmp/chess-shell-bench-XXXXXX";
    if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    platform::display::Start();
    static BaseApp app;
    static EngineStartInfo info;
    info.flags = EngineStartInfo::kNoLogFile;
    return app.Initialize(0, &info, nullptr) != 0;
  }();
  return started;
}

// A started shell with a stamping element.
struct Window {
  BaseWnd owner;
  Stamp* stamp = nullptr;
  bool Open(uint32_t rate, int32_t width, int32_t height) {
    if (owner.Create("bench", width, height, kShellPopup, 0, 0) == 0) return false;
    stamp = new Stamp;
    if (!stamp->Create("stamp", 10, 10, nullptr, 0) || !owner.GetShell()->AddChild(stamp, 0, 0)) return false;
    return owner.Start(0, 0xFF203040u, rate, 0, 1) != 0;
  }
};

// Dispatches messages for `seconds` of wall time.
void RunFor(double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  MSG msg{};
  while (Clock::now() < end) {
    if (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
  }
}

void TicksPerSecond(benchmark::State& state) {
  if (!StartEngineOnce()) {
    state.SkipWithError("the engine does not start");
    return;
  }
  const uint32_t rate = static_cast<uint32_t>(state.range(0));
  double tps_sum = 0, spread_sum = 0;
  for (auto _ : state) {
    Window window;
    if (!window.Open(rate, 320, 240)) {
      state.SkipWithError("no shell");
      break;
    }
    RunFor(2.0);
    const std::vector<double>& s = window.stamp->stamps;
    if (s.size() < 3) {
      state.SkipWithError("no ticks");
      break;
    }
    std::vector<double> intervals;
    for (size_t i = 1; i < s.size(); ++i) intervals.push_back(s[i] - s[i - 1]);
    auto [low, high] = std::minmax_element(intervals.begin(), intervals.end());
    tps_sum += 1000.0 * static_cast<double>(intervals.size()) / (s.back() - s.front());
    spread_sum += (*high - *low) / (1000.0 / rate);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["ticks_per_second"] = benchmark::Counter(tps_sum / runs);
  state.counters["rate_ratio"] = benchmark::Counter(tps_sum / runs / rate);
  state.counters["spread_over_interval"] = benchmark::Counter(spread_sum / runs);
}
BENCHMARK(TicksPerSecond)->Arg(30)->Arg(50)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void FiveIdleShells(benchmark::State& state) {
  if (!StartEngineOnce()) {
    state.SkipWithError("the engine does not start");
    return;
  }
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    std::vector<std::unique_ptr<Window>> windows;
    for (uint32_t rate : {30u, 50u, 50u, 50u, 50u}) {
      windows.push_back(std::make_unique<Window>());
      if (!windows.back()->Open(rate, 400, 300)) {
        state.SkipWithError("no shell");
        return;
      }
    }
    RunFor(0.3);  // the threads start
    const auto start = Clock::now();
    const double cpu_start = CpuSeconds();
    RunFor(3.0);
    cpu += CpuSeconds() - cpu_start;
    wall += std::chrono::duration<double>(Clock::now() - start).count();
  }
  // Against one core: 1.0 keeps one core busy.
  state.counters["cpu_per_wall_second"] = benchmark::Counter(wall > 0 ? cpu / wall : 0);
}
BENCHMARK(FiveIdleShells)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace chess::engine
