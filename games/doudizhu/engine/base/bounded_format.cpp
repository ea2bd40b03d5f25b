/*
 * Formats text into a buffer of fixed size and, when it must cut, leaves no half of a two-byte GBK
 * character at the end; the result is the length kept.
 */
#include "doudizhu/engine/base/bounded_format.h"

#include "engine/base/text.h"

#include <cstdio>

namespace doudizhu::engine {

size_t FormatBoundedV(char* out, size_t capacity, const char* format, va_list arguments) {
  if (out == nullptr || capacity == 0) return 0;
  out[0] = 0;
  if (format == nullptr) return 0;
  int wanted = std::vsnprintf(out, capacity, format, arguments);
  if (wanted < 0) {
    out[0] = 0;
    return 0;
  }
  size_t length = static_cast<size_t>(wanted);
  if (length < capacity) return length;
  // Cut: drop a lead byte whose trail byte did not fit.
  length = capacity - 1;
  // Walked from the start because a trail byte can look like a lead byte. With capacity 4, "ab"
  // and a lead byte leave 2.
  size_t i = 0;
  while (i < length) {
    if (::engine::IsGbkLeadByte(static_cast<unsigned char>(out[i]))) {
      if (i + 1 >= length) break;
      i += 2;
    } else {
      ++i;
    }
  }
  out[i] = 0;
  return i;
}

size_t FormatBounded(char* out, size_t capacity, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  size_t length = FormatBoundedV(out, capacity, format, arguments);
  va_end(arguments);
  return length;
}

}  // namespace doudizhu::engine
