// One frame of the doudizhu table at 800 x 600 with the installed looks:
// the frame and the table view with three full hands, a played combination
// and the clock, each frame painted whole (the update walk, the paint walk
// and the render list), against the 33 ms frame of its 30-frame loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "doudizhu/frame/game_frame.h"
#include "doudizhu/table/table_view.h"
#include "platform/display/display.h"
#include "platform/kernel/path.h"
#include "platform/user/winuser.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 0.033;
// Lives at namespace scope because its address is handed to RegisterGameGui, so it outlasts each
// run of the benchmark.
const doudizhu::GameGuiClass kTableViewClass{&doudizhu::LandlordTableView::Make};

// Gives 17 cards with consecutive card numbers, so hands started 17 apart share no number: starts
// 1, 18 and 35 cover 1 to 17, 18 to 34 and 35 to 51.
std::vector<doudizhu::CardByte> Hand(int first) {
  std::vector<doudizhu::CardByte> cards;
  for (int i = 0; i < 17; ++i) cards.push_back(doudizhu::NumberToCard(static_cast<doudizhu::CardNumber>(first + i)));
  return cards;
}

// The installed looks, loaded once per process (the benchmark's function
// runs several times).
bool LoadLooks() {
  // The static's initialiser runs on the first call only, and its result is kept either way: after
  // a failed load, later calls return false without trying again.
  static const bool loaded = [] {
    platform::display::Start();
    // The program path is set before the resource list is requested, since the list is named by a
    // bare file name.
    doudizhu::engine::UseProgramFile((platform::ToSystemPath(DOUDIZHU_ASSETS) + "\\LandlordTable").c_str());
    doudizhu::engine::ResourceManager* manager = doudizhu::engine::GetResourceManager();
    if (manager == nullptr || manager->LoadResourceList("resource.xml", 0, nullptr) != 1) return false;
    // Drains the queue one resource at a time until nothing is pending, so this loading is
    // finished before a frame is timed. A negative result gives up at once.
    while (manager->PendingCount() > 0) {
      if (manager->LoadNext() < 0) return false;
    }
    return true;
  }();
  return loaded;
}

void BM_TableFrame(benchmark::State& state) {
  if (!LoadLooks()) {
    state.SkipWithError("the looks do not load");
    return;
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "DoudizhuTableFrameBench";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
  doudizhu::engine::StartScene(window, 800, 600);
  doudizhu::LandlordTableView::UseClientFolder("/tmp");
  // Must come before CreateGameView: the cast of game_view() to LandlordTableView further down
  // relies on this class being the registered one.
  doudizhu::RegisterGameGui(doudizhu::FrameConfig{}, &kTableViewClass);
  {
    // The inner scope destroys the frame before ReleaseScene and DestroyWindow run, so its
    // elements go while the scene and the window still exist.
    doudizhu::GameFrame frame;
    frame.UseEventWindow(window);
    // The steps run in this order and stop at the first that fails, as || does not evaluate what
    // follows a true operand.
    if (!frame.CreateGameView() || !frame.CreatePanels() || !frame.CreateWindowControls() ||
        !frame.CreateBackPieces()) {
      state.SkipWithError("the frame does not build");
      return;
    }
    frame.SetSize(800, 600, 0);
    auto* view = static_cast<doudizhu::LandlordTableView*>(frame.game_view());
    for (int p = 0; p < 3; ++p) {
      const std::vector<doudizhu::CardByte> hand = Hand(1 + 17 * p);
      view->hand(p)->SetCards(hand.data(), 17, true);
    }
    const std::vector<doudizhu::CardByte> played = Hand(40);
    // Only the first five of the 17 generated cards are shown, numbers 40 to 44.
    view->played(0)->SetCards(played.data(), 5, true);
    view->clock()->Show();
    view->clock()->SetSeconds(15);
    doudizhu::engine::SetRootElement(&frame);
    double worst = 0;
    double total = 0;
    for (auto _ : state) {
      const Clock::time_point start = Clock::now();
      // A fixed step, not the measured time, so each iteration advances the table by the same
      // amount however fast the machine is.
      frame.UpdateTree(0.033f);
      // Marks everything dirty after the update and before painting, so each iteration paints the
      // full 800 x 600 instead of only what the update changed.
      doudizhu::engine::InvalidateScene();
      doudizhu::engine::BeginScene(nullptr);
      frame.Repaint();
      doudizhu::engine::EndScene(0);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      worst = std::max(worst, seconds);
      total += seconds;
    }
    state.counters["mean_frame_ms"] = total / static_cast<double>(state.iterations()) * 1e3;
    // A share of the budget: a mean of 3.3 ms gives 0.1, and a value above 1 means the frame does
    // not fit. The worst value rests on one frame, so a single preempted iteration can raise it.
    state.counters["mean_over_frame"] = total / static_cast<double>(state.iterations()) / kFrameSeconds;
    state.counters["worst_over_frame"] = worst / kFrameSeconds;
    // The frame is a local about to be destroyed, so the engine's root pointer is cleared first.
    doudizhu::engine::SetRootElement(nullptr);
  }
  doudizhu::engine::ReleaseScene();
  DestroyWindow(window);
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

}  // namespace
