// Hosts the Flash control windowless: its frames are drawn into a device
// context through the view object. No Flash control exists on this
// platform unless a class is registered in the layer's COM registry.
#pragma once

#include "platform/gdi/wingdi.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace doudizhu::engine {

class FlashHost {
 public:
  // Draws the current frame into `dc` at (x, y); null dc: the host's own at
  // (0, 0); zero size: the movie's. `fill` paints white first. False
  // without a control.
  bool DrawTo(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, bool fill);
};

}  // namespace doudizhu::engine
