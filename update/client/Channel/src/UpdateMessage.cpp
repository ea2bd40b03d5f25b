/*
 * Reads and writes the 32-bit little-endian fields of update blocks; the id sits at offset 4, and
 * fewer than 8 bytes give id 0.
 */
#include "update/channel/UpdateMessage.h"
#include "update/channel/LittleEndian.h"

namespace update {

int32_t UpdateMessageId(const void* data, size_t size) {
  return size < 8 ? 0 : static_cast<int32_t>(le::Get32(static_cast<const uint8_t*>(data) + 4));
}

namespace detail {

void PutI32(uint8_t* block, size_t offset, uint32_t value) { le::Put32(block + offset, value); }
uint32_t GetI32(const uint8_t* block, size_t offset) { return le::Get32(block + offset); }

}  // namespace detail

}  // namespace update
