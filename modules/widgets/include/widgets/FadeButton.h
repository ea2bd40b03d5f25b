// Fading elements: a layer whose picture's alpha moves by a signed step on
// every frame, clamped to 0..255; and a button that fades such a layer in
// over itself while hovered.
#pragma once

#include "engine/controls/button.h"

#include <cstdint>

namespace widgets {

class FadeLayer : public engine::GUI {
 public:
  static constexpr int32_t kFadeStep = 30;

  // With `fades_with_visibility` showing the layer fades it in and hiding
  // it fades it out; otherwise only its owner sets the step.
  explicit FadeLayer(bool fades_with_visibility = true) : fadesWithVisibility_(fades_with_visibility) {}

  // Takes no mouse input and starts transparent.
  BOOL OnCreate(int32_t width, int32_t height) override;
  // Adds the step to the alpha, clamped, and applies it to the picture.
  BOOL OnUpdate(float seconds) override;
  void OnShow(BOOL visible) override;

  void SetStep(int32_t step) { step_ = step; }
  int32_t GetStep() const { return step_; }
  // Clamped to 0..255 and applied at once.
  void SetAlpha(int32_t alpha);
  int32_t GetAlpha() const { return alpha_; }

 private:
  void ApplyAlpha();

  bool fadesWithVisibility_;
  int32_t step_ = 0;
  int32_t alpha_ = 0;
};

class FadeButton : public engine::uiButton {
 public:
  // The layer's display name.
  static constexpr const char* kLayerName = "淡入淡出层";

  // Adds the layer, showing the hover look of the button's skin, when that
  // skin is an animation.
  BOOL OnCreate(int32_t width, int32_t height) override;
  // Hover only fades the layer in (the button keeps its look); a press
  // clears the layer at once; every other look fades it out. All but hover
  // then reach the button's own look.
  void SetState(int32_t look, BOOL redraw) override;
  // Notification 544 to the parent.
  void Click() override;

  FadeLayer* layer() const { return layer_; }

 private:
  FadeLayer* layer_ = nullptr;
};

}  // namespace widgets
