// The codes and role rule of the edit control. Each engine generation that
// compiles the core's edit control supplies its own header of this name.
#pragma once

#include <cstdint>

namespace engine {

// Notifications of the edit control (code, wParam).
enum EditNotifyCode : uint32_t {
  kNotifyEditFocus = 529,    // 1 gained, 0 lost
  kNotifyEditEnter = 530,
  kNotifyEditTab = 531,
  kNotifyEditEscape = 532,
  kNotifyEditFilter = 533,   // the character; a nonzero answer rejects it
  kNotifyEditChanged = 534,  // the record's changed flag
};

// Losing the active role collapses the selection.
inline constexpr bool kEditKeepsSelectionWhenInactive = false;

}  // namespace engine
