// Little-endian reads of binary animation data that refuse to run past the
// end: the core's reader of binary animations and later generations' own
// binary layouts read their entries through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

class AnimationBytes {
 public:
  AnimationBytes(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}
  size_t Left() const { return static_cast<size_t>(end_ - at_); }
  bool Skip(size_t n) {
    if (Left() < n) return false;
    at_ += n;
    return true;
  }
  bool U32(uint32_t* value) {
    if (Left() < 4) return false;
    *value = at_[0] | at_[1] << 8 | at_[2] << 16 | static_cast<uint32_t>(at_[3]) << 24;
    at_ += 4;
    return true;
  }
  bool I32(int32_t* value) {
    uint32_t raw;
    if (!U32(&raw)) return false;
    *value = static_cast<int32_t>(raw);
    return true;
  }
  bool U8(uint8_t* value) {
    if (Left() < 1) return false;
    *value = *at_++;
    return true;
  }
  // A text with a u32 length in front, at most N - 1 bytes, into a field of
  // N bytes with its terminator; false for a longer text or one that runs
  // past the data.
  template <size_t N>
  bool Text(char (&field)[N]) {
    uint32_t length;
    if (!U32(&length) || length > N - 1 || Left() < length) return false;
    std::memcpy(field, at_, length);
    field[length] = 0;
    at_ += length;
    return true;
  }

 private:
  const uint8_t* at_;
  const uint8_t* end_;
};

}  // namespace engine
