// One frame of the game view while the break moves the balls: the update
// (four physics ticks, the sprites, the table and its controls) and the
// paint of the whole 800 x 576 view, against the 10 ms frame of this
// build's 100-frame cap. And a still frame of the view at rest, its update
// pass and its paint timed apart (microseconds a frame, measures).
#include "bench_engine.h"
#include "billiards/view/game_area.h"
#include "engine/gui/adopt_child.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "frame/framework/game_framework.h"
#include "protocol/launch_block.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <regex>

namespace {

constexpr double kFrameBudgetNs = 10e6;

// A framework that is never started, standing in for the program's.
class StandInFramework : public frame::GameFramework {
 public:
  StandInFramework() : frame::GameFramework(frame::FrameworkContext{}) {}
  using frame::GameFramework::StandInProcess;
  BOOL OnCreate(int32_t, int32_t) override { return TRUE; }
  BOOL OnUpdate(float seconds) override { return frame::adapter::Element::OnUpdate(seconds); }
  void OnSize(int32_t width, int32_t height) override { frame::adapter::Element::OnSize(width, height); }
};

// Every picture and animation of the game index under its resource name
// (a file may be named apart from its look, as the dialogs' close button).
bool LoadEverySkinLook() {
  const std::string index = billiards::bench::ReadSkinFile("Game.xml");
  const std::regex line("<(texture|animation) filename=\"([^\"]+)\" resname=\"([^\"]+)\"/>");
  for (auto it = std::sregex_iterator(index.begin(), index.end(), line); it != std::sregex_iterator(); ++it) {
    const std::string bytes = billiards::bench::ReadSkinFile((*it)[2].str());
    const std::string name = "Game." + (*it)[3].str();
    const DWORD kind = (*it)[1] == "texture" ? engine::kResourceTexture : engine::kResourceAnimation;
    if (bytes.empty() || !engine::LoadResource(kind, name.c_str(), bytes.data(), static_cast<DWORD>(bytes.size())))
      return false;
  }
  return true;
}

// Practice: the cue ball placed and the full-power break released.
void Break(billiards::view::BilliardsGameArea* view, engine::GuiShell* shell) {
  view->OnNotify(view->practiceButton(), 544, 0, 0);
  view->table()->physics().SetCueBallPos(billiards::TablePoint{227, 223});
  view->table()->physics().PutBack(0);
  view->OnNotify(view->table(), billiards::kNotifyPhase, billiards::kPhaseAiming, 0);
  view->table()->SetAimPoint(526, 223);
  view->power()->SetPower(100);
  view->table()->Release();
  for (int i = 0; i < 200 && view->phase() != billiards::kPhaseBallsMoving; ++i) shell->UpdateTree(0.01f);
}

// The game view in a started shell of 800 x 600 with a clear colour, its
// help window hidden.
struct ViewInShell {
  explicit ViewInShell(uint32_t clear) {
    wnd.Create("view", 800, 600, engine::kShellPopup, 0, 0);
    shell = wnd.GetShell();
    wnd.Start(0, clear, 30, 0, 1);
    framework = new StandInFramework;
    framework->frame::adapter::Element::Create("游戏客户端主框架", 800, 600, nullptr, 0);
    shell->AddChild(framework, 0, 0);
    framework->StandInProcess(protocol::LaunchBlock{}, nullptr);
    view = engine::AdoptChild(framework, std::make_unique<billiards::view::BilliardsGameArea>(),
                              [](billiards::view::BilliardsGameArea& v) {
                                return v.Create("GameArea", 800, 576, nullptr, 0) != FALSE;
                              },
                              0, 24);
    if (view != nullptr) view->helpWindow()->Show(FALSE);
  }
  ~ViewInShell() {
    shell->RemoveChild(framework, FALSE);
    delete framework;
    wnd.Destroy();
  }
  engine::BaseWnd wnd;
  engine::GuiShell* shell = nullptr;
  StandInFramework* framework = nullptr;
  billiards::view::BilliardsGameArea* view = nullptr;
};

// The engine and the skin's looks, or the reason the run is skipped.
const char* Ready() {
  if (!billiards::bench::StartEngine()) return "no engine";
  static const bool looks = LoadEverySkinLook();
  return looks ? nullptr : "the skin's looks are missing";
}

void BM_ViewFrameWhileTheBreakRuns(benchmark::State& state) {
  if (const char* error = Ready()) {
    state.SkipWithError(error);
    return;
  }
  ViewInShell s(0xFF000000u);
  engine::GuiShell* shell = s.shell;
  billiards::view::BilliardsGameArea* view = s.view;
  if (view == nullptr) {
    state.SkipWithError("no view");
    return;
  }
  Break(view, shell);
  for (auto _ : state) {
    shell->UpdateTree(0.01f);
    shell->Render();
    if (view->phase() != billiards::kPhaseBallsMoving) {
      state.PauseTiming();
      Break(view, shell);
      state.ResumeTiming();
    }
  }
  state.counters["frame_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetNs * 1e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ViewFrameWhileTheBreakRuns);

// A frame of the view at rest (nothing moves, nothing changes) without a
// clear colour, as the program starts its shell: the update pass and the
// paint, each timed on its own, microseconds a frame.
void BM_StillFrame(benchmark::State& state) {
  if (const char* error = Ready()) {
    state.SkipWithError(error);
    return;
  }
  ViewInShell s(0);
  if (s.view == nullptr) {
    state.SkipWithError("no view");
    return;
  }
  for (int i = 0; i < 100; ++i) {  // settles: what starts with the view has run
    s.shell->UpdateTree(1.0f / 30);
    s.shell->Render();
  }
  using Clock = std::chrono::steady_clock;
  double update_s = 0, paint_s = 0;
  for (auto _ : state) {
    const auto begin = Clock::now();
    s.shell->UpdateTree(1.0f / 30);
    const auto updated = Clock::now();
    s.shell->Render();
    const auto painted = Clock::now();
    update_s += std::chrono::duration<double>(updated - begin).count();
    paint_s += std::chrono::duration<double>(painted - updated).count();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["update_us"] = update_s / frames * 1e6;
  state.counters["paint_us"] = paint_s / frames * 1e6;
}
BENCHMARK(BM_StillFrame);

}  // namespace
