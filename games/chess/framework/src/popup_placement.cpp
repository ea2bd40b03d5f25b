/*
 * Computes where the blog and menu windows open from the frame rectangle and the window sizes,
 * without moving anything.
 */
#include "chess/framework/popup_placement.h"

namespace chess::framework {

POINT BlogWindowPosition(const RECT& f, LONG blogHeight, uint8_t opening) {
  POINT at{f.right - 575, 0};
  switch (opening) {
    case kBlogByTitleBar: at.y = f.top + 50; break;
    case kBlogByGameArea: at.y = f.bottom - 100 - blogHeight; break;
    default: at.y = f.top + (f.bottom - f.top - blogHeight) / 2; break;
  }
  return at;
}

POINT MenuPosition(POINT cursor, const RECT& f, LONG menuWidth, LONG menuHeight) {
  POINT at = cursor;
  // With cursor x 950, width 100 and right edge 1000, 1050 overflows, so the menu opens leftward
  // at 850.
  if (at.x + menuWidth > f.right) at.x -= menuWidth;
  if (at.y + menuHeight > f.bottom) at.y -= menuHeight;
  return at;
}

}  // namespace chess::framework
