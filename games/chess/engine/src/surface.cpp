/*
 * Directs drawing to CanvasDC objects: ownCanvas_ belongs to the surface and serves the window,
 * while currentCanvas_ is the drawing target and may be a canvas borrowed from the scene pool.
 * BeginScene chooses the target, the draw calls add commands to it, and EndScene flushes them and
 * points back to the window canvas, which Present shows. Startup creates the canvas by way of
 * Resize, and Shutdown deletes it.
 */
#include "chess/engine/surface.h"

#include "chess/engine/images.h"
#include "engine/base/engine_globals.h"
#include "engine/base/utility.h"
#include "engine/log/engine_log.h"
#include "engine/pool/object_pools.h"
#include "engine/surface/surface.h"

#include <cstdio>
#include <new>

namespace chess::engine {
namespace {

RECT SizedRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  return ::engine::RectFromSize(x, y, width, height);
}

// The core canvas refuses the same sources; checked first so that a refused
// image leaves no background behind.
bool UsableSource(const SceneImageSource* image) {
  return image != nullptr && image->texture != 0 && image->opacity != 0 && image->x >= 0 && image->y >= 0 &&
         image->width > 0 && image->height > 0;
}

}  // namespace

ISurface::~ISurface() {
  Shutdown();
  delete ownCanvas_;
}

void ISurface::SetVisible(BOOL visible) {
  if (ownCanvas_ == nullptr) return;
  if (!visible) {
    ownCanvas_->SetVisibility(kVisibilityHidden);
    return;
  }
  ownCanvas_->SetVisibility(kVisibilityDrawing);
  // What the canvas showed before it was hidden may be out of date, so all of it is marked for
  // redrawing.
  ownCanvas_->InvalidateAll();
}

// Returns the colour it was given, not the previous one, and does so even without a canvas.
uint32_t ISurface::SetClearColor(uint32_t color) {
  if (currentCanvas_ != nullptr) currentCanvas_->SetClearColor(color);
  return color;
}

BOOL ISurface::BeginScene(DWORD texture) {
  // Scenes do not nest: a second begin is refused and the open scene stays as it is.
  if (sceneOpen_) {
    ::engine::WriteLog(0, "ISurface: Can't begin scene!");
    return FALSE;
  }
  // Render textures are the canvases of this generation lent to the scene pool.
  auto* lent = texture != 0 ? dynamic_cast<CanvasDC*>(::engine::Pools().scenes.Get(texture)) : nullptr;
  // A texture id that yields no CanvasDC draws to the window canvas instead of failing.
  currentCanvas_ = lent != nullptr ? lent : ownCanvas_;
  if (currentCanvas_ == nullptr) return FALSE;
  sceneOpen_ = TRUE;
  currentCanvas_->BeginScene();
  return TRUE;
}

BOOL ISurface::EndScene() {
  // Flushed before the target is reset; otherwise a scene drawn into a texture would flush the
  // window canvas instead.
  BOOL result = currentCanvas_ != nullptr ? currentCanvas_->Flush() : FALSE;
  currentCanvas_ = ownCanvas_;
  sceneOpen_ = FALSE;
  return result;
}

BOOL ISurface::Present(HWND window, BOOL refuse_while_texture) {
  // Refuses only while an open scene draws into a borrowed canvas; an open scene on the window
  // canvas can still be presented.
  if (refuse_while_texture && sceneOpen_ && currentCanvas_ != ownCanvas_) return FALSE;
  if (ownCanvas_ == nullptr) return FALSE;
  return ownCanvas_->Present(window != 0 ? window : window_);
}

DWORD ISurface::CopyToTexture(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (ownCanvas_ == nullptr || ownCanvas_->bitmap() == nullptr || width <= 0 || height <= 0) return 0;
  DWORD texture = ::engine::CreateTexture(width, height, 0);
  ::engine::Bitmap* target = ::engine::GetTextureBitmap(texture);
  if (target == nullptr) return 0;
  // x and y select the corner in the window canvas; the copy lands at 0, 0 of the new texture.
  target->Blit(0, 0, *ownCanvas_->bitmap(), x, y, width, height);
  return texture;
}

