// Text conversions inside the COM layer: UTF-8 is the engine's text, UTF-16
// the text of BSTRs, GBK the text of the system's callers.
#pragma once

#include "platform/com/oleauto.h"

#include <string>
#include <string_view>

namespace platform::com {

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t c);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
inline std::string Utf16ToUtf8(const OLECHAR* text) {
  return text ? Utf16ToUtf8(std::u16string_view(text)) : std::string();
}
// A BSTR may hold zeroes: its length counts.
std::string BstrToUtf8(BSTR text);
BSTR Utf8ToBstr(std::string_view utf8);
// True when `bytes` is well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// Text of a GB18030 page (GBK with four-byte sequences for the rest of
// Unicode); ill-formed bytes give U+FFFD.
std::string Gb18030ToUtf8(std::string_view bytes);
std::string Utf8ToGb18030(std::string_view utf8);

std::string LowerAscii(std::string_view text);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace platform::com
