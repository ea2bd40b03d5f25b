// Making the children of the lobby's elements: a new element attached in
// one step, with a look that may be missing from the skin pack.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"
#include "widgets/attach.h"

namespace lobby::kit {

using widgets::detail::AttachNew;

// Created with the animation, or without a picture when the skin has none.
inline BOOL CreateWithLook(engine::GUI& element, const char* name, const char* animation, engine::GUI* target,
                           int32_t width = 0, int32_t height = 0) {
  if (element.CreateWithAnimation(name, animation, width, height, target, 0)) return TRUE;
  return !element.IsCreated() && element.Create(name, width, height, target, 0);
}

inline engine::GUI* AddPicture(engine::GUI* parent, const char* name, const char* animation, int32_t x = 0,
                               int32_t y = 0) {
  return AttachNew<engine::GUI>(parent, x, y,
                                [&](engine::GUI& g) { return CreateWithLook(g, name, animation, parent); });
}

template <typename Button = engine::uiButton>
Button* AddButton(engine::GUI* parent, const char* name, const char* animation, int32_t x = 0, int32_t y = 0) {
  return AttachNew<Button>(parent, x, y, [&](Button& b) {
    return b.Create(name, animation, parent) || (!b.IsCreated() && b.engine::GUI::Create(name, 0, 0, parent, 0));
  });
}

inline engine::uiTextCtrl* AddText(engine::GUI* parent, const char* name, int32_t width, int32_t height,
                                   int32_t x = 0, int32_t y = 0) {
  return AttachNew<engine::uiTextCtrl>(
      parent, x, y, [&](engine::uiTextCtrl& t) { return t.Create(name, width, height, parent, 0); });
}

}  // namespace lobby::kit
