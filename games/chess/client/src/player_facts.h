// What the game area reads of the framework's player records, in one place.
#pragma once

#include <cstdint>
#include <string>

#include "chess/framework/game_framework.h"

namespace chess::client {

using chess::framework::PlayerRecord;

inline constexpr uint16_t kSpectatorState = 5;
inline constexpr uint8_t kIconSeated = 1;
inline constexpr uint8_t kIconReady = 2;

inline std::string Nickname(const PlayerRecord& player) {
  const auto& text = player.data.nickname;
  return std::string(text, strnlen(text, sizeof text));
}
inline int32_t SeatOf(const PlayerRecord& player) { return static_cast<int16_t>(player.data.seat); }
inline bool IsSpectatorRecord(const PlayerRecord& player) { return player.data.state == kSpectatorState; }
inline uint32_t IdLow(const PlayerRecord& player) { return player.nid; }
inline uint32_t IdHigh(const PlayerRecord& player) { return player.bid; }
// Shown as its low 32 bits, signed.
inline int32_t ScoreOf(const PlayerRecord& player) { return static_cast<int32_t>(player.data.values64[2]); }
inline uint32_t DiamondLevelOf(const PlayerRecord& player) { return player.data.vipLevel; }
inline uint8_t StateIconOf(const PlayerRecord&) { return 0; }
inline uint8_t RelationOf(const PlayerRecord&) { return 0; }
inline int32_t FaceIndexOf(const PlayerRecord&) { return 0; }
inline std::string LevelNameOf(const PlayerRecord&) { return {}; }

}  // namespace chess::client
