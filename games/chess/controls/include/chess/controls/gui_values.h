// The value forms of screen configuration attributes: each converter takes
// a text (or null), gives the field its default first and answers whether a
// text was given (for the anchors and line alignments: whether a word
// matched).
#pragma once

#include <cstdint>
#include <string>

namespace chess::controls {

struct GuiPair {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const GuiPair&) const = default;
};

// False for exactly "FALSE", "F", "0" or "否", else true.
bool ParseGuiFlag(const char* text, bool* out, bool fallback);
// "0x..." hexadecimal, else decimal; an empty text or one that does not
// convert keeps the default.
bool ParseGuiInteger(const char* text, int32_t* out, int32_t fallback);
// Leading blanks, a sign and digits up to the first other character; no
// digits give 0.
bool ParseGuiNumber(const char* text, int32_t* out, int32_t fallback);
bool ParseGuiByte(const char* text, uint8_t* out, uint8_t fallback);
// The first byte; an empty text keeps the default.
bool ParseGuiChar(const char* text, char* out, char fallback);
bool ParseGuiText(const char* text, std::string* out, const std::string& fallback);
// Two numbers around the first comma (blanks after it skipped), a missing
// part 0; each part is read from its first 31 characters.
bool ParseGuiPair(const char* text, GuiPair* out, GuiPair fallback);
// Anchor codes 0 to 8 by the horizontal and the vertical word tables.
bool ParseHorAnchor(const char* text, int32_t* out, int32_t fallback);
bool ParseVerAnchor(const char* text, int32_t* out, int32_t fallback);
// -1, 0 or 1.
bool ParseLineAlign(const char* text, int32_t* out, int32_t fallback);

// The library's node types and their names; 0 and "" for none.
inline constexpr int32_t kLibraryTypeCount = 38;
int32_t LibraryTypeFromName(const char* name);
const char* LibraryTypeName(int32_t type);

}  // namespace chess::controls
