#include "widgets/WindowRegion.h"

#include "platform/display/layered.h"
#include "platform/gdi/wingdi.h"

namespace widgets {

bool SetRoundedWindowRegion(HWND window, int width, int height, int corner) {
  if (window == 0) return false;
  HRGN region = CreateRoundRectRgn(0, 0, width + 1, height + 1, corner, corner);
  if (region == 0) return false;
  if (SetWindowRgn(window, region, TRUE)) return true;
  DeleteObject(region);
  return false;
}

}  // namespace widgets
