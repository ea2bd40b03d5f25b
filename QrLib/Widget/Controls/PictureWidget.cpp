#include "QrLib/Widget/Controls/PictureWidget.h"

#include "QrLib/Painter/SkinDC.h"
#include "Widget/Controls/PropertyImage.h"

namespace QrLib {

SIZE PictureWidget::GetImageSize() {
  const SkinImage* picture = PropertyImage(*this, "Picture");
  return picture ? SIZE{picture->width, picture->height} : SIZE{0, 0};
}

void PictureWidget::Layout() {
  if (PropertyImage(*this, "Picture")) SetSize(GetImageSize());
}

void PictureWidget::Draw(SkinDC& dc) {
  const int width = Width(), height = Height();
  const SkinImage* left = PropertyImage(*this, "PictureL");
  const SkinImage* middle = PropertyImage(*this, "PictureM");
  const SkinImage* right = PropertyImage(*this, "PictureR");
  if (left && middle && right) {
    const RECT left_rect{0, 0, left->width, height};
    const RECT middle_rect{left->width, 0, width - right->width, height};
    const RECT right_rect{width - right->width, 0, width, height};
    dc.DrawImageInRect(left, &left_rect, 255);
    dc.DrawImageInRect(middle, &middle_rect, 255);
    dc.DrawImageInRect(right, &right_rect, 255);
  }
  if (const SkinImage* picture = PropertyImage(*this, "Picture")) {
    const RECT whole{0, 0, width, height};
    dc.DrawImageInRect(picture, &whole, 255);
  }
  Widget::Draw(dc);
}

}  // namespace QrLib
