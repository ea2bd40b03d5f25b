// printf-style formatting into one process-wide buffer of 10240 bytes that
// is returned: each call overwrites the previous result, so callers use or
// copy it before the next call. A longer result is cut without splitting a
// double-byte character. The mahjong table calls it FormatTemp, the guandan
// table formats its system lines with it too.
#pragma once

#include <cstddef>

namespace games {

inline constexpr size_t kFormatTempSize = 10240;

const char* FormatTemp(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace games
