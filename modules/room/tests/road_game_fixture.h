// What the road's game runs add to its fixture: the peers' records read
// as JSON.
#pragma once

#include <json/json.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "road_fixture.h"

namespace room_test {

// The lines of a peer's record (one JSON object each) of one message id.
inline std::vector<Json::Value> PeerRecords(const fs::path& file, int id) {
  std::vector<Json::Value> records;
  std::istringstream in(ReadAll(file));
  Json::CharReaderBuilder builder;
  for (std::string line; std::getline(in, line);) {
    Json::Value record;
    std::string error;
    std::istringstream one(line);
    if (Json::parseFromStream(builder, one, &record, &error) && record["id"].asInt() == id) records.push_back(record);
  }
  return records;
}

// The game client the room starts for a taken chair: its window titled
// `title`, in a process other than the lobby's, linked through the room's
// socket server (the relayed player connect carries the road's session
// text). Nothing, with a failure added, when either does not come.
inline std::optional<automation::Window> WaitForTheRoadsGame(const fs::path& run, DWORD lobby_pid,
                                                             const std::string& title) {
  auto game = automation::WaitForWindow(automation::WindowTitled(title), 30000);
  if (!game) {
    ADD_FAILURE() << game.error();
    return std::nullopt;
  }
  EXPECT_NE(game->process_id, lobby_pid);
  const auto linked = automation::WaitUntil([&] { return PeerRecords(run / "room.jsonl", 11100).size() == 1; },
                                            "the relayed player connect", 20000);
  if (!linked) {
    ADD_FAILURE() << linked.error();
    return std::nullopt;
  }
  EXPECT_NE(PeerRecords(run / "room.jsonl", 11100)[0]["body"].asString().find(Hex("a1b2c3d4e5f60718293a4b5c6d7e8f90")),
            std::string::npos);
  return *game;
}

}  // namespace room_test
