// The play-back record of an element in this generation: the core's frame
// list, SetFrame and Advance, with the animation's shift and this
// generation's play requests.
#pragma once

#include "engine/animation/animation.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace chess::engine {

using ::engine::AnimationFramePool;
using ::engine::AnimationFrameView;

class AnimationState : public ::engine::AnimationState {
 public:
  // Remaining changes: 0 for loops 0, -1 (endless) for negative loops, else
  // (frames / |step|) * loops; frame sounds unless silent. 0 (nothing
  // changed) without frames or for a step of 0.
  BOOL SetPlayMode(int32_t loops, int32_t step, BOOL silent);
  // SetPlayMode, then the first frame (its delay, and its sound unless silent).
  BOOL Play(int32_t loops, int32_t step, BOOL silent);
  // Ends the play and inverts the frame-sound flag; 0 without frames.
  BOOL Stop();
  // Returns the views to the pool and resets the fields, the shift too.
  void Clear();

  int32_t shiftX = 0;
  int32_t shiftY = 0;
};

}  // namespace chess::engine
