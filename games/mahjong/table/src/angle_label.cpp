/*
 * Draws a short text in one of four directions on a canvas sized to it. OnCreate makes one turned
 * font for each direction from the template font_, and SetText picks the font, measures the text,
 * resizes the canvas and draws.
 */
#include "mahjong/table/angle_label.h"

#include "engine/base/text.h"

#include <cstring>
#include <string_view>

namespace mahjong {
namespace {

constexpr uint32_t kBackground = 0xFF010101u;
// Tenths of a degree, counterclockwise: 900 runs upwards and 2700 downwards.
constexpr LONG kEscapements[4] = {1800, 900, 0, 2700};
// The font of each direction, an index into kEscapements.
constexpr int kFontOf[4] = {3, 2, 1, 0};

}  // namespace

AngleLabel::AngleLabel() {
  font_.lfHeight = 14;
  font_.lfWeight = 500;
  font_.lfCharSet = 1;
  font_.lfOutPrecision = 4;
  font_.lfPitchAndFamily = 16;
  std::strcpy(font_.lfFaceName, "黑体");
}

BOOL AngleLabel::OnCreate(int32_t width, int32_t height) {
  if (!uiPaintCtrl::OnCreate(width, height)) return FALSE;
  for (int i = 0; i < 4; ++i) {
    LOGFONTA turned = font_;
    turned.lfEscapement = kEscapements[i];
    turned.lfOrientation = kEscapements[i];
    fonts_[i].Reset(CreateFontIndirectA(&turned));
    if (!fonts_[i]) return FALSE;
  }
  return TRUE;
}

void AngleLabel::SetText(const char* text, int32_t direction) {
  engine::CopyText(text_, sizeof text_, text ? std::string_view(text) : std::string_view());
  direction_ = direction;
  // The text and the direction are already stored here, but the canvas keeps its former picture.
  if (direction < 0 || direction > 3) return;
  HDC dc = GetCanvasDC();
  const HFONT font = fonts_[kFontOf[direction]].get();
  if (dc == 0 || font == 0) return;
  int32_t length = 0, height = 0;
  {
    platform::gdi::ScopedSelect select(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // An estimate from bytes times the average width: 4 bytes at 7 pixels give 28.
    length = static_cast<int32_t>(std::strlen(text_)) * metrics.tmAveCharWidth;
    height = metrics.tmHeight;
  }
  const bool across = direction == kLabelUpright || direction == kLabelUpsideDown;
  SetSize(across ? length : height, across ? height : length);
  ClearCanvas(kBackground, 255);
  // Fetched again because the canvas was resized; the font was deselected from the earlier DC when
  // the block above ended.
  dc = GetCanvasDC();
  platform::gdi::ScopedSelect select(dc, font);
  ::SetTextColor(dc, RGB((colour_ >> 16) & 0xFF, (colour_ >> 8) & 0xFF, colour_ & 0xFF));
  // GDI turns the text about its own top left corner, so each direction starts at the canvas
  // corner where that point falls.
  POINT start{0, 0};
  if (direction == kLabelDown) start = {height, 0};
  if (direction == kLabelUp) start = {0, length};
  if (direction == kLabelUpsideDown) start = {length, height};
  TextOutA(dc, start.x, start.y, text_, static_cast<int>(std::strlen(text_)));
  UpdateCanvas(kBackground, 255);
}

}  // namespace mahjong
