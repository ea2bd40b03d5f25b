/*
 * Converts text between the ANSI code page and UTF-16 for the COM calls, and reads decimal
 * numbers. Each conversion measures first, then converts into a buffer of that size, and reports
 * failure as null, 0 or false.
 */
#include "webshell/text.h"

#include "platform/kernel/codepage.h"

#include <cstring>

namespace TLN {

BSTR AnsiToBstr(const char* text) {
  if (!text) return nullptr;
  const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (length <= 0) return nullptr;
  // The measured length counts the terminator, which SysAllocStringLen adds by itself: "abc"
  // measures 4 and allocates 3.
  BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(length - 1));
  if (!out) return nullptr;
  if (MultiByteToWideChar(CP_ACP, 0, text, -1, out, length) != length) {
    SysFreeString(out);
    return nullptr;
  }
  return out;
}

bool WideToAnsi(const OLECHAR* text, std::string* out) {
  if (!text) return false;
  const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return false;
  out->assign(static_cast<size_t>(length), '\0');
  if (WideCharToMultiByte(CP_ACP, 0, text, -1, out->data(), length, nullptr, nullptr) != length) return false;
  out->resize(static_cast<size_t>(length - 1));
  return true;
}

HGLOBAL WideToAnsiGlobal(const OLECHAR* text) {
  std::string ansi;
  if (!WideToAnsi(text, &ansi)) return 0;
  HGLOBAL block = GlobalAlloc(GPTR, ansi.size() + 1);
  if (!block) return 0;
  void* bytes = GlobalLock(block);
  if (!bytes) {
    GlobalFree(block);
    return 0;
  }
  std::memcpy(bytes, ansi.c_str(), ansi.size() + 1);
  GlobalUnlock(block);
  return block;
}

uint32_t ParseDecimalW(const OLECHAR* text) {
  if (!text) return 0;
  while (*text == u' ' || *text == u'\t') ++text;
  // Reading stops at the first other character, so "12x" gives 12 and text without digits gives 0.
  uint32_t value = 0;
  for (; *text >= u'0' && *text <= u'9'; ++text) value = value * 10u + static_cast<uint32_t>(*text - u'0');
  return value;
}

}  // namespace TLN
