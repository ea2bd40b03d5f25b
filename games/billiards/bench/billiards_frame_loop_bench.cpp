// An idle shell of this profile at 30 frames a second: the CPU time its
// process spends per wall second, with idle sleep 0 (the update thread
// yields between its time checks) and 1. The core's shared update timer is
// measured by engine/bench/update_timer_bench.cpp (engine_timer_bench).
#include "bench_engine.h"
#include "engine/gui/gui.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "platform/user/winuser.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_IdleShell(benchmark::State& state) {
  if (!billiards::bench::StartEngine()) {
    state.SkipWithError("no engine");
    return;
  }
  const uint32_t idle_sleep = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    engine::BaseWnd wnd;
    wnd.Create("idle", 320, 240, engine::kShellPopup, 0, 0);
    auto* element = new engine::GUI;
    element->Create("idle", 10, 10, nullptr, 0);
    wnd.GetShell()->AddChild(element, 0, 0);
    wnd.Start(0, 0xFF000000u, 30, 0, idle_sleep);
    const double cpu0 = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(3);
    MSG msg{};
    while (std::chrono::steady_clock::now() < end) {
      while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["cpu_per_second"] = (ProcessCpuSeconds() - cpu0) / wall;
    wnd.Destroy();
  }
}
BENCHMARK(BM_IdleShell)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
