// The canvas zoom of builds whose ISurface has no copy operations of its
// own (2.20.0): the zoom source and target rectangles of a surface's own
// canvas, kept by the line's canvas (canvas_generation.h). While both are
// non-empty the next present first stretches the source area onto the
// target area, once.
#pragma once

#include "platform/wintypes.h"

namespace engine {

class ISurface;

// Null or an empty rectangle clears it. The previous rectangle is written to
// `old` first and its area marked for presenting; with both set both areas
// are marked, otherwise the whole canvas is and presenting is active. The
// result is the zoom flag (0 without a canvas).
BOOL SetZoomSourceRect(ISurface* surface, const RECT* rect, RECT* old);
BOOL SetZoomTargetRect(ISurface* surface, const RECT* rect, RECT* old);
// A zero width or height clears it.
BOOL SetZoomSource(ISurface* surface, int32_t x, int32_t y, int32_t width, int32_t height);
BOOL SetZoomTarget(ISurface* surface, int32_t x, int32_t y, int32_t width, int32_t height);
void GetZoomSource(ISurface* surface, RECT* out);
void GetZoomTarget(ISurface* surface, RECT* out);
// Set while both rectangles wait for the next present.
BOOL IsZoomOn(ISurface* surface);

}  // namespace engine
