// Texts kept in fields of a fixed size.
#pragma once

#include "platform/kernel/codepage.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace frame {

// At most `max_bytes` bytes of the text, cut before a double-byte character
// that would not fit whole; empty for null.
inline std::string CutText(const char* text, size_t max_bytes) {
  if (text == nullptr) return {};
  const std::string_view whole(text);
  return std::string(whole.substr(0, platform::SafeCutLength(whole, max_bytes)));
}

}  // namespace frame
