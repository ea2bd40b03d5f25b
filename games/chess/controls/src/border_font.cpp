/*
 * Draws a line of text with a one-pixel outline on the control's own canvas, by painting the
 * string eight times around its place and once on top. SetText, SetColors and OnSize each end in
 * Redraw, which repaints everything from the stored members. SetFont only swaps the font, so the
 * new one shows at the next redraw.
 */
#include "chess/controls/border_font.h"

#include "frame/core/text_cut.h"
#include "platform/gdi/wingdi.h"

#include <cstring>

namespace chess::controls {

namespace {

// The GDI colour of an ARGB word (alpha ignored).
COLORREF GdiColour(uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

}  // namespace

const EngineTypeInfo uiBorderFontDraw::kTypeInfo = {"uiBorderFontDraw", sizeof(uiBorderFontDraw),
                                                    &::chess::engine::uiPaintCtrl::kTypeInfo};
const EngineTypeInfo* uiBorderFontDraw::GetTypeInfo() const { return &kTypeInfo; }

HFONT CreateLabelFont(const char* face, int32_t height) {
  LOGFONTA font{};
  // A positive height is matched against the cell height of the font; a negative one would mean
  // the character height.
  font.lfHeight = height;
  font.lfWeight = 400;
  font.lfCharSet = 1;
  font.lfPitchAndFamily = 16;
  // The struct starts zeroed and one byte is held back, so a longer name is cut and still ends in
  // a null.
  std::strncpy(font.lfFaceName, face != nullptr ? face : "", sizeof font.lfFaceName - 1);
  return CreateFontIndirectA(&font);
}

uiBorderFontDraw::uiBorderFontDraw() : font_(CreateLabelFont("宋体", 12)) {}

BOOL uiBorderFontDraw::SetText(const char* text, uint32_t format, int32_t x, int32_t y) {
  text_ = frame::CutText(text, kMaxTextBytes);
  format_ = format;
  offsetX_ = x;
  offsetY_ = y;
  return Redraw();
}

BOOL uiBorderFontDraw::SetColors(uint32_t text_colour, uint32_t outline_colour) {
  textColour_ = text_colour;
  outlineColour_ = outline_colour;
  return Redraw();
}

void uiBorderFontDraw::SetFont(HFONT font) { font_.Reset(font); }

void uiBorderFontDraw::OnSize(int32_t width, int32_t height) {
  uiPaintCtrl::OnSize(width, height);
  Redraw();
}

BOOL uiBorderFontDraw::Redraw() {
  HDC dc = GetCanvasDC();
  // The canvas is cleared even for empty text, which is how old text disappears. ClearCanvas and
  // UpdateCanvas must be given the same key colour.
  ClearCanvas(kKeyColour, 255);
  if (!text_.empty()) {
    ::SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    platform::gdi::ScopedSelect with_font(dc, font_.get());
    const int length = static_cast<int>(text_.size());
    auto draw = [&](int32_t dx, int32_t dy) {
      // The whole rectangle shifts and keeps its size, so wrapping and alignment match in all nine
      // passes. With offset 3, width 100 and dx = -1 it runs from 2 to 102.
      RECT place{offsetX_ + dx, offsetY_ + dy, GetWidth() + offsetX_ + dx, GetHeight() + offsetY_ + dy};
      DrawTextA(dc, text_.c_str(), length, &place, format_);
    };
    ::SetTextColor(dc, GdiColour(outlineColour_));
    static constexpr int32_t kAround[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& d : kAround) draw(d[0], d[1]);
    ::SetTextColor(dc, GdiColour(textColour_));
    // Drawn last, so it covers the outline passes where they overlap the letters.
    draw(0, 0);
  }
  return UpdateCanvas(kKeyColour, 255);
}

}  // namespace chess::controls
