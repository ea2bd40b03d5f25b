// Presenting an 800 x 600 window canvas of the client engine line: a frame
// that unites a few small dirty areas, replays the scene into them and
// presents them, against the same frame with the whole canvas dirty
// (counter "dirty_over_whole" = the ratio of their times, measured in one
// loop).
//   build/bench/client_engine_present
#include "engine/pool/object_pools.h"
#include "engine/surface/surface.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/desktop.h"
#include "platform/user/winuser.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
// A game table's frame: a clock, two moving tiles and a hover highlight,
// spread over the table or close together. The pending area is their
// bounding rectangle, so spread areas present most of the canvas.
const RECT kSpreadAreas[] = {{700, 10, 780, 40}, {200, 300, 248, 364}, {420, 280, 468, 344}, {100, 520, 220, 560}};
const RECT kCloseAreas[] = {{200, 300, 248, 364}, {250, 300, 298, 364}, {230, 370, 330, 390}, {300, 280, 340, 300}};

struct Table {
  HWND window = 0;
  DWORD surface = 0;
  DWORD texture = 0;
  SceneImageSource tile{};

  Table() {
    static bool ready = [] {
      char folder[] = "/tmp/client-engine-bench-XXXXXX";
      if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
      setenv(platform::kEnvDisplay, "headless", 1);
      platform::display::Start();
      platform::gdi::UseBoxGlyphs(true);
      WNDCLASSA wc{};
      wc.lpfnWndProc = DefWindowProcA;
      wc.lpszClassName = "ClientEngineBench";
      RegisterClassA(&wc);
      return InitObjectPools();
    }();
    (void)ready;
    window = CreateWindowExA(0, "ClientEngineBench", "b", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, 0, 0, 0,
                             nullptr);
    surface = CreateSurface(window, kWidth, kHeight);
    texture = CreateTexture(48, 64, 0);
    Bitmap* bitmap = GetTextureBitmap(texture);
    for (int32_t y = 0; y < 64; ++y)
      for (int32_t x = 0; x < 48; ++x) bitmap->Row(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 5 << 8 | y * 3);
    tile = SceneImageSource{texture, 0, 0, 48, 64, 255};
  }
  ~Table() {
    ReleaseSurface(surface);
    ReleaseTexture(texture);
    DestroyWindow(window);
  }

  // The table cloth and a hand of tiles, then the dirty areas (or all).
  void Frame(bool whole, const RECT (&areas)[4]) const {
    ISurface* s = GetSurface(surface);
    s->BeginScene(0);
    s->FillRect(nullptr, 0, 0, kWidth, kHeight, 0, 0xFF205020u);
    for (int i = 0; i < 14; ++i) s->DrawImage(nullptr, 60 + i * 50, 440, 0, 0, 0, 0, &tile);
    if (whole) {
      s->InvalidateAll();
    } else {
      for (const RECT& area : areas) s->InvalidateRect(&area, nullptr);
    }
    s->EndScene(TRUE);
  }
};

void DirtyAreasAgainstWholeCanvas(benchmark::State& state) {
  Table table;
  const RECT(&areas)[4] = state.range(0) ? kCloseAreas : kSpreadAreas;
  table.Frame(true, areas);
  double dirty = 0, whole = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    table.Frame(false, areas);
    auto t1 = std::chrono::steady_clock::now();
    table.Frame(true, areas);
    auto t2 = std::chrono::steady_clock::now();
    dirty += std::chrono::duration<double>(t1 - t0).count();
    whole += std::chrono::duration<double>(t2 - t1).count();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["dirty_us"] = benchmark::Counter(dirty / frames * 1e6);
  state.counters["whole_us"] = benchmark::Counter(whole / frames * 1e6);
  state.counters["dirty_over_whole"] = benchmark::Counter(whole > 0 ? dirty / whole : 0);
  state.SetLabel(state.range(0) ? "close areas" : "spread areas");
}
BENCHMARK(DirtyAreasAgainstWholeCanvas)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
