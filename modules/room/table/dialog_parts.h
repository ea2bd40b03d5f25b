// The children the room's dialogs are built of: a skinned button and a
// text that takes no mouse input.
#pragma once

#include <cstdint>

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "widgets/attach.h"

namespace TableRoomOne {

inline engine::uiButton* AddButton(engine::GUI* parent, const char* name, const char* skin, int32_t x, int32_t y) {
  return widgets::detail::AttachNew<engine::uiButton>(parent, x, y,
                                                      [&](engine::uiButton& b) { return b.Create(name, skin, parent); });
}

// A width of 0 or less makes a 1-pixel-wide text.
inline engine::uiTextCtrl* AddText(engine::GUI* parent, const char* name, const char* text, int32_t x, int32_t y,
                                   int32_t width, int32_t height, uint32_t colour) {
  auto* element = widgets::detail::AttachNew<engine::uiTextCtrl>(parent, x, y, [&](engine::uiTextCtrl& t) {
    return t.Create(name, width > 0 ? width : 1, height, parent, 0);
  });
  if (!element) return nullptr;
  element->SetTextColor(colour);
  if (text) element->SetText(text, 0);
  element->Enable(FALSE);
  return element;
}

}  // namespace TableRoomOne
