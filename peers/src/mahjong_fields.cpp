#include "peers/mahjong_fields.h"

#include <json/json.h>

namespace peers {

namespace {

using K = MahjongFieldKind;

std::vector<MahjongMessageLayout> BuildLayouts() {
  const MahjongField seat{"seat", 0, K::kU16};
  return {
      {1027, 1, "Reserved1027", {{"value", 0, K::kU8}}},
      {1028, -1, "NewHand", {}},
      {1029, 753, "HandResult",
       {{"winnerSeat", 0, K::kU16}, {"kind", 2, K::kU8}, {"fanCount", 3, K::kU32}, {"fans", 7, K::kFans, 81},
        {"meldCount", 655, K::kU8}, {"melds", 656, K::kMelds, 5}, {"concealedCount", 696, K::kU8},
        {"concealed", 697, K::kBytes, 22}, {"winningCount", 719, K::kU8}, {"winningTiles", 720, K::kBytes, 8},
        {"points", 729, K::kI32, 2}, {"totals", 737, K::kI64, 2}}},
      {1034, 26, "RulesOptions",
       {{"head", 0, K::kU32}, {"jokersInPlay", 4, K::kU8}, {"extraOptions", 5, K::kBytes, 12},
        {"allowHonourChow", 17, K::kU8}, {"allowJokerPung", 18, K::kU8}, {"allowJokerKong", 19, K::kU8},
        {"allowJokerConcealedKong", 20, K::kU8}, {"allowJokerAddedKong", 21, K::kU8}, {"wallSize", 22, K::kU8},
        {"handSize", 23, K::kU8}, {"afterHandSize", 24, K::kU8}, {"arrangeMode", 25, K::kU8}}},
      {1035, 60, "HandSetup",
       {{"wallStartPosition", 0, K::kU8}, {"startValue2", 1, K::kU8}, {"firstSeat", 2, K::kU16},
        {"wallSkipPosition", 4, K::kU8}, {"startByte", 5, K::kU8}, {"startBlock", 6, K::kBytes, 12},
        {"startSeat2", 18, K::kU16}, {"startByte2", 20, K::kU8}, {"dealerSeat", 21, K::kU16},
        {"startValue3", 23, K::kU32}, {"entryCount", 27, K::kU8}, {"entries", 28, K::kBytes, 14},
        {"entrySeats", 44, K::kU16, 7}}},
      {1036, 12, "LastAction",
       {{"action", 0, K::kU8}, {"previousAction", 1, K::kU8}, {"actionByte", 2, K::kU8}, {"discardTile", 3, K::kU8},
        {"lastDrawnTile", 4, K::kU8}, {"kongTile", 5, K::kU8}, {"drawPosition", 6, K::kU8},
        {"discardSeat", 7, K::kU16}, {"drawSeat", 9, K::kU16}, {"showAgain", 11, K::kU8}}},
      {1037, 38, "TableConfig",
       {{"config", 0, K::kBytes, 24}, {"tileVoiceChance", 24, K::kU32}, {"config2", 28, K::kBytes, 9},
        {"startRule", 37, K::kU8}}},
      {1038, 4, "BaseScore", {{"score", 0, K::kU32}}},
      {1039, 2, "DealTiles", {{"first", 0, K::kU8}, {"mode", 1, K::kU8}}},
      {1040, 1, "GamePhase", {{"phase", 0, K::kU8}}},
      {1041, 3, "ActionAnnounce", {seat, {"action", 2, K::kU8}}},
      {1042, 26, "JokerTiles",
       {{"jokerCount", 0, K::kU8}, {"jokerTiles", 1, K::kBytes, 8}, {"proxyCount", 9, K::kU8},
        {"proxyTiles", 10, K::kBytes, 16}}},
      {1043, 4, "DiceResult", {{"die1", 0, K::kU8}, {"die2", 1, K::kU8}}},
      {1044, 2, "DiceShown", {seat}},
      {1045, 2, "DealShown", {seat}},
      {1046, 2, "ThrowDice", {seat}},
      {1047, 55, "FlowerList", {seat, {"count", 2, K::kU8}, {"tiles", 3, K::kBytes, 52}}},
      {1048, 69, "SeatHand",
       {{"laidOpen", 0, K::kU8}, {"seat", 1, K::kU16}, {"meldCount", 3, K::kU8}, {"melds", 4, K::kMelds, 5},
        {"concealedCount", 44, K::kU8}, {"concealed", 45, K::kBytes, 22}, {"hasDrawn", 67, K::kU8},
        {"drawn", 68, K::kU8}}},
      {1049, 83, "DiscardList", {seat, {"count", 2, K::kU8}, {"tiles", 3, K::kBytes, 80}}},
      {1050, 10, "ActionOptions",
       {{"discard", 0, K::kU8}, {"chow", 1, K::kU8}, {"pung", 2, K::kU8}, {"exposedKong", 3, K::kU8},
        {"concealedKong", 4, K::kU8}, {"addedKong", 5, K::kU8}, {"flower", 6, K::kU8}, {"pass", 7, K::kU8},
        {"wait", 8, K::kU8}, {"win", 9, K::kU8}}},
      {1051, 3, "FlowerReplace", {seat, {"tile", 2, K::kU8}}},
      {1052, 4, "TileDiscard", {seat, {"tile", 2, K::kU8}, {"extra", 3, K::kU8}}},
      {1053, 4, "DrawTile", {seat, {"tile", 2, K::kU8}, {"wallPosition", 3, K::kU8}}},
      {1054, 770, "PageAddresses",
       {{"hasAddresses", 0, K::kU8}, {"hasAdvertisement", 1, K::kU8}, {"advertisement", 2, K::kText, 256},
        {"pay", 258, K::kText, 256}, {"shop", 514, K::kText, 256}}},
      {1055, 10, "ClaimMeld", {seat, {"meld", 2, K::kMelds, 1}}},
      {1056, -1, "Reserved1056", {}},
      {1057, 6, "PendingDiscard",
       {{"kind", 0, K::kU8}, {"seat", 1, K::kU16}, {"secondSeat", 3, K::kU16}, {"tile", 5, K::kU8}}},
      {1058, 164, "WallTiles", {{"count", 3, K::kU8}, {"tiles", 4, K::kBytes, 160}}},
      {1059, 3, "TurnTimer", {seat, {"seconds", 2, K::kU8}}},
      {1060, -1, "Reserved1060", {}},
      {1061, 3, "TrustState", {seat, {"state", 2, K::kU8}}},
      {1062, -1, "Reserved1062", {}},
      {1063, 3, "WaitDeclared", {{"kind", 0, K::kU8}, {"seat", 1, K::kU16}}},
      {1064, 1, "ExchangeWait", {{"waiting", 0, K::kU8}}},
      {1065, 52, "ExchangeTiles",
       {{"tiles", 0, K::kBytes, 22}, {"count", 22, K::kU32}, {"chosen", 26, K::kBytes, 22}, {"seat", 48, K::kI32}}},
      {1066, 26, "AllowedDiscards", {{"tiles", 0, K::kBytes, 22}, {"count", 22, K::kU32}}},
      {1067, 16, "SeaBottomOffer",
       {{"seat", 0, K::kU32}, {"chancesLeft", 4, K::kU32}, {"shownTiles", 8, K::kU32}, {"tiles", 12, K::kBytes, 3},
        {"showWaitOrder", 15, K::kU8}}},
      {1068, 4, "SeaBottomAnswer", {{"seat", 0, K::kI32}}},
      {1069, -1, "Reserved1069", {}},
  };
}

}  // namespace

const std::vector<MahjongMessageLayout>& MahjongMessageLayouts() { return MahjongFieldTable().layouts; }

const GameFieldTable& MahjongFieldTable() {
  static const GameFieldTable table{"mahjong", BuildLayouts()};
  return table;
}

const MahjongMessageLayout* FindMahjongLayout(uint16_t id) { return MahjongFieldTable().Find(id); }

const MahjongMessageLayout* FindMahjongLayout(const std::string& name) { return MahjongFieldTable().Find(name); }

bool EncodeMahjongFields(uint16_t id, const Json::Value& fields, Bytes* body, std::string* error) {
  return MahjongFieldTable().Encode(id, fields, body, error);
}

bool DecodeMahjongFields(uint16_t id, const uint8_t* body, size_t size, Json::Value* fields, std::string* error) {
  return MahjongFieldTable().Decode(id, body, size, fields, error);
}

}  // namespace peers