BOOL ISurface::SaveScreenshot(const char* name, uint32_t type) {
  if (ownCanvas_ == nullptr) return FALSE;
  // A nonempty name is used as given; null or an empty one leads to the numbered name below.
  if (name != nullptr && name[0] != 0) return ownCanvas_->SaveImage(name, type);
  const char* extension = ScreenshotExtension(type);
  int number = ::engine::FirstFreeShot(extension);
  if (number < 0) return FALSE;
  char shot[32];
  // The number is padded to three digits, so 7 gives a name starting with Shot007.
  std::snprintf(shot, sizeof shot, "Shot%03d.%s", number, extension);
  char full[MAX_PATH];
  ::engine::EngineGlobals::MakeFullPath(shot, full, sizeof full);
  return ownCanvas_->SaveImage(full, type);
}

BOOL ISurface::Resize(int32_t width, int32_t height) {
  // A zero size is refused, so an existing canvas keeps its dimensions.
  if (width == 0 || height == 0) return FALSE;
  // The canvas is created on the first resize and needs window_ to be set by then.
  if (ownCanvas_ == nullptr) {
    ownCanvas_ = new (std::nothrow) CanvasDC;
    if (ownCanvas_ == nullptr || !ownCanvas_->Startup(window_)) return FALSE;
    currentCanvas_ = ownCanvas_;
  }
  return ownCanvas_->Resize(width, height);
}

int32_t ISurface::GetWidth() { return ownCanvas_ != nullptr ? ownCanvas_->Width() : 0; }

int32_t ISurface::GetHeight() { return ownCanvas_ != nullptr ? ownCanvas_->Height() : 0; }

void ISurface::InvalidateAll() {
  if (ownCanvas_ != nullptr) ownCanvas_->InvalidateAll();
}

uint32_t ISurface::GetDirtyCount() { return ownCanvas_ != nullptr ? ownCanvas_->DirtyCount() : 0; }

void ISurface::GetInvalidRect(RECT* out) {
  if (out != nullptr) *out = ownCanvas_ != nullptr ? ownCanvas_->LastDirty() : RECT{};
}

void ISurface::Invalidate(int32_t x, int32_t y, int32_t width, int32_t height) {
  // A zero size is passed on as a null rectangle, not as an empty one.
  if (width == 0 || height == 0) return InvalidateRect(nullptr, nullptr);
  RECT rect = SizedRect(x, y, width, height);
  InvalidateRect(&rect, nullptr);
}

void ISurface::InvalidateRect(const RECT* rect, RECT* previous) {
  if (ownCanvas_ != nullptr) ownCanvas_->InvalidateRect(rect, previous);
}

void ISurface::GetClipRect(RECT* out) {
  if (out != nullptr) *out = currentCanvas_ != nullptr ? currentCanvas_->GetClipRect() : RECT{};
}

void ISurface::SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (width == 0 || height == 0) return SetClipRectEx(nullptr, nullptr);
  RECT rect = SizedRect(x, y, width, height);
  SetClipRectEx(&rect, nullptr);
}

void ISurface::SetClipRectEx(const RECT* rect, RECT* previous) {
  // Clipping applies to the current target, so inside a texture scene it affects the borrowed
  // canvas, whereas invalidation and regions stay with the window canvas.
  if (currentCanvas_ != nullptr) currentCanvas_->SetClipRect(rect, previous);
}

int32_t ISurface::SetRegion(int which, const RECT* rect, RECT* previous) {
  return ownCanvas_ != nullptr ? ownCanvas_->SetRegion(which, rect, previous) : 0;
}

void ISurface::GetFirstRegion(RECT* out) {
  if (out != nullptr) *out = ownCanvas_ != nullptr ? ownCanvas_->Region(0) : RECT{};
}

int32_t ISurface::SetFirstRegion(int32_t x, int32_t y, int32_t width, int32_t height) {
  // A zero size gives an empty rectangle here, unlike in Invalidate and SetClipRect, where it
  // becomes null.
  RECT rect = width == 0 || height == 0 ? RECT{} : SizedRect(x, y, width, height);
  return SetRegion(0, &rect, nullptr);
}

int32_t ISurface::SetFirstRegionEx(const RECT* rect, RECT* previous) { return SetRegion(0, rect, previous); }

void ISurface::GetSecondRegion(RECT* out) {
  if (out != nullptr) *out = ownCanvas_ != nullptr ? ownCanvas_->Region(1) : RECT{};
}

