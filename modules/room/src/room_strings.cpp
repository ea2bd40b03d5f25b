/*
 * Replaces literal and printf-style placeholders in text, form-encodes bytes, and converts between
 * the ANSI code page and UTF-16. The formatted replacement builds and cuts its value, then hands
 * it to the literal one. Both conversions ask the platform for the needed length first and then
 * fill a buffer of exactly that size. Nothing is kept between calls.
 */
#include "room_strings.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/text.h"
#include "platform/kernel/codepage.h"

namespace TableRoomOne {

int StringReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement) {
  if (pattern.empty()) return 0;
  int count = 0;
  for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at)) {
    text.replace(at, pattern.size(), replacement);
    // Going on behind the inserted text keeps a replacement that contains the pattern from being
    // matched again: "a" to "aa" in "aba" gives "aabaa" and the count 2 instead of a loop without
    // end.
    at += replacement.size();
    ++count;
  }
  return count;
}

int StringReplaceFormat(std::string& text, std::string_view pattern, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // The measuring pass uses up its argument list, so it gets the copy and the writing pass still
  // finds args at the start.
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string value(needed > 0 ? static_cast<size_t>(needed) : 0, '\0');
  if (needed > 0) std::vsnprintf(value.data(), value.size() + 1, format, args);
  va_end(args);
  value.resize(engine::GbkCutLength(value, kTemplateValueMax));
  return StringReplaceAll(text, pattern, value);
}

std::string FormEncode(std::string_view value, size_t limit) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    char group[3] = {c};
    size_t n = 1;
    if (byte == ' ') {
      group[0] = '+';
    } else if (!((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                 byte == '-' || byte == '.' || byte == '_')) {
      group[0] = '%', group[1] = kHex[byte >> 4], group[2] = kHex[byte & 15], n = 3;
    }
    // A group goes in whole or not at all: with a limit of 4, "a b&" becomes "a+b", because "%26"
    // would bring the length to 6.
    if (out.size() + n > limit) break;
    out.append(group, n);
  }
  return out;
}

std::u16string AnsiToUtf16(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int needed = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (needed <= 0) return {};
  std::u16string wide(static_cast<size_t>(needed), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), needed);
  return wide;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int needed = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string ansi(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), size, ansi.data(), needed, nullptr, nullptr);
  return ansi;
}

}  // namespace TableRoomOne
