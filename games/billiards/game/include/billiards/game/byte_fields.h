// Little-endian fields read and written one by one at their offsets, and
// fixed text fields read within their size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace billiards::game {

inline std::uint32_t ReadU32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
inline std::int32_t ReadI32(const std::uint8_t* at) { return static_cast<std::int32_t>(ReadU32(at)); }

inline void WriteU32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
inline void WriteI32(std::uint8_t* at, std::int32_t value) { WriteU32(at, static_cast<std::uint32_t>(value)); }

// The text of a zero-terminated field of `size` bytes; an unterminated field
// gives its whole bytes, never more.
inline std::string ReadTextField(const std::uint8_t* at, std::size_t size) {
  const auto* text = reinterpret_cast<const char*>(at);
  std::size_t length = 0;
  while (length < size && text[length] != '\0') ++length;
  return std::string(text, length);
}

// Copies the text into a field of `size` bytes, cut to leave a terminator
// and never inside a double-byte character; the rest is zero.
void WriteTextField(std::uint8_t* at, std::size_t size, const std::string& text);

}  // namespace billiards::game
