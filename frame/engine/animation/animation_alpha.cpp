// The opacity of an element's animation frames, set or shifted at run time.
#include "engine/animation/animation.h"

#include <algorithm>

namespace engine {
namespace {

enum AlphaMode : int32_t { kAlphaSet = 0, kAlphaAdd = 1, kAlphaSubtract = 2 };

// The sum is kept in 32 bits and clamped before it is narrowed: 200 plus 100 gives 255, where a
// byte would wrap to 44. An unknown mode leaves the frame as it was.
void AdjustFrame(AnimationFrameView& view, int32_t value, int32_t mode) {
  int32_t alpha = view.alpha;
  switch (mode) {
    case kAlphaSet: alpha = value; break;
    case kAlphaAdd: alpha += value; break;
    case kAlphaSubtract: alpha -= value; break;
    default: return;
  }
  view.alpha = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
}

}  // namespace

// A negative index means every frame. An index past the end or an empty slot is ignored.
void AnimationState::AdjustAlpha(int32_t value, int32_t mode, int32_t index) {
  if (index < 0) {
    for (AnimationFrameView* view : frames)
      if (view != nullptr) AdjustFrame(*view, value, mode);
    return;
  }
  if (static_cast<size_t>(index) < frames.size() && frames[static_cast<size_t>(index)] != nullptr)
    AdjustFrame(*frames[static_cast<size_t>(index)], value, mode);
}

}  // namespace engine
