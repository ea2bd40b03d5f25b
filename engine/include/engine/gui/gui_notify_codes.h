// The codes an element sends to its event target. Each engine generation
// that compiles the core's element supplies its own header of this name.
#pragma once

#include <cstdint>

namespace engine {

// Notification codes (slot 63 of the event target, the element as sender).
enum GuiNotifyCode : uint32_t {
  kNotifyMouseEnter = 33,
  kNotifyMouseLeave = 35,
  kNotifyLButton = 36,  // wParam state, lParam local y << 16 | local x
  kNotifyRButton = 37,
  kNotifyMButton = 38,
  kNotifyAnimationEnd = 80,
  kNotifyMoveFinished = 96,
};

}  // namespace engine
