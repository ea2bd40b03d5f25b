// Growable byte buffer in steps of 8 KiB: a font's glyph buffer.
#pragma once

#include "engine/base/memory_buffer.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class GrowBuffer8K {
 public:
  static constexpr size_t kStep = 8192;

  GrowBuffer8K() = default;
  ~GrowBuffer8K() { Free(); }
  GrowBuffer8K(const GrowBuffer8K&) = delete;
  GrowBuffer8K& operator=(const GrowBuffer8K&) = delete;

  // Room for n bytes behind the used ones (n = 0 means 8192); returns their
  // address. When they do not fit the capacity grows by the shortfall
  // rounded down to 8 KiB, plus 8 KiB; new bytes are zero. A failed growth
  // returns null and keeps the old block; with no block at all it throws
  // utilx::memory::memory_exception (code 4).
  uint8_t* Reserve(size_t n);
  // Frees the block and zeroes the counters.
  void Free();

  uint8_t* data() const { return data_; }
  size_t allocated() const { return allocated_; }
  size_t capacity() const { return capacity_; }
  size_t used() const { return used_; }
  size_t requested() const { return requested_; }

 private:
  uint8_t* data_ = nullptr;
  size_t allocated_ = 0;
  size_t capacity_ = 0;
  size_t used_ = 0;
  size_t requested_ = 0;
};

}  // namespace engine
