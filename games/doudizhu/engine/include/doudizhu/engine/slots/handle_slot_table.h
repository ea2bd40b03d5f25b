// Small integer handles for non-zero 32-bit values: the slot index is the
// handle, 0 is a valid index and a slot value of 0 marks a free slot.
#pragma once

#include "platform/kernel/critsec.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <memory>

namespace doudizhu::engine {

class HandleSlotTable {
 public:
  static constexpr uint32_t kMaxCapacity = 0xFFFF;

  HandleSlotTable();
  ~HandleSlotTable();
  HandleSlotTable(const HandleSlotTable&) = delete;
  HandleSlotTable& operator=(const HandleSlotTable&) = delete;

  // 0 when already initialised or capacity is 0 or above 65535.
  int Init(uint32_t capacity);
  // The slot index given to `value`; -1 for 0 or a full table. The search
  // starts at the most recently freed slot or after the last one handed out.
  int32_t Allocate(uint32_t value);
  // Clears a used slot below the capacity; anything else does nothing.
  void Free(uint32_t index);
  // 0 for an index not below the capacity. Not locked.
  uint32_t Get(uint32_t index) const { return index < capacity_ && slots_ ? slots_[index] : 0; }
  // Exchanges two used slots (1); 0 otherwise. Not locked.
  int Swap(uint32_t a, uint32_t b);

  uint32_t capacity() const { return capacity_; }
  uint32_t count() const { return count_; }

 private:
  CRITICAL_SECTION lock_;
  bool initialised_ = false;
  uint32_t capacity_ = 1;
  uint32_t count_ = 0;
  uint32_t next_ = 0;
  std::unique_ptr<uint32_t[]> slots_;
};

}  // namespace doudizhu::engine
