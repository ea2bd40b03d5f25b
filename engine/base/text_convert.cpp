/*
 * Converts text between plain, URL-escaped and ANSI code page forms. UrlDecode sizes a string and
 * lets UrlDecodeBuffer fill it, while UrlEncode builds its result under a length limit.
 */
#include "engine/base/text_convert.h"

#include "base/system.h"
#include "engine/base/text.h"

#include <cstring>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

int HexPairValue(char high, char low) {
  const int h = HexDigit(high);
  const int l = HexDigit(low);
  return h < 0 || l < 0 ? -1 : h * 16 + l;
}

// The buffer needs strlen(source) + 1 bytes; output never outgrows input, since an escape shrinks
// from three characters to one.
size_t UrlDecodeBuffer(const char* source, char* out) {
  size_t n = 0;
  if (!source) source = "";
  for (const char* p = source; *p; ++p) {
    if (*p == '+') {
      out[n++] = ' ';
    } else if (*p == '%') {
      // Testing both characters first keeps the read inside text ending in "%" or "%4". A bad
      // escape loses only its percent sign, so "%zz" becomes "?zz".
      const int value = (p[1] && p[2]) ? HexPairValue(p[1], p[2]) : -1;
      if (value >= 0) {
        out[n++] = static_cast<char>(value);
        p += 2;
      } else {
        out[n++] = '?';
      }
    } else {
      out[n++] = *p;
    }
  }
  out[n] = '\0';
  return n;
}

std::string UrlDecode(const char* text) {
  if (!text) return std::string();
  std::string out(std::strlen(text) + 1, '\0');
  out.resize(UrlDecodeBuffer(text, out.data()));
  return out;
}

std::string UrlEncode(std::string_view text, size_t limit) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    char group[3] = {c};
    size_t n = 1;
    if (byte == ' ') {
      group[0] = '+';
    } else if (!((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                 byte == '-' || byte == '.' || byte == '_')) {
      group[0] = '%', group[1] = kDigits[byte >> 4], group[2] = kDigits[byte & 15], n = 3;
    }
    // Stops before a group that does not fit, so no escape is cut: with limit 4, "ab/" gives "ab".
    if (out.size() + n > limit) break;
    out.append(group, n);
  }
  return out;
}

size_t Utf8ToAnsi(const char* utf8, char* out, size_t size) {
  if (!utf8 || !*utf8 || !out || size == 0) return 0;
  return CopyText(out, size, sys::Utf8ToAnsiCodePage(utf8));
}

}  // namespace engine
