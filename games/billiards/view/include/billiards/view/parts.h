// Making a view's child elements: created with a look (its animation) or
// empty, added at a place, owned by the parent once added.
#pragma once

#include <memory>

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"

namespace billiards::view {

// The part created and added, or null (and nothing left behind).
template <typename T>
T* AddPart(engine::GUI* owner, std::unique_ptr<T> part, const char* name, const char* look, int32_t x, int32_t y) {
  const BOOL made =
      look != nullptr ? part->CreateWithAnimation(name, look, 0, 0, nullptr, 0) : part->Create(name, 1, 1, nullptr, 0);
  if (!made || !owner->AddChild(part.get(), x, y)) return nullptr;
  return part.release();
}

// A picture sized to its look's first frame, taking no input.
engine::GUI* AddPicture(engine::GUI* owner, const char* name, const char* look, int32_t x, int32_t y);
// A text in the colour, taking no input.
engine::uiTextCtrl* AddLabel(engine::GUI* owner, const char* name, const char* text, uint32_t colour, int32_t x,
                             int32_t y);
// A button of the look with the caption, reporting its clicks to `owner`.
engine::uiButton* AddButton(engine::GUI* owner, const char* caption, const char* look, int32_t x, int32_t y);

}  // namespace billiards::view
