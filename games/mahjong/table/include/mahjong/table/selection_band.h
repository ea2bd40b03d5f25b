// SelectionBandLayer: the layer over the hand on which the player drags a
// rectangle in arrange mode; a drag of more than 10 pixels reports the
// rectangle (shell coordinates) for HandRow::RaiseInRect.
#pragma once

#include "engine/gui/gui.h"

#include <cstdint>

namespace mahjong {

inline constexpr uint32_t kNotifyBandPressed = 1555;  // 0, 0
inline constexpr uint32_t kNotifyBandDragged = 1554;  // RECT*, 0

class SelectionBandLayer : public engine::GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnLButton(int32_t localX, int32_t localY, int32_t state) override;
  void OnRButton(int32_t localX, int32_t localY, int32_t state) override;
  void OnMouseMove(int32_t localX, int32_t localY) override;

  engine::GUI* Band() const { return band_; }
  bool IsDragging() const { return dragging_ != 0; }

 private:
  engine::GUI* band_ = nullptr;
  uint8_t dragging_ = 0;
  POINT press_{}, release_{};
  POINT lastMove_{};
  RECT reported_{};
};

}  // namespace mahjong
