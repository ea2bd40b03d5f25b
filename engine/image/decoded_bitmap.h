// The targets of the decoders: Bitmaps whose pixels a decoder writes once.
#pragma once

#include "engine/bitmap/bitmap.h"

namespace engine {

// A new owned Bitmap of the size with its pixels unwritten (the decoder
// writes every row and clears its stride columns), or null when it cannot
// be made.
Bitmap* NewUnfilledBitmap(int32_t width, int32_t height);

// A new Bitmap of the size filled from the buffer (Bitmap::CopyFromBuffer),
// or null when it cannot be made.
Bitmap* BitmapFromBuffer(int32_t width, int32_t height, int32_t bits, void* buffer, int32_t stride_bytes, bool flip);

}  // namespace engine
