/*
 * Compares GUIDs and converts them to and from text. ParseGuid and FormatGuid work on narrow
 * strings; the COM entry points wrap them, converting from and to OLECHAR text. CLSIDFromString
 * and IIDFromString share ParseBraced and differ only in the error returned for malformed text.
 */
#include "platform/com/objbase.h"
#include "platform/com/text.h"

#include <cstdio>
#include <cstring>

bool IsEqualGUID(REFGUID a, REFGUID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

namespace platform::com {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Does no bounds check; ParseGuid must confirm the 36-character length first. Digits arrive high
// first, so "1F" gives 1, then 1 * 16 + 15 = 31.
bool ReadHex(std::string_view text, size_t pos, int digits, uint64_t* value) {
  *value = 0;
  for (int i = 0; i < digits; ++i) {
    const int v = HexValue(text[pos + i]);
    if (v < 0) return false;
    *value = (*value << 4) | static_cast<uint64_t>(v);
  }
  return true;
}

}  // namespace

bool ParseGuid(std::string_view text, GUID* out) {
  if (text.size() == 38) {
    if (text.front() != '{' || text.back() != '}') return false;
    text = text.substr(1, 36);
  }
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') return false;
  GUID g{};
  uint64_t v = 0;
  if (!ReadHex(text, 0, 8, &v)) return false;
  g.Data1 = static_cast<DWORD>(v);
  if (!ReadHex(text, 9, 4, &v)) return false;
  g.Data2 = static_cast<WORD>(v);
  if (!ReadHex(text, 14, 4, &v)) return false;
  g.Data3 = static_cast<WORD>(v);
  // Offsets of the two-digit pairs; the jump from 21 to 24 steps over the dash at 23.
  const size_t byte_pos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text, byte_pos[i], 2, &v)) return false;
    g.Data4[i] = static_cast<BYTE>(v);
  }
  // Written only after every field has parsed, so a failure leaves the caller's GUID untouched.
  if (out) *out = g;
  return true;
}

std::string FormatGuid(REFGUID g) {
  char buffer[40];
  std::snprintf(buffer, sizeof(buffer), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2,
                g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                g.Data4[7]);
  return buffer;
}

}  // namespace platform::com

namespace {

// COM's string form always has braces.
HRESULT ParseBraced(LPCOLESTR text, GUID* out, HRESULT bad) {
  if (!text || !out) return E_INVALIDARG;
  const std::string narrow = platform::com::Utf16ToUtf8(text);
  // ParseGuid also takes the bare 36-character form, so the length test is what makes the braces
  // mandatory.
  if (narrow.size() != 38 || !platform::com::ParseGuid(narrow, out)) return bad;
  return NOERROR;
}

}  // namespace

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID out) { return ParseBraced(text, out, CO_E_CLASSSTRING); }

HRESULT IIDFromString(LPCOLESTR text, LPIID out) { return ParseBraced(text, out, E_INVALIDARG); }

int StringFromGUID2(REFGUID guid, LPOLESTR out, int size) {
  // Needs room for 38 characters and the terminator; success therefore returns 39.
  if (!out || size < 39) return 0;
  const std::string text = platform::com::FormatGuid(guid);
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<OLECHAR>(text[i]);
  out[text.size()] = 0;
  return static_cast<int>(text.size() + 1);
}
