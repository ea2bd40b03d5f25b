// Builds of this line that keep the core's GuiShell: each shell drives
// itself with an update thread of its own (no shared update timer).
#pragma once

#include <cstdint>

namespace engine {

inline constexpr bool kShellOwnUpdateThread = true;
inline constexpr uint32_t kShellFrameRateWhenZero = 30;
inline constexpr uint32_t kShellFrameRateMax = 100;

}  // namespace engine
