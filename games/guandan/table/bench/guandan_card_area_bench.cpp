// The card areas of a full table on the headless back end: each frame sets
// and arranges the own 27-card hand and four out areas of 10 cards (every
// sprite back to the pool and taken again), then runs the window kernel's
// frame (update, paint, present). Counters: the frame against the 33.3 ms
// frame budget ("frame_over_budget", mean and "worst_over_budget"), and the
// sprites made after the first frame ("new_sprites", 0 in a steady state).
//   build/bench/guandan_card_area
#include "card_notation.h"
#include "engine/shell/base_wnd.h"
#include "guandan/table/card_area.h"
#include "platform/user/winuser.h"
#include "frame_budget.h"
#include "table_looks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace guandan {
namespace {

using bench::kFrameSeconds;
constexpr int kOutAreas = 4;

class Window : public engine::BaseWnd {};

struct Scene {
  engine::BaseApp app;
  Window wnd;
  HWND window = 0;
  engine::GuiKernel* kernel = nullptr;
  CardArea* hand = nullptr;
  CardArea* outs[kOutAreas] = {};
  std::vector<GuandanCard> handCards, outCards[kOutAreas];

  bool Start() {
    if (!bench::StartHeadlessEngine(app)) return false;
    test::MakeTableLooks();
    window = wnd.Create("card areas", 800, 600, engine::kShellPopup, 0);
    kernel = wnd.GetKernel();
    if (!window || !kernel) return false;
    ShowWindow(window, SW_SHOW);
    const std::vector<GuandanCard> pack = test::DoublePack();
    handCards.assign(pack.begin(), pack.begin() + 27);
    for (int i = 0; i < 9; i += 3) handCards[i].mark = 1;
    hand = new CardArea;
    if (!hand->Create("手牌", 1, 1, nullptr, 0) || !kernel->AddChild(hand, 100, 460)) return false;
    const POINT places[kOutAreas] = {{300, 330}, {600, 200}, {300, 60}, {20, 200}};
    for (int a = 0; a < kOutAreas; ++a) {
      outCards[a].assign(pack.begin() + 27 + 10 * a, pack.begin() + 37 + 10 * a);
      outs[a] = new CardArea;
      if (!outs[a]->Create("出牌", 1, 1, nullptr, 0) || !kernel->AddChild(outs[a], places[a].x, places[a].y))
        return false;
      outs[a]->SetAlign(CardArea::kAlignCentre);
    }
    return true;
  }
  // Sprites made so far: pooled and shown.
  size_t Sprites() const {
    size_t n = PooledCardSprites() + static_cast<size_t>(hand->GetCount());
    for (CardArea* out : outs) n += static_cast<size_t>(out->GetCount());
    return n;
  }
  void Frame() {
    hand->SetCards(handCards.data(), static_cast<int32_t>(handCards.size()), false);
    hand->Arrange();
    for (int a = 0; a < kOutAreas; ++a) {
      outs[a]->SetCards(outCards[a].data(), static_cast<int32_t>(outCards[a].size()), false);
      outs[a]->Arrange();
    }
    kernel->RunFrame(kFrameSeconds);
  }
  ~Scene() {
    wnd.Stop();
    ReleaseCardSpritePool();
    app.Release(nullptr);
  }
};

Scene* SceneOnce() {
  static std::unique_ptr<Scene> scene = [] {
    auto made = std::make_unique<Scene>();
    return made->Start() ? std::move(made) : nullptr;
  }();
  return scene.get();
}

void FullTableFrame(benchmark::State& state) {
  Scene* scene = SceneOnce();
  if (!scene) {
    state.SkipWithError("the table does not start");
    return;
  }
  scene->Frame();
  const size_t made = scene->Sprites();
  bench::TimeFrames(state, [scene] { scene->Frame(); });
  state.counters["new_sprites"] = benchmark::Counter(static_cast<double>(scene->Sprites() - made));
}
BENCHMARK(FullTableFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace guandan
