// Device contexts on pixels that the drawing layer does not own: window
// surfaces of the display back ends. The window layer asks for such a DC
// when a program calls GetDC, GetWindowDC or BeginPaint.
#pragma once

#include "platform/gdi/pixels.h"
#include "platform/gdi/region.h"

#include <memory>

namespace platform::gdi {

class DrawingTarget {
 public:
  virtual ~DrawingTarget() = default;
  // Current pixels; null draws nothing. Asked at every drawing call, so a
  // surface may be replaced (a window resized) while DCs are out.
  virtual std::shared_ptr<PixelBuffer> Pixels() = 0;
  // Where device point (0, 0) lies in the pixels.
  virtual POINT Origin() = 0;
  // The part of the pixels the DC may touch, in pixel coordinates.
  virtual Region Visible() = 0;
};

// A display DC (OBJ_DC) drawing on the target. DeleteDC or ReleaseTargetDC
// ends it.
HDC CreateTargetDC(std::shared_ptr<DrawingTarget> target);
// The target behind a DC made by CreateTargetDC, or null.
std::shared_ptr<DrawingTarget> TargetOf(HDC hdc);
// Puts the DC's attributes back to their defaults (a cached window DC being
// handed out again).
void ResetDC(HDC hdc);

// Screen geometry that GetDeviceCaps reports; the display back end sets it.
void SetScreenSize(int width, int height);
SIZE ScreenSize();

}  // namespace platform::gdi
