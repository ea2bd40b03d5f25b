// The last step of every decoder that decodes into a buffer first.
#pragma once

#include "engine/bitmap/bitmap.h"

namespace engine {

// A new Bitmap of the size filled from the buffer (Bitmap::CopyFromBuffer),
// or null when it cannot be made.
Bitmap* BitmapFromBuffer(int32_t width, int32_t height, int32_t bits, void* buffer, int32_t stride_bytes, bool flip);

}  // namespace engine
