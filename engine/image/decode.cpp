// The decoder of a block, chosen by its first bytes.
#include "engine/image/image_codecs.h"

#include "engine/config/input_limits.h"

#include <cstring>

namespace engine {
namespace {

// The size is compared first, so a block shorter than the prefix is never read past its end. The
// explicit length allows prefixes with zero bytes in them.
bool StartsWith(const uint8_t* bytes, DWORD size, const void* prefix, DWORD length) {
  return size >= length && std::memcmp(bytes, prefix, length) == 0;
}

}  // namespace

bool ImageSizeAllowed(uint64_t width, uint64_t height) {
  const uint64_t side = static_cast<uint64_t>(kMaxImageSide);
  // Bounding each side before the multiplication keeps a pair of huge sides from wrapping round to
  // a small product.
  if (width == 0 || height == 0 || width > side || height > side) return false;
  return width * height <= CurrentInputLimits().image_pixels;
}

// A match is only a first sorting: the two bytes BM are enough to reach LoadBmpImage, which still
// checks the headers and sizes itself.
ImageFormat DetectImageFormat(const void* data, DWORD size) {
  if (data == nullptr) return ImageFormat::kNone;
  auto* bytes = static_cast<const uint8_t*>(data);
  if (StartsWith(bytes, size, "\x89QMX", 4)) return ImageFormat::kQmx;
  if (StartsWith(bytes, size, "\x89PNG\r\n\x1A\n", 8)) return ImageFormat::kPng;
  if (StartsWith(bytes, size, "\xFF\xD8", 2)) return ImageFormat::kJpeg;
  if (StartsWith(bytes, size, "BM", 2)) return ImageFormat::kBmp;
  if (StartsWith(bytes, size, "\x00\x00\x02\x00", 4)) return ImageFormat::kTga;
  return ImageFormat::kNone;
}

// Null stands both for an unknown format and for a picture its loader refused; the caller cannot
// tell them apart.
Bitmap* DecodeImage(void* data, DWORD size) {
  switch (DetectImageFormat(data, size)) {
    case ImageFormat::kQmx:
      return LoadQmxImage(data, size);
    case ImageFormat::kPng:
      return LoadPngImage(data, size);
    case ImageFormat::kJpeg:
      return LoadJpegImage(data, size);
    case ImageFormat::kBmp:
      return LoadBmpImage(data, size);
    case ImageFormat::kTga:
      return LoadTgaImage(data, size);
    case ImageFormat::kNone:
      break;
  }
  return nullptr;
}

}  // namespace engine
