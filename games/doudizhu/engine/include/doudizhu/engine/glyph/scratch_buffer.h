// One reusable block for temporary pixel data: a fixed block of its own
// size and an overflow block for larger requests. One request at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace doudizhu::engine {

class ScratchBuffer {
 public:
  explicit ScratchBuffer(size_t fixed_size) : fixed_size_(fixed_size) {}
  ScratchBuffer(const ScratchBuffer&) = delete;
  ScratchBuffer& operator=(const ScratchBuffer&) = delete;

  // n zeroed bytes (the fixed block when they fit, else the overflow block,
  // grown when too small); null for 0 bytes, without memory, or while the
  // previous request is still out.
  uint8_t* Take(size_t n);
  // Zeroes the requested bytes and frees the buffer for the next request.
  void GiveBack();
  bool outstanding() const { return outstanding_ != nullptr; }

 private:
  size_t fixed_size_;
  std::unique_ptr<uint8_t[]> fixed_;
  std::unique_ptr<uint8_t[]> overflow_;
  size_t overflow_size_ = 0;
  uint8_t* outstanding_ = nullptr;
  size_t requested_ = 0;
};

// The glyph fetch's block (512 KiB) and the image decoders' (2 MiB).
ScratchBuffer& GlyphScratch();
ScratchBuffer& ImageScratch();

// Gives a scratch request back when the scope ends.
class ScratchLease {
 public:
  ScratchLease(ScratchBuffer& buffer, size_t n) : buffer_(buffer), data_(buffer.Take(n)) {}
  ~ScratchLease() {
    if (data_ != nullptr) buffer_.GiveBack();
  }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;
  uint8_t* data() const { return data_; }

 private:
  ScratchBuffer& buffer_;
  uint8_t* data_;
};

}  // namespace doudizhu::engine
