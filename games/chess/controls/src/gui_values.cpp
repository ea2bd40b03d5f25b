/*
 * Turns the text values of GUI descriptions into typed settings, and maps control type names to
 * numbers and back. The parsers share one contract: the fallback goes into the output first, null
 * text returns false, and a true return means that a value was given. They differ on text they
 * can't read: the anchor and alignment parsers return false and keep the fallback, while the
 * others still return true. Nothing here keeps state; the word tables are constant and are
 * searched from top to bottom with exact, case-sensitive comparison.
 */
#include "chess/controls/gui_values.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

namespace chess::controls {

namespace {

// The anchor words of one code, in the order they are tested.
struct AnchorRow {
  int32_t code;
  // Rows with fewer than seven words leave the rest null, so a search has to skip null entries.
  const char* words[7];
};

// A code is three times the first part plus the second, with left 0, centre 1 and right 2:
// CENTER_RIGHT is 3 * 1 + 2 = 5. The vertical table follows the same scheme with top, centre and
// bottom.
const AnchorRow kHorAnchors[] = {
    {0, {"LEFT", "LEFT_LEFT", "L", "LL", "0", "左", "左左"}},
    {1, {"LEFT_CENTER", "LC", "1", "左中"}},
    {2, {"LEFTEX", "LEFT_RIGHT", "LX", "LR", "2", "居左", "左右"}},
    {3, {"CENTER", "CENTER_LEFT", "C", "CL", "3", "中", "中左"}},
    {4, {"CENTEREX", "CENTER_CENTER", "CX", "CC", "4", "居中", "中中"}},
    {5, {"CENTER_RIGHT", "CR", "5", "中右"}},
    {6, {"RIGHT", "RIGHT_LEFT", "R", "RL", "6", "右", "右左"}},
    {7, {"RIGHT_CENTER", "RC", "7", "右中"}},
    {8, {"RIGHTEX", "RIGHT_RIGHT", "RX", "RR", "8", "居右", "右右"}},
};

const AnchorRow kVerAnchors[] = {
    {0, {"TOP", "TOP_TOP", "T", "TT", "0", "上", "上上"}},
    {1, {"TOP_CENTER", "TC", "1", "上中"}},
    {2, {"TOPEX", "TOP_BOTTOM", "TX", "TB", "2", "居上", "上下"}},
    {3, {"CENTER", "CENTER_TOP", "C", "CT", "3", "中", "中上"}},
    {4, {"CENTEREX", "CENTER_CENTER", "CX", "CC", "4", "居中", "中中"}},
    {5, {"CENTER_BOTTOM", "CB", "5", "中下"}},
    {6, {"BOTTOM", "BOTTOM_TOP", "B", "BT", "6", "下", "下上"}},
    {7, {"BOTTOM_CENTER", "BC", "7", "下中"}},
    {8, {"BOTTOMEX", "BOTTOM_BOTTOM", "BX", "BB", "8", "居下", "下下"}},
};

// Names in the order `LibraryTypeFromName` tests them, with their types.
struct TypeName {
  const char* name;
  int32_t type;
};
const TypeName kTypeNames[] = {
    {"Gui", 1},         {"Button", 2},      {"StyleCtrl", 3},  {"TitleBar", 9},     {"TextCtrl", 4},
    {"EditCtrl", 5},    {"HtmlView", 7},    {"RichView", 8},   {"AngleFont", 10},   {"BorderFont", 11},
    {"ListView", 6},    {"MenuCtrl", 12},   {"Number", 13},    {"ZoomBack", 14},    {"PushButton", 15},
    {"BlogEdit", 16},   {"MovingText", 17}, {"PlayCard", 18},  {"TextClock", 19},   {"Clock", 20},
    {"Mah", 21},        {"HandMah", 22},    {"CombMah", 23},   {"PlayerMah", 24},   {"OutMah", 25},
    {"WallMah", 26},    {"ShowingMah", 27}, {"CombMahList", 28}, {"CardsList", 29}, {"GuiEx", 30},
    {"MahClock", 31},   {"Buffer", 32},     {"Tip", 33},       {"MessageBox", 34},  {"PropCase", 35},
    {"PropView", 36},   {"PlayerFace", 37}, {"ScrollBar", 38},
};

// The array reference fixes the table size at nine rows, so a table of another length does not
// compile.
bool ParseAnchor(const AnchorRow (&rows)[9], const char* text, int32_t* out, int32_t fallback) {
  *out = fallback;
  if (text == nullptr) return false;
  for (const AnchorRow& row : rows)
    for (const char* word : row.words)
      if (word != nullptr && std::strcmp(word, text) == 0) {
        *out = row.code;
        return true;
      }
  // An unknown word, the empty one included, counts as not given; the fallback is already in
  // place.
  return false;
}

// The number at the start of a text: blanks, a sign, digits; 0 without
// digits. Wider values wrap as 32-bit ones do.
int32_t LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Unsigned arithmetic makes the wrap well defined: "4294967297" comes out as 1.
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  return static_cast<int32_t>(negative ? 0u - value : value);
}

// Each half of a pair is cut to this many characters before its number is read.
constexpr size_t kPairPartChars = 31;

}  // namespace

