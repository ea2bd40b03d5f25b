// The engine's interface word and the numbers of its version line. Engine
// generations that keep the core's start supply their own header of this
// name (frame/engine).
#pragma once

#include "platform/wintypes.h"

namespace engine {

inline constexpr DWORD kEngineInterfaceVersion = 0x20019;  // engine 2.25
// "VXR Version: %d.%d.%d(Build%d)": major, minor, release, build.
inline constexpr int kEngineVersionLine[4] = {2, 25, 1, 20111120};

}  // namespace engine
