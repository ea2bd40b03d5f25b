/*
 * Formats at most 32 leading bytes as uppercase hex without zero padding, so 0x0A 0xFF gives "A FF
 * ".
 */
#include "protocol/hex_dump.h"

#include <cstdio>

namespace protocol {

std::string HexDump(const uint8_t* body, size_t length) {
  std::string text;
  size_t shown = length < 32 ? length : 32;
  for (size_t i = 0; i < shown && body; ++i) {
    char item[4];
    std::snprintf(item, sizeof item, "%X ", body[i]);
    text += item;
  }
  if (length > 32) text += "...";
  return text;
}

}  // namespace protocol
