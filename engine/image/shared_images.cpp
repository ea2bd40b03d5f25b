#include "engine/image/shared_images.h"

#include "engine/image/image_codecs.h"
#include "image/decoder_notes.h"
#include "platform/kernel/shared_blocks.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace engine {

std::string ImageKey(const void* data, DWORD size) {
  const auto* bytes = static_cast<const Bytef*>(data);
  const uLong crc = crc32(0, bytes, size);
  const size_t hash = std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size));
  char key[64];
  std::snprintf(key, sizeof key, "image:%lu:%08lx:%016zx", static_cast<unsigned long>(size), crc, hash);
  return key;
}

bool ImageHeld(const std::string& key) { return platform::SharedBlockHeld(key); }

void DecodeAhead(PreparedImage& image, void* data, DWORD size) {
  DecoderNoteCapture capture(image.notes);
  image.bitmap.reset(DecodeImage(data, size));
  image.decoded = true;
}

SharedImage PublishImage(PreparedImage& image, void* data, DWORD size, uint64_t pixel_budget) {
  SharedImage out;
  if (image.key.empty()) return out;
  if (void* held = platform::AcquireSharedBlock(image.key)) {
    out.bitmap = new (std::nothrow) Bitmap(static_cast<BitmapBlockHeader*>(held), Bitmap::SharedBlock{});
    if (out.bitmap == nullptr) {
      platform::ReleaseSharedBlock(held);
      return out;
    }
    out.pixels = uint64_t(out.bitmap->GetWidth()) * uint64_t(out.bitmap->GetHeight());
    out.result = SharedImageResult::kShared;
    return out;
  }
  if (image.decoded) std::fputs(image.notes.c_str(), stderr);
  std::unique_ptr<Bitmap> decoded(image.decoded ? image.bitmap.release() : DecodeImage(data, size));
  if (!decoded) return out;
  out.pixels = uint64_t(decoded->GetWidth()) * uint64_t(decoded->GetHeight());
  BitmapBlockHeader* block = decoded->TakeBlock();
  if (block == nullptr) return out;
  void* kept = platform::PublishSharedBlock(image.key, block, out.pixels, pixel_budget);
  if (kept == nullptr) {
    std::free(block);
    out.result = SharedImageResult::kOverBudget;
    return out;
  }
  out.bitmap = new (std::nothrow) Bitmap(static_cast<BitmapBlockHeader*>(kept), Bitmap::SharedBlock{});
  if (out.bitmap == nullptr) {
    platform::ReleaseSharedBlock(kept);
    return out;
  }
  out.result = kept == block ? SharedImageResult::kDecoded : SharedImageResult::kShared;
  return out;
}

SharedImage DecodeSharedImage(void* data, DWORD size, uint64_t pixel_budget) {
  if (data == nullptr || size == 0) return SharedImage{};
  PreparedImage image;
  image.key = ImageKey(data, size);
  return PublishImage(image, data, size, pixel_budget);
}

uint64_t SharedImagePixels() { return platform::SharedBlockWeight(); }

}  // namespace engine
