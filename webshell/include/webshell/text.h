// Texts between the shell's GBK interface and the control's UTF-16.
#pragma once

#include "platform/com/oleauto.h"
#include "platform/user/clipboard.h"

#include <string>

namespace TLN {

// A GBK text as a BSTR; null for a null text or one that does not convert.
BSTR AnsiToBstr(const char* text);
// A UTF-16 text (up to its terminator) as GBK; false for a null text or one
// that does not convert.
bool WideToAnsi(const OLECHAR* text, std::string* out);
// The same GBK text with its terminator in a fixed global block (GPTR), which
// the caller frees with GlobalFree; 0 for a null text or one that does not
// convert.
HGLOBAL WideToAnsiGlobal(const OLECHAR* text);
// Blanks and tabs, then decimal digits up to the first other character, in
// wrapping 32-bit arithmetic; no sign; no digits give 0.
uint32_t ParseDecimalW(const OLECHAR* text);

}  // namespace TLN
