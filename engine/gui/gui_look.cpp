// The look through the resource manager's AnimationState.
#include "gui/gui_look.h"

namespace engine::look {

// Until the resource manager of this engine instance offers animations,
// no look can be bound: every element draws nothing of its own.
AnimationState* CreateState() { return nullptr; }
void DestroyState(AnimationState*) {}
BOOL BindAnimation(AnimationState*, const char*, int32_t, int32_t) { return FALSE; }
BOOL BindTexture(AnimationState*, const char*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                 int32_t) {
  return FALSE;
}
bool AnimationExists(const char*) { return false; }
bool CurrentFrame(const AnimationState*, LookFrame*) { return false; }
bool Playing(const AnimationState*) { return false; }
bool Changed(const AnimationState*) { return false; }
void ClearChanged(AnimationState*) {}
bool Clip(const AnimationState*) { return false; }
BOOL Advance(AnimationState*, bool) { return FALSE; }
int32_t CurrentIndex(const AnimationState*) { return 0; }
int32_t FrameCount(const AnimationState*) { return 0; }
int32_t Width(const AnimationState*, bool) { return 0; }
int32_t Height(const AnimationState*, bool) { return 0; }
int32_t SetFrame(AnimationState*, int32_t, bool, bool) { return 0; }

}  // namespace engine::look
