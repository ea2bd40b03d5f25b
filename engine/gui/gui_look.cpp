// The look through the resource manager's AnimationState.
#include "gui/gui_look.h"

#include "engine/animation/animation.h"
#include "engine/resource/resource_manager.h"

#include <algorithm>
#include <new>

namespace engine::look {

AnimationState* CreateState() { return new (std::nothrow) AnimationState; }

void DestroyState(AnimationState* state) { delete state; }

BOOL BindAnimation(AnimationState* state, const char* name, int32_t first_frame, int32_t frame_count) {
  ResourceManager* manager = GetResourceManager();
  if (manager == nullptr || first_frame < 0 || frame_count < 0) return FALSE;
  return manager->CreateAnimation(state, name, static_cast<uint32_t>(first_frame), static_cast<uint32_t>(frame_count));
}

BOOL BindTexture(AnimationState* state, const char* name, int32_t src_x, int32_t src_y, int32_t src_width,
                 int32_t src_height, int32_t offset_x, int32_t offset_y, int32_t alpha, int32_t method) {
  ResourceManager* manager = GetResourceManager();
  if (manager == nullptr) return FALSE;
  return manager->CreateTextureAnimation(state, name, src_x, src_y, src_width, src_height, offset_x, offset_y,
                                         static_cast<uint8_t>(std::clamp(alpha, 0, 255)), method);
}

bool AnimationExists(const char* name) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr && manager->FindResource(kResourceAnimation, name) != nullptr;
}

bool CurrentFrame(const AnimationState* state, LookFrame* out) {
  const AnimationFrameView* view = state != nullptr ? state->GetCurrentFrame() : nullptr;
  if (view == nullptr) return false;
  out->image = view->ImageSource();
  out->offsetX = view->offsetX;
  out->offsetY = view->offsetY;
  out->method = view->method;
  return true;
}

bool Playing(const AnimationState* state) { return state != nullptr && state->IsPlaying(); }
bool Changed(const AnimationState* state) { return state != nullptr && state->changed != 0; }

void ClearChanged(AnimationState* state) {
  if (state != nullptr) state->ClearChanged();
}

bool Clip(const AnimationState* state) { return state != nullptr && state->clip != 0; }
BOOL Advance(AnimationState* state, bool silent) { return state != nullptr ? state->Advance(silent) : FALSE; }
int32_t CurrentIndex(const AnimationState* state) { return state != nullptr ? state->current : 0; }

int32_t FrameCount(const AnimationState* state) {
  return state != nullptr ? static_cast<int32_t>(state->frames.size()) : 0;
}

int32_t Width(const AnimationState* state, bool of_frame) { return state != nullptr ? state->GetWidth(of_frame) : 0; }
int32_t Height(const AnimationState* state, bool of_frame) {
  return state != nullptr ? state->GetHeight(of_frame) : 0;
}

int32_t SetFrame(AnimationState* state, int32_t frame, bool silent, bool force) {
  return state != nullptr ? state->SetFrame(frame, silent, force) : 0;
}

}  // namespace engine::look
