// The framework's layout configuration: the records of FrameworkConfig.xml
// ("GUI" elements, one top-level element per layout group), their value
// forms, the look-ups by match flags and the placement rules.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TiXmlElement;

namespace frame {

enum ControlKind : int {
  kKindNone = 0,
  kKindGui = 1,
  kKindButton = 2,
  kKindHtmlView = 3,
  kKindStyleCtrl = 4,
  kKindTextCtrl = 5,
  kKindUserList = 6,
  kKindEditCtrl = 7,
  kKindRichView = 8,
  kKindGameArea = 9,
  kKindCfgGui = 10,
  kKindCfgFramework = 11,
  kKindCfgTitleBar = 12,
  kKindCfgAni = 13,
  kKindCfgItemCase = 14,
  kKindCfgItemView = 15,
  kKindCfgChatPanel = 16,
};

// The kind of an English or Chinese name (exact), 0 for another.
int ParseControlKind(const char* name);
// The English name of a kind 1 to 16, "" for another.
const char* ControlKindName(int kind);

// Value forms; each false for an invalid text (the value keeps its default).
// Flag: false only for "FALSE", "0" and "否".
bool ParseConfigBool(const char* text, bool* out);
// "0x..." hexadecimal, else decimal; an empty text is invalid.
bool ParseConfigInt(const char* text, uint32_t* out);
// 0 "LEFT"/"0"/"左", 1 "CENTER"/"1"/"中", 2 "CENTEREX"/"2"/"居中", 3 "RIGHT"/"3"/"右".
bool ParseConfigHorizontalAlign(const char* text, int* out);
// As above with "TOP"/"上" and "BOTTOM"/"下".
bool ParseConfigVerticalAlign(const char* text, int* out);
// "x,y" (atol each; blanks after the comma allowed).
struct ConfigPoint {
  long x = 0, y = 0;
};
bool ParseConfigPoint(const char* text, ConfigPoint* out);

struct UserListConfig {
  std::string header_left, header_right, header_middle;
  uint32_t header_text_colour = 0xFFFFFFFF;
  uint32_t header_border_colour = 0xFF010101;
  std::string scroll_hor, scroll_ver;
  int scroll_dis_hor = 0, scroll_dis_ver = 0;
  // Where the horizontal bar starts from the left and the vertical from the
  // top; a bar that hides while the list needs no scrolling that way.
  int scroll_start_x_hor = 0, scroll_start_y_ver = 0;
  int scroll_auto_hide_hor = 0, scroll_auto_hide_ver = 0;
  uint32_t item_colour = 0xFFFFFFFF;
  uint32_t item_select_colour = 0xFF000000;
  uint32_t item_select_bk_colour = 0xFFE8BA1C;
};

struct ControlConfig {
  int kind = kKindNone;
  int id = 0;
  std::string keyword;
  std::string caption;
  bool shown = true;
  bool capture = true;
  bool drag_drop = false;
  bool filled = false;
  int hor_align = 0;
  int ver_align = 0;
  ConfigPoint offset;
  int size_mode = 0;  // 0 fixed size, 1 end point
  ConfigPoint size;
  int end_hor_align = 3;
  int end_ver_align = 3;
  ConfigPoint end_offset;
  std::string resource;
  // By kind: HtmlView link; StyleCtrl vertical; TextCtrl colour and text;
  // EditCtrl colours; UserList parts.
  std::string link;
  bool vertical = false;
  uint32_t colour = 0xFFFFFFFF;
  std::string text;
  uint32_t cursor_colour = 0xFFFFFFFF;
  uint32_t content_colour = 0xFFFFFFFF;
  uint32_t chat_colour = 0xFFFFFFFF;
  int text_limit = 256;  // "TextLimit" of an edit, where the build applies it
  bool enabled = true;   // "Enabled" of a button, where the build applies it
  UserListConfig user_list;
  std::vector<ControlConfig> children;
};

// One element's record with its nested "GUI" elements. False for a null element.
bool ReadControlConfig(const TiXmlElement* element, ControlConfig* out);

// Match flags: bit 0 kind, bit 1 id, bit 2 keyword, bit 3 caption. No bits never match.
enum : int { kMatchKind = 1, kMatchId = 2, kMatchKeyword = 4, kMatchCaption = 8 };
bool MatchControlConfig(const ControlConfig& config, int flags, int kind, int id, const char* keyword,
                        const char* caption);
// Depth-first (a record, then its children in order) from `root`.
const ControlConfig* FindControlConfig(const ControlConfig* root, int flags, int kind, int id, const char* keyword,
                                       const char* caption);

// Where a control goes inside its parent: ApplyControlConfig's rules over
// the parent's size and the control's current place.
struct ControlRect {
  int x = 0, y = 0, width = 0, height = 0;
};
ControlRect PlaceControl(const ControlConfig& config, int parent_width, int parent_height, ControlRect current);

// The groups of the file and the group chosen by the layout.
struct FrameworkConfig {
  int group_id = 0;
  std::vector<ControlConfig> groups;
  const ControlConfig* FindGroupConfig(int id) const;
};

// Reads a value of the layout; false when the key is absent.
using LayoutReader = std::function<bool(const char* section, const char* key, std::string* value)>;
// "FRAMEWORKCONFIG": "CfgFrameworkFile" (default "FrameworkConfig.xml") under
// the base directory and "FWGroupID" (default 0). True when the file was
// read and has a root element.
bool LoadFrameworkConfig(const LayoutReader& layout, const std::string& base_directory, FrameworkConfig* out);
// The groups of an XML text (tests and the file reader).
bool ParseFrameworkConfig(const char* xml, FrameworkConfig* out);

}  // namespace frame
