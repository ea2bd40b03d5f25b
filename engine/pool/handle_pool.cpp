/*
 * Hands out small integer handles for object pointers, each handle being the index of a slot in
 * one table guarded by a lock. Slot 0 is never given out, so n slots hold at most n - 1 objects.
 * The pool does not own the objects: Remove and Free only forget them. Init must succeed before
 * Add can.
 */
#include "engine/pool/handle_pool.h"

#include <cstdlib>

namespace engine {

HandlePool::HandlePool() { InitializeCriticalSection(&lock_); }

HandlePool::~HandlePool() {
  Free();
  DeleteCriticalSection(&lock_);
}

BOOL HandlePool::Init(uint32_t n) {
  EnterCriticalSection(&lock_);
  BOOL ok = FALSE;
  if (slots_ == nullptr && n >= kMinSlots && n <= kMaxSlots) {
    // calloc: a fresh block of zeros costs nothing until its slots are used.
    slots_ = static_cast<void**>(std::calloc(n, sizeof(void*)));
    if (slots_ != nullptr) {
      size_ = n;
      count_ = 0;
      next_ = 1;
      ok = TRUE;
    }
  }
  LeaveCriticalSection(&lock_);
  return ok;
}

int32_t HandlePool::Add(void* object) {
  EnterCriticalSection(&lock_);
  int32_t handle = -1;
  // The free slot this count guarantees is what lets the search below end.
  if (object != nullptr && slots_ != nullptr && count_ < size_ - 1) {
    uint32_t i;
    do {
      i = next_;
      next_ = next_ + 1 == size_ ? 1 : next_ + 1;
    } while (slots_[i] != nullptr);
    slots_[i] = object;
    ++count_;
    handle = static_cast<int32_t>(i);
  }
  LeaveCriticalSection(&lock_);
  return handle;
}

BOOL HandlePool::Remove(uint32_t handle) {
  EnterCriticalSection(&lock_);
  BOOL ok = FALSE;
  if (handle != 0 && handle < size_ && slots_[handle] != nullptr) {
    slots_[handle] = nullptr;
    if (count_ > 0) --count_;
    // The slot just freed is the first one the next Add tries.
    next_ = handle;
    ok = TRUE;
  }
  LeaveCriticalSection(&lock_);
  return ok;
}

void HandlePool::Free() {
  EnterCriticalSection(&lock_);
  std::free(slots_);
  slots_ = nullptr;
  // With a size of zero Remove refuses every handle, and Init may run again.
  size_ = count_ = 0;
  next_ = 1;
  LeaveCriticalSection(&lock_);
}

}  // namespace engine
