/*
 * Puts refusals in front of the core's playing state and keeps this generation's shift beside it:
 * without frames, or with a step of 0, nothing starts.
 */
#include "chess/engine/animation_state.h"

namespace chess::engine {

BOOL AnimationState::SetPlayMode(int32_t loops, int32_t step_by, BOOL silent) {
  if (frames.empty() || step_by == 0) return FALSE;
  ::engine::AnimationState::Play(loops, step_by, !silent);
  return TRUE;
}

BOOL AnimationState::Play(int32_t loops, int32_t step_by, BOOL silent) {
  if (!SetPlayMode(loops, step_by, silent)) return FALSE;
  // Reached only with frames present, since SetPlayMode refuses an empty state.
  SetFrame(0, silent, TRUE);
  return TRUE;
}

BOOL AnimationState::Stop() {
  if (frames.empty()) return FALSE;
  remaining = 0;
  stopped = 1;
  frameSounds = frameSounds != 0 ? 0 : 1;
  return TRUE;
}

void AnimationState::Clear() {
  ::engine::AnimationState::Clear();
  shiftX = 0;
  shiftY = 0;
}

}  // namespace chess::engine
