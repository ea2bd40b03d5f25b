// The decoders: the core's codecs where the rules are the same, this
// engine's QMX version and its stricter BMP size rule in front of them.
#include "doudizhu/engine/glyph/scratch_buffer.h"
#include "doudizhu/engine/image/image_files.h"

#include <cstring>

namespace doudizhu::engine {
namespace {

// Turns encoded image bytes, or a GDI bitmap, into a Surface. The decoders pass the bytes to the
// core's loaders and hand the result to Adopt, which makes the Surface from it; a null result
// means failure.
constexpr DWORD kBmpHeadersSize = 54;

// Assembles the value low byte first, one byte at a time, so p needs no alignment: bytes 36 10 00
// 00 (hex) give 0x1036.
uint32_t Word(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

std::unique_ptr<Surface> Adopt(::engine::Bitmap* decoded) {
  // Owns the core bitmap from here on, so it is freed on return whether or not a Surface was made.
  std::unique_ptr<::engine::Bitmap> owner(decoded);
  return owner ? Surface::CopyOf(*owner) : nullptr;
}

}  // namespace

std::unique_ptr<Surface> DecodeQmxImage(const void* data, DWORD size) {
  return Adopt(::engine::LoadQmxImage(data, size, kQmxDialect));
}

std::unique_ptr<Surface> DecodePngImage(const void* data, DWORD size) {
  return Adopt(::engine::LoadPngImage(data, size));
}

std::unique_ptr<Surface> DecodeJpegImage(const void* data, DWORD size) {
  return Adopt(::engine::LoadJpegImage(data, size));
}

std::unique_ptr<Surface> DecodeBmpImage(void* data, DWORD size) {
  // This check must come before the read of bytes 34 to 37 below.
  if (data == nullptr || size < kBmpHeadersSize) return nullptr;
  // The image-size field must name the data exactly; the core also takes 0.
  if (Word(static_cast<const uint8_t*>(data) + 34) == 0) return nullptr;
  return Adopt(::engine::LoadBmpImage(data, size));
}

std::unique_ptr<Surface> DecodeTgaImage(const void* data, DWORD size) {
  return Adopt(::engine::LoadTgaImage(data, size));
}

// The handle stays with the caller: it is only read here, not deleted.
std::unique_ptr<Surface> SurfaceFromBitmapHandle(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap == 0 || GetObjectA(bitmap, sizeof info, &info) == 0) return nullptr;
  if (info.bmBitsPixel != 24 && info.bmBitsPixel != 32) return nullptr;
  int32_t height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  std::unique_ptr<Surface> surface = Surface::Create(info.bmWidth, height, 0);
  if (!surface) return nullptr;
  // bmWidthBytes includes row padding: 5 pixels at 24 bits take 15 bytes but a 16-byte row, so 4
  // rows need 64.
  size_t bytes = static_cast<size_t>(info.bmWidthBytes) * static_cast<size_t>(height);
  ScratchLease lease(ImageScratch(), bytes);
  if (lease.data() == nullptr) return nullptr;
  if (GetBitmapBits(bitmap, static_cast<LONG>(bytes), lease.data()) == 0) return nullptr;
  if (!surface->ImportPixels(lease.data(), info.bmWidth, height, info.bmBitsPixel, false)) return nullptr;
  return surface;
}

}  // namespace doudizhu::engine
