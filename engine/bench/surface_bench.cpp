// Scene replay against direct blits, the allocations of a steady frame, and
// particle effects against the frame budget of a 30-frame window.
#include "count_allocations.h"
#include "engine/base/utility.h"
#include "engine/effect/particle_effect.h"
#include "engine/pool/object_pools.h"
#include "engine/surface/surface.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/desktop.h"
#include "platform/user/winuser.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 738;
// The four textures of Lobby take turns over these, so each is drawn 375 times a frame.
constexpr int kImages = 1500;
constexpr int kTexts = 200;
constexpr int kShapes = 50;

// A lobby-like frame: a window, its surface and a few translucent textures.
struct Lobby {
  HWND window = 0;
  DWORD surface = 0;
  // Parallel to sources: entry i of both describes the same texture. The handles are kept here so
  // that the destructor can release them.
  std::vector<DWORD> textures;
  std::vector<SceneImageSource> sources;

  Lobby() {
    // The setup runs once per process, however many Lobby objects the benchmarks make. The
    // environment variables are set before display::Start so that the headless choice is already
    // in place when the display comes up.
    static bool ready = [] {
      char folder[] = "/tmp/engine-bench-XXXXXX";
      if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
      setenv(platform::kEnvDisplay, "headless", 1);
      platform::display::Start();
      platform::gdi::UseBoxGlyphs(true);
      WNDCLASSA wc{};
      wc.lpfnWndProc = DefWindowProcA;
      wc.lpszClassName = "EngineBench";
      RegisterClassA(&wc);
      return InitObjectPools();
    }();
    (void)ready;
    window = CreateWindowExA(0, "EngineBench", "b", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, 0, 0, 0, nullptr);
    surface = CreateSurface(window, kWidth, kHeight);
    const int32_t sizes[][2] = {{16, 16}, {32, 24}, {48, 48}, {96, 20}};
    for (const auto& size : sizes) {
      DWORD texture = CreateTexture(size[0], size[1], 0);
      Bitmap* bitmap = GetTextureBitmap(texture);
      // Alpha grows by 8 a column and 4 a row under one fixed colour: pixel (3, 2) gets 24 + 8 =
      // 32, and column 32 of the widest texture wraps back to 0. The values are multiples of 4 up
      // to 252, so no pixel is fully opaque and the blends have real work to do.
      for (int32_t y = 0; y < size[1]; ++y)
        for (int32_t x = 0; x < size[0]; ++x)
          bitmap->Row(y)[x] = static_cast<uint32_t>((x * 8 + y * 4) & 0xFF) << 24 | 0x00A07040u;
      textures.push_back(texture);
      sources.push_back(SceneImageSource{texture, 0, 0, size[0], size[1], 255});
    }
  }
  // The surface was made for the window, so it goes first and the window last.
  ~Lobby() {
    ReleaseSurface(surface);
    for (DWORD texture : textures) ReleaseTexture(texture);
    DestroyWindow(window);
  }

  // A fixed scatter, so that runs and both drawing paths see the same layout: X(11) is 1067 % 984
  // = 83. The factor 97 shares no divisor with 984, so columns repeat only after 984 images.
  int32_t X(int i) const { return (i * 97) % (kWidth - 40); }
  int32_t Y(int i) const { return (i * 61) % (kHeight - 40); }

  void Record(ISurface* s) const {
    for (int i = 0; i < kImages; ++i) {
      const SceneImageSource& source = sources[i % sources.size()];
      s->DrawImage(nullptr, X(i), Y(i), 0, 0, 0, 0, &source);
    }
    // The multipliers here and below spread texts and shapes differently from the images while
    // staying repeatable.
    for (int i = 0; i < kTexts; ++i) s->DrawText(nullptr, X(i * 3), Y(i * 5), 0, 0, 0xFF202020u, 0, "游戏大厅 Room 12", 0);
    for (int i = 0; i < kShapes; ++i) {
      s->FillRect(nullptr, X(i * 7), Y(i * 7), 120, 30, 0xFF000000u, 0x80FFFFFFu);
      s->DrawLine(nullptr, X(i * 11), Y(i * 11), X(i * 13), Y(i * 13), 0xFF0000FFu);
    }
  }
  // Adds the allocations of recording and replaying, and of presenting
  // (the window DC of the layer), when counters are given.
  void Frame(const RECT* dirty, uint64_t* scene_allocations = nullptr, uint64_t* present_allocations = nullptr) const {
    ISurface* s = GetSurface(surface);
    uint64_t start = bench_support::AllocationCount();
    s->BeginScene(0);
    Record(s);
    // The dirty area is given while the scene is still open, because EndScene does the replay that
    // it limits.
    s->InvalidateRect(dirty, nullptr);
    s->EndScene();
    // This reading splits the frame in two: allocations up to here belong to the scene, later ones
    // to Present.
    uint64_t replayed = bench_support::AllocationCount();
    s->Present(0, FALSE);
    // Added, not assigned, so a caller can total many frames and divide at the end.
    if (scene_allocations != nullptr) *scene_allocations += replayed - start;
    if (present_allocations != nullptr) *present_allocations += bench_support::AllocationCount() - replayed;
  }
  // The same images blitted directly into a Bitmap, cut to the dirty area.
  void Direct(Bitmap* target, const RECT& dirty) const {
    for (int i = 0; i < kImages; ++i) {
      // Source and position follow the image loop of Record index for index; change both together
      // or the comparison loses its meaning.
      const SceneImageSource& source = sources[i % sources.size()];
      int32_t x = X(i), y = Y(i);
      RECT area{x, y, x + source.width, y + source.height}, drawn;
      if (!RectIntersect(&drawn, &area, &dirty)) continue;
      // What was cut from the left and top is skipped in the texture too. With x = 290, a 32-pixel
      // texture and kSmall, drawn.left is 300, so the blit starts at source column 10 and is 22
      // wide.
      target->PlainAlphaBlit(drawn.left, drawn.top, *GetTextureBitmap(source.texture), drawn.left - x, drawn.top - y,
                             drawn.right - drawn.left, drawn.bottom - drawn.top);
    }
  }
};

