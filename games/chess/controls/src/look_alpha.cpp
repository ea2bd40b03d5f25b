/*
 * Small helpers that change the opacity of an element's look, supply the hand cursor and place an
 * element by screen coordinates.
 */
#include "chess/controls/look_alpha.h"

#include "platform/user/winuser.h"

namespace chess::controls {

void AdjustLookAlpha(::chess::engine::GUI* element, int32_t alpha, int32_t mode, int32_t frame) {
  if (element == nullptr) return;
  if (auto* state = element->GetAnimationState()) {
    state->AdjustAlpha(alpha, mode, frame);
    state->changed = 1;
    element->Invalidate(nullptr, FALSE);
  }
}

HCURSOR SystemHandCursor() {
  // Loaded on the first call and reused afterwards.
  static const HCURSOR hand = LoadCursorA(0, IDC_HAND);
  return hand;
}

void SetScreenPosition(::chess::engine::GUI* element, int32_t x, int32_t y) {
  // With the parent at (100, 50), screen point (130, 90) becomes (30, 40); without a parent the
  // coordinates stay as given.
  if (::chess::engine::GUI* parent = element->GetParent()) {
    x -= parent->GetScreenX();
    y -= parent->GetScreenY();
  }
  element->SetPosition(x, y);
}

}  // namespace chess::controls
