#include "widgets/FadeButton.h"

#include "widgets/attach.h"
#include "engine/animation/animation.h"
#include "engine/resource/resource_manager.h"

#include <algorithm>

namespace widgets {

BOOL FadeLayer::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  Enable(FALSE);
  ApplyAlpha();
  return TRUE;
}

void FadeLayer::SetAlpha(int32_t alpha) {
  alpha_ = std::clamp(alpha, 0, 255);
  ApplyAlpha();
}

void FadeLayer::ApplyAlpha() {
  engine::AnimationState* state = GetAnimationState();
  if (state == nullptr) return;
  bool changed = false;
  for (engine::AnimationFrameView* view : state->frames) {
    if (view == nullptr || view->alpha == alpha_) continue;
    view->alpha = static_cast<uint8_t>(alpha_);
    changed = true;
  }
  if (changed) Invalidate(nullptr, FALSE);
}

BOOL FadeLayer::OnUpdate(float seconds) {
  alpha_ = std::clamp(alpha_ + step_, 0, 255);
  ApplyAlpha();
  if ((step_ > 0 && alpha_ < 255) || (step_ < 0 && alpha_ > 0)) RequestFrameWithin(0);  // still fading
  return GUI::OnUpdate(seconds);
}

void FadeLayer::OnShow(BOOL visible) {
  if (fadesWithVisibility_) step_ = visible ? kFadeStep : -kFadeStep;
  GUI::OnShow(visible);
}

BOOL FadeButton::OnCreate(int32_t width, int32_t height) {
  if (!uiButton::OnCreate(width, height)) return FALSE;
  const engine::GuiCreationRecord& record = GetCreationRecord();
  if (record.lookKind != engine::kLookAnimation || !engine::ResourceExists(engine::kResourceAnimation, record.lookName))
    return TRUE;
  const char* skin = record.lookName;
  layer_ = detail::AttachNew<FadeLayer>(this, 0, 0, [&](FadeLayer& layer) {
    return layer.CreateWithAnimationEx(kLayerName, skin, engine::kButtonLookHover, 1, width, height, nullptr, 0);
  }, false);
  return TRUE;
}

void FadeButton::SetState(int32_t look, BOOL redraw) {
  if (look == engine::kButtonLookHover) {
    if (layer_ != nullptr) layer_->SetStep(FadeLayer::kFadeStep);
    return;
  }
  if (layer_ != nullptr && look == engine::kButtonLookPressed) {
    layer_->SetStep(0);
    layer_->SetAlpha(0);
  } else if (layer_ != nullptr) {
    layer_->SetStep(-FadeLayer::kFadeStep);
  }
  uiButton::SetState(look, redraw);
}

void FadeButton::Click() {
  if (GUI* parent = GetParent()) parent->OnNotify(this, engine::kNotifyButtonClick, static_cast<WPARAM>(IsEnable()), 0);
}

}  // namespace widgets
