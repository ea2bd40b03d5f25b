#include "platform/kernel/codepage.h"

#include "platform/kernel/error.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// One pair of iconv descriptors per thread (a descriptor is not thread-safe).
struct GbkConverters {
  iconv_t decode = reinterpret_cast<iconv_t>(-1);
  iconv_t encode = reinterpret_cast<iconv_t>(-1);
  GbkConverters() {
    decode = iconv_open("UTF-32LE", "CP936");
    encode = iconv_open("CP936", "UTF-32LE");
  }
  ~GbkConverters() {
    if (decode != reinterpret_cast<iconv_t>(-1)) iconv_close(decode);
    if (encode != reinterpret_cast<iconv_t>(-1)) iconv_close(encode);
  }
};

GbkConverters& Converters() {
  thread_local GbkConverters converters;
  return converters;
}

char32_t ReadU32Le(const unsigned char* p) {
  return static_cast<char32_t>(p[0]) | (static_cast<char32_t>(p[1]) << 8) |
         (static_cast<char32_t>(p[2]) << 16) | (static_cast<char32_t>(p[3]) << 24);
}

// GBK bytes to code points. An undecodable byte becomes U+FFFD.
std::u32string DecodeGbk(std::string_view in, bool* invalid) {
  std::u32string out;
  out.reserve(in.size());
  iconv_t cd = Converters().decode;
  size_t pos = 0;
  while (pos < in.size()) {
    unsigned char c = static_cast<unsigned char>(in[pos]);
    if (c < 0x80) {  // ASCII fast path
      out.push_back(c);
      ++pos;
      continue;
    }
    size_t len = (IsLead(c) && pos + 1 < in.size()) ? 2 : 1;
    char src[2] = {in[pos], len == 2 ? in[pos + 1] : '\0'};
    unsigned char dst[8];
    char* src_p = src;
    size_t src_left = len;
    char* dst_p = reinterpret_cast<char*>(dst);
    size_t dst_left = sizeof(dst);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t rc = iconv(cd, &src_p, &src_left, &dst_p, &dst_left);
    if (rc == static_cast<size_t>(-1) || src_left != 0 || dst_left != sizeof(dst) - 4) {
      if (invalid) *invalid = true;
      out.push_back(kReplacement);
      ++pos;
      continue;
    }
    out.push_back(ReadU32Le(dst));
    pos += len;
  }
  return out;
}

// Code points to GBK. A code point GBK cannot hold becomes `fallback`.
std::string EncodeGbk(std::u32string_view in, char fallback, bool* used_default) {
  std::string out;
  out.reserve(in.size() * 2);
  iconv_t cd = Converters().encode;
  for (char32_t cp : in) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    unsigned char src[4] = {static_cast<unsigned char>(cp), static_cast<unsigned char>(cp >> 8),
                            static_cast<unsigned char>(cp >> 16), static_cast<unsigned char>(cp >> 24)};
    char dst[8];
    char* src_p = reinterpret_cast<char*>(src);
    size_t src_left = 4;
    char* dst_p = dst;
    size_t dst_left = sizeof(dst);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t rc = (cp >= 0xD800 && cp <= 0xDFFF) ? static_cast<size_t>(-1)
                                               : iconv(cd, &src_p, &src_left, &dst_p, &dst_left);
    if (rc == static_cast<size_t>(-1) || src_left != 0 || rc > 0) {
      // rc > 0 counts irreversible (approximate) conversions: not wanted.
      if (used_default) *used_default = true;
      out.push_back(fallback);
      continue;
    }
    out.append(dst, sizeof(dst) - dst_left);
  }
  return out;
}

// Strict UTF-8 decoding: overlong forms, surrogates and values past U+10FFFF
// are invalid; each invalid byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view in, bool* invalid) {
  std::u32string out;
  out.reserve(in.size());
  size_t pos = 0;
  while (pos < in.size()) {
    unsigned char c = static_cast<unsigned char>(in[pos]);
    if (c < 0x80) {
      out.push_back(c);
      ++pos;
      continue;
    }
    size_t len = 0;
    char32_t cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; min = 0x10000; }
    bool ok = len != 0 && pos + len <= in.size();
    for (size_t i = 1; ok && i < len; ++i) {
      unsigned char t = static_cast<unsigned char>(in[pos + i]);
      if ((t & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (t & 0x3F);
    }
    if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      if (invalid) *invalid = true;
      out.push_back(kReplacement);
      ++pos;
      continue;
    }
    out.push_back(cp);
    pos += len;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view in) {
  std::string out;
  out.reserve(in.size());
  for (char32_t cp : in) AppendUtf8(out, cp);
  return out;
}

