// Conversions of texts from servers and pages: URL decoding and UTF-8 to the
// ANSI code page (GBK).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// 0..255 for two hexadecimal digits (either case), else -1.
int HexPairValue(char high, char low);

// Decodes `source` into `out`, which holds at least strlen(source) + 1
// bytes: '+' becomes a blank, "%XY" the byte XY; a '%' without two
// hexadecimal digits after it becomes '?' and only the '%' is consumed.
// The bytes written, the terminator not counted.
size_t UrlDecodeBuffer(const char* source, char* out);
std::string UrlDecode(const char* text);

// Form encoding, the reverse of UrlDecode: a blank as '+', ASCII letters,
// digits, '-', '.' and '_' as they are, every other byte as "%XY" (upper
// case); at most `limit` bytes, never half a "%XY" group.
std::string UrlEncode(std::string_view text, size_t limit = std::string::npos);

// Converts a UTF-8 text into `out` (capacity `size`, terminator included),
// cut without splitting a double-byte character. An empty or null source
// writes nothing. The bytes written, the terminator not counted.
size_t Utf8ToAnsi(const char* utf8, char* out, size_t size);

}  // namespace engine
