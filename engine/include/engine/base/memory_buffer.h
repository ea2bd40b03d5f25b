// Growable byte buffer of the engine and the exception its growth throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

namespace utilx::memory {

// Thrown by the engine's growable buffers: code 2 for an index beyond the
// capacity, code 4 when no memory can be had.
class memory_exception : public std::exception {
 public:
  static constexpr int kIndexBeyondCapacity = 2;
  static constexpr int kNoMemory = 4;

  explicit memory_exception(int code) : code_(code) {}
  int code() const noexcept { return code_; }
  const char* what() const noexcept override {
    return code_ == kNoMemory ? "memory_exception: no memory" : "memory_exception: index beyond capacity";
  }

 private:
  int code_;
};

}  // namespace utilx::memory

namespace engine {

class MemoryBuffer {
 public:
  MemoryBuffer() = default;
  ~MemoryBuffer();
  MemoryBuffer(const MemoryBuffer&) = delete;
  MemoryBuffer& operator=(const MemoryBuffer&) = delete;

  // Makes room for `n` bytes behind the used part (n = 0 means 1024) and
  // returns their address. A growing allocation takes the old size plus the
  // shortfall rounded down to 1024, plus 1024; new bytes are zero.
  // Throws memory_exception(4) when no memory can be had.
  uint8_t* Grow(size_t n);

  // Drops the allocation.
  void Free();

  uint8_t* data() const { return data_; }
  size_t capacity() const { return capacity_; }
  size_t used() const { return used_; }
  size_t requested() const { return requested_; }
  // Sets the used size (at most the capacity; beyond it throws code 2).
  void SetUsed(size_t used);
  char* text() const { return reinterpret_cast<char*>(data_); }

 private:
  uint8_t* data_ = nullptr;
  size_t capacity_ = 0;
  size_t used_ = 0;
  size_t requested_ = 0;
};

}  // namespace engine
