// Text routines the room's templates share.
#pragma once

#include <string>
#include <string_view>

namespace TableRoomOne {

// Replaces every occurrence of `pattern` in `text`, searching on behind each
// inserted replacement; the number of replacements (0 for an empty pattern).
int StringReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement);

// The value formatted printf-style, cut to its first 1023 bytes on a
// character boundary, replaces every occurrence of `pattern`.
int StringReplaceFormat(std::string& text, std::string_view pattern, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// GBK <-> UTF-16 through the ANSI code page (bytes that are no character
// decode to U+FFFD; characters GBK lacks encode to '?').
std::u16string AnsiToUtf16(std::string_view text);
std::string Utf16ToAnsi(std::u16string_view text);

// Form encoding of a URL value: letters, digits, '-', '.' and '_' stay, a
// blank becomes '+', every other byte "%XX"; with a limit, cut before a
// group that would pass it.

// Longest value a template placeholder takes, in bytes.
inline constexpr size_t kTemplateValueMax = 1023;

}  // namespace TableRoomOne
