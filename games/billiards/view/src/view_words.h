// The framework's words the view's sources share.
#pragma once

#include <cstdint>

namespace billiards::view {

// The own seat while the own player is unknown.
inline constexpr int32_t kOwnSeatUnknown = 2;
// Player states of the framework (5, a spectator, is the table's).
inline constexpr uint16_t kReadyState = 2;
inline constexpr uint16_t kPlayingState = 3;
// The framework countdown of the ready reminder.
inline constexpr int32_t kCountdownReady = 0;

}  // namespace billiards::view
