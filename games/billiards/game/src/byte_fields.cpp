#include "billiards/game/byte_fields.h"

namespace billiards::game {

void WriteTextField(std::uint8_t* at, std::size_t size, const std::string& text) {
  std::memset(at, 0, size);
  if (size == 0) return;
  std::size_t length = 0;
  // A GBK lead byte (0x81 to 0xFE) and its trail go together or not at all.
  while (length < text.size() && text[length] != '\0') {
    const auto byte = static_cast<unsigned char>(text[length]);
    const std::size_t step = (byte >= 0x81 && byte <= 0xFE && length + 1 < text.size()) ? 2 : 1;
    if (length + step > size - 1) break;
    length += step;
  }
  std::memcpy(at, text.data(), length);
}

}  // namespace billiards::game
