#include "games/common/format_temp.h"

#include "platform/kernel/codepage.h"

#include <cstdarg>
#include <cstdio>

namespace games {

const char* FormatTemp(const char* format, ...) {
  static char buffer[kFormatTempSize];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (written < 0) {
    buffer[0] = '\0';
  } else if (static_cast<size_t>(written) >= sizeof buffer) {
    // vsnprintf kept the first size - 1 bytes; a lead byte whose trail was
    // cut off goes too.
    size_t end = 0;
    const size_t kept = sizeof buffer - 1;
    while (end < kept) {
      const size_t step = IsDBCSLeadByte(static_cast<BYTE>(buffer[end])) ? 2 : 1;
      if (end + step > kept) break;
      end += step;
    }
    buffer[end] = '\0';
  }
  return buffer;
}

}  // namespace games
