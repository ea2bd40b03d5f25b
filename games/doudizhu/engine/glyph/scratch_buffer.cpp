/*
 * Lends one zeroed block at a time: Take returns null for a size of 0 or while a block is out, and
 * GiveBack wipes the bytes that were asked for, so the next borrower finds zeros again. Sizes up
 * to the fixed size share one block made on first use; larger ones use a second block that grows
 * and is kept.
 */
#include "doudizhu/engine/glyph/scratch_buffer.h"

#include <cstring>
#include <new>

namespace doudizhu::engine {

uint8_t* ScratchBuffer::Take(size_t n) {
  if (n == 0 || outstanding_ != nullptr) return nullptr;
  uint8_t* block = nullptr;
  if (n <= fixed_size_) {
    if (!fixed_) fixed_.reset(new (std::nothrow) uint8_t[fixed_size_]());
    block = fixed_.get();
  } else {
    if (overflow_size_ < n) {
      overflow_.reset(new (std::nothrow) uint8_t[n]());
      // After a failed allocation the old block is gone too, and size 0 makes the next large
      // request try again.
      overflow_size_ = overflow_ ? n : 0;
    }
    block = overflow_.get();
  }
  if (block == nullptr) return nullptr;
  outstanding_ = block;
  requested_ = n;
  return block;
}

void ScratchBuffer::GiveBack() {
  if (outstanding_ == nullptr) return;
  std::memset(outstanding_, 0, requested_);
  outstanding_ = nullptr;
  requested_ = 0;
}

ScratchBuffer& GlyphScratch() {
  static ScratchBuffer buffer(0x80000);
  return buffer;
}

ScratchBuffer& ImageScratch() {
  static ScratchBuffer buffer(0x200000);
  return buffer;
}

}  // namespace doudizhu::engine
