// Small element helpers of the library's controls: the opacity of a look's
// frames (this engine keeps it per frame), placing at a shell point and the
// hand cursor.
#pragma once

#include "chess/engine/gui.h"

#include <cstdint>

namespace chess::controls {

// Mode 0 sets, 1 adds, 2 subtracts; frame -1 all frames. Nothing without a
// look.
void AdjustLookAlpha(::chess::engine::GUI* element, int32_t alpha, int32_t mode, int32_t frame);
inline void SetLookAlpha(::chess::engine::GUI* element, int32_t alpha) { AdjustLookAlpha(element, alpha, 0, -1); }
// The system's hand cursor, loaded once.
HCURSOR SystemHandCursor();
// Places the element at a point of the shell (its parent's frame moved out).
void SetScreenPosition(::chess::engine::GUI* element, int32_t x, int32_t y);

}  // namespace chess::controls
