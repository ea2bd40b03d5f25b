// How the core's log stamps and ends its lines. Each engine generation that
// compiles the core's log supplies its own header of this name.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>

namespace engine::log_generation {

// FormatTimeStamp flags of the line stamp: "YYYY/MM/DD HH:MM:SS".
inline constexpr DWORD kLineStampFlags = 3;
inline constexpr char kLineEnd[] = "\r\n";
// "[YYYY/MM/DD HH:MM:SS] " and the line end around every line.
inline constexpr size_t kLineFrame = 24;

}  // namespace engine::log_generation
