// Children at a chosen place of the drawing order, children by index, and
// dropping the queued movement.
#include "engine/gui/gui.h"
#include "gui/gui_properties.h"

#include <algorithm>

namespace engine {

BOOL GUI::InsertChild(GUI* child, int32_t x, int32_t y, GUI* sibling, BOOL after) {
  auto& list = p_->children;
  auto at = std::find(list.begin(), list.end(), sibling);
  if (sibling == nullptr || at == list.end()) return AddChild(child, x, y);
  // A child attached elsewhere would end up in two lists.
  if (child == nullptr || child == this || IsDescendantOf(child) || child->p_->parent != nullptr) return FALSE;
  if (!CanAddChild(child, x, y)) return AddChild(child, x, y);
  const size_t index = static_cast<size_t>(at - list.begin()) + (after ? 1 : 0);
  return AttachChild(child, x, y, index);
}

BOOL GUI::InsertChildAt(GUI* child, int32_t x, int32_t y, size_t index, BOOL after) {
  return InsertChild(child, x, y, GetChildAt(index), after);
}

GUI* GUI::GetChildAt(size_t index) const { return index < p_->children.size() ? p_->children[index] : nullptr; }

void GUI::StopMoving() { p_->moves.clear(); }

}  // namespace engine
