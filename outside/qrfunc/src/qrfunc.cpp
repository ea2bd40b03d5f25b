// The helper functions the room loads at start: bytes as hexadecimal text.
#include "platform/wintypes.h"

// Writes `length` bytes as lower-case hex digits and a NUL into `out` of
// `out_size` bytes. The count of digits, or -1 when an argument is missing
// or `out` is too small (then nothing is written).
extern "C" __attribute__((visibility("default"))) int htoa(const BYTE* data, int length, char* out, int out_size) {
  if (!data || !out || length < 0 || out_size < 1 || (out_size - 1) / 2 < length) return -1;
  static const char kHex[] = "0123456789abcdef";
  for (int i = 0; i < length; ++i) {
    out[2 * i] = kHex[data[i] >> 4];
    out[2 * i + 1] = kHex[data[i] & 15];
  }
  out[2 * length] = '\0';
  return 2 * length;
}
