// The records and coverage bytes of a font's cached glyphs, taken from blocks of 64 KiB:
// one heap allocation per block instead of one per glyph (a glyph's first
// fetch otherwise pays a heap search for its bytes). The memory lives as
// long as the store; glyphs never give theirs back one by one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GlyphPixelStore {
 public:
  static constexpr size_t kBlockBytes = 65536;

  // Room for `bytes` bytes, zeroed and 8-byte aligned (a glyph's record
  // may go in front of its coverage); null when no memory can be had. A request larger than a block gets a block of its own.
  uint8_t* Take(size_t bytes);

 private:
  std::vector<std::unique_ptr<uint8_t[]>> blocks_;
  uint8_t* next_ = nullptr;
  size_t left_ = 0;
};

}  // namespace engine
