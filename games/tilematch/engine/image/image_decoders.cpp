// The core's codecs and their error recovery, with this generation's QMX
// words and its stricter QMX and BMP size rules in front of them.
#include "tilematch/engine/image/image_decoders.h"

#include "tilematch/engine/pack/resource_packs.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace tilematch::engine {
namespace {

constexpr uint32_t kQmxFormatWord = 1;
constexpr DWORD kBmpHeadersSize = 54;
constexpr uint8_t kQmxCompressed = 1;
constexpr uint8_t kQmxNoPixels = 2;

uint32_t Word(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The decoded core image's pixels become a Bitmap of this generation.
Bitmap* Adopt(::engine::Bitmap* decoded) {
  std::unique_ptr<::engine::Bitmap> owner(decoded);
  return owner ? new (std::nothrow) Bitmap(std::move(*owner)) : nullptr;
}

}  // namespace

::engine::QmxDialect QmxFormat() { return ::engine::QmxDialect{::engine::kQmxVersion, kQmxFormatWord, false}; }

Bitmap* LoadQmxImage(const void* data, DWORD size) {
  if (data == nullptr || size <= ::engine::kQmxHeaderSize) return nullptr;
  auto* bytes = static_cast<const uint8_t*>(data);
  uint8_t compression = bytes[34];
  // A raw body must fit the pixels; the core would cut it.
  if (compression != kQmxCompressed && compression != kQmxNoPixels) {
    uint64_t width = Word(bytes + 20), height = Word(bytes + 24);
    uint64_t stride_bytes = ((width + 3) / 4 * 4 + 4) * 4;  // StrideForWidth, in 64 bits
    if (Word(bytes + 36) > stride_bytes * height) return nullptr;
  }
  return Adopt(::engine::LoadQmxImage(data, size, QmxFormat()));
}

Bitmap* LoadPngImage(const void* data, DWORD size) { return Adopt(::engine::LoadPngImage(data, size)); }

Bitmap* LoadJpegImage(const void* data, DWORD size) { return Adopt(::engine::LoadJpegImage(data, size)); }

Bitmap* LoadBmpImage(void* data, DWORD size) {
  if (data == nullptr || size < kBmpHeadersSize) return nullptr;
  // The image-size field must name the data exactly; the core also takes 0.
  if (Word(static_cast<const uint8_t*>(data) + 34) == 0) return nullptr;
  return Adopt(::engine::LoadBmpImage(data, size));
}

Bitmap* LoadTgaImage(const void* data, DWORD size) { return Adopt(::engine::LoadTgaImage(data, size)); }

Bitmap* LoadImageFromMemory(void* data, DWORD size) {
  if (data == nullptr) return nullptr;
  if (size == 0) {
    DWORD loaded_size = 0;
    std::unique_ptr<void, decltype(&std::free)> loaded(LoadDiskFile(static_cast<const char*>(data), &loaded_size),
                                                       &std::free);
    return loaded ? LoadImageFromMemory(loaded.get(), loaded_size) : nullptr;
  }
  switch (::engine::DetectImageFormat(data, size)) {
    case ::engine::ImageFormat::kQmx:
      return LoadQmxImage(data, size);
    case ::engine::ImageFormat::kPng:
      return LoadPngImage(data, size);
    case ::engine::ImageFormat::kJpeg:
      return LoadJpegImage(data, size);
    case ::engine::ImageFormat::kBmp:
      return LoadBmpImage(data, size);
    case ::engine::ImageFormat::kTga:
      return LoadTgaImage(data, size);
    case ::engine::ImageFormat::kNone:
      break;
  }
  return nullptr;
}

}  // namespace tilematch::engine
