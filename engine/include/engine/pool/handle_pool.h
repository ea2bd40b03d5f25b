// Handle pools: objects referred to by small integer handles (slot
// indices). Handle 0 is never valid; a pool of n slots holds n - 1 objects.
#pragma once

#include "platform/kernel/critsec.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

class HandlePool {
 public:
  static constexpr uint32_t kMinSlots = 256;
  static constexpr uint32_t kMaxSlots = 65536;

  HandlePool();
  ~HandlePool();
  HandlePool(const HandlePool&) = delete;
  HandlePool& operator=(const HandlePool&) = delete;

  // 0 when the pool has a table already or n is outside 256 .. 65536.
  BOOL Init(uint32_t n);
  // The handle of the stored object, or -1 for a null object or a full pool.
  int32_t Add(void* object);
  // 0 for handle 0, a handle beyond the pool or an empty slot.
  BOOL Remove(uint32_t handle);
  // The object of a handle, or null; no lock (a bounds check and a read).
  void* Get(uint32_t handle) const { return handle >= 1 && handle < size_ ? slots_[handle] : nullptr; }
  // Drops the table (the objects are the owner's).
  void Free();

  uint32_t size() const { return size_; }
  uint32_t count() const { return count_; }

 private:
  CRITICAL_SECTION lock_;
  void** slots_ = nullptr;
  uint32_t size_ = 0;
  uint32_t count_ = 0;
  uint32_t next_ = 1;
};

// A pool of one kind of object.
template <typename T>
class TypedHandlePool : public HandlePool {
 public:
  int32_t Add(T* object) { return HandlePool::Add(object); }
  T* Get(uint32_t handle) const { return static_cast<T*>(HandlePool::Get(handle)); }
};

}  // namespace engine
