// A table frame's scene on this profile's surface: 800 x 600, image
// commands in the four blend modes, replayed and presented, without and with
// the zoom copy armed before the present. The core's replay of a scene is
// engine/bench/surface_bench.cpp (engine_surface_bench): one program cannot
// link both builds of the engine.
#include "engine/pool/object_pools.h"
#include "engine/surface/surface.h"
#include "platform/display/display.h"
#include "platform/kernel/desktop.h"
#include "platform/user/winuser.h"

#include "paired_times.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
constexpr int kImages = 1200;

struct Table {
  HWND window = 0;
  DWORD surface = 0;
  std::vector<DWORD> textures;
  std::vector<engine::SceneImageSource> sources;

  Table() {
    static const bool ready = [] {
      char folder[] = "/tmp/billiards-scene-bench-XXXXXX";
      if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
      setenv(platform::kEnvDisplay, "headless", 1);
      platform::display::Start();
      WNDCLASSA wc{};
      wc.lpfnWndProc = DefWindowProcA;
      wc.lpszClassName = "BilliardsSceneBench";
      RegisterClassA(&wc);
      return engine::InitObjectPools();
    }();
    (void)ready;
    window = CreateWindowExA(0, "BilliardsSceneBench", "b", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, 0, 0, 0,
                             nullptr);
    surface = engine::CreateSurface(window, kWidth, kHeight);
    // Ball, marker, cue and panel sized pictures with their own alpha.
    const int32_t sizes[][2] = {{25, 25}, {32, 32}, {96, 16}, {120, 46}};
    for (const auto& size : sizes) {
      const DWORD texture = engine::CreateTexture(size[0], size[1], 0);
      engine::Bitmap* bitmap = engine::GetTextureBitmap(texture);
      for (int32_t y = 0; y < size[1]; ++y)
        for (int32_t x = 0; x < size[0]; ++x)
          bitmap->Row(y)[x] = static_cast<uint32_t>((x * 8 + y * 4) & 0xFF) << 24 | 0x00306A48u;
      textures.push_back(texture);
      sources.push_back(engine::SceneImageSource{texture, 0, 0, size[0], size[1], 255});
    }
  }
  ~Table() {
    engine::ReleaseSurface(surface);
    for (DWORD texture : textures) engine::ReleaseTexture(texture);
    DestroyWindow(window);
  }

  // One frame: the commands in four runs, one per blend mode, then the
  // replay and the present of the whole canvas.
  void Frame(engine::ISurface* s, bool zoom) const {
    s->BeginScene(0);
    for (uint32_t mode = 1; mode <= 4; ++mode) {
      s->SetBlendMode(mode);
      for (int i = 0; i < kImages / 4; ++i) {
        const int k = static_cast<int>(mode - 1) * (kImages / 4) + i;
        s->DrawImage(nullptr, (k * 97) % (kWidth - 120), (k * 61) % (kHeight - 46), 0, 0, 0xFFFFFFFFu, 0,
                     &sources[static_cast<size_t>(k) % sources.size()]);
      }
    }
    s->SetBlendMode(1);
    s->InvalidateRect(nullptr, nullptr);
    s->EndScene();
    if (zoom) {
      s->SetZoomSource(10, 10, 100, 50);
      s->SetZoomTarget(200, 10, 200, 100);
    }
    s->Present(0, FALSE);
  }
};

void Run(benchmark::State& state, bool zoom) {
  Table table;
  engine::ISurface* s = engine::GetSurface(table.surface);
  if (s == nullptr) {
    state.SkipWithError("no surface");
    return;
  }
  for (auto _ : state) table.Frame(s, zoom);
}

void BM_TableScene(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_TableScene)->Unit(benchmark::kMillisecond);

void BM_TableSceneZoomed(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_TableSceneZoomed)->Unit(benchmark::kMillisecond);

// The zoomed frame beside the plain one, each on a surface of its own (the
// zoom stays armed), taking turns in one loop ("zoom_over_plain": medians).
void BM_ZoomedOverPlain(benchmark::State& state) {
  Table plain, zoomed;
  engine::ISurface* p = engine::GetSurface(plain.surface);
  engine::ISurface* z = engine::GetSurface(zoomed.surface);
  if (p == nullptr || z == nullptr) {
    state.SkipWithError("no surface");
    return;
  }
  bench::PairedTimes times;
  for (auto _ : state) times.Time([&] { zoomed.Frame(z, true); }, [&] { plain.Frame(p, false); });
  state.counters["zoomed_ms"] = times.Ours() * 1e3;
  state.counters["plain_ms"] = times.Theirs() * 1e3;
  state.counters["zoom_over_plain"] = times.Ratio();
}
BENCHMARK(BM_ZoomedOverPlain)->Unit(benchmark::kMillisecond);

}  // namespace
