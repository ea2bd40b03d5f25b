// The table benchmarks' window: an engine started once in the process on the
// headless back end with a desktop folder of its own, and one window of the
// client engine line; the scene a benchmark builds in it is made once.
#pragma once

#include "engine/app/base_app.h"
#include "engine/shell/base_wnd.h"
#include "mahjong/table/tile_sprite.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/desktop.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <unistd.h>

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
