#include "QrLib/Widget/Controls/LabelWidget.h"

#include "QrLib/Painter/SkinDC.h"

#include <cstring>

namespace QrLib {

LabelWidget::LabelWidget() {
  LOGFONTA font{};
  font.lfHeight = 12;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = GB2312_CHARSET;
  font.lfPitchAndFamily = 0x10;
  std::strcpy(font.lfFaceName, "宋体");
  font_.Reset(::CreateFontIndirectA(&font));
}

LabelWidget::~LabelWidget() = default;

void LabelWidget::SetText(const std::string& text) {
  text_ = text;
  Invalidate();
}

void LabelWidget::SetTextColor(COLORREF colour) {
  text_colour_ = colour;
  Invalidate();
}

void LabelWidget::Draw(SkinDC& dc) {
  ::SetBkMode(dc, TRANSPARENT);
  {
    platform::gdi::ScopedSelect with_font(dc, font_.get());
    ::SetTextColor(dc, text_colour_);
    RECT client = GetClientRect();
    ::DrawTextA(dc, text_.data(), static_cast<int>(text_.size()), &client, format_);
  }
  Widget::Draw(dc);
}

}  // namespace QrLib
