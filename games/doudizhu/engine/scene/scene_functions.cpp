#include "doudizhu/engine/scene/scene_functions.h"

#include "doudizhu/engine/scene/scene_canvas.h"

#include <memory>

namespace doudizhu::engine {
namespace {

std::unique_ptr<SceneCanvas>& CurrentScene() {
  static std::unique_ptr<SceneCanvas> scene;
  return scene;
}

}  // namespace

int StartScene(HWND window, int32_t width, int32_t height) {
  if (CurrentScene()) return 0;
  std::unique_ptr<SceneCanvas> scene = SceneCanvas::Create(window);
  if (!scene || !scene->Resize(width, height)) return 0;
  CurrentScene() = std::move(scene);
  return 1;
}

void ReleaseScene() { CurrentScene().reset(); }

SceneCanvas* GetCurrentScene() { return CurrentScene().get(); }

}  // namespace doudizhu::engine
