// The configuration classes of the HTML, rich-text and rotated-text nodes
// and of the text, list and clock nodes: each type's own attributes as a
// table of (key, form, field) on FieldsCfg, with their defaults.
#pragma once

#include "chess/controls/text_cfgs.h"

#include <cstdint>
#include <string>

namespace chess::controls {

struct HtmlViewFields {
  std::string url;
  GuiPair htmlOffset;     // left and top insets of the browser window
  GuiPair htmlEndOffset;  // right and bottom insets
  static const FieldRule<HtmlViewFields> kRules[3];
};

struct RichViewFields {
  std::string htmlFile = "ChatView.html";
  static const FieldRule<RichViewFields> kRules[1];
};

struct ListViewFields {
  std::string resLeft = "Framework.UserListHeaderL";
  std::string resMiddle = "Framework.UserListHeaderM";
  std::string resRight = "Framework.UserListHeaderR";
  uint32_t textColor = 0xFFFFFFFFu;
  uint32_t borderColor = 0xFF010101u;
  bool useChild = false;
  std::string resHor = "Framework.ScrollBarMaxH";
  std::string resVer = "Framework.ScrollBarMaxV";
  int32_t disHor = 0;
  int32_t disVer = 0;
  int32_t startXHor = 0;
  int32_t startYVer = 0;
  bool autoHideHor = false;
  bool autoHideVer = false;
  std::string color = "0xFFFFFFFF";
  uint32_t selectColor = 0xFF000000u;
  uint32_t selectBkColor = 0xFFE8BA1Cu;
  std::string headCols;
  std::string bkColor;
  static const FieldRule<ListViewFields> kRules[19];
};

struct BorderFontFields {
  std::string text;
  uint32_t textColor = 0xFFFFFFFFu;
  uint32_t backColor = 0;  // the outline
  std::string fontName = "宋体";
  int32_t fontSize = 12;
  uint32_t style = 0;
  uint32_t styleEx = 0;
  static const FieldRule<BorderFontFields> kRules[7];
};

struct MenuCtrlFields {
  std::string itemBackRes;
  int32_t itemWidth = 91;
  uint32_t enableColor = 0xFFFFFFFFu;
  uint32_t disableColor = 0xFF4D3C29u;
  bool vertical = false;
  static const FieldRule<MenuCtrlFields> kRules[5];
};

struct BlogEditFields {
  bool vertical = false;
  uint32_t textColor = 0xFFFF0000u;  // the composer's warning text
  static const FieldRule<BlogEditFields> kRules[2];
};

struct MovingTextFields {
  int32_t lineLimit = 512;
  uint32_t textColor = 0xFF0000FFu;
  uint32_t backColor = 0;
  std::string fontName = "宋体";
  int32_t fontSize = 16;
  uint32_t style = 4;
  uint32_t styleEx = 0;
  uint32_t freq = 500;  // milliseconds between two texts
  int32_t moveWidth = 0;
  int32_t moveHeight = -400;
  int32_t moveFrame = 400;
  int32_t fadeInFrame = 100;
  int32_t fadeOutFrame = 100;
  static const FieldRule<MovingTextFields> kRules[13];
};

// A text control's fields, then whether the clock counts up.
struct TextClockFields : TextCtrlFields {
  bool asc = true;
  static const FieldRule<TextClockFields> kRules[14];
};

struct ClockFields {
  std::string resNum;
  GuiPair ptNum;
  int32_t time = 5;  // warn seconds
  std::string effect;
  static const FieldRule<ClockFields> kRules[4];
};

struct ScrollBarFields {
  int32_t scrollLine = 1;
  int32_t scrollPage = 10;
  bool vertical = true;
  static const FieldRule<ScrollBarFields> kRules[3];
};

using HtmlViewCfg = FieldsCfg<HtmlViewFields>;
using RichViewCfg = FieldsCfg<RichViewFields>;
// "AngleFont": a class of its own with the common attributes only.
class AngleFontCfg : public GuiCfg {};
using ListViewCfg = FieldsCfg<ListViewFields>;
using BorderFontCfg = FieldsCfg<BorderFontFields>;
using MenuCtrlCfg = FieldsCfg<MenuCtrlFields>;
using BlogEditCfg = FieldsCfg<BlogEditFields>;
using MovingTextCfg = FieldsCfg<MovingTextFields>;
using TextClockCfg = FieldsCfg<TextClockFields>;
using ClockCfg = FieldsCfg<ClockFields>;
using ScrollBarCfg = FieldsCfg<ScrollBarFields>;

}  // namespace chess::controls