int32_t ISurface::SetSecondRegion(int32_t x, int32_t y, int32_t width, int32_t height) {
  RECT rect = width == 0 || height == 0 ? RECT{} : SizedRect(x, y, width, height);
  return SetRegion(1, &rect, nullptr);
}

int32_t ISurface::SetSecondRegionEx(const RECT* rect, RECT* previous) { return SetRegion(1, rect, previous); }

uint32_t ISurface::SetBlendMode(uint32_t mode) {
  return currentCanvas_ != nullptr ? currentCanvas_->SetBlendMode(mode) : 0;
}

uint32_t ISurface::GetBlendMode() { return currentCanvas_ != nullptr ? currentCanvas_->GetBlendMode() : 0; }

BOOL ISurface::DrawImage(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color,
                         uint32_t back_color, const SceneImageSource* image) {
  if (currentCanvas_ == nullptr || width < 0 || height < 0 || !UsableSource(image)) return FALSE;
  // The background goes under the image as a fill of its destination.
  bool sized = width != 0 && height != 0;
  // The top byte of back_color is its alpha, and with alpha zero no background is added. If the
  // fill is refused, the image is not drawn either.
  if ((back_color >> 24) != 0 && !currentCanvas_->AddRectCommand(clip, x, y, sized ? width : image->width,
                                                                   sized ? height : image->height, 0, back_color))
    return FALSE;
  // The background argument is 0 because the fill has already been added.
  return currentCanvas_->AddImageCommand(clip, x, y, width, height, color, 0, image);
}

BOOL ISurface::DrawText(const RECT* clip, int32_t x, int32_t y, int32_t wrap_width, DWORD flags, uint32_t color,
                        uint32_t back_color, const char* text, int32_t length) {
  return currentCanvas_ != nullptr ? currentCanvas_->AddTextCommand(clip, x, y, wrap_width, flags, color,
                                                                    back_color, GetFont(), text, length)
                                   : FALSE;
}

BOOL ISurface::FillRect(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t fill,
                        uint32_t outline) {
  // AddRectCommand takes the outline before the fill, the reverse of this method's parameters.
  return currentCanvas_ != nullptr ? currentCanvas_->AddRectCommand(clip, x, y, width, height, outline, fill)
                                   : FALSE;
}

BOOL ISurface::DrawLine(const RECT* clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color) {
  return currentCanvas_ != nullptr ? currentCanvas_->AddLineCommand(clip, x0, y0, x1, y1, color) : FALSE;
}

DWORD ISurface::SelectFont(DWORD font) {
  // Returns the raw selection, which is 0 while the default font is in use; passing that back
  // restores the default.
  DWORD previous = currentFont_;
  currentFont_ = font;
  return previous;
}

DWORD ISurface::GetDefaultFont() { return defaultFont_; }

DWORD ISurface::GetFont() { return currentFont_ != 0 ? currentFont_ : defaultFont_; }

void* ISurface::CreateBufferObject(const void*, uint32_t, const SceneImageSource*, int32_t, int32_t) {
  return nullptr;
}

BOOL ISurface::Startup(HWND window, int32_t width, int32_t height) {
  // Starting again first drops the old canvas and font. It must come before window_ is set,
  // because Shutdown clears it.
  Shutdown();
  window_ = window;
  if (width != 0 && height != 0) {
    defaultFont_ = ::engine::CreateXFont("宋体", 12, 0, 0);
    if (defaultFont_ != 0 && Resize(width, height)) return TRUE;
  }
  // Reached on a zero size or when the font or canvas fails; it undoes whatever part had
  // succeeded.
  Shutdown();
  return FALSE;
}

BOOL ISurface::Shutdown() {
  // Can run repeatedly, as it does when the destructor follows an explicit call: deleting null
  // does nothing, and the font is released only while its handle is nonzero.
  delete ownCanvas_;
  ownCanvas_ = nullptr;
  // A borrowed canvas is not owned here, so the pointer is dropped without a delete.
  currentCanvas_ = nullptr;
  sceneOpen_ = FALSE;
  if (defaultFont_ != 0) ::engine::ReleaseXFont(defaultFont_);
  defaultFont_ = 0;
  currentFont_ = 0;
  window_ = 0;
  return TRUE;
}

}  // namespace chess::engine