const RECT kFull{0, 0, kWidth, kHeight};
const RECT kSmall{300, 200, 420, 260};

void SceneReplay(benchmark::State& state) {
  Lobby lobby;
  const RECT& dirty = state.range(0) ? kFull : kSmall;
  lobby.Frame(&dirty);  // warm-up: the scene lists reach their size
  uint64_t scene = 0, present = 0;
  // The warm-up frame passed no counters, so its allocations stay out of these totals.
  for (auto _ : state) lobby.Frame(&dirty, &scene, &present);
  const double frames = static_cast<double>(state.iterations());
  state.counters["scene_allocs_per_frame"] = benchmark::Counter(static_cast<double>(scene) / frames);
  state.counters["present_allocs_per_frame"] = benchmark::Counter(static_cast<double>(present) / frames);
  state.SetLabel(state.range(0) ? "full dirty area" : "120x60 dirty area");
}
// Argument 1 selects the full area and 0 the small one, here and in the next two benchmarks.
BENCHMARK(SceneReplay)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void DirectBlits(benchmark::State& state) {
  Lobby lobby;
  const RECT& dirty = state.range(0) ? kFull : kSmall;
  Bitmap target(kWidth, kHeight, 0);
  for (auto _ : state) lobby.Direct(&target, dirty);
  state.SetLabel(state.range(0) ? "full dirty area" : "120x60 dirty area");
}
BENCHMARK(DirectBlits)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Both in one loop: the ratio is the cost of recording, replaying and
// presenting over the bare blits of the same images.
void RecordingOverhead(benchmark::State& state) {
  Lobby lobby;
  const RECT& dirty = state.range(0) ? kFull : kSmall;
  Bitmap target(kWidth, kHeight, 0);
  lobby.Frame(&dirty);
  double scene = 0, direct = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    lobby.Frame(&dirty);
    auto t1 = std::chrono::steady_clock::now();
    lobby.Direct(&target, dirty);
    auto t2 = std::chrono::steady_clock::now();
    scene += std::chrono::duration<double>(t1 - t0).count();
    direct += std::chrono::duration<double>(t2 - t1).count();
  }
  // The library's own time covers both halves of the loop, so the ratio comes from separately
  // summed clocks. The test guards against a division by zero.
  state.counters["scene_over_direct"] = benchmark::Counter(direct > 0 ? scene / direct : 0);
  state.SetLabel(state.range(0) ? "full dirty area" : "120x60 dirty area");
}
BENCHMARK(RecordingOverhead)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void ParticleFrame(benchmark::State& state) {
  Lobby lobby;
  ISurface* surface = GetSurface(lobby.surface);
  ParticleSettings settings{};
  settings.emission = 1000;
  settings.lifetime = -1;
  settings.lifeMin = 50;
  settings.lifeMax = 60;
  settings.spread = 6.28f;
  settings.speedMin = 0.5f;
  settings.speedMax = 1.5f;
  settings.gravityMin = settings.gravityMax = 2;
  settings.radialMin = -1;
  settings.radialMax = 1;
  settings.startColor[3] = 1;
  settings.endColor[3] = 0.2f;
  settings.tint = 1;
  SceneImageSource image = lobby.sources[0];
  // Declared after lobby and therefore destroyed before it, while the surface that created the
  // effect still exists.
  std::unique_ptr<ParticleEffect> effect(surface->CreateEffect(&settings, sizeof settings, &image, 8, 8));
  // Seeded before the effect fires, so that each run starts from the same random sequence.
  SeedRandomRange(7);
  effect->FireAt(kWidth / 2.0f, kHeight / 2.0f);
  // One simulated second before timing begins, so that the first measured frame already has
  // particles.
  effect->Update(1.0f);
  double seconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    surface->BeginScene(0);
    effect->Update(1.0f / 30);
    effect->Render();
    surface->EndScene();
    surface->Present(0, FALSE);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Tops the effect up after the clock was read: share_of_33ms leaves this step out, though the
    // library's reported time includes it.
    if (effect->GetParticleCount() < ParticleEffect::kMaxParticles) effect->Update(1.0f);
  }
  state.counters["live"] = benchmark::Counter(effect->GetParticleCount());
  // Mean seconds per frame over the budget: 0.0033 s gives 0.1, a tenth of the frame.
  state.counters["share_of_33ms"] =
      benchmark::Counter(seconds / static_cast<double>(state.iterations()) / 0.033);
}
BENCHMARK(ParticleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
