#include "engine/controls/style_layout.h"

namespace engine {
namespace {

RECT Place(LONG x, LONG y, LONG width, LONG height) {
  if (width <= 0 || height <= 0) return RECT{x, y, x, y};
  return RECT{x, y, x + width, y + height};
}

}  // namespace

bool LayoutStylePieces(int32_t count, int32_t style, const RECT& e, const SIZE* s, RECT* out) {
  const LONG width = e.right - e.left, height = e.bottom - e.top;
  auto own = [&](int i, LONG x, LONG y) { out[i] = Place(x, y, s[i].cx, s[i].cy); };
  switch (count) {
    case 2:
      own(0, e.left, e.top);
      if (style == 0)
        own(1, e.right - s[1].cx, e.top);
      else
        own(1, e.left, e.bottom - s[1].cy);
      return true;
    case 3:
      own(0, e.left, e.top);
      if (style == 0) {
        out[1] = Place(e.left + s[0].cx, e.top, width - s[0].cx - s[2].cx, s[1].cy);
        own(2, e.right - s[2].cx, e.top);
      } else {
        out[1] = Place(e.left, e.top + s[0].cy, s[1].cx, height - s[0].cy - s[2].cy);
        own(2, e.left, e.bottom - s[2].cy);
      }
      return true;
    case 4:
      own(0, e.left, e.top);
      own(1, e.right - s[1].cx, e.top);
      own(2, e.left, e.bottom - s[2].cy);
      own(3, e.right - s[3].cx, e.bottom - s[3].cy);
      return true;
    case 8:
      own(0, e.left, e.top);
      out[1] = Place(e.left + s[0].cx, e.top, width - s[0].cx - s[2].cx, s[1].cy);
      own(2, e.right - s[2].cx, e.top);
      out[3] = Place(e.left, e.top + s[0].cy, s[3].cx, height - s[0].cy - s[5].cy);
      out[4] = Place(e.right - s[4].cx, e.top + s[2].cy, s[4].cx, height - s[2].cy - s[7].cy);
      own(5, e.left, e.bottom - s[5].cy);
      out[6] = Place(e.left + s[5].cx, e.bottom - s[6].cy, width - s[5].cx - s[7].cx, s[6].cy);
      own(7, e.right - s[7].cx, e.bottom - s[7].cy);
      return true;
    case 9:
      own(0, e.left, e.top);
      out[1] = Place(e.left + s[0].cx, e.top, width - s[0].cx - s[2].cx, s[1].cy);
      own(2, e.right - s[2].cx, e.top);
      out[3] = Place(e.left, e.top + s[0].cy, s[3].cx, height - s[0].cy - s[6].cy);
      out[4] = Place(e.left + s[3].cx, e.top + s[1].cy, width - s[3].cx - s[5].cx, height - s[1].cy - s[7].cy);
      out[5] = Place(e.right - s[5].cx, e.top + s[2].cy, s[5].cx, height - s[2].cy - s[8].cy);
      own(6, e.left, e.bottom - s[6].cy);
      out[7] = Place(e.left + s[6].cx, e.bottom - s[7].cy, width - s[6].cx - s[8].cx, s[7].cy);
      own(8, e.right - s[8].cx, e.bottom - s[8].cy);
      return true;
    default:
      return false;
  }
}

}  // namespace engine