// UTF-16 to code points; a lone surrogate stays as its value so the
// encoders can report it (GBK: default char, UTF-8: U+FFFD).
std::u32string DecodeUtf16(std::u16string_view in) {
  std::u32string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t u = in[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((u - 0xD800) << 10) + (in[i + 1] - 0xDC00));
      ++i;
    } else {
      out.push_back(u);
    }
  }
  return out;
}

std::u16string EncodeUtf16(std::u32string_view in) {
  std::u16string out;
  out.reserve(in.size());
  for (char32_t cp : in) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

enum class Page { Gbk, Utf8, Unknown };

Page PageOf(UINT code_page) {
  switch (code_page) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP:
    case CP_GBK:
      return Page::Gbk;
    case CP_UTF8:
      return Page::Utf8;
    default:
      return Page::Unknown;
  }
}

char AsciiLowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

template <typename Map>
std::string MapAscii(std::string_view gbk, Map map) {
  std::string out(gbk);
  for (size_t pos = 0; pos < out.size();) {
    size_t len = CharLength(out, pos);
    if (len == 1) out[pos] = map(out[pos]);
    pos += len;
  }
  return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) { return EncodeUtf8(DecodeGbk(gbk, nullptr)); }

std::string Utf8ToGbk(std::string_view utf8) { return EncodeGbk(DecodeUtf8(utf8, nullptr), '?', nullptr); }

namespace {

bool PlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool ValidUtf8(std::string_view text) {
  bool invalid = false;
  DecodeUtf8(text, &invalid);
  return !invalid;
}

}  // namespace

std::string GbkFromLinux(std::string_view text) {
  if (PlainAscii(text) || !ValidUtf8(text)) return std::string(text);
  bool invalid_gbk = false;
  DecodeGbk(text, &invalid_gbk);
  return invalid_gbk ? Utf8ToGbk(text) : std::string(text);
}

std::string GbkFromLinuxArgument(std::string_view text) {
  if (PlainAscii(text) || !ValidUtf8(text)) return std::string(text);
  return Utf8ToGbk(text);
}

size_t CharLength(std::string_view gbk, size_t pos) {
  if (pos >= gbk.size()) return 0;
  if (IsLead(static_cast<unsigned char>(gbk[pos])) && pos + 1 < gbk.size()) return 2;
  return 1;
}

size_t SafeCutLength(std::string_view gbk, size_t max_bytes) {
  size_t pos = 0;
  while (pos < gbk.size()) {
    size_t len = CharLength(gbk, pos);
    if (pos + len > max_bytes) break;
    pos += len;
  }
  return pos;
}

size_t FindFirstChar(std::string_view gbk, char c) {
  for (size_t pos = 0; pos < gbk.size(); pos += CharLength(gbk, pos)) {
    if (gbk[pos] == c && CharLength(gbk, pos) == 1) return pos;
  }
  return std::string_view::npos;
}

size_t FindLastChar(std::string_view gbk, char c) {
  size_t found = std::string_view::npos;
  for (size_t pos = 0; pos < gbk.size(); pos += CharLength(gbk, pos)) {
    if (gbk[pos] == c && CharLength(gbk, pos) == 1) found = pos;
  }
  return found;
}

size_t FindLastSeparator(std::string_view gbk, bool either_separator) {
  size_t found = std::string_view::npos;
  for (size_t pos = 0; pos < gbk.size(); pos += CharLength(gbk, pos)) {
    if (CharLength(gbk, pos) != 1) continue;
    if (gbk[pos] == '\\' || (either_separator && gbk[pos] == '/')) found = pos;
  }
  return found;
}

std::string AsciiLower(std::string_view gbk) { return MapAscii(gbk, AsciiLowerChar); }
std::string AsciiUpper(std::string_view gbk) { return MapAscii(gbk, AsciiUpperChar); }

