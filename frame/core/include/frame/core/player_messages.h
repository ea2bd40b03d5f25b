// Bodies of the framework's player messages to the game server: 12 and 13
// carry two players and two values, 14 two values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/core/players.h"

namespace frame {

inline constexpr uint16_t kInnerPlayerMessage12 = 12;
inline constexpr uint16_t kInnerPlayerMessage13 = 13;
inline constexpr uint16_t kInnerMessage14 = 14;
inline constexpr size_t kPlayerPairBodySize = 24;
inline constexpr size_t kTwoValueBodySize = 8;

// The second player's id (the two words that begin its record), the
// first's, then the values, little-endian.
void EncodePlayerPairBody(const Player& first, const Player& second, uint32_t value1, uint32_t value2,
                          uint8_t (&body)[kPlayerPairBodySize]);
void EncodeTwoValueBody(uint32_t value1, uint32_t value2, uint8_t (&body)[kTwoValueBodySize]);

}  // namespace frame
