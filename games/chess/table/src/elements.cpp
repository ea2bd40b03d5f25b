/*
 * Both helpers create a child and then add it to the parent, deleting it if either step fails. The
 * caller therefore gets a child already in the parent's tree, or nullptr with nothing left to
 * free.
 */
#include "elements.h"

namespace chess::table::detail {

GUI* AddLook(GUI* parent, const char* name, const char* animation, BOOL visible) {
  auto* element = new GUI;
  if (!element->CreateWithAnimation(name, animation, 0, 0, parent, 0) || !parent->AddChild(element, 0, 0)) {
    delete element;
    return nullptr;
  }
  element->Enable(FALSE);
  element->Show(visible);
  return element;
}

uiButton* AddButton(GUI* parent, const char* name, const char* skin, int32_t x, int32_t y, HCURSOR cursor) {
  auto* button = new uiButton;
  if (!button->Create(name, skin, parent) || !parent->AddChild(button, x, y)) {
    delete button;
    return nullptr;
  }
  if (cursor != 0) button->SetCursor(cursor);
  return button;
}

}  // namespace chess::table::detail
