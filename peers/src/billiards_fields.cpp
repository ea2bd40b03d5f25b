#include "peers/billiards_fields.h"

namespace peers {

namespace {

using K = GameFieldKind;

// The cue settings at `at`: aim point, hit point, power, elevation.
std::vector<GameField> ShotFields(size_t at) {
  return {{"aimX", at, K::kI32},       {"aimY", at + 4, K::kI32},   {"hitX", at + 8, K::kI32},
          {"hitY", at + 12, K::kI32},  {"power", at + 16, K::kF32}, {"angle", at + 20, K::kI32}};
}

std::vector<GameField> With(std::vector<GameField> fields, std::vector<GameField> more) {
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

GameFieldTable MakeBilliardsTable() {
  return {"billiards",
          {
              // The framework's seat and ready notices (inner 6 and 8), which the view takes.
              {6, 12, "PlayerSeated", {{"idHigh", 0, K::kU32}, {"idLow", 4, K::kU32}, {"value", 8, K::kU32}}},
              {8, 12, "PlayerReady", {{"idHigh", 0, K::kU32}, {"idLow", 4, K::kU32}, {"value", 8, K::kU32}}},
              {1027, 1, "TableReset", {}},
              {1028, 69, "GameStart", {{"noStartAnimation", 1, K::kU32}}},
              {1029, 108, "GameOver",
               {{"results", 0, K::kU32, 2}, {"name0", 8, K::kText, 32}, {"name1", 40, K::kText, 32},
                {"combos", 72, K::kI32, 2}, {"comboDiffers", 80, K::kI32, 2}, {"typeScores", 88, K::kI32, 2},
                {"totalScores", 96, K::kI32, 2}, {"noAnimation", 104, K::kU32}}},
              {1032, 1, "CloseClient", {}},
              {1033, 16, "Turn", {{"seat", 0, K::kU32}, {"startClock", 12, K::kU32}}},
              {1035, 172, "GameInfo",
               {{"timing1", 4, K::kU32}, {"aimSecondsAfterBreak", 8, K::kU32}, {"aimSeconds", 12, K::kU32},
                {"ballInHandSeconds", 16, K::kU32}, {"timing5", 20, K::kU32}, {"readySeconds", 24, K::kU32},
                {"text", 28, K::kText, 140}, {"serverVersion", 168, K::kU32}}},
              {1036, 512, "ShopAddresses", {{"shop", 0, K::kText, 256}, {"pay", 256, K::kText, 256}}},
              {1046, 16, "LinkState",
               {{"seat", 0, K::kU32}, {"disconnected", 4, K::kU32}, {"seconds", 8, K::kU32}, {"count", 12, K::kU32}}},
              {1048, 4, "Phase", {{"phase", 0, K::kU32}}},
              {1068, 1, "BreakStart", {}},
              {1070, 8, "CueBallPlaced", {{"x", 0, K::kI32}, {"y", 4, K::kI32}}},
              {1071, 8, "AimPoint", {{"x", 0, K::kI32}, {"y", 4, K::kI32}}},
              {1072, 25, "Shot", With(ShotFields(0), {{"shotFired", 24, K::kU8}})},
              {1073, 164, "ShotResult", {{"balls", 0, K::kBytes, 144}, {"outcome", 144, K::kBytes, 20}}},
              {1074, 8, "Groups", {{"ball0", 0, K::kU32}, {"ball1", 4, K::kU32}}},
              {1075, 144, "BallPositions", {{"balls", 0, K::kBytes, 144}}},
              {1076, 65, "RefereeText", {{"text", 0, K::kText, 65}}},
              {1077, 4, "Prompt", {{"code", 0, K::kU32}}},
              {1078, 4, "Combo", {{"count", 0, K::kU32}}},
              {1079, 132, "Warning", {{"text", 0, K::kText, 128}, {"withButton", 128, K::kU32}}},
              {1080, 168, "TableState", With({{"balls", 0, K::kBytes, 144}}, ShotFields(144))},
              {1081, 4, "ShooterClock", {{"seconds", 0, K::kU32}}},
          }};
}

}  // namespace

const GameFieldTable& BilliardsFieldTable() {
  static const GameFieldTable table = MakeBilliardsTable();
  return table;
}

}  // namespace peers
