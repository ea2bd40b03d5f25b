// The chess client's canvas: a chess-like frame flushed and presented with
// one clock-sized dirty rectangle, 8 and 32 scattered ones, against replaying
// and presenting the whole canvas (the "ratio" counter compares each with the
// full frame measured in the same run); the nearest-centre merge into a full
// list; and the tiled blits per blend mode against the core's plain blit of
// the same area.
#include "chess/engine/surface.h"
#include "engine/pool/object_pools.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/desktop.h"
#include "platform/user/winuser.h"
#include "paired_times.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace chess::engine {
namespace {

using Clock = std::chrono::steady_clock;

DWORD Texture(int32_t width, int32_t height, uint32_t alpha_base) {
  DWORD texture = ::engine::CreateTexture(width, height, 0);
  ::engine::Bitmap* bitmap = ::engine::GetTextureBitmap(texture);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      bitmap->Row(y)[x] = (alpha_base + static_cast<uint32_t>((x + y) & 0x3F)) << 24 | 0x00806040u |
                          static_cast<uint32_t>(x * 5) << 16;
  return texture;
}

// A window with its surface and the textures of a chess screen.
struct ChessFrame {
  int32_t width, height;
  HWND window = 0;
  ISurface surface;
  DWORD board = 0, piece = 0, panel = 0;

  ChessFrame(int32_t w, int32_t h) : width(w), height(h) {
    static bool ready = [] {
      char folder[] = "/tmp/chess-bench-XXXXXX";
      if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
      setenv(platform::kEnvDisplay, "headless", 1);
      platform::display::Start();
      platform::gdi::UseBoxGlyphs(true);
      WNDCLASSA wc{};
      wc.lpfnWndProc = DefWindowProcA;
      wc.lpszClassName = "ChessBench";
      RegisterClassA(&wc);
      return ::engine::InitObjectPools();
    }();
    (void)ready;
    window = CreateWindowExA(0, "ChessBench", "b", WS_POPUP | WS_VISIBLE, 0, 0, width, height, 0, 0, 0, nullptr);
    surface.Startup(window, width, height);
    board = Texture(64, 64, 0xC0);
    piece = Texture(34, 36, 0x80);
    panel = Texture(200, 120, 0x60);
  }
  ~ChessFrame() {
    surface.Shutdown();
    ::engine::ReleaseTexture(board);
    ::engine::ReleaseTexture(piece);
    ::engine::ReleaseTexture(panel);
    DestroyWindow(window);
  }

  void Record() {
    SceneImageSource board_source{board, 0, 0, 64, 64, 255};
    SceneImageSource piece_source{piece, 0, 0, 34, 36, 255};
    SceneImageSource panel_source{panel, 0, 0, 200, 120, 230};
    surface.DrawImage(nullptr, 0, 0, width, height, 0, 0, &board_source);  // board texture tiled
    for (int i = 0; i < 32; ++i)
      surface.DrawImage(nullptr, 30 + (i % 9) * 42, 30 + (i / 9) * 45 + (i >= 16 ? 220 : 0), 0, 0, 0, 0, &piece_source);
    surface.DrawImage(nullptr, width - 260, 140, 220, 260, 0, 0, &panel_source);
    for (int clock = 0; clock < 2; ++clock) {
      surface.FillRect(nullptr, width - 240, 40 + clock * 380, 120, 40, 0xFF101010u, 0xFFFFFFFFu);
      surface.DrawText(nullptr, width - 230, 50 + clock * 380, 0, 0, 0xFFFFFFFFu, 0, "09:59", 0);
    }
    for (int line = 0; line < 8; ++line)
      surface.DrawText(nullptr, width - 250, 160 + line * 20, 0, 0, 0xFFE0E0E0u, 0, "炮二平五 马８进７", 0);
  }

  // One frame: record, flush into the dirty rectangles (none: the whole
  // canvas), present.
  void Frame(const std::vector<RECT>& dirty) {
    surface.BeginScene(0);
    Record();
    if (dirty.empty()) surface.InvalidateAll();
    for (const RECT& r : dirty) surface.InvalidateRect(&r, nullptr);
    surface.EndScene();
    surface.Present(0, FALSE);
  }

