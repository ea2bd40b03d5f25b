// Byte-text helpers that respect GBK double-byte characters: a trail byte can
// be 0x5C ('\'), so separator searches step over whole characters.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

inline bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Length of the character at `text[i]`: 2 for a lead byte followed by a
// trail byte, else 1.
inline size_t GbkCharLength(std::string_view text, size_t i) {
  return IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// Position of the last '\' (and '/' when `slash_too`) that is a character of
// its own, or npos.
size_t FindLastSeparator(std::string_view text, bool slash_too);

// Turns every separator character ('\' or '/') into `separator`, leaving
// trail bytes alone.
void NormaliseSeparators(std::string& text, char separator);

// '/' becomes '\' and ASCII letters are upper-cased; trail bytes are kept.
std::string UpperBackslashKey(std::string_view text);

// Longest prefix of `text` of at most `max_bytes` bytes that does not split
// a double-byte character.
size_t GbkCutLength(std::string_view text, size_t max_bytes);

// Copies `text` into `out` of `capacity` bytes (terminator included), cut
// without splitting a character. Returns the bytes copied.
size_t CopyText(char* out, size_t capacity, std::string_view text);

// Replaces every occurrence of `pattern`, resuming behind each replacement
// (a replacement is never searched again); the count. An empty pattern
// replaces nothing.
int ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement);

// Cuts a command line into words at spaces; a double-quoted stretch keeps
// its spaces, and inside it "~\"" gives a quote and "~~" a tilde. A tilde
// inside quotes before any other byte is dropped; from there spaces end
// words as outside quotes, up to the next quote, which is kept and reopens
// the quoted stretch. Null or empty: no words.
std::deque<std::string> SplitTokens(const char* text);

}  // namespace engine
