// Where the pieces of a frame look go: caps, edges and corners of 2, 3, 4,
// 8 or 9 frames laid over an element's rectangle.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

inline constexpr int32_t kMaxStylePieces = 9;

// Places `count` pieces of the given own sizes in `element`; `style` 0 lays
// two and three pieces out horizontally, nonzero vertically. Edges and the
// centre are stretched over the gaps between the corners; a piece left
// without room gets an empty rectangle. False for other counts.
bool LayoutStylePieces(int32_t count, int32_t style, const RECT& element, const SIZE* sizes, RECT* out);

}  // namespace engine
