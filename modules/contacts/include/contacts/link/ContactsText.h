// Texts of the contacts link: the module keeps GBK, the server speaks UTF-8,
// broadcast texts come URL-encoded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace contacts {

// `length` bytes of GBK text as UTF-8 into `out`. A byte that starts no GBK
// character (a lone lead byte at the end, say) becomes '?'.
void AnsiToUtf8(std::string& out, const char* ansi, size_t length);
std::string AnsiToUtf8String(std::string_view ansi);
// UTF-8 to GBK (at most 4047 bytes, cut on whole characters).
std::string Utf8ToAnsiString(std::string_view utf8);
// '+' a blank, "%XY" the byte, a '%' without two hexadecimal digits '?'.
std::string UrlDecodeString(const std::string& text);
// The longest prefix of at most `max_bytes` bytes that ends on a whole
// UTF-8 character.
std::string_view CutUtf8(std::string_view utf8, size_t max_bytes);

}  // namespace contacts
