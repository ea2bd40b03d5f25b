// The road's game script (peers/road/mahjong_hand.json, guandan_match.json)
// as the room peer's game seat plays it, for a reader that follows the
// peer's record file: the script's own record file name is left out, so
// this copy writes nothing. Its players are named as the road's room
// (room.json beside it) names them.
#pragma once

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "peers/game_role.h"
#include "peers/script.h"

namespace room_road {

inline bool ReadRoadHand(const std::string& script_path, peers::GamePeerConfig* config, std::string* error) {
  std::ifstream in(script_path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + script_path;
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Json::Value script;
  if (!peers::ParseJsonText(text, &script, error)) return false;
  Json::Value game = script["game"];
  game.removeMember("mahjong_record");
  // Its players as the room beside it names them.
  const std::string room = std::filesystem::path(script_path).replace_filename("room.json").string();
  if (!peers::NameRoomPlayersOfFile(room, &game, error)) return false;
  return peers::ParseGamePeerConfig(game, config, error);
}

}  // namespace room_road
