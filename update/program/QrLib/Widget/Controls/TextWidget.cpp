/*
 * Draws a widget's text over its whole area with a font of its own or, until SetFont has made one,
 * the inherited font. Draw gathers text, colour, font and format and passes them to DrawKitText,
 * which other widgets can call too.
 */
#include "update/qrlib/Controls/TextWidget.h"

#include "QrLib/Painter/SkinDC.h"

namespace update::qrlib {

TextWidget::TextWidget() = default;

void TextWidget::SetFont(int height, int weight, const std::string& face) {
#if QRKIT_UPDATE_BUILD
  const DWORD charset = DEFAULT_CHARSET;
#else
  const DWORD charset = GB2312_CHARSET;
#endif
  font_.Reset(::CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str()));
  Invalidate();
}

HFONT TextWidget::GetTextFont() const { return font_ ? static_cast<HFONT>(font_.get()) : GetFont(); }

void DrawKitText(SkinDC& dc, const std::string& text, RECT rect, COLORREF colour, HFONT font, UINT format) {
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, colour);
  // The selection is scoped, so the font is in the context just for this drawing.
  platform::gdi::ScopedSelect with_font(dc, font);
  ::DrawTextA(dc, text.c_str(), -1, &rect, format);
}

void TextWidget::Draw(SkinDC& dc) {
  DrawKitText(dc, GetText(), RECT{0, 0, Width(), Height()}, GetTextColor(), GetTextFont(), GetTextFormat());
  QrLib::Widget::Draw(dc);
}

}  // namespace update::qrlib
