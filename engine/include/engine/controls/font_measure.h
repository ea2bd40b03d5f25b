// Text measuring by font handle (the font pool's XFonts; fixed advances, so
// nothing is rendered). Every function answers 0 for an invalid handle.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

int32_t GetXFontHeight(DWORD font);
// Width in the low and height in the high half. The font's wrap width is
// set for the measurement and restored afterwards; 0 for an empty text.
uint64_t MeasureXFontText(DWORD font, int32_t wrap_width, DWORD flags, const char* text, int32_t count);
inline int32_t MeasuredWidth(uint64_t size) { return static_cast<int32_t>(size & 0xFFFFFFFFu); }
inline int32_t MeasuredHeight(uint64_t size) { return static_cast<int32_t>(size >> 32); }
// x of the start (at_end 0) or the end (at_end 1) of character `index` of
// a one-line text; at the end of the text both are its width.
int32_t GetXFontCharX(DWORD font, const char* text, int32_t index, BOOL at_end);
// The character under pixel x; `after` is 1 when x lies in its right half
// or beyond the text. 0 when a line break is met.
BOOL XFontCharFromX(DWORD font, const char* text, int32_t x, int32_t* index, int32_t* after);

}  // namespace engine
