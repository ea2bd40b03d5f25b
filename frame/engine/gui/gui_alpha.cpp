// The opacity of an element's animation look.
#include "engine/animation/animation.h"
#include "engine/gui/gui.h"

namespace engine {

void GUI::AdjustAnimationAlpha(int32_t value, int32_t mode, int32_t index) {
  if (AnimationState* state = GetAnimationState()) state->AdjustAlpha(value, mode, index);
  Invalidate(nullptr, FALSE);
}

}  // namespace engine
