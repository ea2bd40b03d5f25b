// Image files in memory to new Bitmaps: QMX of this generation (format word
// 1), PNG, JPEG, BMP (24 and 32 bits, the data size named exactly) and
// uncompressed 32-bit TGA, told apart by their first bytes. The blocks are
// outside input; every refusal, library error or allocation failure gives
// null. A bottom-up BMP's rows are turned in the caller's block.
#pragma once

#include "engine/image/image_codecs.h"
#include "platform/wintypes.h"
#include "tilematch/engine/bitmap/bitmap.h"

namespace tilematch::engine {

// The version and format words of this generation's QMX files.
::engine::QmxDialect QmxFormat();

// Size 0: `data` is a file name, read with LoadDiskFile (packs included) and
// freed after decoding.
Bitmap* LoadImageFromMemory(void* data, DWORD size);

Bitmap* LoadQmxImage(const void* data, DWORD size);
Bitmap* LoadPngImage(const void* data, DWORD size);
Bitmap* LoadJpegImage(const void* data, DWORD size);
Bitmap* LoadBmpImage(void* data, DWORD size);
Bitmap* LoadTgaImage(const void* data, DWORD size);

}  // namespace tilematch::engine
