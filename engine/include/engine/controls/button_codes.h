// The codes the buttons send to their event target. Each engine generation
// that compiles the core's buttons supplies its own header of this name.
#pragma once

#include <cstdint>

namespace engine {

// Notifications of the buttons (code, wParam).
enum ButtonNotifyCode : uint32_t {
  kNotifyButtonClick = 544,         // the enabled flag
  kNotifyPushButtonChanged = 545,   // the checked flag
  kNotifyGroupButtonChanged = 546,  // the checked flag, of a grouped button
};

}  // namespace engine
