// What the table's elements take from the program and the engine: the
// program's cursors (loaded once each), an owned engine font and the GBK
// character cut of the panels.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace chess::table {

// The program's cursor resources.
inline constexpr int kCursorArrow = 107;
inline constexpr int kCursorButton = 108;
inline constexpr int kCursorPiece = 109;

// The cursor resource of the program module, loaded on first use and kept
// for the process; 0 when the program has none of that id.
HCURSOR ProgramCursor(int id);

// An engine font released with its owner.
class OwnedFont {
 public:
  OwnedFont() = default;
  ~OwnedFont();
  OwnedFont(const OwnedFont&) = delete;
  OwnedFont& operator=(const OwnedFont&) = delete;
  // Replaces the held font; the new handle (0 when it cannot be made).
  DWORD Create(const char* face, int32_t height, DWORD flags);
  DWORD CreateSystem(const char* face, int32_t height, int32_t weight, uint8_t charset);
  DWORD get() const { return font_; }

 private:
  void Reset(DWORD font);
  DWORD font_ = 0;
};

// The first `count` characters of a GBK text: a lead byte (0x81 and up)
// with a non-zero byte after it is one character; a lead byte at the end
// of the text is dropped.
std::string FirstCharacters(const char* text, size_t count);

}  // namespace chess::table
