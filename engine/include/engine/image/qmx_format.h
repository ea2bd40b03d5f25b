// The format word of the QMX files an engine generation reads and writes
// (the header's third word). Each generation that compiles the core's QMX
// codec supplies its own header of this name; the generations do not read
// each other's files.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr uint32_t kQmxFormatWord = 16;

}  // namespace engine
