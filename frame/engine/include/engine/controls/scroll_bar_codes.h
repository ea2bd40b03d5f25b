// The scroll bar of this line: its own codes; a track press pages from the
// thumb's top edge (a press exactly there keeps the position and still
// notifies it), and every press goes on to the element's own handling.
#pragma once

#include <cstdint>

namespace engine {

// Notifications of the scroll bar (code, wParam = the position).
enum ScrollNotifyCode : uint32_t {
  kNotifyHScroll = 544,
  kNotifyVScroll = 545,
};

inline constexpr bool kScrollPressOnThumbNotifies = true;

}  // namespace engine
