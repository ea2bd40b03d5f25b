/*
 * Turns text and doubles into 32-bit numbers with a defined result for null, overflow and NaN.
 */
#include "doudizhu/engine/base/text_numbers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace doudizhu::engine {

LONG TextToLong(const char* text, int base) {
  if (text == nullptr) return 0;
  // Read in 64 bits, so the clamping below sees the excess.
  long long value = std::strtoll(text, nullptr, base);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<LONG>(value);
}

DWORD TextToULong(const char* text, int base) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (*p == '-' || *p == '+') return 0;  // a second sign is no number
  errno = 0;
  unsigned long long magnitude = std::strtoull(p, nullptr, base);
  if (errno == ERANGE || magnitude > UINT32_MAX) return UINT32_MAX;
  // The sign was taken off above so that the range check sees the bare magnitude; "-1" then wraps
  // to 4294967295.
  uint32_t value = static_cast<uint32_t>(magnitude);
  return negative ? 0u - value : value;
}

double TextToDouble(const char* text) { return text == nullptr ? 0.0 : std::strtod(text, nullptr); }

int NumberToInt(double value) {
  // Casting such a value would be undefined; -2147483648.5 still passes, as it truncates to
  // INT_MIN.
  if (std::isnan(value) || value >= 2147483648.0 || value <= -2147483649.0) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace doudizhu::engine
