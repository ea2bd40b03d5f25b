#include "controls/paint_area.h"

#include "engine/base/utility.h"

namespace engine::controls {

bool VisiblePart(ISurface* surface, int32_t x, int32_t y, int32_t width, int32_t height, RECT* out) {
  if (surface == nullptr || width <= 0 || height <= 0) return false;
  RECT element{x, y, x + width, y + height};
  RECT clip{};
  surface->GetClipRect(&clip);
  if (RectIsEmpty(&clip)) {
    *out = element;
    return true;
  }
  return RectIntersect(out, &element, &clip) != 0;
}

}  // namespace engine::controls
