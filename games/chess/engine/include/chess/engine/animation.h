// Animation resources of this generation: the core's animations and script
// reader with this generation's attribute rules ("blendmode", "shift",
// rectangles only with a size), its refusal of data in record form and its
// "RM => ..." lines; filling an element's play-back record.
#pragma once

#include "chess/engine/animation_state.h"
#include "engine/animation/animation.h"

#include <cstdint>

namespace Vesk::Pictra {

using engine::Animation;
using engine::AnimationFrame;

extern const engine::AnimationDialect kAnimationDialect;

// The named animation's frames first .. first + count - 1 (count 0 or above
// the frame count: all frames from first) with the animation's shift.
BOOL CreateAnimation(AnimationState* state, const char* animation_name, uint32_t first, uint32_t count);
// One frame of a texture piece (width or height 0: the texture's).
BOOL CreateTextureAnimation(AnimationState* state, const char* texture_name, int32_t x, int32_t y, int32_t width,
                            int32_t height, int32_t offset_x, int32_t offset_y, uint8_t alpha, int32_t blend_mode);

}  // namespace Vesk::Pictra
