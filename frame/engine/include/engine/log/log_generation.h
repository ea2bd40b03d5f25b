// How the client engine line stamps and ends its log lines.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>

namespace engine::log_generation {

// FormatTimeStamp flags of the line stamp: "HH:MM:SS".
inline constexpr DWORD kLineStampFlags = 2;
// LF, then CR.
inline constexpr char kLineEnd[] = "\n\r";
// A line is added to the current buffer half only while position, text and
// this much fit into it; otherwise the half is flushed first.
inline constexpr size_t kLineFrame = 20;

}  // namespace engine::log_generation
