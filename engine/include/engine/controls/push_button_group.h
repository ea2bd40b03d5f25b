// The push-button rule without its element: a grouped button is checked by
// a click and never unchecked by its own call, and checking it unchecks the
// buttons of its group under the same parent; a free button toggles. Every
// element generation's push button keeps it.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

inline constexpr int32_t kNoButtonGroup = -1;

// The check a click asks for.
inline BOOL CheckOnClick(int32_t group, BOOL checked) { return group != kNoButtonGroup ? TRUE : !checked; }

// SetCheck under the rule, over any element class with GetParent,
// GetNextChild and IsKindOf: show(button, checked) shows one button's
// state. The button's checked flag afterwards.
template <typename Button, typename Show>
BOOL ApplyGroupCheck(Button& self, BOOL checked, Show&& show) {
  const int32_t group = self.GetGroup();
  if (group != kNoButtonGroup) {
    if (!checked) return self.GetCheck();
    if (auto* parent = self.GetParent()) {
      for (auto* child = parent->GetNextChild(nullptr); child != nullptr; child = parent->GetNextChild(child)) {
        if (child == &self || !child->IsKindOf(&Button::kTypeInfo)) continue;
        auto& sibling = static_cast<Button&>(*child);
        if (sibling.GetGroup() == group) show(sibling, FALSE);
      }
    }
  }
  show(self, checked);
  return self.GetCheck();
}

}  // namespace engine
