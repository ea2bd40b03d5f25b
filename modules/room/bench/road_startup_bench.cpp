// With the road's peers running (peers/road/start), the time from starting
// Lobby in the road's work tree to its first shown window (the login panel)
// on a headless desktop of the benchmark's own, as the desktop automation
// waits for it, against the goal of 300 ms: the counter is the median over
// the goal.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/automation/automation.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "road_tree.h"

namespace {

namespace automation = platform::automation;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kGoalMs = 300;

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

int LoginPort(const fs::path& run) {
  std::ifstream in(run / "login.port");
  int port = 0;
  in >> port;
  return port;
}

void RoadStartup(benchmark::State& state) {
  const fs::path folder = fs::path(ROAD_WORK_DIR).parent_path() / "road-bench" / std::to_string(getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "desktop");
  setenv(platform::kEnvDesktop, (folder / "desktop").c_str(), 1);
  setenv(platform::kEnvDisplay, "headless", 1);
  const std::string scripts = ROAD_SCRIPTS;
  if (std::system((scripts + "/start --bin '" ROAD_WORK_DIR "/Bin' --run '" + (folder / "run").string() + "'").c_str()) != 0) {
    state.SkipWithError("the road's peers did not start");
    return;
  }
  std::string error;
  const std::string tree = (folder / "tree").string();
  if (!room_road::WriteRoadTree({ROAD_WORK_DIR, tree, LoginPort(folder / "run")}, &error)) {
    state.SkipWithError(error.c_str());
  }
  std::vector<double> times;
  for (auto _ : state) {
    std::string line = platform::ToSystemPath(tree + "/Lobby");
    STARTUPINFOA startup{};
    PROCESS_INFORMATION started{};
    const auto begin = Clock::now();
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, platform::ToSystemPath(tree).c_str(),
                        &startup, &started)) {
      state.SkipWithError("Lobby did not start");
      break;
    }
    automation::WindowQuery shown = automation::WindowTitled("登录对话框", started.dwProcessId);
    shown.visible = true;
    const auto window = automation::WaitForWindow(shown, 20000);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    TerminateProcess(started.hProcess, 9);
    WaitForSingleObject(started.hProcess, 5000);
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    if (!window) {
      state.SkipWithError(window.error().c_str());
      break;
    }
  }
  std::system((scripts + "/stop '" + (folder / "run").string() + "'").c_str());
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  if (!times.empty()) {
    state.counters["startup_ms"] = Median(times);
    state.counters["startup_over_goal"] = Median(times) / kGoalMs;
  }
}
BENCHMARK(RoadStartup)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
