// A full hand row of 22 tiles in arrange mode while three raised tiles are
// dragged over it, on the headless back end: each drag frame moves the
// injected mouse 12 pixels (the gap is laid out again, the preview
// follows), handles the input and runs the window kernel's frame (update,
// paint, present). In the same loop a still frame repaints the same row
// with nothing moving. Counters: the drag frame against the 33.3 ms frame
// budget ("drag_over_budget") and against the still frame
// ("drag_over_still").
//   build/bench/mahjong_hand_row
#include "bench_window.h"
#include "mahjong/table/hand_row.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"
#include "skin_fixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace mahjong {
namespace {

constexpr double kBudgetMs = 1000.0 / 30;
constexpr int32_t kRowX = 20, kRowY = 400;
constexpr float kFrameSeconds = 1.0f / 30;

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

struct Scene {
  bench::BenchWindow wnd;
  HWND window = 0;
  engine::GuiKernel* kernel = nullptr;
  HandRow* row = nullptr;
  RECT frame{};

  bool Start() {
    if (!wnd.Start("hand row", 800, 600, [] { return test::LoadSkinFixture(); })) return false;
    window = wnd.window;
    kernel = wnd.kernel;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    GetWindowRect(window, &frame);
    row = AcquireHandRow(nullptr);
    if (row == nullptr || !kernel->AddChild(row, kRowX, kRowY)) return false;
    std::vector<TileWord> left, right;
    for (int i = 0; i < 8; ++i) left.push_back({static_cast<MahjongTile>(0x11 + i), 0, 0, 0});
    for (int i = 0; i < 14; ++i) right.push_back({static_cast<MahjongTile>(0x21 + i % 9), 0, 0, 0});
    for (int i : {2, 9, 15}) (i < 8 ? left[i] : right[i - 8]).raised = 1;
    row->ShowSeparator(TRUE);
    row->SetMode(kRowArrange);
    if (row->SetTwoParts(left, right, {1, 0, 0, 0}, TRUE) != 22) return false;
    // Press the last raised tile and move far enough to start the drag.
    TileSprite* pressed = row->TileAt(15);
    Move(kRowX + pressed->GetPosition().x + 10, kRowY + 30);
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
    Pump();
    Move(kRowX + pressed->GetPosition().x - 20, kRowY + 30);
    kernel->RunFrame(kFrameSeconds);
    return row->DragPreview() != nullptr && row->DragPreview()->IsVisible();
  }
  void Move(int32_t x, int32_t y) {
    platform::user::InjectMouseMove(frame.left + x, frame.top + y);
    Pump();
  }
  ~Scene() {
    if (kernel != nullptr) {
      platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
      Pump();
    }
  }
};

void DragFrameOfAFullRow(benchmark::State& state) {
  // Made once: an engine starts once in a process, and the drag goes on
  // from one run of the benchmark to the next.
  Scene* made = bench::SceneOnce<Scene>();
  if (made == nullptr) {
    state.SkipWithError("the drag does not start");
    return;
  }
  Scene& scene = *made;
  const int32_t first = kRowX + 40, last = kRowX + scene.row->GetWidth() - 40;
  int32_t x = last, step = -12;
  double drag = 0, still = 0;
  for (auto _ : state) {
    x += step;
    if (x < first || x > last) {
      step = -step;
      x += 2 * step;
    }
    platform::user::InjectMouseMove(scene.frame.left + x, scene.frame.top + kRowY + 30);
    auto t0 = std::chrono::steady_clock::now();
    Pump();
    scene.kernel->RunFrame(kFrameSeconds);
    auto t1 = std::chrono::steady_clock::now();
    scene.row->Invalidate(nullptr, TRUE);
    scene.kernel->RunFrame(kFrameSeconds);
    auto t2 = std::chrono::steady_clock::now();
    drag += std::chrono::duration<double, std::milli>(t1 - t0).count();
    still += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  if (!scene.row->DragPreview()->IsVisible()) state.SkipWithError("the drag ended");
  const double frames = static_cast<double>(state.iterations());
  state.counters["drag_frame_us"] = benchmark::Counter(drag / frames * 1e3);
  state.counters["still_frame_us"] = benchmark::Counter(still / frames * 1e3);
  state.counters["drag_over_budget"] = benchmark::Counter(drag / frames / kBudgetMs);
  state.counters["drag_over_still"] = benchmark::Counter(still > 0 ? drag / still : 0);
}
BENCHMARK(DragFrameOfAFullRow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mahjong
