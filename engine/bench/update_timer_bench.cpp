// The update timer: CPU time of the timer thread over 5 s with 1 and with 10
// started windows, and how far the frame-message intervals stray from the
// nominal interval. Run by hand (headless back end).
#include "engine/app/base_app.h"
#include "engine/gui/gui.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "platform/display/display.h"
#include "platform/kernel/desktop.h"
#include "platform/user/winuser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Records the time of every update (one per frame message).
class Stamp : public engine::GUI {
 public:
  BOOL OnUpdate(float seconds) override {
    // Stamped before the base class does its work, so the cost of that work does not delay the
    // recorded time.
    stamps.push_back(Clock::now());
    return GUI::OnUpdate(seconds);
  }
  std::vector<Clock::time_point> stamps;
};

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_UpdateTimer(benchmark::State& state) {
  static bool started = [] {
    char folder[] = "/tmp/engine-timer-bench-XXXXXX";
    if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    return platform::display::Start();
  }();
  // Both static results persist, so after a failed start each later run is skipped as well.
  if (!started) {
    state.SkipWithError("no display");
    return;
  }
  const int windows = static_cast<int>(state.range(0));
  constexpr uint32_t kRate = 30;
  // One engine start per process (its resource manager is made once).
  static engine::BaseApp app;
  static bool initialized = [] {
    engine::EngineStartInfo info;
    info.flags = engine::EngineStartInfo::kNoLogFile;
    return app.Initialize(0, &info, nullptr) != 0;
  }();
  if (!initialized) {
    state.SkipWithError("no engine");
    return;
  }
  for (auto _ : state) {
    std::vector<std::unique_ptr<engine::BaseWnd>> owners;
    std::vector<Stamp*> stamps;
    for (int i = 0; i < windows; ++i) {
      auto owner = std::make_unique<engine::BaseWnd>();
      owner->Create("bench", 64, 48, engine::kShellPopup, 0, 0);
      // Not deleted in this function. The raw pointers in stamps are read for the statistics,
      // which must therefore come before owners.clear().
      auto* stamp = new Stamp;
      stamp->Create("stamp", 1, 1, nullptr, 0);
      owner->GetShell()->AddChild(stamp, 0, 0);
      owner->Start(0, 0, kRate, 0, 0);
      stamps.push_back(stamp);
      owners.push_back(std::move(owner));
    }
    // Both clocks are read after the windows are created, which keeps their setup out of the CPU
    // figure.
    const double process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double main0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const auto end = Clock::now() + std::chrono::seconds(5);
    MSG msg{};
    while (Clock::now() < end) {
      while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      // The pause keeps this thread from spinning, at the price of up to a millisecond or more of
      // delay in dispatching a message.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Everything but the window thread: the timer thread and the layer's
    // own (idle) threads.
    const double others = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0) - (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main0);
    double sum = 0, sum2 = 0, worst = 0;
    size_t n = 0;
    const double nominal = 1000.0 / kRate;
    for (Stamp* s : stamps) {
      // Starting at 2 drops the interval between the first two stamps, which falls in the start-up
      // of the window. A window with fewer than three stamps adds nothing.
      for (size_t i = 2; i < s->stamps.size(); ++i) {
        double ms = std::chrono::duration<double, std::milli>(s->stamps[i] - s->stamps[i - 1]).count();
        // The nominal 33.33 ms is cut to 33 whole milliseconds, so an interval of 36 ms counts as
        // 3 off.
        double off = ms - static_cast<int>(nominal);
        sum += off;
        sum2 += off * off;
        worst = std::max(worst, std::fabs(off));
        ++n;
      }
    }
    state.counters["timer_cpu_ms"] = others * 1000.0;
    state.counters["intervals"] = static_cast<double>(n);
    state.counters["mean_offset_ms"] = n ? sum / static_cast<double>(n) : 0;
    // Root of the mean square less the squared mean: offsets 1 and 3 give sqrt(10 / 2 - 2 * 2) =
    // 1.
    state.counters["stddev_ms"] = n ? std::sqrt(sum2 / static_cast<double>(n) - (sum / n) * (sum / n)) : 0;
    state.counters["worst_offset_ms"] = worst;
    owners.clear();
  }
}

// A single iteration already lasts five seconds. Real time is reported because the main thread
// mostly sleeps.
BENCHMARK(BM_UpdateTimer)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
