// The tile-matching client's canvas and glyph font:
// - the game screen (the 800 x 570 background, the large board of 180
//   tiles, three small boards of the other seats, the labels, the timer bar
//   and the chat panel) recorded through the surface, replayed and
//   presented to a window, with the whole canvas dirty and with one tile's
//   rectangle dirty: the frame time, its share of the 33 ms frame budget
//   ("budget_ratio") and the allocations of a steady frame (expected 0 once
//   the buffers have grown);
// - a 1023-byte GBK chat line drawn with a cold and with a warm glyph
//   cache by this generation's XFont and by the core's XFont on the same
//   text in the same run ("over_core": this generation's time over the core's).
#include "count_allocations.h"

#include "engine/font/xfont.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/desktop.h"
#include "platform/user/winuser.h"
#include "tilematch/engine/font/xfont.h"
#include "tilematch/engine/surface/surface.h"

#include "paired_times.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace tilematch::engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameBudget = 0.033;
constexpr int32_t kScreenW = 800, kScreenH = 570;
constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The headless desktop, and the CJK font file when the machine has one
// (else boxes stand for the glyphs).
void StartDisplay() {
  static bool ready = [] {
    char folder[] = "/tmp/tilematch-bench-XXXXXX";
    if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    platform::display::Start();
    struct stat info{};
    if (stat(kMicroHei, &info) == 0)
      platform::gdi::PinFontFile(kMicroHei, 1);
    else
      platform::gdi::UseBoxGlyphs(true);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "TilematchBench";
    RegisterClassA(&wc);
    return true;
  }();
  (void)ready;
}

// A texture with an alpha ramp, so the blits blend.
std::unique_ptr<Bitmap> Texture(int32_t width, int32_t height, uint32_t alpha_base) {
  auto bitmap = std::make_unique<Bitmap>(width, height, 0u);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      bitmap->Row(y)[x] = (alpha_base + static_cast<uint32_t>((x + y) & 0x3F)) << 24 | 0x00806040u |
                          static_cast<uint32_t>(x * 5 & 0xFF) << 16;
  return bitmap;
}

// The game screen of the client on a window of its size.
struct GameScreen {
  HWND window = 0;
  ISurface surface;
  std::unique_ptr<Bitmap> background, tiles, small_tiles, panel, timer, buttons, chat;
  SceneImageItem background_item{}, panel_item{}, timer_item{}, chat_item{};
  std::vector<SceneImageItem> tile_items, small_items, button_items;

  GameScreen() {
    StartDisplay();
    window = CreateWindowExA(0, "TilematchBench", "连连看", WS_POPUP | WS_VISIBLE, 0, 0, kScreenW, kScreenH, 0, 0, 0,
                             nullptr);
    surface.Startup(window, kScreenW, kScreenH);
    background = std::make_unique<Bitmap>(kScreenW, kScreenH, 0xFF284860u);
    tiles = Texture(37 * 10, 41, 0xC0);  // one column of kinds per frame
    small_tiles = Texture(8 * 10, 10, 0xC0);
    panel = Texture(184, 109, 0x80);
    timer = Texture(13, 27, 0xC0);
    buttons = Texture(40, 40, 0xA0);
    chat = Texture(173, 190, 0x60);
    background_item = SceneImageItem{background.get(), 0, 0, kScreenW, kScreenH, 255};
    panel_item = SceneImageItem{panel.get(), 0, 0, 184, 109, 255};
    timer_item = SceneImageItem{timer.get(), 0, 0, 13, 27, 255};
    chat_item = SceneImageItem{chat.get(), 0, 0, 173, 190, 230};
    for (int kind = 0; kind < 10; ++kind) {
      tile_items.push_back(SceneImageItem{tiles.get(), kind * 37, 0, 37, 41, 255});
      small_items.push_back(SceneImageItem{small_tiles.get(), kind * 8, 0, 8, 10, 255});
    }
    for (int i = 0; i < 6; ++i) button_items.push_back(SceneImageItem{buttons.get(), 0, 0, 40, 40, 255});
  }
  ~GameScreen() {
    surface.Shutdown();
    DestroyWindow(window);
  }

  // The large board's tile at a cell (rows from the top, columns from the
  // right, each tile over its right neighbour's left edge).
  static RECT TileRect(int row, int column) {
    int32_t x = 11 + column * 31, y = 204 + row * 35;
    return RECT{x, y, x + 37, y + 41};
  }

