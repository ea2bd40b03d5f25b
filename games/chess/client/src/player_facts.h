// What the game area reads of the framework's player records, in one place.
#pragma once

#include <cstdint>
#include <string>

#include "chess/framework/game_framework.h"
#include "chess/framework/player_levels.h"

namespace chess::client {

using chess::framework::PlayerRecord;

inline constexpr int16_t kSpectatorState = 5;
inline constexpr uint8_t kIconSeated = 1;
inline constexpr uint8_t kIconReady = 2;

inline std::string Nickname(const PlayerRecord& player) { return player.Nickname(); }
inline int32_t SeatOf(const PlayerRecord& player) { return player.Seat(); }
inline bool IsSpectatorRecord(const PlayerRecord& player) { return player.State() == kSpectatorState; }
inline uint32_t IdLow(const PlayerRecord& player) { return player.Nid(); }
inline uint32_t IdHigh(const PlayerRecord& player) { return player.Bid(); }
// Shown as its low 32 bits, signed.
inline int32_t ScoreOf(const PlayerRecord& player) { return static_cast<int32_t>(player.Score()); }
inline uint32_t DiamondLevelOf(const PlayerRecord& player) { return player.DiamondLevel(); }
inline uint8_t StateIconOf(const PlayerRecord& player) { return player.StateIcon(); }
inline uint8_t RelationOf(const PlayerRecord& player) { return player.friendState; }
// The face's frame: the record carries no face number, so the sex code's
// default face (0 for code '1', else 1).
inline int32_t FaceIndexOf(const PlayerRecord& player) { return player.SexCode() == '1' ? 0 : 1; }
inline std::string LevelNameOf(const PlayerRecord& player) {
  return player.LevelName(chess::framework::GetPlayerLevels());
}

}  // namespace chess::client
