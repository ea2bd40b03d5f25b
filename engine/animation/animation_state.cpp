// The core's frame views on the shared play-back (frame_playback.h).
#include "engine/animation/animation.h"

#include <cstddef>

namespace engine {

// A member put between texture and alpha, or a changed type there, stops the build here instead of
// shifting what is read as a SceneImageSource.
static_assert(offsetof(AnimationFrameView, alpha) - offsetof(AnimationFrameView, texture) ==
                  offsetof(SceneImageSource, opacity),
              "texture to alpha is laid out as SceneImageSource");

// FALSE gives the size stored for the whole animation, TRUE the source width of the current frame,
// or 0 when there is none.
int32_t AnimationState::GetWidth(BOOL ofFrame) const {
  if (!ofFrame) return width;
  AnimationFrameView* view = GetCurrentFrame();
  return view == nullptr ? 0 : view->srcWidth;
}

int32_t AnimationState::GetHeight(BOOL ofFrame) const {
  if (!ofFrame) return height;
  AnimationFrameView* view = GetCurrentFrame();
  return view == nullptr ? 0 : view->srcHeight;
}

BOOL AnimationState::Play(int32_t plays, int32_t step_by, BOOL sounds) {
  if (frames.empty()) return FALSE;
  BasicAnimationState::Play(plays, step_by, sounds);
  return TRUE;
}

BOOL AnimationState::Stop() {
  if (frames.empty()) return FALSE;
  remaining = 0;
  stopped = 1;
  // Flips on each stop that succeeds, so the value differs from the one before even if the state
  // was already stopped.
  stopToggle ^= 1u;
  return TRUE;
}

}  // namespace engine
