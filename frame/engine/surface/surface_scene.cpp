// This line's forms of the surface operations: the pending clear colour,
// pooled textures, the copy rectangles, outlines and the effect object
// (scenes and presenting: surface_present.cpp; the four blend modes:
// surface_blend.cpp).
#include "engine/surface/surface.h"

#include "engine/pool/object_pools.h"

namespace engine {
namespace {

// A zero or negative size gives the empty rectangle, which clears the side it is set on. Right and
// bottom are exclusive: (5, 5, 20, 10) gives 5, 5, 25, 15.
RECT FromSize(int32_t x, int32_t y, int32_t width, int32_t height) {
  return width <= 0 || height <= 0 ? RECT{} : RECT{x, y, x + width, y + height};
}

}  // namespace

void ISurface::Clear(uint32_t color) {
  if (currentCanvas_ != nullptr) currentCanvas_->SetClearColor(color);
}

BOOL ISurface::DrawTexture(DWORD texture, int32_t x, int32_t y, int32_t src_x, int32_t src_y, int32_t src_width,
                           int32_t src_height) {
  // The handle is looked up in the pool now, so one that the pool does not hold is refused before
  // a command is recorded. The command goes to the own canvas, whichever canvas is current, while
  // DrawRect records into the current one.
  if (texture == 0 || Pools().textures.Get(texture) == nullptr || ownCanvas_ == nullptr) return FALSE;
  const SceneImageSource image{texture, src_x, src_y, src_width, src_height, 255};
  return ownCanvas_->AddImageCommand(nullptr, x, y, 0, 0, 0, 0, &image);
}

void ISurface::GetCopySourceRect(RECT* out) {
  // Without a canvas the caller gets an empty rectangle; a null out is ignored.
  if (out != nullptr) *out = ownCanvas_ != nullptr ? ownCanvas_->generation().copySource : RECT{};
}

BOOL ISurface::SetCopySourceRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  RECT rect = FromSize(x, y, width, height);
  return SetCopySourceRectEx(&rect, nullptr);
}

BOOL ISurface::SetCopySourceRectEx(const RECT* rect, RECT* old) {
  return SetCopyRect(&CanvasGeneration::copySource, &CanvasGeneration::SetCopySource, rect, old);
}

void ISurface::GetCopyTargetRect(RECT* out) {
  if (out != nullptr) *out = ownCanvas_ != nullptr ? ownCanvas_->generation().copyTarget : RECT{};
}

BOOL ISurface::SetCopyTargetRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  RECT rect = FromSize(x, y, width, height);
  return SetCopyTargetRectEx(&rect, nullptr);
}

BOOL ISurface::SetCopyTargetRectEx(const RECT* rect, RECT* old) {
  return SetCopyRect(&CanvasGeneration::copyTarget, &CanvasGeneration::SetCopyTarget, rect, old);
}

// Shared by both sides: the field pointer serves to read the old rectangle, and the setter does
// the storing. Writing the field directly would skip Reevaluate and leave copyArmed and the
// pending areas out of step with the rectangles.
BOOL ISurface::SetCopyRect(RECT CanvasGeneration::*field, void (CanvasGeneration::*set)(CanvasDC&, const RECT*),
                           const RECT* rect, RECT* old) {
  if (ownCanvas_ == nullptr) return FALSE;
  CanvasGeneration& generation = ownCanvas_->generation();
  // Taken before the setter replaces it.
  if (old != nullptr) *old = generation.*field;
  (generation.*set)(*ownCanvas_, rect);
  // TRUE says that there was a canvas to set the rectangle on, not that the copy is armed: a
  // source without a target also gives TRUE.
  return TRUE;
}

BOOL ISurface::DrawRect(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) {
  return currentCanvas_ != nullptr ? currentCanvas_->AddRectCommand(clip, x, y, width, height, color, 0) : FALSE;
}

ParticleEffect* ISurface::CreateEffectObject(const void* settings, uint32_t size, const SceneImageSource* image,
                                             int32_t hot_x, int32_t hot_y) {
  return NewEffect(settings, size, image, hot_x, hot_y);
}

}  // namespace engine
