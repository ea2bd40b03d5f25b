// The table benchmarks' window: an engine started once in the process on the
// headless back end with a desktop folder of its own, and one window of the
// client engine line; the game view inside a framework made in process
// (view_fixture.h); the scene a benchmark builds in it is made once.
#pragma once

#include "engine/app/base_app.h"
#include "engine/shell/base_wnd.h"
#include "mahjong/table/mahjong_game_area.h"
#include "mahjong/table/tile_sprite.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/desktop.h"
#include "view_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace mahjong::bench {

class BenchWindow {
 public:
  // The engine started, `prepare` run (skins, looks), the window made.
  bool Start(const char* name, int32_t width, int32_t height, const std::function<bool()>& prepare) {
    char folder[] = "/tmp/mahjong-bench-XXXXXX";
    if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    platform::display::Start();
    platform::gdi::UseBoxGlyphs(true);
    engine::EngineStartInfo info;
    info.flags = engine::EngineStartInfo::kNoLogFile;
    if (!app_.Initialize(0, &info, nullptr) || !prepare()) return false;
    window = wnd_.Create(name, width, height, engine::kShellPopup, 0);
    kernel = wnd_.GetKernel();
    return window != 0 && kernel != nullptr;
  }
  ~BenchWindow() {
    wnd_.Stop();
    DrainTileSpritePool();
    app_.Release(nullptr);
  }

  HWND window = 0;
  engine::GuiKernel* kernel = nullptr;

 private:
  class Window : public engine::BaseWnd {};
  engine::BaseApp app_;
  Window wnd_;
};

// The game view of width x height in a framework of the same size at the
// window's origin, the own player (1001) at server seat `ownSeat` and
// another (1002) at the other seat, as the view's tests make it.
struct GameTable {
  static constexpr uint32_t kOwnId = 1001, kOtherId = 1002, kArea = 7;

  bool Make(engine::GuiKernel* kernel, int32_t width, int32_t height, uint16_t ownSeat) {
    framework = new test::InProcessFramework;
    view = test::AddViewInFramework(kernel, framework, width, height, kOwnId, kArea);
    if (view == nullptr) return false;
    framework->Seat(kOwnId, kArea, "own", ownSeat);
    framework->Seat(kOtherId, kArea, "other", static_cast<uint16_t>(1 - ownSeat));
    return true;
  }

  test::InProcessFramework* framework = nullptr;
  MahjongGameArea* view = nullptr;
};

// The median of timed samples (a frame preempted on the loaded machine
// does not decide a ratio); 0 without samples.
inline double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  return samples[samples.size() / 2];
}

// The scene made on the first call, null when its Start fails.
template <class Scene>
Scene* SceneOnce() {
  static std::unique_ptr<Scene> scene = [] {
    auto made = std::make_unique<Scene>();
    return made->Start() ? std::move(made) : nullptr;
  }();
  return scene.get();
}

}  // namespace mahjong::bench
