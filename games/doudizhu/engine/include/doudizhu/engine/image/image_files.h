// Image files of the engine: decoders from whole file images in memory to
// new surfaces, the texture loader that picks one by the first bytes, and
// the texture saver. PNG, JPEG and TGA decoding are the core engine's;
// QMX is this engine's own version of the format (the core's files and
// this engine's refuse each other).
#pragma once

#include "doudizhu/engine/surface/surface.h"
#include "engine/image/image_codecs.h"
#include "platform/gdi/wingdi.h"
#include "platform/wintypes.h"

#include <memory>

namespace doudizhu::engine {

inline constexpr uint32_t kQmxVersion = 0x00010001;
inline constexpr uint32_t kQmxKind = 1;
inline constexpr ::engine::QmxDialect kQmxDialect{kQmxVersion, kQmxKind, true};

// Texture saver formats.
inline constexpr int kTextureQmx = 17;
inline constexpr int kTextureBmp = 18;

// Each: a new surface, or null for data it refuses. None keeps the data.
std::unique_ptr<Surface> DecodeQmxImage(const void* data, DWORD size);
std::unique_ptr<Surface> DecodePngImage(const void* data, DWORD size);
std::unique_ptr<Surface> DecodeJpegImage(const void* data, DWORD size);
// The rows of a bottom-up image are turned over in the caller's block. The
// image-size field must equal size - offset (0 is refused) and the rows
// must fit the data.
std::unique_ptr<Surface> DecodeBmpImage(void* data, DWORD size);
std::unique_ptr<Surface> DecodeTgaImage(const void* data, DWORD size);
// A 24- or 32-bit bitmap object's pixels; null otherwise.
std::unique_ptr<Surface> SurfaceFromBitmapHandle(HBITMAP bitmap);

// The texture of a picture's bytes (a bottom-up BMP is turned over in the
// block), the decoder chosen by the first bytes; null for anything else.
// Safe on any thread for different blocks.
std::unique_ptr<Surface> DecodeTexture(void* data, DWORD size);
// Size 0: `source` is a file name read with LoadFileData; otherwise a block
// of `size` bytes (a bottom-up BMP in it is turned over in place). The
// decoder is chosen by the first bytes; null for anything else. The
// caller frees the texture with FreeTexture.
Surface* LoadTexture(const void* source, DWORD size);
// 17: QMX (compressed when `flag` is non-zero), 18: BMP of 24 bits (16 when
// `flag` is non-zero); 0 for other
// formats and a null texture.
int SaveTexture(const Surface* texture, int format, const char* path, int flag);
int GetTextureWidth(const Surface* texture, int flag);
int GetTextureHeight(const Surface* texture);
void FreeTexture(Surface* texture);

}  // namespace doudizhu::engine
