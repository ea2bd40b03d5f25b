/*
 * Sets and reads the source and target zoom rectangles of a surface's own canvas through free
 * functions. Both sides share one path, SetSide for storing and GetSide for reading, and the state
 * itself lives in the canvas's CanvasGeneration. Storing goes through that object's setters, which
 * work out again whether the zoom is armed. A null surface, or one without a canvas, reads as
 * empty and refuses to be set.
 */
#include "engine/surface/zoom_rects.h"

#include "engine/surface/canvas_dc.h"
#include "engine/surface/surface.h"

namespace engine {
namespace {

enum class Side { kSource, kTarget };

// Used here for reading; a write through this reference would bypass Reevaluate and leave
// copyArmed stale.
RECT& RectOf(CanvasGeneration& g, Side side) { return side == Side::kSource ? g.copySource : g.copyTarget; }

BOOL SetSide(ISurface* surface, Side side, const RECT* rect, RECT* old) {
  CanvasDC* canvas = surface != nullptr ? surface->ownCanvas() : nullptr;
  if (canvas == nullptr) return FALSE;
  CanvasGeneration& g = canvas->generation();
  // Copied by value, since the setter below changes what RectOf refers to.
  const RECT previous = RectOf(g, side);
  if (old != nullptr) *old = previous;
  // Marks the area used until now, because while both sides are set the setters mark just the new
  // rectangles.
  if (previous.right > previous.left && previous.bottom > previous.top) canvas->SetInvalidRect(&previous, nullptr);
  if (side == Side::kSource)
    g.SetCopySource(*canvas, rect);
  else
    g.SetCopyTarget(*canvas, rect);
  // The zoom flag, not success: FALSE after the first side of a pair although it was stored.
  return g.copyArmed ? TRUE : FALSE;
}

// A negative size is not caught here: x 10 with width -5 gives right 5, which the setter turns
// into an empty rectangle.
RECT SizedRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  return width != 0 && height != 0 ? RECT{x, y, x + width, y + height} : RECT{};
}

void GetSide(ISurface* surface, Side side, RECT* out) {
  if (out == nullptr) return;
  CanvasDC* canvas = surface != nullptr ? surface->ownCanvas() : nullptr;
  *out = canvas != nullptr ? RectOf(canvas->generation(), side) : RECT{};
}

}  // namespace

BOOL SetZoomSourceRect(ISurface* surface, const RECT* rect, RECT* old) {
  return SetSide(surface, Side::kSource, rect, old);
}

BOOL SetZoomTargetRect(ISurface* surface, const RECT* rect, RECT* old) {
  return SetSide(surface, Side::kTarget, rect, old);
}

BOOL SetZoomSource(ISurface* surface, int32_t x, int32_t y, int32_t width, int32_t height) {
  const RECT rect = SizedRect(x, y, width, height);
  return SetZoomSourceRect(surface, &rect, nullptr);
}

BOOL SetZoomTarget(ISurface* surface, int32_t x, int32_t y, int32_t width, int32_t height) {
  const RECT rect = SizedRect(x, y, width, height);
  return SetZoomTargetRect(surface, &rect, nullptr);
}

void GetZoomSource(ISurface* surface, RECT* out) { GetSide(surface, Side::kSource, out); }

void GetZoomTarget(ISurface* surface, RECT* out) { GetSide(surface, Side::kTarget, out); }

BOOL IsZoomOn(ISurface* surface) {
  CanvasDC* canvas = surface != nullptr ? surface->ownCanvas() : nullptr;
  // BeforePresent clears the flag, so this turns FALSE after one present while the rectangles
  // themselves remain.
  return canvas != nullptr && canvas->generation().copyArmed ? TRUE : FALSE;
}

}  // namespace engine
