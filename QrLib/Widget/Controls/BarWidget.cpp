#include "QrLib/Widget/Controls/BarWidget.h"

#include "QrLib/Painter/SkinDC.h"
#include "Widget/Controls/PropertyImage.h"

namespace QrLib {

void BarWidget::SetPos(int position) {
  if (position < minimum_ || position > maximum_) return;
  position_ = position;
  Invalidate();
}

RECT BarWidget::GetFillRect() const {
  // Equal bounds would divide by zero: nothing is filled.
  if (maximum_ == minimum_) return RECT{0, 0, 0, 0};
  const double share = (static_cast<double>(position_) - minimum_) / (static_cast<double>(maximum_) - minimum_);
  const int fill = static_cast<int>(share * Width());
  const RECT inner{2, 2, fill - 2, Height() - 2};
  if (inner.right <= inner.left || inner.bottom <= inner.top) return RECT{0, 0, 0, 0};
  return inner;
}

void BarWidget::Draw(SkinDC& dc) {
  const int width = Width(), height = Height();
  const SkinImage* left = PropertyImage(*this, "LeftImg");
  const SkinImage* middle = PropertyImage(*this, "MidImg");
  const SkinImage* right = PropertyImage(*this, "RightImg");
  if (left && middle && right) {
    dc.AlphaBlendImage(left, 0, 0, left->width, height, 255);
    dc.AlphaBlendImage(middle, left->width, 0, width - left->width - right->width, height, 255);
    dc.AlphaBlendImage(right, width - right->width, 0, right->width, height, 255);
  }
  if (const SkinImage* bar = PropertyImage(*this, "BarImg")) {
    const RECT fill = GetFillRect();
    if (fill.right > fill.left) dc.DrawImageInRect(bar, &fill, 255);
  }
  Widget::Draw(dc);
}

}  // namespace QrLib
