#include "peers/tilematch_fields.h"

namespace peers {

namespace {

using K = GameFieldKind;

GameMessageLayout PlayerInfo() {
  return {3, 145, "PlayerInfo",
          {{"action", 0, K::kU8},      {"seatState", 2, K::kU8},   {"idHigh", 3, K::kU32},
           {"idLow", 7, K::kU32},      {"nickname", 11, K::kText, 33}, {"member", 44, K::kU32},
           {"wins", 74, K::kU32},      {"losses", 78, K::kU32},    {"draws", 82, K::kU32},
           {"escapes", 86, K::kU32},   {"wealth", 90, K::kI64},    {"score", 98, K::kI64},
           {"playerState", 110, K::kU16}, {"seat", 112, K::kU16}}};
}

GameMessageLayout GameEnd() {
  GameMessageLayout l{11, 196, "GameEnd", {{"scores", 4, K::kI32, 4}}};
  const char* const kNames[4] = {"nickname0", "nickname1", "nickname2", "nickname3"};
  for (size_t s = 0; s < 4; ++s) l.fields.push_back({kNames[s], 36 + 32 * s, K::kText, 32});
  l.fields.insert(l.fields.end(), {{"counts", 164, K::kI32, 4}, {"places", 180, K::kI32, 4}});
  return l;
}

GameMessageLayout SeatNames() {
  GameMessageLayout l{12, 272, "SeatNames", {}};
  const char* const kNames[4] = {"name0", "name1", "name2", "name3"};
  for (size_t s = 0; s < 4; ++s) l.fields.push_back({kNames[s], 64 * s, K::kText, 64});
  return l;
}

GameFieldTable MakeTable() {
  return {"tilematch",
          {
              {1, 1029, "ChatLine", {{"sender", 0, K::kU8}, {"text", 1, K::kText, 1024}, {"colour", 1025, K::kU32}}},
              {2, 204, "FrameworkInfo", {}},
              PlayerInfo(),
              {4, 8, "PlayerReady", {{"idHigh", 0, K::kU32}, {"idLow", 4, K::kU32}}},
              {5, 9, "FrameworkFlags", {}},
              {6, 1, "GameOn", {}},
              {7, 1, "GameOff", {}},
              {9, 1, "WaitStart", {}},
              {10, 4, "GameStart", {{"mode", 0, K::kU32}}},
              GameEnd(),
              SeatNames(),
              {14, 4, "BoardInput", {{"enabled", 0, K::kU32}}},
              {15, 19, "Link",
               {{"tag", 0, K::kU32}, {"cellA", 4, K::kU8}, {"cellB", 5, K::kU8}, {"kindA", 9, K::kU8},
                {"kindB", 10, K::kU8}, {"result", 14, K::kU32}, {"seat", 18, K::kU8}}},
              {16, 180, "BoardTiles", {{"kinds", 0, K::kBytes, 180}}},
              {17, 181, "SeatBoard", {{"seat", 0, K::kU8}, {"kinds", 1, K::kBytes, 180}}},
              {20, 12, "Combo", {{"first", 0, K::kU32}, {"second", 4, K::kU32}, {"seat", 8, K::kU32}}},
              {21, 23, "ItemUse",
               {{"item", 0, K::kU8}, {"user", 1, K::kU8}, {"target", 2, K::kU8}, {"cellA", 3, K::kU8},
                {"cellB", 4, K::kU8}, {"result", 5, K::kText, 16}, {"hand", 21, K::kU8}, {"speed", 22, K::kU8}}},
              {22, 6, "ItemCounts", {{"counts", 0, K::kBytes, 6}}},
          },
          1};
}

}  // namespace

const GameFieldTable& TileMatchFieldTable() {
  static const GameFieldTable table = MakeTable();
  return table;
}

}  // namespace peers