int CompareNoCase(std::string_view a, std::string_view b) {
  size_t i = 0;
  bool trail = false;  // the byte at i is the second byte of a character in both
  for (; i < a.size() && i < b.size(); ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (!trail) {
      ca = static_cast<unsigned char>(AsciiLowerChar(static_cast<char>(ca)));
      cb = static_cast<unsigned char>(AsciiLowerChar(static_cast<char>(cb)));
    }
    if (ca != cb) return ca < cb ? -1 : 1;
    trail = !trail && IsLead(ca);
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace platform

using platform::Page;
using platform::PageOf;

UINT GetACP() { return CP_GBK; }

BOOL IsDBCSLeadByte(BYTE c) { return platform::IsLead(c) ? TRUE : FALSE; }

LPSTR CharNextA(LPCSTR p) {
  if (!p || *p == '\0') return const_cast<LPSTR>(p);
  if (platform::IsLead(static_cast<unsigned char>(p[0])) && p[1] != '\0') return const_cast<LPSTR>(p + 2);
  return const_cast<LPSTR>(p + 1);
}

LPSTR CharPrevA(LPCSTR start, LPCSTR p) {
  if (!start || !p || p <= start) return const_cast<LPSTR>(start);
  LPCSTR q = start;
  for (;;) {
    LPCSTR next = CharNextA(q);
    if (next >= p || next == q) return const_cast<LPSTR>(q);
    q = next;
  }
}

LPSTR CharLowerA(LPSTR text) {
  if (!text) return text;
  std::string lower = platform::AsciiLower(text);
  std::memcpy(text, lower.data(), lower.size());
  return text;
}

LPSTR CharUpperA(LPSTR text) {
  if (!text) return text;
  std::string upper = platform::AsciiUpper(text);
  std::memcpy(text, upper.data(), upper.size());
  return text;
}

int lstrcmpiA(LPCSTR a, LPCSTR b) { return platform::CompareNoCase(a ? a : "", b ? b : ""); }

int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR src, int src_len, LPWSTR dst, int dst_len) {
  Page page = PageOf(code_page);
  if (page == Page::Unknown || !src || src_len == 0 || src_len < -1 || dst_len < 0 || (dst_len > 0 && !dst)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t len = src_len == -1 ? std::strlen(src) + 1 : static_cast<size_t>(src_len);
  std::string_view in(src, len);
  bool invalid = false;
  std::u32string cps = page == Page::Gbk ? platform::DecodeGbk(in, &invalid) : platform::DecodeUtf8(in, &invalid);
  if (invalid && (flags & MB_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  std::u16string wide = platform::EncodeUtf16(cps);
  if (dst_len == 0) return static_cast<int>(wide.size());
  if (wide.size() > static_cast<size_t>(dst_len)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(dst, wide.data(), wide.size() * sizeof(WCHAR));
  return static_cast<int>(wide.size());
}

int WideCharToMultiByte(UINT code_page, DWORD /*flags*/, LPCWSTR src, int src_len, LPSTR dst, int dst_len,
                        LPCSTR default_char, LPBOOL used_default) {
  Page page = PageOf(code_page);
  bool bad = page == Page::Unknown || !src || src_len == 0 || src_len < -1 || dst_len < 0 || (dst_len > 0 && !dst);
  if (bad || (page == Page::Utf8 && (default_char || used_default))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t len = 0;
  if (src_len == -1) {
    while (src[len] != 0) ++len;
    ++len;
  } else {
    len = static_cast<size_t>(src_len);
  }
  std::u32string cps = platform::DecodeUtf16(std::u16string_view(src, len));
  bool defaulted = false;
  std::string out = page == Page::Gbk
                        ? platform::EncodeGbk(cps, default_char && *default_char ? *default_char : '?', &defaulted)
                        : platform::EncodeUtf8(cps);
  if (used_default) *used_default = defaulted ? TRUE : FALSE;
  if (dst_len == 0) return static_cast<int>(out.size());
  if (out.size() > static_cast<size_t>(dst_len)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(dst, out.data(), out.size());
  return static_cast<int>(out.size());
}
