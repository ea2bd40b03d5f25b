#include "widgets/WindowRegion.h"

#include "platform/display/layered.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"

namespace widgets {

bool SetRoundedWindowRegion(HWND window, int width, int height, int corner) {
  if (window == 0) return false;
  platform::gdi::OwnedObject region(CreateRoundRectRgn(0, 0, width + 1, height + 1, corner, corner));
  if (!region) return false;
  if (!SetWindowRgn(window, region.get(), TRUE)) return false;
  (void)region.Release();  // the window owns its region from now on
  return true;
}

}  // namespace widgets
