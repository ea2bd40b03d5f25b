// The opening messages of a hand (test::OpeningTranscript: new hand, rules,
// table, setup, jokers, wall, both hands, phase, both discard lists, a
// draw, a discard, flowers, options and the turn clock) decoded and handled
// by the game view inside a framework made in process, on the headless
// back end and without painting: the rules state and the tile areas are
// filled, the own hand merged with the shown one. Counters: the mean
// message and the slowest message type against the 33.3 ms frame budget
// ("message_over_budget", "worst_over_budget"), and the time per message.
//   build/bench/mahjong_messages
#include "bench_window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace mahjong {
namespace {

constexpr double kBudgetMs = 1000.0 / 30;

struct Scene {
  bench::BenchWindow window;
  bench::GameTable table;
  MahjongGameArea* view = nullptr;
  std::vector<test::InnerMessage> transcript = test::OpeningTranscript(1);

  bool Start() {
    if (!window.Start("mahjong messages", 1000, 700, [] {
          test::MakeViewSkin();
          return true;
        }))
      return false;
    if (!table.Make(window.kernel, 1000, 700, 1)) return false;
    view = table.view;
    return true;
  }
};

void OpeningMessagesIntoTheView(benchmark::State& state) {
  Scene* scene = bench::SceneOnce<Scene>();
  if (scene == nullptr) {
    state.SkipWithError("the view does not start");
    return;
  }
  std::vector<double> perMessage(scene->transcript.size(), 0);
  double total = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < scene->transcript.size(); ++i) {
      const test::InnerMessage& message = scene->transcript[i];
      const auto t0 = std::chrono::steady_clock::now();
      const int taken = scene->view->OnGameMessage(message.id, message.body.empty() ? nullptr : message.body.data(),
                                                   static_cast<uint16_t>(message.body.size()));
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (taken != 1) state.SkipWithError("a message was refused");
      perMessage[i] += ms;
      total += ms;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  const double messages = runs * static_cast<double>(scene->transcript.size());
  const double worst = *std::max_element(perMessage.begin(), perMessage.end()) / runs;
  state.counters["message_us"] = benchmark::Counter(total / messages * 1e3);
  state.counters["message_over_budget"] = benchmark::Counter(total / messages / kBudgetMs);
  state.counters["worst_over_budget"] = benchmark::Counter(worst / kBudgetMs);
  state.counters["worst_id"] = benchmark::Counter(static_cast<double>(
      scene->transcript[std::max_element(perMessage.begin(), perMessage.end()) - perMessage.begin()].id));
}
BENCHMARK(OpeningMessagesIntoTheView)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mahjong
