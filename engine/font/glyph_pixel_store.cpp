#include "engine/font/glyph_pixel_store.h"

#include <new>

namespace engine {

uint8_t* GlyphPixelStore::Take(size_t bytes) {
  bytes = (bytes + 7) & ~size_t{7};  // keeps every start 8-byte aligned
  if (bytes > kBlockBytes) {
    std::unique_ptr<uint8_t[]> own(new (std::nothrow) uint8_t[bytes]());
    if (!own) return nullptr;
    blocks_.push_back(std::move(own));
    return blocks_.back().get();
  }
  if (bytes > left_) {
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kBlockBytes]());
    if (!block) return nullptr;
    next_ = block.get();
    left_ = kBlockBytes;
    blocks_.push_back(std::move(block));
  }
  uint8_t* taken = next_;
  next_ += bytes;
  left_ -= bytes;
  return taken;
}

}  // namespace engine
