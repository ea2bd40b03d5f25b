// The codes an element of the client engine line sends to its event target
// (the core's are 33 to 38, 80 and 96).
#pragma once

#include <cstdint>

namespace engine {

enum GuiNotifyCode : uint32_t {
  kNotifyMouseEnter = 82,
  kNotifyMouseLeave = 83,
  kNotifyLButton = 84,  // wParam state, lParam local y << 16 | local x
  kNotifyRButton = 85,
  kNotifyMButton = 86,
  kNotifyAnimationEnd = 97,
  kNotifyMoveFinished = 98,
};

}  // namespace engine
