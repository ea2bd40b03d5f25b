// The codes and track rule of the scroll bar. Each engine generation that
// compiles the core's scroll bar supplies its own header of this name.
#pragma once

#include <cstdint>

namespace engine {

// Notifications of the scroll bar (code, wParam = the position).
enum ScrollNotifyCode : uint32_t {
  kNotifyHScroll = 560,
  kNotifyVScroll = 561,
};

// A press on the thumb itself moves nothing and notifies nothing; the
// press goes no further.
inline constexpr bool kScrollPressOnThumbNotifies = false;

}  // namespace engine
