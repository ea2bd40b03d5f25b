// One frame of the full guandan table on the headless back end: the game
// view inside a framework made in process at 1024 x 768, four players
// seated, a running hand entered by a table state (the own hand of 27 with
// three cards raised, the out areas of the three other seats, the turn
// clock), the history panel shown and the information line written. Each
// iteration runs the window kernel's frame (update, paint, present) against
// the frame budget of the 30 frames a second the framework starts its
// window at ("frame_over_budget", mean and "worst_over_budget").
//   build/bench/guandan_table_frame
#include "card_notation.h"
#include "engine/gui/adopt_child.h"
#include "engine/shell/base_wnd.h"
#include "guandan/table/card_area.h"
#include "guandan/table/game_messages.h"
#include "guandan/table/tribute_cards_game_ui.h"
#include "platform/user/winuser.h"
#include "table_framework.h"
#include "frame_budget.h"
#include "table_looks.h"
#include "view_looks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace guandan {
namespace {

namespace m = messages;

using bench::kFrameSeconds;

class Window : public engine::BaseWnd {};

template <class Body>
void Deliver(TributeCardsGameUI* view, const Body& body) {
  const std::vector<uint8_t> bytes = m::EncodeBody(body);
  view->OnGameMessage(Body::kId, bytes.data(), static_cast<uint16_t>(bytes.size()));
}

struct Scene {
  engine::BaseApp app;
  Window wnd;
  HWND window = 0;
  engine::GuiKernel* kernel = nullptr;
  test::TableFramework* framework = nullptr;
  TributeCardsGameUI* view = nullptr;

  bool Start() {
    if (!bench::StartHeadlessEngine(app)) return false;
    test::MakeTableLooks();
    test::MakeViewLooks();
    window = wnd.Create("table", 1024, 768, engine::kShellPopup, 0);
    kernel = wnd.GetKernel();
    if (!window || !kernel) return false;
    ShowWindow(window, SW_SHOW);
    framework = new test::TableFramework;
    if (!framework->frame::adapter::Element::Create("游戏客户端主框架", 1024, 768, nullptr, 0) ||
        !kernel->AddChild(framework, 0, 0))
      return false;
    framework->Own(1001, 7);
    const char* const names[4] = {"甲", "乙", "丙", "丁"};
    for (uint16_t s = 0; s < 4; ++s) {
      test::TableFramework::Seated p;
      p.low = s == 0 ? 1001 : 2000 + s;
      p.high = 7;
      p.seat = s;
      p.name = names[s];
      p.state = 3;
      framework->Seat(p);
    }
    view = engine::AdoptChild(framework, std::make_unique<TributeCardsGameUI>(),
                              [](TributeCardsGameUI& v) { return v.Create("GameUI", 1024, 768, nullptr, 0) != FALSE; });
    if (!view) return false;
    view->SetSize(1024, 768);
    for (uint16_t s = 0; s < 4; ++s) view->OnPlayerEnter(s == 0 ? 1001 : 2000 + s, 7, 0);
    m::TableOptions options{};
    options.baseScore = 100;
    options.turnTime = 15;
    Deliver(view, options);
    // A running hand: 27 own cards, five out on each other seat, the own turn.
    const std::vector<GuandanCard> pack = test::DoublePack();
    m::TableSnapshot s{};
    s.phase = 2;
    s.levelCard = 27;
    s.trickOwner = 3;
    s.turnSeat = 0;
    s.secondsLeft = 15;
    GuandanRules::EncodeCards(pack.data(), s.hands[0], 27);
    s.handCounts[0] = 27;
    for (int seat = 1; seat < 4; ++seat) {
      GuandanRules::EncodeCards(pack.data() + 27 + 5 * seat, s.outCards[seat], 5);
      s.outCounts[seat] = 5;
      s.handCounts[seat] = 20;
    }
    GuandanRules::EncodeCards(pack.data() + 42, s.topPlay, 5);
    s.topCount = 5;
    for (auto& state : s.seatStates) state = 3;
    for (auto& level : s.levels) level = 2;
    s.levelPlayed = 2;
    Deliver(view, s);
    const GuandanCard raised[3] = {pack[2], pack[5], pack[8]};
    view->Hand(1)->RaiseCards(raised, 3);
    view->ShowHistory();
    m::InfoText info_line{};
    std::snprintf(info_line.text, sizeof info_line.text, "本桌游戏底分100分");
    Deliver(view, info_line);
    return true;
  }
  ~Scene() {
    wnd.Stop();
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
  scene->kernel->RunFrame(kFrameSeconds);
  bench::TimeFrames(state, [scene] {
    // Every frame paints the whole table again.
    scene->view->Invalidate(nullptr, TRUE);
    scene->kernel->RunFrame(kFrameSeconds);
  });
}
BENCHMARK(FullTableFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace guandan
