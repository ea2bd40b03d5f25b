// An element that keeps up to nine child parts as a frame: the corners at
// their own size, the edges stretched along the sides and the centre over
// the rest, painted last. The parts are ordinary children; the frame does
// not own them.
#pragma once

#include "engine/gui/gui.h"

namespace widgets {

class NinePartFrame : public engine::GUI {
 public:
  // Lays the parts out for the new size; derived frames may replace it.
  void OnSize(int32_t width, int32_t height) override;
  void Layout(int32_t width, int32_t height);

  // Null where a part is absent.
  engine::GUI* topLeft = nullptr;
  engine::GUI* top = nullptr;
  engine::GUI* topRight = nullptr;
  engine::GUI* left = nullptr;
  engine::GUI* center = nullptr;
  engine::GUI* right = nullptr;
  engine::GUI* bottomLeft = nullptr;
  engine::GUI* bottomRight = nullptr;
  engine::GUI* bottom = nullptr;
};

}  // namespace widgets
