/*
 * Keeps a growing heap block: Reserve returns room after the used bytes without advancing used_,
 * and growth may move the block, which invalidates earlier pointers.
 */
#include "engine/image/grow_buffer.h"

#include "engine/base/memory_buffer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine {

uint8_t* GrowBuffer8K::Reserve(size_t n) {
  if (n == 0) n = kStep;
  if (n >= capacity_ - used_) {
    // Grows by whole steps, always past the shortfall: 0 adds one step, two and a half add three.
    size_t shortfall = used_ + n - capacity_;
    size_t step = (shortfall / kStep) * kStep;
    bool overflows = n > SIZE_MAX - used_ || step > SIZE_MAX - capacity_ - kStep;
    size_t grown = overflows ? 0 : capacity_ + step + kStep;
    auto* bigger = overflows ? nullptr : static_cast<uint8_t*>(std::realloc(data_, grown));
    if (bigger == nullptr) {
      // Without a block failure throws; otherwise null is returned and the old block stays valid.
      if (data_ == nullptr) throw utilx::memory::memory_exception(utilx::memory::memory_exception::kNoMemory);
      return nullptr;
    }
    std::memset(bigger + capacity_, 0, grown - capacity_);
    data_ = bigger;
    allocated_ = capacity_ = grown;
  }
  requested_ = n;
  return data_ + used_;
}

void GrowBuffer8K::Free() {
  std::free(data_);
  data_ = nullptr;
  allocated_ = capacity_ = used_ = requested_ = 0;
}

}  // namespace engine
