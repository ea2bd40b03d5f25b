// How the core's GuiShell gets its frames. In the core the shared update
// timer posts them; an engine generation whose shells drive themselves
// supplies its own header of this name (frame/engine): each shell then runs
// a FrameUpdateThread of its own, started by the start message.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr bool kShellOwnUpdateThread = false;
// The start record's frame rate: 0 gives 30, above 100 gives 100.
inline constexpr uint32_t kShellFrameRateWhenZero = 30;
inline constexpr uint32_t kShellFrameRateMax = 100;

}  // namespace engine
