// LuaHost::Call with its two stack dumps to "lualog.txt" against a plain
// protected call of the same function through the Lua API, in the same
// iteration, taking turns; medians. Runs in a temporary folder (the log is written there).
#include "doudizhu/engine/lua/lua_host.h"

#include <benchmark/benchmark.h>

#include "paired_times.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

void BM_CallAgainstPlainPcall(benchmark::State& state) {
  char folder[] = "/tmp/older_lua_XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  {
    doudizhu::engine::LuaHost host;
    host.RunString("function add(a, b) return a + b end");
    lua_State* L = host.state();
    lua_pushinteger(L, 1);  // one value below the call: each dump writes a line
    double sum = 0;
    bench::PairedTimes times;
    for (auto _ : state)
      times.Time([&] { host.Call("add", "dd>d", 1.0, 2.0, &sum); },
                 [&] {
                   lua_getglobal(L, "add");
                   lua_pushnumber(L, 1.0);
                   lua_pushnumber(L, 2.0);
                   lua_pcall(L, 2, 1, 0);
                   sum += lua_tonumber(L, -1);
                   lua_pop(L, 1);
                 });
    benchmark::DoNotOptimize(sum);
    state.counters["calls_per_s"] = 1 / times.Ours();
    state.counters["pcalls_per_s"] = 1 / times.Theirs();
    state.counters["ratio"] = times.Ratio();
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CallAgainstPlainPcall)->Unit(benchmark::kMicrosecond);

}  // namespace
