// HasNoIpAddress over 1000 server addresses (numeric and host names,
// matches and misses) against std::regex (ECMAScript) with the same
// pattern. Each iteration runs both; "ratio" is our time over std::regex's.
#include "update/core/ServerQueue.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> Addresses() {
  std::vector<std::string> out;
  for (int i = 0; i < 1000; ++i) {
    switch (i % 4) {
      case 0: out.push_back("http://10." + std::to_string(i % 256) + ".0." + std::to_string(i % 200) + "/update/"); break;
      case 1: out.push_back("http://download" + std::to_string(i) + ".example.com/update/"); break;
      case 2: out.push_back("http://v1.2.cdn" + std::to_string(i) + ".example.net:8080/"); break;
      default: out.push_back("http://192.168." + std::to_string(i % 256) + "." + std::to_string(i % 250) + ":81/"); break;
    }
  }
  return out;
}

void BM_HasNoIpAddressAgainstStdRegex(benchmark::State& state) {
  const std::vector<std::string> addresses = Addresses();
  const std::regex reference(
      "((25[0-5])|(2[0-4]\\d)|(1\\d\\d)|([1-9]\\d)|\\d)(\\.((25[0-5])|(2[0-4]\\d)|(1\\d\\d)|([1-9]\\d)|\\d)){3}",
      std::regex::ECMAScript);
  Clock::duration ours{}, theirs{};
  int disagreements = 0;
  for (auto _ : state) {
    int a = 0, b = 0;
    auto t0 = Clock::now();
    for (const std::string& address : addresses) a += update::HasNoIpAddress(address) ? 1 : 0;
    auto t1 = Clock::now();
    for (const std::string& address : addresses) b += std::regex_search(address, reference) ? 0 : 1;
    auto t2 = Clock::now();
    ours += t1 - t0;
    theirs += t2 - t1;
    disagreements += a != b;
    benchmark::DoNotOptimize(a + b);
  }
  state.counters["ratio"] = std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(theirs).count();
  if (disagreements) state.SkipWithError("the two engines disagree");
}
BENCHMARK(BM_HasNoIpAddressAgainstStdRegex)->Unit(benchmark::kMillisecond);

}  // namespace
