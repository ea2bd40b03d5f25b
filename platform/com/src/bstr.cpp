/*
 * Allocates and frees BSTRs: the pointer handed out sits just after a byte count, and a zero
 * OLECHAR follows the text. The allocators fill the block that Allocate prepares, the length calls
 * read the count back, and SysFreeString steps back over it to the address malloc returned.
 */
#include "platform/com/oleauto.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kPrefix = sizeof(UINT);

// Room for the prefix, `bytes` of text and a two-byte terminator.
BSTR Allocate(UINT bytes) {
  char* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  std::memcpy(block, &bytes, kPrefix);
  std::memset(block + kPrefix + bytes, 0, sizeof(OLECHAR));
  return reinterpret_cast<BSTR>(block + kPrefix);
}

}  // namespace

BSTR SysAllocString(LPCOLESTR text) {
  if (!text) return nullptr;
  UINT length = 0;
  while (text[length]) ++length;
  return SysAllocStringLen(text, length);
}

BSTR SysAllocStringLen(LPCOLESTR text, UINT length) {
  // Keeps the byte count within a UINT: 0x3FFFFFFF characters of two bytes make 0x7FFFFFFE bytes.
  if (length > 0x3FFFFFFFu) return nullptr;
  BSTR out = Allocate(length * sizeof(OLECHAR));
  if (!out) return nullptr;
  if (text) {
    std::memcpy(out, text, length * sizeof(OLECHAR));
  } else {
    std::memset(out, 0, length * sizeof(OLECHAR));
  }
  return out;
}

BSTR SysAllocStringByteLen(LPCSTR bytes, UINT length) {
  if (length > 0x7FFFFFF0u) return nullptr;
  BSTR out = Allocate(length);
  if (!out) return nullptr;
  if (bytes) {
    std::memcpy(out, bytes, length);
  } else {
    std::memset(out, 0, length);
  }
  return out;
}

void SysFreeString(BSTR text) {
  if (text) std::free(reinterpret_cast<char*>(text) - kPrefix);
}

UINT SysStringByteLen(BSTR text) {
  if (!text) return 0;
  UINT bytes;
  std::memcpy(&bytes, reinterpret_cast<char*>(text) - kPrefix, kPrefix);
  return bytes;
}

// Counts whole characters only, so 5 bytes from SysAllocStringByteLen give 2.
UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }
