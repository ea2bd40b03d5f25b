// Build 2.20.0's forms of the surface operations: the clear colour, the
// canvas zoom, the visibility switch and the effect object (scenes and
// presenting are the core's surface_present.cpp).
#include "engine/surface/surface.h"

namespace engine {
namespace {

// Just a zero width or height gives the empty rectangle; a negative size passes through inverted,
// and the canvas setter then stores it as empty. (10, 10, 100, 50) gives 10, 10, 110, 60.
RECT SizedRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  return width != 0 && height != 0 ? RECT{x, y, x + width, y + height} : RECT{};
}

void ZoomRectOf(CanvasDC* canvas, bool source, RECT* out) {
  if (out == nullptr) return;
  // Without a canvas the caller still gets an empty rectangle and not its own old contents.
  if (canvas == nullptr) {
    *out = RECT{};
    return;
  }
  *out = source ? canvas->generation().copySource : canvas->generation().copyTarget;
}

}  // namespace

void ISurface::Clear(uint32_t color) {
  if (currentCanvas_ != nullptr) currentCanvas_->SetClearColor(color);
}

void ISurface::GetZoomSource(RECT* out) { ZoomRectOf(ownCanvas_, true, out); }

BOOL ISurface::SetZoomSource(int32_t x, int32_t y, int32_t width, int32_t height) {
  const RECT rect = SizedRect(x, y, width, height);
  return SetZoomRect(true, &rect, nullptr);
}

BOOL ISurface::SetZoomSourceRect(const RECT* rect, RECT* old) { return SetZoomRect(true, rect, old); }

void ISurface::GetZoomTarget(RECT* out) { ZoomRectOf(ownCanvas_, false, out); }

BOOL ISurface::SetZoomTarget(int32_t x, int32_t y, int32_t width, int32_t height) {
  const RECT rect = SizedRect(x, y, width, height);
  return SetZoomRect(false, &rect, nullptr);
}

BOOL ISurface::SetZoomTargetRect(const RECT* rect, RECT* old) { return SetZoomRect(false, rect, old); }

BOOL ISurface::SetZoomRect(bool source, const RECT* rect, RECT* old) {
  if (ownCanvas_ == nullptr) return FALSE;
  CanvasGeneration& g = ownCanvas_->generation();
  // A copy, because the setter below overwrites the field.
  const RECT previous = source ? g.copySource : g.copyTarget;
  if (old != nullptr) *old = previous;
  // The area used so far is marked for presenting here, since with both rectangles set the setters
  // mark just the new areas. An empty previous rectangle has nothing to mark.
  if (previous.right > previous.left && previous.bottom > previous.top) ownCanvas_->SetInvalidRect(&previous, nullptr);
  if (source)
    g.SetCopySource(*ownCanvas_, rect);
  else
    g.SetCopyTarget(*ownCanvas_, rect);
  // The answer is the zoom flag and not success: the first rectangle of a pair is stored and still
  // gives FALSE, the second gives TRUE.
  return g.copyArmed ? TRUE : FALSE;
}

BOOL ISurface::IsZoomOn() const { return ownCanvas_ != nullptr && ownCanvas_->generation().copyArmed ? TRUE : FALSE; }

void ISurface::SetVisible(BOOL visible) { SetActive(visible); }

ParticleEffect* ISurface::CreateEffect(const void* settings, uint32_t size, const SceneImageSource* image,
                                       int32_t hot_x, int32_t hot_y) {
  return NewEffect(settings, size, image, hot_x, hot_y);
}

}  // namespace engine
