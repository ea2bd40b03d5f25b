// The engine's current scene: one render list for the main window, made by
// the engine start and released with it, and the frame functions over it.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace doudizhu::engine {

class SceneCanvas;

// 0 for a null window, a zero size, or when a scene exists already (the
// first stays).
int StartScene(HWND window, int32_t width, int32_t height);
// Makes the main surface on first use and sizes it; 0 for a zero size.
int CreateSceneSurface(int32_t width, int32_t height);
void ReleaseScene();
// The main surface; null before StartScene.
SceneCanvas* GetMainScene();
// The current target (the main surface unless BeginScene was given one).
SceneCanvas* GetCurrentScene();

// A second BeginScene before EndScene logs "Can't begin scene!" (level 1)
// and answers 0. Null target: the main surface.
int BeginScene(SceneCanvas* target);
// Draws the queued commands; `present` copies the main surface's dirty area
// to the window.
void EndScene(int present);
void SetSceneHold(int flag);
void SetFillColor(uint32_t colour);
int AddDirtyRect(const RECT* rect);
void InvalidateScene();
void GetDirtyRect(RECT* out);
// A zero width or height removes the clip.
void SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height);
void GetClipRect(RECT* out);
int32_t GetSceneWidth();
int32_t GetSceneHeight();

}  // namespace doudizhu::engine
