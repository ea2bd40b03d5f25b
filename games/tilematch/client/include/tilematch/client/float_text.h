// Floating text for combo notices: moves to a point in a number of frames
// while fading out, then waits hidden to be used again.
#pragma once

#include <cstdint>

#include "tilematch/engine/controls/controls.h"

namespace tilematch::client {

class uiFloatText : public engine::uiTextCtrl {
 public:
  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;
  BOOL OnUpdate(float time) override;
  void OnMoveFinished() override;

  // The colour the next Start fades from (0xAARRGGBB).
  void SetColour(uint32_t colour);
  // Steps 0 counts as 1.
  void Start(int32_t x, int32_t y, uint32_t steps);
  uint32_t colour() const { return colour_; }
  bool idle() const { return !IsVisible(); }

 private:
  uint32_t colour_ = 0xFFFFFFFF;
  uint32_t alphaStep_ = 0;
};

// An idle floating text of `layer`, or a new one added to it; null when
// none can be made.
uiFloatText* AcquireFloatText(engine::GUI* layer);

}  // namespace tilematch::client
