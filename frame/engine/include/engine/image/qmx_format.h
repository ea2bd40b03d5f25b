// The format word of this line's QMX files: 1 (the core's files carry 16
// and are refused here).
#pragma once

#include <cstdint>

namespace engine {

inline constexpr uint32_t kQmxFormatWord = 1;

}  // namespace engine