// Only the four listed words mean false. Everything else is true, including empty text and
// lower-case "false".
bool ParseGuiFlag(const char* text, bool* out, bool fallback) {
  *out = fallback;
  if (text == nullptr) return false;
  static const char* const kFalse[] = {"FALSE", "F", "0", "否"};
  *out = true;
  for (const char* word : kFalse)
    if (std::strcmp(text, word) == 0) *out = false;
  return true;
}

// Reads "0x1F" as 31 and "-12" as -12. Text without a leading number, such as "abc", keeps the
// fallback but still returns true.
bool ParseGuiInteger(const char* text, int32_t* out, int32_t fallback) {
  *out = fallback;
  if (text == nullptr) return false;
  if (*text == '\0') return true;
  unsigned int hex = 0;
  int decimal = 0;
  // Only a lower-case prefix selects hexadecimal; "0X1F" goes through the decimal branch and stops
  // after its 0.
  if (std::strncmp(text, "0x", 2) == 0) {
    if (std::sscanf(text, "%x", &hex) == 1) *out = static_cast<int32_t>(hex);
  } else if (std::sscanf(text, "%d", &decimal) == 1) {
    *out = decimal;
  }
  return true;
}

// Unlike ParseGuiInteger, text without digits gives 0 here, not the fallback, and a "0x" prefix is
// not understood.
bool ParseGuiNumber(const char* text, int32_t* out, int32_t fallback) {
  *out = fallback;
  if (text == nullptr) return false;
  *out = LeadingNumber(text);
  return true;
}

// Keeps the low eight bits of the number, so "300" becomes 44 and "-1" becomes 255.
bool ParseGuiByte(const char* text, uint8_t* out, uint8_t fallback) {
  int32_t number = fallback;
  const bool given = ParseGuiNumber(text, &number, fallback);
  *out = static_cast<uint8_t>(number);
  return given;
}

bool ParseGuiChar(const char* text, char* out, char fallback) {
  *out = fallback;
  if (text == nullptr) return false;
  // Empty text leaves the fallback but counts as given; longer text contributes its first byte
  // alone.
  if (*text != '\0') *out = *text;
  return true;
}

// Empty text is a value of its own and replaces the fallback.
bool ParseGuiText(const char* text, std::string* out, const std::string& fallback) {
  *out = fallback;
  if (text == nullptr) return false;
  *out = text;
  return true;
}

// "10, 20" gives x 10 and y 20. Without a comma, "7" gives x 7 and y 0, so the fallback is used
// for null text alone.
bool ParseGuiPair(const char* text, GuiPair* out, GuiPair fallback) {
  *out = fallback;
  if (text == nullptr) return false;
  const std::string_view whole(text);
  const size_t comma = whole.find(',');
  // With no comma the position is npos, and substr then takes the whole text.
  std::string_view first = whole.substr(0, comma);
  std::string_view second;
  if (comma != std::string_view::npos) {
    second = whole.substr(comma + 1);
    while (!second.empty() && (second.front() == ' ' || second.front() == '\t')) second.remove_prefix(1);
  }
  out->x = LeadingNumber(first.substr(0, kPairPartChars));
  // Blanks after the comma are already gone and don't count towards the limit, while those before
  // the first number do.
  out->y = LeadingNumber(second.substr(0, kPairPartChars));
  return true;
}

bool ParseHorAnchor(const char* text, int32_t* out, int32_t fallback) {
  return ParseAnchor(kHorAnchors, text, out, fallback);
}

bool ParseVerAnchor(const char* text, int32_t* out, int32_t fallback) {
  return ParseAnchor(kVerAnchors, text, out, fallback);
}

// One table serves both axes: -1 is left or top, 0 the centre, 1 right or bottom.
bool ParseLineAlign(const char* text, int32_t* out, int32_t fallback) {
  *out = fallback;
  if (text == nullptr) return false;
  struct Word {
    const char* text;
    int32_t value;
  };
  static const Word kWords[] = {{"LEFT", -1},   {"L", -1},  {"-1", -1},     {"TOP", -1},  {"T", -1},
                                {"CENTER", 0},  {"C", 0},   {"HC", 0},      {"0", 0},     {"VCENTER", 0},
                                {"VC", 0},      {"RIGHT", 1}, {"R", 1},     {"1", 1},     {"BOTTOM", 1},
                                {"B", 1}};
  for (const Word& w : kWords)
    if (std::strcmp(w.text, text) == 0) {
      *out = w.value;
      return true;
    }
  return false;
}

// No table entry has type 0, so 0 is free to mean null or unknown.
int32_t LibraryTypeFromName(const char* name) {
  if (name == nullptr) return 0;
  for (const TypeName& t : kTypeNames)
    if (std::strcmp(t.name, name) == 0) return t.type;
  return 0;
}

// The result points to constant text the caller must not free; an unknown type gives an empty
// string, not null.
const char* LibraryTypeName(int32_t type) {
  for (const TypeName& t : kTypeNames)
    if (t.type == type) return t.name;
  return "";
}

}  // namespace chess::controls
