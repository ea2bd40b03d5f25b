// The engine's own QMX image: a 48-byte header and the Bitmap's pixel block
// as it lies in memory, stored raw or as one zlib stream.
#include "base/system.h"
#include "engine/image/image_codecs.h"
#include "engine/image/qmx_format.h"
#include "image/decoded_bitmap.h"
#include "platform/kernel/owned.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr uint8_t kCompressed = 1;
constexpr uint8_t kNoPixels = 2;

uint32_t Word(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }

void PutWord(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

bool WriteAll(HANDLE file, const void* data, size_t size) {
  DWORD done = 0;
  bool ok = sys::WriteFile(file, data, static_cast<DWORD>(size), &done) && done == size;
  sys::FlushFileBuffers(file);
  return ok;
}

}  // namespace

QmxDialect CoreQmxDialect() { return QmxDialect{kQmxVersion, kQmxFormatWord, false}; }

Bitmap* LoadQmxImage(const void* data, DWORD size) { return LoadQmxImage(data, size, CoreQmxDialect()); }

Bitmap* LoadQmxImage(const void* data, DWORD size, const QmxDialect& dialect) {
  if (data == nullptr || size <= kQmxHeaderSize) return nullptr;
  auto* bytes = static_cast<const uint8_t*>(data);
  if (Word(bytes) != kQmxMagic || Word(bytes + 4) != dialect.version || Word(bytes + 8) != dialect.format_word ||
      Word(bytes + 16) != kQmxHeaderSize)
    return nullptr;
  uint32_t width = Word(bytes + 20), height = Word(bytes + 24), stored_stride = Word(bytes + 28);
  uint32_t data_size = Word(bytes + 36);
  if (width == 0 || height == 0 || width > stored_stride || size - kQmxHeaderSize < data_size) return nullptr;
  if (!ImageSizeAllowed(width, height)) return nullptr;
  // The stored block is the Bitmap's own, stride columns included: it is
  // written once, and what the data leaves short is zeroed.
  std::unique_ptr<Bitmap> bitmap(NewUnfilledBitmap(static_cast<int32_t>(width), static_cast<int32_t>(height)));
  if (!bitmap) return nullptr;
  const uint8_t* pixel_data = bytes + kQmxHeaderSize;
  uint64_t capacity = uint64_t(bitmap->GetStrideBytes()) * bitmap->GetHeight();
  auto* block = reinterpret_cast<uint8_t*>(bitmap->GetPixels());
  uint64_t written = 0;
  uint8_t compression = bytes[34];
  if (compression == kCompressed) {
    uLongf out = static_cast<uLongf>(capacity);
    if (uncompress(block, &out, pixel_data, data_size) != Z_OK) return nullptr;
    written = out;
  } else if (compression != kNoPixels) {
    written = std::min<uint64_t>(data_size, capacity);
    std::memcpy(block, pixel_data, static_cast<size_t>(written));
  }
  std::memset(block + written, 0, static_cast<size_t>(capacity - written));
  return bitmap.release();
}

bool WriteQmxFile(HANDLE file, const Bitmap& bitmap, bool compress, const QmxDialect& dialect) {
  const uint32_t* pixels = bitmap.GetPixels();
  if (pixels == nullptr) return false;
  size_t raw_size = static_cast<size_t>(bitmap.GetStrideBytes()) * static_cast<size_t>(bitmap.GetHeight());
  const void* body = pixels;
  size_t body_size = raw_size;
  std::vector<uint8_t> packed;
  if (compress) {
    uLongf bound = compressBound(static_cast<uLong>(raw_size));
    try {
      packed.resize(bound);
    } catch (const std::bad_alloc&) {
      return false;
    }
    if (::compress(packed.data(), &bound, reinterpret_cast<const Bytef*>(pixels), static_cast<uLong>(raw_size)) !=
        Z_OK)
      return false;
    body = packed.data();
    body_size = bound;
  }
  uint8_t header[kQmxHeaderSize] = {};
  PutWord(header, kQmxMagic);
  PutWord(header + 4, dialect.version);
  PutWord(header + 8, dialect.format_word);
  PutWord(header + 16, kQmxHeaderSize);
  PutWord(header + 20, static_cast<uint32_t>(bitmap.GetWidth()));
  PutWord(header + 24, static_cast<uint32_t>(bitmap.GetHeight()));
  PutWord(header + 28, static_cast<uint32_t>(bitmap.GetStrideBytes()));
  if (dialect.pitch_byte_first) {
    header[32] = static_cast<uint8_t>(bitmap.GetStride());
    header[33] = 4;
  } else {
    header[32] = 4;
    header[33] = 32;
  }
  header[34] = compress ? kCompressed : 0;
  PutWord(header + 36, static_cast<uint32_t>(body_size));
  if (!WriteAll(file, header, sizeof header)) return false;
  return WriteAll(file, body, body_size);
}

bool Bitmap::WriteQmx(HANDLE file, bool compress) const { return WriteQmxFile(file, *this, compress, CoreQmxDialect()); }

bool Bitmap::SaveQmx(const char* path, bool compress) const {
  if (path == nullptr) return false;
  const platform::OwnedHandle file(sys::CreateFile(path, sys::kGenericRead | sys::kGenericWrite, 0, false,
                                                   sys::kCreateAlways, sys::kAttributeNormal));
  return file && WriteQmx(file.get(), compress);
}

}  // namespace engine
