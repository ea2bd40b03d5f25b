// An element whose look is a frame drawn from the pieces of its animation
// (caps, edges, corners and centre) stretched to the element's size.
#pragma once

#include "engine/gui/gui.h"

namespace engine {

class uiStyleCtrl : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;

  const EngineTypeInfo* GetTypeInfo() const override;
  // 2, 3, 4, 8 or 9 frames are laid out as a frame; any other number draws
  // like a plain element.
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;

  // 0 lays two- and three-piece looks out horizontally, nonzero vertically.
  int32_t SetStyle(int32_t style);
  int32_t GetStyle() const { return style_; }

 private:
  int32_t style_ = 0;
};

}  // namespace engine
