/*
 * Colour mixing and clipped single-line text for the painting code.
 */
#include "QrLib/Painter/DrawHelpers.h"

namespace QrLib {

COLORREF ColorBlend(COLORREF c1, COLORREF c2, int weight) {
  // Weight 0 gives a and 255 gives b. Both terms round down separately: 200 and 100 at 128 give 99
  // + 50 = 149.
  auto mix = [weight](int a, int b) { return static_cast<BYTE>(a * (255 - weight) / 255 + b * weight / 255); };
  return RGB(mix(GetRValue(c1), GetRValue(c2)), mix(GetGValue(c1), GetGValue(c2)), mix(GetBValue(c1), GetBValue(c2)));
}

void DrawTextClipped(CDC* dc, POINT point, const std::string& text, const SIZE* max_size) {
  RECT box{0, 0, 0, 0};
  dc->DrawText(text, &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  int width = box.right - box.left;
  int height = box.bottom - box.top;
  if (max_size) {
    // A limit can only shrink the box; zero or less means none.
    if (max_size->cx > 0 && max_size->cx < width) width = max_size->cx;
    if (max_size->cy > 0 && max_size->cy < height) height = max_size->cy;
  }
  box = {point.x, point.y, point.x + width, point.y + height};
  dc->SetBkMode(TRANSPARENT);
  dc->DrawText(text, &box, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace QrLib
