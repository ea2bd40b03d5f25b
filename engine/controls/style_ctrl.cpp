#include "engine/controls/style_ctrl.h"

#include "controls/paint_area.h"
#include "engine/animation/animation.h"
#include "engine/controls/style_generation.h"
#include "engine/controls/style_layout.h"
#include "engine/surface/surface.h"

#include <utility>

namespace engine {

const EngineTypeInfo uiStyleCtrl::kTypeInfo = {"uiStyleCtrl", sizeof(uiStyleCtrl), &GUI::kTypeInfo};

const EngineTypeInfo* uiStyleCtrl::GetTypeInfo() const { return &kTypeInfo; }

int32_t uiStyleCtrl::SetStyle(int32_t style) {
  Invalidate(nullptr, FALSE);
  return std::exchange(style_, style);
}

BOOL uiStyleCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  AnimationState* state = GetAnimationState();
  const int32_t count = state != nullptr ? static_cast<int32_t>(state->frames.size()) : 0;
  SIZE sizes[kMaxStylePieces];
  RECT pieces[kMaxStylePieces];
  if (count > kMaxStylePieces) return GUI::OnPaint(x, y, width, height);
  for (int32_t i = 0; i < count; ++i) sizes[i] = SIZE{state->frames[i]->srcWidth, state->frames[i]->srcHeight};
  const RECT element{x, y, x + width, y + height};
  if (!LayoutStylePieces(count, style_, element, sizes, pieces)) return GUI::OnPaint(x, y, width, height);
  // A frame moved or resized (a layout) is drawn again where it was and is.
  MarkArea(element);
  ISurface* surface = GetShellSurface();
  RECT clip;
  if (!controls::VisiblePart(surface, x, y, width, height, &clip)) return TRUE;
  for (int32_t i = 0; i < count; ++i) {
    const AnimationFrameView& frame = *state->frames[i];
    const RECT& at = pieces[i];
    if (frame.texture == 0 || at.right <= at.left || at.bottom <= at.top) continue;
    const SceneImageSource image{frame.texture, frame.srcX, frame.srcY, frame.srcWidth, frame.srcHeight, frame.alpha};
    const bool blend = kStylePiecesBlendPerFrame && frame.method >= 1 && frame.method <= 5;
    uint32_t previous = blend ? surface->SetBlendMode(static_cast<uint32_t>(frame.method)) : 0;
    surface->DrawImage(&clip, at.left, at.top, at.right - at.left, at.bottom - at.top, 0, 0, &image);
    if (blend) surface->SetBlendMode(previous);
  }
  state->ClearChanged();
  return TRUE;
}

}  // namespace engine
