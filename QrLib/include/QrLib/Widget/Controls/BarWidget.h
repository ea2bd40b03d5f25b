// A progress bar: a three-part background ("LeftImg", "MidImg", "RightImg")
// and the "BarImg" fill stretched over the filled part, 2 pixels inside.
#pragma once

#include "QrLib/Widget/Widget.h"

namespace QrLib {

class BarWidget : public Widget {
 public:
  BarWidget() = default;

  void Draw(SkinDC& dc) override;

  // Stores both; no check, no invalidation.
  void SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
  }
  // Stores and invalidates when minimum <= position <= maximum; otherwise
  // nothing changes.
  void SetPos(int position);
  int GetPos() const { return position_; }
  int GetMinimum() const { return minimum_; }
  int GetMaximum() const { return maximum_; }
  // The fill rectangle for the current values and width; empty when there
  // is nothing to fill (equal bounds included).
  RECT GetFillRect() const;

 private:
  int position_ = 0;
  int minimum_ = 0;
  int maximum_ = 0;
};

}  // namespace QrLib
