// A top-down DIB section of `bits` bits per pixel (BI_RGB) for a DC; the
// caller owns it. 0 when it cannot be made; `pixels` gets its bits.
#pragma once

#include "platform/gdi/wingdi.h"

#include <cstdint>

namespace doudizhu::engine {

HBITMAP CreateTopDownDibSection(HDC dc, int32_t width, int32_t height, int bits, void** pixels);

}  // namespace doudizhu::engine
