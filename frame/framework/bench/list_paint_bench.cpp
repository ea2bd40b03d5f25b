// One frame of the framework's list with 100 rows in five columns, the
// selected band and the headers, drawn by the window kernel on the headless
// surface (the list paints its rows under its own lock), against the frame
// budget of 30 frames a second: counter "frame_over_budget" (the mean frame
// time over 33.3 ms) and "frame_us".
//   build/bench/frame_list_paint
#include "engine/app/base_app.h"
#include "engine/shell/base_wnd.h"
#include "frame/framework/list_ctrl.h"
#include "platform/display/display.h"
#include "platform/kernel/desktop.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace frame {
namespace {

constexpr double kBudgetMs = 1000.0 / 30;
constexpr int kRows = 100;
constexpr int kColumns = 5;

class Window : public engine::BaseWnd {};

// The engine, an 800 x 600 window and the list, made once for every run of
// the benchmark (the engine starts once per process).
struct Table {
  adapter::App app;
  Window wnd;
  engine::GuiKernel* kernel = nullptr;
  uiListCtrl* list = nullptr;
  const char* error = nullptr;

  Table() {
    char folder[] = "/tmp/frame-list-paint-XXXXXX";
    if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    platform::display::Start();
    engine::EngineStartInfo info;
    info.flags = engine::EngineStartInfo::kNoLogFile;
    if (!app.Initialize(0, &info, nullptr)) {
      error = "the engine does not start";
      return;
    }
    if (wnd.Create("list", 800, 600, engine::kShellPopup, 0) == 0) {
      error = "no window";
      return;
    }
    kernel = wnd.GetKernel();
    list = new uiListCtrl;
    if (!list->Create("list", 760, 560, nullptr, 0) || !kernel->AddChild(list, 20, 20)) {
      error = "no list";
      return;
    }
    for (int c = 0; c < kColumns; ++c) {
      list->AddColumn(0, nullptr);
      list->SetColumnWidth(c, 150);
    }
    char text[64];
    uiListCtrl::RowKey third = 0;
    for (int r = 0; r < kRows; ++r) {
      std::snprintf(text, sizeof text, "玩家%03d", r);
      const uiListCtrl::RowKey key = list->AddRow(text, TRUE);
      for (int c = 1; c < kColumns; ++c) {
        std::snprintf(text, sizeof text, "%d", r * 1000 + c * 37);
        list->SetItemText(key, c, text);
      }
      if (r == 2) third = key;
    }
    list->SelectItem(third);
    kernel->DrawFrame(0xFF000000u);  // fonts and glyphs made once
  }
};

void ListFrame(benchmark::State& state) {
  static Table* table = new Table;  // left to the process's end
  if (table->error != nullptr) {
    state.SkipWithError(table->error);
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    table->list->Invalidate(nullptr, TRUE);
    table->kernel->DrawFrame(0xFF000000u);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double frame_ms = seconds / static_cast<double>(state.iterations()) * 1e3;
  state.counters["frame_us"] = benchmark::Counter(frame_ms * 1e3);
  state.counters["frame_over_budget"] = benchmark::Counter(frame_ms / kBudgetMs);
}
BENCHMARK(ListFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace frame
