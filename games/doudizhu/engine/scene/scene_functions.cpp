#include "doudizhu/engine/scene/scene_functions.h"

#include "doudizhu/engine/base/bounded_format.h"
#include "doudizhu/engine/glyph/glyph_font.h"
#include "doudizhu/engine/image/image_files.h"
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/scene/scene_canvas.h"
#include "engine/base/text.h"
#include "platform/user/window_dc.h"
#include "platform/user/winuser.h"

#include <algorithm>
#include <cstdarg>
#include <memory>
#include <new>

namespace doudizhu::engine {
namespace {

struct SceneState {
  HWND window = 0;
  std::unique_ptr<SceneCanvas> main;
  SceneCanvas* current = nullptr;
  bool begun = false;
  std::unique_ptr<GlyphFont> default_font;
  GlyphFont* font = nullptr;
};

SceneState& Scene() {
  static SceneState state;
  return state;
}

// A glyph font on the scene window's device context; null on failure.
std::unique_ptr<GlyphFont> MakeFont(const LOGFONTA* logfont, uint32_t flags) {
  std::unique_ptr<GlyphFont> font(new (std::nothrow) GlyphFont());
  if (!font) return nullptr;
  HWND window = Scene().window;
  const platform::user::WindowDC dc = window != 0 ? platform::user::WindowDC(window) : platform::user::WindowDC();
  const int made = font->Create(dc.get(), logfont, flags);
  if (made == 0) return nullptr;
  return font;
}

}  // namespace

int StartScene(HWND window, int32_t width, int32_t height) {
  SceneState& scene = Scene();
  if (window == 0 || width == 0 || height == 0 || scene.main) return 0;
  scene.window = window;
  scene.default_font = MakeFont(nullptr, 0);
  scene.font = nullptr;
  if (!scene.default_font || CreateSceneSurface(width, height) == 0) {
    scene.default_font.reset();
    scene.main.reset();
    scene.current = nullptr;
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
  scene.font = nullptr;
  scene.default_font.reset();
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
    // A scene that drew nothing has nothing to show: no window DC for it.
    const RECT& drawn = target->dirty_rect();
    if (present != 0 && target == scene.main.get() && scene.window != 0 && drawn.right > drawn.left &&
        drawn.bottom > drawn.top) {
      target->Present(platform::user::WindowDC(scene.window).get());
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

void PresentScene(HDC dc, const RECT* destination, const RECT* source) {
  if (SceneCanvas* main = GetMainScene(); main != nullptr && dc != 0) main->CopyToDC(dc, destination, source);
}

int SaveSceneShot(const char* path, int kind) {
  SceneCanvas* main = GetMainScene();
  return main != nullptr && main->SaveScreenshot(path, kind) ? 1 : 0;
}

int DrawImage(const RECT* clip, SceneImageItem* image) {
  SceneCanvas* target = GetCurrentScene();
  return target != nullptr && target->AddImage(clip, image) ? 1 : 0;
}

int DrawImageAt(const RECT* clip, int32_t x, int32_t y, SceneImageItem* image) {
  if (image == nullptr) return 0;
  image->dx = x;
  image->dy = y;
  return DrawImage(clip, image);
}

int DrawFlashAt(const RECT* clip, int32_t x, int32_t y, FlashHost* host) {
  SceneCanvas* target = GetCurrentScene();
  return target != nullptr && target->AddFlash(clip, x, y, host) ? 1 : 0;
}

int QueueShape5(const RECT* clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
  SceneCanvas* target = GetCurrentScene();
  return target != nullptr && target->AddFillRect(clip, x1, y1, x2, y2, colour) ? 1 : 0;
}

int QueueShape7(const RECT* clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
  SceneCanvas* target = GetCurrentScene();
  return target != nullptr && target->AddRectOutline(clip, x1, y1, x2, y2, colour) ? 1 : 0;
}

int QueueShape8(const RECT* clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
  SceneCanvas* target = GetCurrentScene();
  return target != nullptr && target->AddLine(clip, x1, y1, x2, y2, colour) ? 1 : 0;
}

int DrawText(const RECT* clip, int32_t x, int32_t y, uint32_t colour, const char* text) {
  SceneCanvas* target = GetCurrentScene();
  if (target == nullptr || text == nullptr || text[0] == 0 || colour == 0) return 0;
  return target->AddText(clip, x, y, GetCurrentFont(), colour, text) ? 1 : 0;
}

int DrawTextFormat(const RECT* clip, int32_t x, int32_t y, int mark_dirty, uint32_t colour, const char* format, ...) {
  // Main thread only, as the scene is: one buffer for every call.
  static char buffer[kSceneFormatSize];
  va_list arguments;
  va_start(arguments, format);
  FormatBoundedV(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  SIZE size = MeasureText(buffer);
  if (mark_dirty == 1) {
    RECT rect{x, y, x + size.cx, y + size.cy};
    AddDirtyRect(&rect);
  }
  return DrawText(clip, x, y, colour, buffer);
}

GlyphFont* CreateFontByName(const char* face, int32_t height, uint32_t flags, int) {
  LOGFONTA logfont{};
  logfont.lfHeight = height;
  logfont.lfWeight = FW_NORMAL;
  logfont.lfCharSet = DEFAULT_CHARSET;
  if (face != nullptr) ::engine::CopyText(logfont.lfFaceName, sizeof logfont.lfFaceName, face);
  return MakeFont(&logfont, flags).release();
}

void ReleaseFont(GlyphFont* font) {
  SceneState& scene = Scene();
  if (font == nullptr || font == scene.default_font.get()) return;
  if (scene.font == font) scene.font = nullptr;
  delete font;
}

GlyphFont* SelectFont(GlyphFont* font) {
  SceneState& scene = Scene();
  GlyphFont* previous = scene.font;
  scene.font = font == scene.default_font.get() ? nullptr : font;
  return previous;
}

GlyphFont* GetCurrentFont() {
  SceneState& scene = Scene();
  return scene.font != nullptr ? scene.font : scene.default_font.get();
}

GlyphFont* GetDefaultFont() { return Scene().default_font.get(); }

int32_t GetFontHeight() {
  GlyphFont* font = GetCurrentFont();
  return font != nullptr ? font->LineHeight() : 0;
}

SIZE MeasureText(const char* text) {
  GlyphFont* font = GetCurrentFont();
  if (font == nullptr || text == nullptr) return SIZE{0, 0};
  return font->MeasureText(text);
}

Surface* LoadImage(const void* data, DWORD size) { return LoadTexture(data, size); }

int SaveImage(const Surface* image, int kind, const char* path, int option) {
  return SaveTexture(image, kind, path, option);
}

Surface* CreateImage(int32_t width, int32_t height, int) { return Surface::Create(width, height, 0).release(); }

void FreeImage(Surface* image) { FreeTexture(image); }

int GetImageWidth(const Surface* image, int frame_width) { return GetTextureWidth(image, frame_width); }

int GetImageHeight(const Surface* image) { return GetTextureHeight(image); }

SceneCanvas* CreateSurface(int32_t width, int32_t height, int) {
  std::unique_ptr<SceneCanvas> surface = SceneCanvas::Create(0);
  if (!surface || !surface->Resize(width, height)) return nullptr;
  return surface.release();
}

void DestroySurface(SceneCanvas* surface) {
  SceneState& scene = Scene();
  if (surface == nullptr || surface == scene.main.get()) return;
  if (scene.current == surface) {
    scene.current = scene.main.get();
    scene.begun = false;
  }
  delete surface;
}

}  // namespace doudizhu::engine
