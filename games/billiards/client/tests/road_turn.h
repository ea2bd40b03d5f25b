// The demo player's turn of the road's billiards game
// (peers/road/billiards_game.json): the tables the script's seat sends and
// a free place for the cue ball on the table the break left.
#pragma once

#include <json/json.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "billiards/physics/records.h"
#include "peers/script.h"
#include "platform/user/winuser.h"

namespace billiards::test {

// The balls of the script's BallPositions step `which` (0 the rack, 1 the
// table after the break); none when the file or the step is missing.
inline std::optional<BallStateRecord> ScriptBalls(const std::string& script_file, int which) {
  std::ifstream in(script_file);
  std::stringstream text;
  text << in.rdbuf();
  Json::Value script;
  if (!peers::ParseJsonText(text.str(), &script, nullptr)) return std::nullopt;
  int seen = 0;
  for (const Json::Value& step : script["game"]["billiards"]) {
    if (step["send"].asString() != "BallPositions" || seen++ != which) continue;
    std::vector<uint8_t> bytes;
    for (const Json::Value& b : step["fields"]["balls"]) bytes.push_back(static_cast<uint8_t>(b.asUInt()));
    BallStateRecord balls;
    if (!Decode(bytes.data(), bytes.size(), &balls)) return std::nullopt;
    return balls;
  }
  return std::nullopt;
}

// A place in the free-ball area (67, 67)-(227, 377), away from the left
// pockets, that no ball lies within 26 of; none when the balls fill it.
inline std::optional<POINT> FreePlace(const BallStateRecord& balls) {
  for (int x = 200; x >= 90; x -= 10) {
    for (int y = 150; y <= 300; y += 10) {
      bool clear = true;
      for (int i = 1; i < kBallCount; ++i) {
        const auto& b = balls.balls[static_cast<size_t>(i)];
        if (b.onTable && std::hypot(b.x - x, b.y - y) <= 26.0) clear = false;
      }
      if (clear) return POINT{x, y};
    }
  }
  return std::nullopt;
}

}  // namespace billiards::test
