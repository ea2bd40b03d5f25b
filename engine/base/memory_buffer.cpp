#include "engine/base/memory_buffer.h"

#include <cstdlib>
#include <cstring>

namespace engine {

MemoryBuffer::~MemoryBuffer() { Free(); }

uint8_t* MemoryBuffer::Grow(size_t n) {
  if (n == 0) n = 1024;
  requested_ = n;
  if (used_ + n > capacity_) {
    size_t shortfall = used_ + n - capacity_;
    size_t grown = capacity_ + (shortfall / 1024) * 1024 + 1024;
    auto* bigger = static_cast<uint8_t*>(std::realloc(data_, grown));
    if (bigger == nullptr) throw utilx::memory::memory_exception(utilx::memory::memory_exception::kNoMemory);
    std::memset(bigger + capacity_, 0, grown - capacity_);
    data_ = bigger;
    capacity_ = grown;
  }
  return data_ + used_;
}

void MemoryBuffer::SetUsed(size_t used) {
  if (used > capacity_) throw utilx::memory::memory_exception(utilx::memory::memory_exception::kIndexBeyondCapacity);
  used_ = used;
}

void MemoryBuffer::Free() {
  std::free(data_);
  data_ = nullptr;
  capacity_ = used_ = requested_ = 0;
}

}  // namespace engine
