// The copy rectangles of the client engine line's canvas.
#include "engine/surface/canvas_dc.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

void CanvasGeneration::SetCopySource(CanvasDC& canvas, const RECT* rect) {
  copySource = rect != nullptr && !IsEmpty(*rect) ? *rect : RECT{};
  Reevaluate(canvas);
}

void CanvasGeneration::SetCopyTarget(CanvasDC& canvas, const RECT* rect) {
  copyTarget = rect != nullptr && !IsEmpty(*rect) ? *rect : RECT{};
  Reevaluate(canvas);
}

void CanvasGeneration::Reevaluate(CanvasDC& canvas) {
  copyArmed = !IsEmpty(copySource) && !IsEmpty(copyTarget);
  if (copyArmed) {
    canvas.SetInvalidRect(&copySource, nullptr);
    canvas.SetInvalidRect(&copyTarget, nullptr);
  } else {
    canvas.InvalidateAll();
    canvas.SetPresentState(kPresentActive);
  }
}

// Nearest-pixel stretch of the source area onto the target area of the same
// Bitmap, through a copy of the source (the two may overlap). The source is
// cut at the canvas size and the target scaled in proportion.
void CanvasGeneration::BeforePresent(CanvasDC& canvas) {
  if (!copyArmed) return;
  copyArmed = false;
  Bitmap* bitmap = canvas.bitmap();
  if (bitmap == nullptr) return;
  const int32_t canvas_w = canvas.Width(), canvas_h = canvas.Height();
  const int32_t src_w = copySource.right - copySource.left, src_h = copySource.bottom - copySource.top;
  const int32_t cut_w = std::min(src_w, canvas_w), cut_h = std::min(src_h, canvas_h);
  const int32_t dst_w = static_cast<int32_t>(int64_t{copyTarget.right - copyTarget.left} * cut_w / src_w);
  const int32_t dst_h = static_cast<int32_t>(int64_t{copyTarget.bottom - copyTarget.top} * cut_h / src_h);
  if (cut_w <= 0 || cut_h <= 0 || dst_w <= 0 || dst_h <= 0) return;
  std::vector<uint32_t> source(static_cast<size_t>(cut_w) * static_cast<size_t>(cut_h), 0);
  for (int32_t y = 0; y < cut_h; ++y) {
    const int32_t sy = copySource.top + y;
    if (sy < 0 || sy >= canvas_h) continue;
    for (int32_t x = 0; x < cut_w; ++x) {
      const int32_t sx = copySource.left + x;
      if (sx >= 0 && sx < canvas_w) source[static_cast<size_t>(y) * cut_w + x] = bitmap->Row(sy)[sx];
    }
  }
  for (int32_t y = 0; y < dst_h; ++y) {
    const int32_t ty = copyTarget.top + y;
    if (ty < 0 || ty >= canvas_h) continue;
    const uint32_t* row = &source[static_cast<size_t>(int64_t{y} * cut_h / dst_h) * cut_w];
    for (int32_t x = 0; x < dst_w; ++x) {
      const int32_t tx = copyTarget.left + x;
      if (tx >= 0 && tx < canvas_w) bitmap->Row(ty)[tx] = row[int64_t{x} * cut_w / dst_w];
    }
  }
}

}  // namespace engine
