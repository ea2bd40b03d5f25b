// Render-list replay of a doudizhu table scene (60 card images, 30 texts,
// buttons and rectangles) on an 800 x 600 canvas, with the whole canvas
// dirty and with a small dirty rectangle, against the 33 ms frame budget;
// also the allocations of a steady frame (expected 0).
#include "count_allocations.h"
#include "doudizhu/engine/glyph/glyph_font.h"
#include "doudizhu/engine/scene/scene_canvas.h"
#include "platform/gdi/fonts.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace doudizhu::engine;
using Clock = std::chrono::steady_clock;

constexpr double kFrameBudget = 0.033;

// Owns everything the scene draws. The image items hold plain pointers to the surfaces, and
// AddText gets the font's address, so surfaces and font must live as long as the items are
// replayed.
struct TableScene {
  TableScene() {
    platform::gdi::UseBoxGlyphs(true);
    canvas = SceneCanvas::Create(0);
    canvas->Resize(800, 600);
    font.Create(0, nullptr, 0);
    background = Surface::Create(64, 64, 0xFF206020);
    card = Surface::Create(71, 96, 0xFFF0F0F0);
    button = Surface::Create(80, 30, 0xC08080FF);
    // Three rows of 20, 30 pixels apart, so neighbouring 71-pixel cards overlap as in a held hand.
    // Card 25 is column 5 of row 1: x = 40 + 150 = 190, y = 100 + 130 = 230.
    for (int i = 0; i < 60; ++i)
      cards.push_back(SceneImageItem{card.get(), 0, 0, 71, 96, 40 + (i % 20) * 30, 100 + (i / 20) * 130, 0, 0, 255});
    for (int i = 0; i < 6; ++i)
      buttons.push_back(SceneImageItem{button.get(), 0, 0, 80, 30, 100 + i * 100, 540, 0, 0, 200});
    // The 64 x 64 background is given an explicit 800 x 600 target size to cover the canvas; the
    // cards and buttons pass 0 there.
    table = SceneImageItem{background.get(), 0, 0, 64, 64, 0, 0, 800, 600, 255};
  }
  // Recording order is drawing order, so the background goes first. The blend mode stays in force
  // until changed, so it is set back after the buttons, before the texts and rectangles.
  void Record() {
    canvas->Begin();
    canvas->AddImage(nullptr, &table);
    for (const SceneImageItem& item : cards) canvas->AddImage(nullptr, &item);
    canvas->SetBlendMode(1);
    for (const SceneImageItem& item : buttons) canvas->AddImage(nullptr, &item);
    canvas->SetBlendMode(0);
    // Six columns by five rows: text 8 is column 2 of row 1, at x = 280, y = 34.
    for (int i = 0; i < 30; ++i)
      canvas->AddText(nullptr, 20 + (i % 6) * 130, 20 + (i / 6) * 14, &font, 0xFFFFFFFF, "玩家 1234 分");
    for (int i = 0; i < 8; ++i) {
      canvas->AddFillRect(nullptr, 10 + i * 95, 480, 90, 40, 0x80000000);
      canvas->AddRectOutline(nullptr, 10 + i * 95, 480, 90, 40, 0xFFFFFF00);
    }
  }
  std::unique_ptr<SceneCanvas> canvas;
  GlyphFont font;
  std::unique_ptr<Surface> background, card, button;
  std::vector<SceneImageItem> cards, buttons;
  SceneImageItem table;
};

void BM_TableReplay(benchmark::State& state) {
  // Static, so the surfaces and the font are built once and shared by all runs of both arguments.
  static TableScene scene;
  bool whole = state.range(0) == 1;
  // 100 x 80 pixels, one sixtieth of the canvas.
  RECT small{300, 250, 400, 330};
  scene.Record();
  scene.canvas->Invalidate(nullptr);
  scene.canvas->Flush();  // glyphs cached, buffers touched
  double seconds = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    // The counter is read before recording and again after the flush, so the allocations cover the
    // same work as the time. Present runs after both readings and counts in neither.
    uint64_t before = bench_support::AllocationCount();
    auto start = Clock::now();
    scene.Record();
    scene.canvas->Invalidate(whole ? nullptr : &small);
    scene.canvas->Flush();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    allocations += bench_support::AllocationCount() - before;
    scene.canvas->Present(0);
  }
  double frame = seconds / double(state.iterations());
  state.counters["frame_ms"] = frame * 1000;
  // A share of the budget: 3.3 ms a frame gives 0.1.
  state.counters["budget_ratio"] = frame / kFrameBudget;
  state.counters["allocations_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_TableReplay)->Arg(1)->Arg(0)->ArgNames({"whole_canvas"});

}  // namespace
