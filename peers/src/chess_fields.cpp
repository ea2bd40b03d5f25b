#include "peers/chess_fields.h"

#include <json/json.h>

#include <algorithm>

#include "peers/chess_framework_bodies.h"
#include "peers/game_inner.h"

namespace peers {

namespace {

using K = GameFieldKind;

// A request or answer of a seat: take-back, draw, resignation.
std::vector<GameField> SeatRequestFields() { return {{"kind", 0, K::kU32}, {"seat", 4, K::kI32}}; }

GameFieldTable MakeChessTable() {
  GameFieldTable t{
      "chess",
      {
          {0x402, 1, "Prepare", {}},
          {0x403, 4, "Idle", {}},
          {0x406, 8, "Turn", {{"seat", 0, K::kI32}, {"usedSeconds", 4, K::kI32}}},
          {0x40a, 32, "Rules",
           {{"ruleValues", 4, K::kI32, 3}, {"takeBacks", 16, K::kI32}, {"draws", 20, K::kI32},
            {"checkLimit", 24, K::kI32}, {"chaseLimit", 28, K::kI32}}},
          {0x40b, 12, "Start", {{"redSeat", 4, K::kI32}}},
          {0x40c, 8, "TakeBack", SeatRequestFields()},
          {0x40d, 32, "Move",
           {{"one", 0, K::kU32}, {"seat", 4, K::kI32}, {"fromFile", 8, K::kI32}, {"fromRank", 12, K::kI32},
            {"toFile", 16, K::kI32}, {"toRank", 20, K::kI32}, {"unused", 24, K::kU32, 2}}},
          {0x40e, 40, "GameOver",
           {{"winner", 0, K::kU32}, {"endKind", 4, K::kU32}, {"reason", 8, K::kU32}, {"scores", 20, K::kI32, 2},
            {"shortGame", 36, K::kU32}}},
          {0x410, 8, "Draw", SeatRequestFields()},
          {0x411, 8, "Resign", SeatRequestFields()},
          {0x413, 32, "RuleTalk",
           {{"kind", 0, K::kU32}, {"seat", 4, K::kI32}, {"zeros", 8, K::kU32, 3}, {"ruleValues", 20, K::kI32, 3}}},
          {0x415, 1627, "Snapshot",
           {{"moves", 0, K::kBytes, 1600}, {"count", 1600, K::kU8}, {"gameTimes", 1601, K::kI32, 2},
            {"takeBacks", 1609, K::kI32, 2}, {"draws", 1617, K::kI32, 2}, {"takeBackAnswered", 1625, K::kU8},
            {"drawAnswered", 1626, K::kU8}}},
          {0x416, -1, "Notice416", {}},
          {0x418, 4, "TableState", {{"state", 0, K::kU32}}},
          {0x419, 12, "Times", {{"gameTime", 0, K::kI32}, {"kept", 4, K::kI32}, {"moveTime", 8, K::kI32}}},
          {0x41b, 115, "ManualRecord",
           {{"position", 0, K::kBytes, 90}, {"fromFile", 90, K::kU8}, {"fromRank", 91, K::kU8},
            {"toFile", 92, K::kU8}, {"toRank", 93, K::kU8}, {"text", 94, K::kText, 16}, {"side", 110, K::kU8},
            {"show", 111, K::kU32}}},
      }};
  // Inner ids from 256 on are the game's; 8 is the framework's ready.
  t.first_game_id = 256;
  t.encode_frame = EncodeChessFrame;
  t.make_logic = [] {
    // The server sends every accepted move back to the table.
    class Echo : public GameTableLogic {
     public:
      void OnSent(uint16_t, const Json::Value&) override {}
      bool Confirm(uint16_t id, const Json::Value& fields, Json::Value* answer, std::string* why) override {
        if (id != 0x40d) {
          *why = "only moves are echoed";
          return false;
        }
        *answer = fields;
        return true;
      }
    };
    return std::unique_ptr<GameTableLogic>(std::make_unique<Echo>());
  };
  return t;
}

}  // namespace

const GameFieldTable& ChessFieldTable() {
  static const GameFieldTable table = MakeChessTable();
  return table;
}

bool EncodeChessFrame(const Json::Value& spec, Bytes* body, std::string* error) {
  if (!spec.isObject() || !spec["id"].isUInt()) {
    *error = "a chess frame message is {\"id\": N, ...}";
    return false;
  }
  const unsigned id = spec["id"].asUInt();
  // The seat buttons and the advertisement are the inner list's.
  if (id == 17 || id == 18) return ParseInnerMessage(spec, body, error);
  if (id >= 256) {
    *error = "no chess frame message " + std::to_string(id);
    return false;
  }
  Json::Value list(Json::arrayValue);
  list.append(spec);
  std::vector<Bytes> bodies;
  std::vector<std::pair<uint16_t, Bytes>> outer;
  if (!chess::ParseFrameworkScript(list, &bodies, &outer, error)) return false;
  *body = bodies.at(0);
  return true;
}

}  // namespace peers