  // An outlined label: the text four times in the outline colour, once on
  // top.
  void Label(int32_t x, int32_t y, const char* text, uint32_t colour) {
    static constexpr int kOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& o : kOffsets) surface.DrawText(nullptr, x + o[0], y + o[1], 0, 0, 0xFF100000u, text);
    surface.DrawText(nullptr, x, y, 0, 0, colour, text);
  }

  void Record() {
    surface.RequestClear(0);
    surface.DrawImage(nullptr, 0, 0, 0, 0, 0, &background_item);
    // The other seats: their panels, small boards, names and levels.
    for (int seat = 1; seat <= 3; ++seat) {
      int32_t x0 = 200 * seat;
      surface.DrawImage(nullptr, x0 - 187, 35, 0, 0, 0, &panel_item);
      for (int row = 0; row < 10; ++row)
        for (int column = 17; column >= 0; --column)
          surface.DrawImage(nullptr, x0 - 155 + column * 8, 40 + row * 10, 0, 0, 0,
                            &small_items[static_cast<size_t>((row + column) % 10)]);
      Label(x0 - 145, 145, "玩家昵称", 0xFFFFFF80u);
      Label(x0 - 145, 160, "等级：新手", 0xFFFFFF80u);
      Label(x0 - 40, 120, "180", 0xFFFFCC00u);
    }
    // The own board.
    for (int row = 0; row < 10; ++row)
      for (int column = 17; column >= 0; --column) {
        RECT r = TileRect(row, column);
        surface.DrawImage(nullptr, r.left, r.top, 0, 0, 0, &tile_items[static_cast<size_t>((row * 7 + column) % 10)]);
      }
    Label(10, 185, "剩余时间", 0xFFFFFFFFu);
    // The timer bar: caps, segments and the marker.
    surface.FillRect(nullptr, 584, 240, 13, 6, 0xFF806020u);
    for (int k = 0; k < 13; ++k) surface.DrawImage(nullptr, 584, 246 + 27 * k, 0, 0, 0, &timer_item);
    surface.FillRect(nullptr, 584, 544, 13, 7, 0xFF806020u);
    surface.DrawRect(nullptr, 583, 239, 15, 313, 0xFF000000u);
    // Item buttons and their counts.
    for (int i = 0; i < 6; ++i) {
      surface.DrawImage(nullptr, 20 + i * 48, 520, 0, 0, 0, &button_items[static_cast<size_t>(i)]);
      Label(50 + i * 48, 548, "3", 0xFFFFFFFFu);
    }
    // The user list and the chat panel.
    for (int i = 0; i < 4; ++i) surface.DrawText(nullptr, 620, 36 + i * 18, 0, 0, 0xFF000000u, "玩家 12345  等级 3");
    surface.DrawImage(nullptr, 615, 293, 0, 0, 0, &chat_item);
    for (int i = 0; i < 10; ++i)
      surface.DrawText(nullptr, 618, 296 + i * 18, 0, 0, 0xFF202020u, "[玩家] 这一局我先连上了！");
  }

  // One frame: record, dirty the area (null: the whole canvas), replay and
  // present.
  void Frame(const RECT* dirty) {
    surface.BeginScene(nullptr);
    Record();
    if (dirty == nullptr)
      surface.InvalidateAll();
    else
      surface.InvalidateRect(dirty);
    surface.EndScene(TRUE);
  }
};

void BM_GameScreen(benchmark::State& state) {
  static GameScreen screen;
  const bool whole = state.range(0) == 1;
  const RECT tile = GameScreen::TileRect(4, 8);
  screen.Frame(nullptr);  // glyphs cached, buffers grown
  screen.Frame(nullptr);
  double seconds = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    uint64_t before = bench_support::ThreadAllocationCount();
    auto start = Clock::now();
    screen.Frame(whole ? nullptr : &tile);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    allocations += bench_support::ThreadAllocationCount() - before;
  }
  double frame = seconds / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frame * 1000;
  state.counters["budget_ratio"] = frame / kFrameBudget;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["commands"] = static_cast<double>(screen.surface.ownCanvas()->GetCommands().count());
}
BENCHMARK(BM_GameScreen)->ArgName("whole_canvas")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// 511 different first-level hanzi and one Latin letter: 1023 bytes of GBK.
const std::string& ChatLine() {
  static const std::string line = [] {
    std::string text;
    for (uint32_t lead = 0xB0; lead <= 0xD7 && text.size() < 1022; ++lead)
      for (uint32_t trail = 0xA1; trail <= 0xFE && text.size() < 1022; ++trail) {
        text.push_back(static_cast<char>(lead));
        text.push_back(static_cast<char>(trail));
      }
    return text + "!";
  }();
  return line;
}

// Both fonts in one run, taking turns (whichever draws first finds the font
// file's bytes cold in the caches): per draw, this generation's and the
// core's time.
void BM_ChatLine(benchmark::State& state) {
  StartDisplay();
  const bool cold = state.range(0) == 1;
  const DWORD grey = state.range(1) == 1 ? kFontGreyGlyphs : 0;
  const std::string& line = ChatLine();
  // Wide enough for the whole line at the font's maximum advance.
  Bitmap target(8192, 20, 0xFFFFFFFFu);
  const RECT clip{0, 0, 8192, 20};
  auto ours = std::make_unique<XFont>();
  auto core = std::make_unique<::engine::XFont>();
  ours->Create(0, nullptr, grey);
  core->Create(0, nullptr, grey);
  ours->SetColor(0xFF000000u);
  core->SetColor(0xFF000000u);
  ours->DrawText(&target, 0, 0, line.c_str(), clip);
  core->DrawText(&target, 0, 0, 0, line.c_str(), clip);
  ::bench::PairedTimes times;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      ours = std::make_unique<XFont>();
      core = std::make_unique<::engine::XFont>();
      ours->Create(0, nullptr, grey);
      core->Create(0, nullptr, grey);
      ours->SetColor(0xFF000000u);
      core->SetColor(0xFF000000u);
      state.ResumeTiming();
    }
    times.Time([&] { ours->DrawText(&target, 0, 0, line.c_str(), clip); },
               [&] { core->DrawText(&target, 0, 0, 0, line.c_str(), clip); });
    benchmark::DoNotOptimize(target.Row(0)[0]);
  }
  times.Report(state, "tilematch", "core", "over_core");
  state.counters["bytes"] = static_cast<double>(line.size());
}
BENCHMARK(BM_ChatLine)
    ->ArgNames({"cold", "grey"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tilematch::engine
