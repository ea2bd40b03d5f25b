// The text format of dialog templates (see README.md).
#pragma once

#include "platform/wintypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::mfc::detail {

struct ControlTemplate {
  int id = 0;
  std::string class_name;
  std::string text;  // GBK
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DWORD style = 0;
  DWORD ex_style = 0;
};

struct DialogTemplate {
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DWORD style = 0;
  DWORD ex_style = 0;
  std::string caption;  // GBK
  int font_points = 0;  // 0: the system font
  std::string font_face;
  std::vector<ControlTemplate> controls;
};

// Parses template text (UTF-8); nullopt with `error` set on a malformed line.
std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string* error);
// A style expression: names and numbers joined by '|', '~NAME' removes bits.
std::optional<DWORD> ParseStyleExpression(std::string_view text, DWORD start, std::string* error);

}  // namespace platform::mfc::detail
