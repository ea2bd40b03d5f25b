/*
 * Sizes a table once: a second Create or a count outside the limits is refused and changes
 * nothing, and both arrays start zeroed.
 */
#include "engine/resource/lookup_table.h"

namespace engine {

BOOL LookupTable::Create(uint32_t count) {
  if (size_ != 0 || count < kMinEntries || count > kMaxEntries) return FALSE;
  entries_ = std::make_unique<void*[]>(count);
  bytes_ = std::make_unique<uint8_t[]>(count);
  size_ = count;
  return TRUE;
}

}  // namespace engine