  // `count` clock-sized rectangles spread over the canvas (1: the clock).
  std::vector<RECT> Scattered(int count) const {
    std::vector<RECT> out;
    if (count == 1) return {RECT{width - 240, 40, width - 120, 80}};
    for (int i = 0; i < count; ++i) {
      int32_t x = (i * 211) % (width - 120), y = (i * 97) % (height - 40);
      out.push_back(RECT{x, y, x + 120, y + 40});
    }
    return out;
  }
};

// Seconds per whole-canvas frame, per canvas width, from this run.
std::map<int32_t, double>& FullFrameSeconds() {
  static std::map<int32_t, double> seconds;
  return seconds;
}

double TimeFrames(ChessFrame& frame, const std::vector<RECT>& dirty, benchmark::State& state) {
  Clock::duration spent{};
  for (auto _ : state) {
    auto start = Clock::now();
    frame.Frame(dirty);
    spent += Clock::now() - start;
  }
  return std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
}

void BM_FullFrame(benchmark::State& state) {
  ChessFrame frame(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  FullFrameSeconds()[frame.width] = TimeFrames(frame, {}, state);
}

void BM_DirtyFrame(benchmark::State& state) {
  ChessFrame frame(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  frame.Frame({});
  std::vector<RECT> dirty = frame.Scattered(static_cast<int>(state.range(2)));
  double seconds = TimeFrames(frame, dirty, state);
  auto full = FullFrameSeconds().find(frame.width);
  if (full != FullFrameSeconds().end() && full->second > 0) state.counters["ratio"] = seconds / full->second;
}

// The full frames run first, so the dirty ones can be compared with them.
BENCHMARK(BM_FullFrame)->Args({800, 570})->Args({1024, 738})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirtyFrame)
    ->ArgNames({"w", "h", "rects"})
    ->Args({800, 570, 1})
    ->Args({800, 570, 8})
    ->Args({800, 570, 32})
    ->Args({1024, 738, 1})
    ->Args({1024, 738, 8})
    ->Args({1024, 738, 32})
    ->Unit(benchmark::kMicrosecond);

void BM_InsertIntoFullList(benchmark::State& state) {
  CanvasDC canvas;
  canvas.Resize(1024, 738);
  std::vector<RECT> cells;
  for (int i = 0; i < 32; ++i) cells.push_back(RECT{(i % 8) * 128, (i / 8) * 180, (i % 8) * 128 + 20, (i / 8) * 180 + 20});
  int next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    canvas.Present(0);
    for (const RECT& r : cells) canvas.InvalidateRect(&r, nullptr);
    state.ResumeTiming();
    RECT extra{60 + (next % 7) * 131, 90 + (next % 3) * 200, 70 + (next % 7) * 131, 100 + (next % 3) * 200};
    ++next;
    canvas.InvalidateRect(&extra, nullptr);
    benchmark::DoNotOptimize(canvas.LastDirty());
  }
}
BENCHMARK(BM_InsertIntoFullList);

// A tiled blit per blend mode (1 to 4) over a 512 x 512 area beside the same
// 40 x 40 tiles laid by one blit of that mode each, in the same iteration
// taking turns ("over_per_tile": the tiled blit's median time over the blits'), and megapixels
// per second of the tiled blit.
void BM_TiledBlit(benchmark::State& state) {
  constexpr int32_t kSide = 512, kTile = 40;
  constexpr uint32_t kOpacity = 200;
  ::engine::Bitmap target(kSide, kSide, 0xFF204060u), mirror(kSide, kSide, 0xFF204060u);
  ::engine::Bitmap tile(kTile, kTile, 0u);
  for (int32_t y = 0; y < kTile; ++y)
    for (int32_t x = 0; x < kTile; ++x) tile.Row(y)[x] = static_cast<uint32_t>((x * 6) & 0xFF) << 24 | 0x0080C040u;
  using Tiled = bool (::engine::Bitmap::*)(int32_t, int32_t, int32_t, int32_t, const ::engine::Bitmap&, int32_t,
                                           int32_t, int32_t, int32_t, uint32_t, const RECT*);
  using Single = bool (::engine::Bitmap::*)(int32_t, int32_t, const ::engine::Bitmap&, int32_t, int32_t, int32_t,
                                            int32_t, uint32_t);
  struct Mode {
    Tiled tiled;
    Single single;
  };
  static const Mode kModes[] = {
      {&::engine::Bitmap::TileAlphaBlit, &::engine::Bitmap::AlphaBlit},
      {&::engine::Bitmap::TileAddBlit, &::engine::Bitmap::AddBlit},
      {&::engine::Bitmap::TileSubBlit, &::engine::Bitmap::SubBlit},
      {&::engine::Bitmap::TileGreyBlit, &::engine::Bitmap::GreyBlit},
  };
  const Mode& mode = kModes[state.range(0) - 1];
  bench::PairedTimes times;
  for (auto _ : state)
    times.Time(
        [&] {
          (target.*mode.tiled)(0, 0, kSide, kSide, tile, 0, 0, kTile, kTile, kOpacity, nullptr);
          benchmark::DoNotOptimize(target.Row(0)[0]);
        },
        [&] {
          for (int32_t y = 0; y < kSide; y += kTile)
            for (int32_t x = 0; x < kSide; x += kTile)
              (mirror.*mode.single)(x, y, tile, 0, 0, std::min(kTile, kSide - x), std::min(kTile, kSide - y),
                                    kOpacity);
          benchmark::DoNotOptimize(mirror.Row(0)[0]);
        });
  state.counters["over_per_tile"] = times.Ratio();
  state.counters["Mpx/s"] = static_cast<double>(kSide) * kSide / 1e6 / times.Ours();
}
BENCHMARK(BM_TiledBlit)->ArgName("mode")->DenseRange(1, 4);

}  // namespace
}  // namespace chess::engine
