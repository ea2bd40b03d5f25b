// The engine's current scene: one render list for the main window, made by
// the engine start and released with it.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace doudizhu::engine {

class SceneCanvas;

// 0 when a scene exists already (the first stays) or it cannot be made.
int StartScene(HWND window, int32_t width, int32_t height);
void ReleaseScene();
// Null before StartScene.
SceneCanvas* GetCurrentScene();

}  // namespace doudizhu::engine
