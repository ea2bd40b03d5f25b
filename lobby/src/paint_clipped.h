// Painting an element's children clipped to the element, as the bars of the
// lobby window do after their own look.
#pragma once

#include "engine/gui/gui.h"

namespace lobby::detail {

// Sets the shell's clip to `area`, paints the visible children, then puts
// the previous clip back (`restore`) or clears it.
inline void PaintChildrenClipped(engine::GUI* element, const RECT& area, bool restore) {
  RECT previous{};
  element->SetShellClipRect(&area, &previous);
  for (engine::GUI* child = element->GetNextChild(nullptr); child != nullptr; child = element->GetNextChild(child))
    if (child->IsVisible()) child->Repaint();
  element->SetShellClipRect(restore ? &previous : nullptr, nullptr);
}

}  // namespace lobby::detail
