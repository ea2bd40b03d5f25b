// Text-to-number conversions of the C library with the widths of the
// system's 32-bit long: results out of range clamp the way a 32-bit strtol
// and strtoul do, instead of being cut from the 64-bit values of Linux.
#pragma once

#include "platform/wintypes.h"

namespace doudizhu::engine {

// strtol with a 32-bit long: base 0 reads "0x" as hexadecimal and a leading
// 0 as octal. Null or empty text gives 0.
LONG TextToLong(const char* text, int base);
// strtoul with a 32-bit unsigned long (a leading '-' negates modulo 2^32).
DWORD TextToULong(const char* text, int base);
// strtod; null gives 0.
double TextToDouble(const char* text);
// A double converted to int as x86 does it: truncated toward zero, and
// INT_MIN for NaN and values outside the int range.
int NumberToInt(double value);

}  // namespace doudizhu::engine
