/*
 * Makes pictures, labels and buttons as children of an owner control and returns null if that
 * fails. Pictures and labels are disabled after creation, while buttons stay as they were created.
 */
#include "billiards/view/parts.h"

namespace billiards::view {

engine::GUI* AddPicture(engine::GUI* owner, const char* name, const char* look, int32_t x, int32_t y) {
  engine::GUI* picture = AddPart(owner, std::make_unique<engine::GUI>(), name, look, x, y);
  if (picture == nullptr) return nullptr;
  picture->SizeToLook(TRUE);
  picture->Enable(FALSE);
  return picture;
}

engine::uiTextCtrl* AddLabel(engine::GUI* owner, const char* name, const char* text, uint32_t colour, int32_t x,
                             int32_t y) {
  engine::uiTextCtrl* label = AddPart(owner, std::make_unique<engine::uiTextCtrl>(), name, nullptr, x, y);
  if (label == nullptr) return nullptr;
  label->Enable(FALSE);
  label->SetTextColor(colour);
  label->SetAutoSize(TRUE);
  label->SetText(text, 0);
  return label;
}

engine::uiButton* AddButton(engine::GUI* owner, const char* caption, const char* look, int32_t x, int32_t y) {
  auto button = std::make_unique<engine::uiButton>();
  // The unique_ptr keeps the button until AddChild has succeeded, so either failure destroys it;
  // release() comes last, when the owner has accepted it.
  if (!button->Create(caption, look, owner) || !owner->AddChild(button.get(), x, y)) return nullptr;
  return button.release();
}

}  // namespace billiards::view
