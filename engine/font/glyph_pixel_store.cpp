#include "engine/font/glyph_pixel_store.h"

#include <new>

namespace engine {

uint32_t* GlyphPixelStore::Take(size_t pixels) {
  pixels = (pixels + 3) & ~size_t{3};  // keeps every start 16-byte aligned
  if (pixels > kBlockPixels) {
    std::unique_ptr<uint32_t[]> own(new (std::nothrow) uint32_t[pixels]);
    if (!own) return nullptr;
    blocks_.push_back(std::move(own));
    return blocks_.back().get();
  }
  if (pixels > left_) {
    std::unique_ptr<uint32_t[]> block(new (std::nothrow) uint32_t[kBlockPixels]);
    if (!block) return nullptr;
    next_ = block.get();
    left_ = kBlockPixels;
    blocks_.push_back(std::move(block));
  }
  uint32_t* taken = next_;
  next_ += pixels;
  left_ -= pixels;
  return taken;
}

}  // namespace engine
