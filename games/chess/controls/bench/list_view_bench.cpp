// The list view of the control library on the headless back end: filling
// 200 rows of 10 columns through SetCell, painting one frame of it, and one
// page of scrolling repainted, each against the 33 ms frame of a 30-frame
// shell, in one loop. Counters "fill_frame_share", "paint_frame_share" and
// "scroll_frame_share" (time over 33.3 ms).
//   build/bench/chess_list_view
#include "bench_engine.h"
#include "chess/controls/control_bindings.h"
#include "chess/engine/base_app.h"
#include "chess/controls/list_view.h"
#include "chess/engine/gui_shell.h"
#include "chess/engine/surface.h"
#include "looks.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace chess::controls {
namespace {

using Clock = std::chrono::steady_clock;
// Each counter is a time divided by this, so 1.0 means a whole frame and 0.5 about 16.7 ms.
constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr int kRows = 200, kColumns = 10;

class QuietList : public uiListView {
 public:
  void OnRowPressed(const ListRowEntry&) override {}
  void OnRowRightPressed(const ListRowEntry&) override {}
};

::chess::engine::BaseWnd* Prepare() {
  // The static initialiser runs once and its result is kept, null included: a failed start is not
  // tried again when the benchmark function is called once more. The window is static too, since
  // its address outlives the lambda.
  static ::chess::engine::BaseWnd* window = [] () -> ::chess::engine::BaseWnd* {
    if (bench::StartBenchEngine("chess-list-view").empty()) return nullptr;
    test::LoadSolidLook("Framework.ScrollBarMaxH", 12, 12, 12, 0x707070);
    test::LoadSolidLook("Framework.ScrollBarMaxV", 12, 12, 12, 0x707070);
    for (const char* side : {"L", "M", "R"})
      test::LoadSolidLook(std::string("Framework.UserListHeader") + side, 10, 18, 1, 0x405060);
    static ::chess::engine::BaseWnd owner;
    if (owner.Create("list", 560, 360, ::chess::engine::kShellPopup, 0, 0) == 0) return nullptr;
    return &owner;
  }();
  return window;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void Paint(::chess::engine::GuiShell* shell) {
  shell->GetSurface()->InvalidateAll();
  shell->Render();
}

void BM_ListView(benchmark::State& state) {
  ::chess::engine::BaseWnd* window = Prepare();
  if (window == nullptr) {
    state.SkipWithError("the engine or the window does not start");
    return;
  }
  ::chess::engine::GuiShell* shell = window->GetShell();
  ListViewFields fields;
  // Builds one comma-separated string of three-part entries, "c0'列0'50,c1'列1'50" and so on. The
  // first parts are the same c0 to c9 that SetCell is given below.
  for (int c = 0; c < kColumns; ++c) {
    if (c > 0) fields.headCols += ",";
    fields.headCols += "c" + std::to_string(c) + "'列" + std::to_string(c) + "'50";
  }
  const ListViewStyle style = ListViewStyleOf(fields);
  // Made before the loop so that building these names does not count as filling.
  std::vector<std::string> keys, columns;
  for (int r = 0; r < kRows; ++r) keys.push_back("row" + std::to_string(r));
  for (int c = 0; c < kColumns; ++c) columns.push_back("c" + std::to_string(c));
  double fill = 0, paint = 0, scroll = 0;
  for (auto _ : state) {
    auto* list = new QuietList;
    list->SetStyle(&style);
    if (!list->Create("list", 0, 0, nullptr, 0) || !shell->AddChild(list, 10, 10)) {
      state.SkipWithError("the list view is not made");
      return;
    }
    auto start = Clock::now();
    // 2000 calls, 200 rows by 10 columns. The cell text, such as "row7c3", is put together inside
    // the timed part.
    for (const std::string& key : keys)
      for (const std::string& column : columns) list->SetCell(key, {column, key + column, "", 0});
    fill += Seconds(start);
    start = Clock::now();
    Paint(shell);
    paint += Seconds(start);
    // The scroll time covers setting the bar, the wheel step and a repaint through the same Paint
    // as above.
    start = Clock::now();
    list->VerticalBar()->SetRange(list->VerticalBar()->GetRange(), 280, 20);
    list->OnMouseWheel(0, 0, FALSE);
    Paint(shell);
    scroll += Seconds(start);
    // Teardown follows the last clock reading, so it stays out of the three counters, though the
    // benchmark's own time includes it. The old list leaves the shell before the next pass adds a
    // new one at the same place.
    list->RemoveFromParent(TRUE);
    shell->UpdateChildren(0.0f);
  }
  // Averages per pass: 0.5 s of filling over 100 passes is 5 ms, a share of 0.15.
  const double n = static_cast<double>(state.iterations());
  state.counters["fill_frame_share"] = fill / n / kFrameSeconds;
  state.counters["paint_frame_share"] = paint / n / kFrameSeconds;
  state.counters["scroll_frame_share"] = scroll / n / kFrameSeconds;
}
BENCHMARK(BM_ListView)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chess::controls

BENCHMARK_MAIN();
