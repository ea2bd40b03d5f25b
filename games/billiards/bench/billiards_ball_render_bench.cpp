// The sixteen balls turned and drawn as the physics rolls them, every
// frame while they move: uiBall::Render at size 25 of each ball, as a share
// of the 10 ms frame of the 100-frame cap.
#include "bench_engine.h"
#include "billiards/table/ball.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr double kFrameBudgetNs = 10e6;

void BM_SixteenBalls(benchmark::State& state) {
  if (!billiards::bench::StartEngine()) {
    state.SkipWithError("no engine");
    return;
  }
  // The looks are loaded once: the benchmark runs this function more than once.
  static const bool looks = [] {
    for (const char* look : {"Balls", "Ball_AlphaMask", "Ball_Light", "Ball_Shadow"})
      if (!billiards::bench::LoadSkinLook(look)) return false;
    return true;
  }();
  if (!looks) {
    state.SkipWithError("the skin's ball looks are missing");
    return;
  }
  engine::BaseWnd wnd;
  wnd.Create("balls", 400, 40, engine::kShellPopup, 0, 0);
  std::array<billiards::uiBall*, 16> balls{};
  for (int i = 0; i < 16; ++i) {
    balls[i] = new billiards::uiBall;
    balls[i]->Create("球", 1, 1, nullptr, 0);
    wnd.GetShell()->AddChild(balls[i], i * 25, 0);
    balls[i]->SetLooks("Game.Balls", i, "Game.Ball_AlphaMask", 0, "Game.Ball_Light", 0, "Game.Ball_Shadow", 0);
    balls[i]->SetSize(25, TRUE);
  }
  float turn = 0;
  for (auto _ : state) {
    for (billiards::uiBall* ball : balls) ball->Render(0.05f + turn, 0.03f, 0.01f, FALSE, -1);
    turn += 0.001f;
  }
  state.counters["frame_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetNs * 1e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  wnd.Destroy();
}
BENCHMARK(BM_SixteenBalls);

}  // namespace
