// The skinned windows' shape: the whole window with its corners cut.
#pragma once

#include "platform/wintypes.h"

namespace widgets {

// Sets the region of a window of `width` x `height` to a rectangle with
// corners rounded by `corner` pixels; the window owns the region once set.
// False when there is no window or the region cannot be set.
bool SetRoundedWindowRegion(HWND window, int width, int height, int corner);

}  // namespace widgets
