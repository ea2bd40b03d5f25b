// AngleLabel: a name label that draws its text turned by 0, 90, 180 or 270
// degrees with the drawing layer's escapement fonts.
#pragma once

#include "engine/controls/paint_ctrl.h"
#include "platform/gdi/owned.h"

#include <cstdint>

namespace mahjong {

// Directions of SetText.
enum LabelDirection : int32_t {
  kLabelDown = 0,    // turned 270 degrees: reads top to bottom
  kLabelUpright = 1,
  kLabelUp = 2,      // turned 90 degrees: reads bottom to top
  kLabelUpsideDown = 3,
};

class AngleLabel : public engine::uiPaintCtrl {
 public:
  static constexpr size_t kTextRoom = 31;  // bytes

  AngleLabel();
  BOOL OnCreate(int32_t width, int32_t height) override;

  // Cut to 31 bytes without splitting a character. A direction other than
  // 0 to 3 is stored but draws nothing new.
  void SetText(const char* text, int32_t direction);
  void SetTextColor(uint32_t argb) { colour_ = argb; }

  const char* GetText() const { return text_; }
  int32_t GetDirection() const { return direction_; }
  const LOGFONTA& FontDescription() const { return font_; }

 private:
  LOGFONTA font_{};
  char text_[kTextRoom + 1] = {};
  uint32_t colour_ = 0xFFFFFFFFu;
  int32_t direction_ = kLabelUpright;
  // Escapements 1800, 900, 0 and 2700.
  platform::gdi::OwnedObject fonts_[4];
};

}  // namespace mahjong
