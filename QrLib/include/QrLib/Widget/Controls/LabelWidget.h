// One line of text, drawn transparently with the label's own font.
#pragma once

#include "QrLib/Widget/Widget.h"
#include "platform/gdi/owned.h"

#include <string>

namespace QrLib {

class LabelWidget : public Widget {
 public:
  // DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS
  static constexpr UINT kDefaultFormat = 0x8824;

  LabelWidget();
  ~LabelWidget() override;

  void Draw(SkinDC& dc) override;

  void SetText(const std::string& text);  // stores and invalidates
  void SetTextColor(COLORREF colour);     // stores and invalidates
  void SetTextFormat(UINT flags) { format_ = flags; }  // no invalidation
  const std::string& GetText() const { return text_; }
  COLORREF GetTextColor() const { return text_colour_; }
  UINT GetTextFormat() const { return format_; }
  HFONT GetFont() const { return font_.get(); }

 private:
  std::string text_;
  COLORREF text_colour_ = 0;
  platform::gdi::OwnedObject font_;  // "宋体", 12 pixels, normal weight, GB2312
  UINT format_ = kDefaultFormat;
};

}  // namespace QrLib
