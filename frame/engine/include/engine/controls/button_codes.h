// The codes the buttons of the client engine line send to their event
// target: a click is 528 here (544 in the core); the check buttons keep the
// core's codes.
#pragma once

#include <cstdint>

namespace engine {

enum ButtonNotifyCode : uint32_t {
  kNotifyButtonClick = 528,         // the enabled flag
  kNotifyPushButtonChanged = 545,   // the checked flag
  kNotifyGroupButtonChanged = 546,  // the checked flag, of a grouped button
};

}  // namespace engine
