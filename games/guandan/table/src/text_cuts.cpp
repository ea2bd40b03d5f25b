/*
 * Shortens names and paths by byte length, stepping over whole multibyte characters so that none
 * is split before the dots.
 */
#include "guandan/table/text_cuts.h"

#include "engine/controls/text_buffer.h"

#include <cstring>

namespace guandan {

// The limit is tested before each step, so a two-byte character starting at byte 11 is kept and
// the cut text has 13 bytes plus dots.
std::string CutName(const char* name) {
  if (name == nullptr) return {};
  constexpr size_t kRoom = 12;
  if (std::strlen(name) <= kRoom) return name;
  const char* end = name;
  while (*end != '\0' && static_cast<size_t>(end - name) < kRoom) end = engine::NextMbcsChar(end);
  return std::string(name, end) + "...";
}

std::string ShortenPath(const char* path) {
  if (path == nullptr) return {};
  constexpr size_t kWhole = 34, kKept = 30;
  if (std::strlen(path) <= kWhole) return path;
  const char* end = path;
  while (*end != '\0') {
    const char* next = engine::NextMbcsChar(end);
    // Tested on the end of the next character, so at most 30 bytes are kept.
    if (static_cast<size_t>(next - path) > kKept) break;
    end = next;
  }
  return std::string(path, end) + "...";
}

}  // namespace guandan
