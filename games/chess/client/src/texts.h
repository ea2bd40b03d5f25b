// Text colours and the printf-style formatting the game area's lines use.
#pragma once

#include <cstdint>
#include <string>

namespace chess::client {

inline constexpr uint32_t kWhiteText = 0xFFFFFF;
inline constexpr uint32_t kRedMoveText = 0xFFB70707;
inline constexpr uint32_t kBlackMoveText = 0xFF000000;

// At most 511 bytes.
std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace chess::client
