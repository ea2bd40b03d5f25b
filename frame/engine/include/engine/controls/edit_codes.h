// The edit control of this line: its own notification codes, and losing
// the active role keeps the selection.
#pragma once

#include <cstdint>

namespace engine {

// Notifications of the edit control (code, wParam).
enum EditNotifyCode : uint32_t {
  kNotifyEditFocus = 513,    // 1 gained, 0 lost
  kNotifyEditEnter = 514,
  kNotifyEditTab = 515,
  kNotifyEditEscape = 516,
  kNotifyEditFilter = 517,   // the character; a nonzero answer rejects it
  kNotifyEditChanged = 518,  // the record's changed flag
};

inline constexpr bool kEditKeepsSelectionWhenInactive = true;

}  // namespace engine
