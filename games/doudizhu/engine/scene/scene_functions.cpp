#include "doudizhu/engine/scene/scene_functions.h"

#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/scene/scene_canvas.h"
#include "platform/user/winuser.h"

#include <algorithm>
#include <memory>

namespace doudizhu::engine {
namespace {

struct SceneState {
  HWND window = 0;
  std::unique_ptr<SceneCanvas> main;
  SceneCanvas* current = nullptr;
  bool begun = false;
};

SceneState& Scene() {
  static SceneState state;
  return state;
}

}  // namespace

int StartScene(HWND window, int32_t width, int32_t height) {
  SceneState& scene = Scene();
  if (window == 0 || width == 0 || height == 0 || scene.main) return 0;
  scene.window = window;
  if (CreateSceneSurface(width, height) == 0) {
    scene.window = 0;
    return 0;
  }
  return 1;
}

int CreateSceneSurface(int32_t width, int32_t height) {
  SceneState& scene = Scene();
  if (width == 0 || height == 0) return 0;
  if (!scene.main) {
    scene.main = SceneCanvas::Create(scene.window);
    if (!scene.main) return 0;
    scene.current = scene.main.get();
  }
  return scene.main->Resize(width, height) ? 1 : 0;
}

void ReleaseScene() {
  SceneState& scene = Scene();
  scene.current = nullptr;
  scene.main.reset();
  scene.window = 0;
  scene.begun = false;
}

SceneCanvas* GetMainScene() { return Scene().main.get(); }
SceneCanvas* GetCurrentScene() { return Scene().current; }

int BeginScene(SceneCanvas* target) {
  SceneState& scene = Scene();
  if (scene.begun) {
    LogMessage(1, "Can't begin scene!");
    return 0;
  }
  if (target == nullptr) target = scene.main.get();
  if (target == nullptr) return 0;
  scene.begun = true;
  scene.current = target;
  target->Begin();
  return 1;
}

void EndScene(int present) {
  SceneState& scene = Scene();
  if (SceneCanvas* target = scene.current; target != nullptr) {
    target->Flush();
    if (present != 0 && target == scene.main.get() && scene.window != 0) {
      HDC dc = GetDC(scene.window);
      target->Present(dc);
      ReleaseDC(scene.window, dc);
    }
  }
  scene.begun = false;
  scene.current = scene.main.get();
}

void SetSceneHold(int flag) {
  if (SceneCanvas* target = GetCurrentScene(); target != nullptr) target->SetLocked(flag != 0);
}

void SetFillColor(uint32_t colour) {
  if (SceneCanvas* target = GetCurrentScene(); target != nullptr) target->RequestClear(colour);
}

int AddDirtyRect(const RECT* rect) {
  SceneCanvas* target = GetCurrentScene();
  if (target == nullptr || rect == nullptr) return 0;
  RECT inside{std::max<LONG>(rect->left, 0), std::max<LONG>(rect->top, 0), std::min<LONG>(rect->right, target->width()),
              std::min<LONG>(rect->bottom, target->height())};
  if (inside.right <= inside.left || inside.bottom <= inside.top) return 0;
  target->Invalidate(&inside);
  return 1;
}

void InvalidateScene() {
  if (SceneCanvas* main = GetMainScene(); main != nullptr) main->Invalidate(nullptr);
}

void GetDirtyRect(RECT* out) {
  SceneCanvas* target = GetCurrentScene();
  if (out != nullptr) *out = target != nullptr ? target->dirty_rect() : RECT{};
}

void SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  SceneCanvas* target = GetCurrentScene();
  if (target == nullptr) return;
  if (width == 0 || height == 0) {
    target->SetClipRect(nullptr);
    return;
  }
  RECT clip{x, y, x + width, y + height};
  target->SetClipRect(&clip);
}

void GetClipRect(RECT* out) {
  SceneCanvas* target = GetCurrentScene();
  if (out != nullptr) *out = target != nullptr ? target->clip_rect() : RECT{};
}

int32_t GetSceneWidth() { return GetMainScene() != nullptr ? GetMainScene()->width() : 0; }
int32_t GetSceneHeight() { return GetMainScene() != nullptr ? GetMainScene()->height() : 0; }

}  // namespace doudizhu::engine
