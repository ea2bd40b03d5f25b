// Little-endian integers at byte addresses, whatever the alignment.
#pragma once

#include <cstdint>

namespace update::le {

inline void Put16(uint8_t* at, uint16_t value) {
  // The cast keeps the low byte, so 0x1234 is stored as 34 12.
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}
inline void Put32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
inline uint16_t Get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
inline uint32_t Get32(const uint8_t* at) {
  // Each byte is widened before its shift: as a promoted int, a top byte of 0x80 or more would not
  // fit after << 24.
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

}  // namespace update::le
