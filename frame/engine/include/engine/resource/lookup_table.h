// A table of entry pointers with one byte per entry, sized once between 256
// and 65536 entries (the resource manager's lookup table of this line).
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <memory>

namespace engine {

class LookupTable {
 public:
  static constexpr uint32_t kMinEntries = 256;
  static constexpr uint32_t kMaxEntries = 65536;

  // 0 when the table exists already or the count is outside 256..65536;
  // else `count` null entries with zero bytes.
  BOOL Create(uint32_t count);
  uint32_t size() const { return size_; }
  void*& Entry(uint32_t index) { return entries_[index]; }
  uint8_t& Byte(uint32_t index) { return bytes_[index]; }

 private:
  std::unique_ptr<void*[]> entries_;
  std::unique_ptr<uint8_t[]> bytes_;
  uint32_t size_ = 0;
};

}  // namespace engine
