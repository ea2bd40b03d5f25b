// The element's look as the GUI needs it from an AnimationState: the one
// place where the element model meets the resource manager's play-back.
#pragma once

#include "engine/surface/scene.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

class AnimationState;

struct LookFrame {
  SceneImageSource image;  // texture, source rectangle, alpha
  int32_t offsetX;
  int32_t offsetY;
  int32_t method;
};

namespace look {

AnimationState* CreateState();
void DestroyState(AnimationState* state);
// The resource manager binds the animation (texture) to the state.
BOOL BindAnimation(AnimationState* state, const char* name, int32_t first_frame, int32_t frame_count);
BOOL BindTexture(AnimationState* state, const char* name, int32_t src_x, int32_t src_y, int32_t src_width,
                 int32_t src_height, int32_t offset_x, int32_t offset_y, int32_t alpha, int32_t method);
bool AnimationExists(const char* name);
bool CurrentFrame(const AnimationState* state, LookFrame* out);
bool Playing(const AnimationState* state);
bool Changed(const AnimationState* state);
void ClearChanged(AnimationState* state);
bool Clip(const AnimationState* state);
// Advance one tick; 1 while playing.
BOOL Advance(AnimationState* state, bool silent);
int32_t CurrentIndex(const AnimationState* state);
int32_t FrameCount(const AnimationState* state);
int32_t Width(const AnimationState* state, bool of_frame);
int32_t Height(const AnimationState* state, bool of_frame);
int32_t SetFrame(AnimationState* state, int32_t frame, bool silent, bool force);

}  // namespace look
}  // namespace engine
