// Fixed-size text fields of records: GBK texts cut without splitting a
// double-byte character, the rest of the field zero.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/kernel/codepage.h"

namespace panel {

// Copies at most `limit` bytes of the text (up to a NUL in it) into the
// field and zero-fills the rest. `limit` below the field size leaves a
// terminator; limit == field size may fill the field whole.
template <size_t N>
void SetTextField(char (&field)[N], std::string_view text, size_t limit = N - 1) {
  static_assert(N > 0);
  if (limit > N) limit = N;
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  const size_t n = platform::SafeCutLength(text, limit);
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), n);
}

}  // namespace panel
