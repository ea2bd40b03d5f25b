// The engine's current scene: one render list for the main window, made by
// the engine start and released with it, the frame functions over it, the
// drawing functions that queue on the current target, the fonts (default
// "宋体" at 12) and the image front ends.
#pragma once

#include "platform/gdi/wingdi.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <memory>

namespace doudizhu::engine {

class FlashHost;
class GlyphFont;
class SceneCanvas;
class Surface;
struct SceneImageItem;

// The buffer of DrawTextFormat.
inline constexpr size_t kSceneFormatSize = 102400;

// 0 for a null window, a zero size, or when a scene exists already (the
// first stays); also when the default font cannot be made.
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
// A part of the main surface (null: all) to the destination's corner (null:
// the source's).
void PresentScene(HDC dc, const RECT* destination, const RECT* source);
// Kind 17: QMX, any other a 24-bit BMP; a null path takes the first free
// "shot???.bmp" (".qmx") of the engine's folder. 0 without a scene.
int SaveSceneShot(const char* path, int kind);

// Queue on the current target, clipped by `clip` (null: none) and the
// target's clip. The image stays the caller's until the frame ends; 0 when
// refused or a list is full.
int DrawImage(const RECT* clip, SceneImageItem* image);
// The image's destination corner moved to (x, y) first.
int DrawImageAt(const RECT* clip, int32_t x, int32_t y, SceneImageItem* image);
// A Flash movie's current frame at (x, y) in its own size.
int DrawFlashAt(const RECT* clip, int32_t x, int32_t y, FlashHost* host);
// Kind 5 fills (x1, y1) with size (x2, y2), kind 7 outlines it, kind 8 draws
// a line from (x1, y1) to (x2, y2).
int QueueShape5(const RECT* clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
int QueueShape7(const RECT* clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
int QueueShape8(const RECT* clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
// In the current font; an empty text or colour 0 draws nothing (0).
int DrawText(const RECT* clip, int32_t x, int32_t y, uint32_t colour, const char* text);
// Formats into kSceneFormatSize bytes (cut at a whole character), marks the
// text's rectangle dirty when `mark_dirty` is 1, then DrawText.
int DrawTextFormat(const RECT* clip, int32_t x, int32_t y, int mark_dirty, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 6, 7)));

// Fonts: created on the main window's device context with that face and
// height (weight 400, the default character set); `flags` are the glyph
// font's creation flags. Null on failure. The caller frees with
// ReleaseFont.
GlyphFont* CreateFontByName(const char* face, int32_t height, uint32_t flags, int option);
void ReleaseFont(GlyphFont* font);
// A created font, released with its owner.
struct SceneFontRelease {
  void operator()(GlyphFont* font) const { ReleaseFont(font); }
};
using SceneFont = std::unique_ptr<GlyphFont, SceneFontRelease>;
// Null selects the default; returns the previously selected font (null
// when that was the default).
GlyphFont* SelectFont(GlyphFont* font);
GlyphFont* GetCurrentFont();
GlyphFont* GetDefaultFont();
int32_t GetFontHeight();
SIZE MeasureText(const char* text);

// Size 0: `data` is a file name (disk, then the packs). Chosen by the first
// bytes (QMX, PNG, JPEG, BMP, true-colour TGA); null otherwise. Freed with
// FreeImage.
Surface* LoadImage(const void* data, DWORD size);
// Kind 17 QMX (`option` the compress flag), 18 a BMP of 24 bits (16 with
// `option`); 0 for other kinds.
int SaveImage(const Surface* image, int kind, const char* path, int option);
Surface* CreateImage(int32_t width, int32_t height, int option);
void FreeImage(Surface* image);
int GetImageWidth(const Surface* image, int frame_width);
int GetImageHeight(const Surface* image);
// An off-screen target for BeginScene; null on failure.
SceneCanvas* CreateSurface(int32_t width, int32_t height, int option);
void DestroySurface(SceneCanvas* surface);

}  // namespace doudizhu::engine
