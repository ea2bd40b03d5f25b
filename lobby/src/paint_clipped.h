// Painting an element's children clipped to the element, as the bars of the
// lobby window do after their own look.
#pragma once

#include "widgets/attach.h"

namespace lobby::detail {

// Sets the shell's clip to `area`, paints the visible children, then puts
// the previous clip back (`restore`) or clears it.
inline void PaintChildrenClipped(engine::GUI* element, const RECT& area, bool restore) {
  RECT previous{};
  element->SetShellClipRect(&area, &previous);
  widgets::detail::PaintChildren(element);
  element->SetShellClipRect(restore ? &previous : nullptr, nullptr);
}

}  // namespace lobby::detail
