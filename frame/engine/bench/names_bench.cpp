// The resource name checks of the client engine line, which run on every
// resource name: IsValidName plus QualifyName over 10 000 generated names
// with the regular-expression kit, against a hand-written matcher of the
// same two rules (counter "vs_hand" = regex time over hand time).
//   build/bench/client_engine_names

#include "engine/resource/resource_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Names as skins have them, with a share of scoped, dotted and bad ones.
std::vector<std::string> MakeNames() {
  std::mt19937 random(7);
  const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";
  auto word = [&] {
    std::string text(1 + random() % 14, 'x');
    for (char& c : text) c = letters[random() % letters.size()];
    return text;
  };
  std::vector<std::string> names;
  for (int i = 0; i < 10000; ++i) {
    switch (random() % 8) {
      case 0: names.push_back(word() + "." + word()); break;
      case 1: names.push_back(word() + "." + word() + "." + word()); break;
      case 2: names.push_back(word() + "-" + word()); break;
      default: names.push_back(word()); break;
    }
  }
  return names;
}

bool IsHead(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsTail(unsigned char c) { return IsHead(c) || (c >= '0' && c <= '9'); }

// Length of the identifier at `text`, 0 when none starts there.
size_t Identifier(const char* text) {
  if (!IsHead(static_cast<unsigned char>(text[0]))) return 0;
  size_t n = 1;
  while (IsTail(static_cast<unsigned char>(text[n]))) ++n;
  return n;
}

bool HandValid(const char* text) {
  size_t n = Identifier(text);
  return n != 0 && text[n] == 0;
}

bool HandQualify(char* out, const char* name) {
  if (name == nullptr || name[0] == 0) return false;
  size_t first = Identifier(name);
  size_t second = first != 0 && name[first] == '.' ? Identifier(name + first + 1) : 0;
  if (second != 0 && name[first + 1 + second] == 0)
    std::snprintf(out, engine::kResourceNameSize, "%s", name);
  else
    std::snprintf(out, engine::kResourceNameSize, "%s%c%s", engine::kGlobalScope, '.', name);
  return true;
}

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = MakeNames();
  return names;
}

template <typename Pass>
double Seconds(Pass pass) {
  auto start = Clock::now();
  pass();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_NameChecks(benchmark::State& state) {
  engine::ResourceManager manager;
  char out[engine::kResourceNameSize];
  double regex_time = 0, hand_time = 0;
  int agree = 1;
  for (auto _ : state) {
    int regex_valid = 0, hand_valid = 0;
    regex_time += Seconds([&] {
      for (const std::string& name : Names()) {
        regex_valid += manager.IsValidName(name.c_str());
        manager.QualifyName(out, name.c_str());
        benchmark::DoNotOptimize(out[0]);
      }
    });
    hand_time += Seconds([&] {
      for (const std::string& name : Names()) {
        hand_valid += HandValid(name.c_str());
        HandQualify(out, name.c_str());
        benchmark::DoNotOptimize(out[0]);
      }
    });
    agree &= regex_valid == hand_valid;
  }
  state.counters["vs_hand"] = hand_time > 0 ? regex_time / hand_time : 0;
  state.counters["regex_ns_per_name"] = regex_time * 1e9 / (static_cast<double>(state.iterations()) * Names().size());
  state.counters["agree"] = agree;
}
BENCHMARK(BM_NameChecks)->Unit(benchmark::kMillisecond);

}  // namespace
