// One text in a rectangle: transparent background, the widget's font and
// colour, DrawText with its format (single line, vertically centred, no
// prefix, end ellipsis, left by default).
#pragma once

#include "QrLib/Widget/Controls/LabelWidget.h"
#include "platform/gdi/owned.h"
#include "update/qrlib/Widget/Widget.h"

namespace update::qrlib {

// DrawText of a text with a transparent background in the font and colour.
void DrawKitText(SkinDC& dc, const std::string& text, RECT rect, COLORREF colour, HFONT font, UINT format);

class TextWidget : public Kit<QrLib::LabelWidget> {
 public:
  TextWidget();

  void Draw(SkinDC& dc) override;
  void SetFormat(UINT format) { SetTextFormat(format); }
  // A new font of the face; the update build asks for DEFAULT_CHARSET,
  // the contacts build for GB2312 (134).
  void SetFont(int height, int weight, const std::string& face);
  HFONT GetTextFont() const;

 private:
  platform::gdi::OwnedObject font_;  // null: the label's font
};

}  // namespace update::qrlib
