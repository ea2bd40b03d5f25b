#include "doudizhu/engine/slots/handle_slot_table.h"

#include <new>

namespace doudizhu::engine {
namespace {

class SectionLock {
 public:
  explicit SectionLock(CRITICAL_SECTION* section) : section_(section) { EnterCriticalSection(section_); }
  ~SectionLock() { LeaveCriticalSection(section_); }
  SectionLock(const SectionLock&) = delete;
  SectionLock& operator=(const SectionLock&) = delete;

 private:
  CRITICAL_SECTION* section_;
};

}  // namespace

HandleSlotTable::HandleSlotTable() { InitializeCriticalSection(&lock_); }

HandleSlotTable::~HandleSlotTable() { DeleteCriticalSection(&lock_); }

int HandleSlotTable::Init(uint32_t capacity) {
  if (initialised_ || capacity == 0 || capacity > kMaxCapacity) return 0;
  std::unique_ptr<uint32_t[]> slots(new (std::nothrow) uint32_t[capacity]());
  if (!slots) return 0;
  SectionLock hold(&lock_);
  slots_ = std::move(slots);
  capacity_ = capacity;
  count_ = 0;
  next_ = 0;
  initialised_ = true;
  return 1;
}

int32_t HandleSlotTable::Allocate(uint32_t value) {
  SectionLock hold(&lock_);
  if (value == 0 || !slots_ || count_ >= capacity_) return -1;
  for (;;) {
    uint32_t index = next_;
    next_ = index + 1 == capacity_ ? 0 : index + 1;
    if (slots_[index] == 0) {
      slots_[index] = value;
      ++count_;
      return static_cast<int32_t>(index);
    }
  }
}

void HandleSlotTable::Free(uint32_t index) {
  SectionLock hold(&lock_);
  if (count_ == 0 || index >= capacity_ || !slots_ || slots_[index] == 0) return;
  next_ = index;
  slots_[index] = 0;
  --count_;
}

int HandleSlotTable::Swap(uint32_t a, uint32_t b) {
  if (a >= capacity_ || b >= capacity_ || !slots_ || slots_[a] == 0 || slots_[b] == 0) return 0;
  uint32_t value = slots_[a];
  slots_[a] = slots_[b];
  slots_[b] = value;
  return 1;
}

}  // namespace doudizhu::engine
