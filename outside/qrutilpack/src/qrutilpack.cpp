// The utility pack the room loads at start. Its one entry keeps a file name
// for the pack; nothing in the system reads it back.
#include <cstring>
#include <mutex>

#include "platform/wintypes.h"

namespace {
constexpr size_t kPathMax = 260;
std::mutex file_lock;
char file_name[kPathMax];
}  // namespace

// Keeps `file` (a path of at most 259 bytes). FALSE for a null, empty or
// longer name, which leaves the kept name as it was.
extern "C" __attribute__((visibility("default"))) BOOL SetFile(LPCSTR file) {
  if (!file) return FALSE;
  size_t n = strnlen(file, kPathMax);
  if (n == 0 || n >= kPathMax) return FALSE;
  std::lock_guard<std::mutex> lock(file_lock);
  memcpy(file_name, file, n + 1);
  return TRUE;
}
