// Texts kept in fields of a fixed size.
#pragma once

#include "engine/controls/text_buffer.h"

#include <cstddef>
#include <string>

namespace frame {

// At most `max_bytes` bytes of the text, cut before a double-byte character
// that would not fit whole; empty for null.
inline std::string CutText(const char* text, size_t max_bytes) {
  if (text == nullptr) return {};
  const char* end = text;
  while (*end != '\0') {
    const char* next = engine::NextMbcsChar(end);
    if (static_cast<size_t>(next - text) > max_bytes) break;
    end = next;
  }
  return std::string(text, end);
}

}  // namespace frame
