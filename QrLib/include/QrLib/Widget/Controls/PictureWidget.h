// A skin picture: the image named by the "Picture" property stretched over
// the widget, on top of an optional three-part strip ("PictureL", "PictureM",
// "PictureR": left cap, stretched middle, right cap). Images come from the
// skin image manager.
#pragma once

#include "QrLib/Widget/Widget.h"

namespace QrLib {

class PictureWidget : public Widget {
 public:
  PictureWidget() = default;

  // Takes the "Picture" image's size; without that image the size stays.
  // Neither the children nor the layout listener are involved.
  void Layout() override;
  void Draw(SkinDC& dc) override;
  // The "Picture" image's width and height, or 0, 0.
  virtual SIZE GetImageSize();
};

}  // namespace QrLib
