#include "peers/mahjong_fields.h"

#include <json/json.h>

#include <algorithm>
#include <cstring>

namespace peers {

namespace {

using K = MahjongFieldKind;

constexpr size_t kMeldBytes = 8;  // kind, tile count, four tiles, i16 seat
constexpr size_t kFanBytes = 8;   // u32 fan id, u8 count, three unused

size_t NumberWidth(K kind) {
  switch (kind) {
    case K::kU8:
    case K::kBytes:
      return 1;
    case K::kU16:
      return 2;
    case K::kU32:
    case K::kI32:
      return 4;
    case K::kI64:
      return 8;
    default:
      return 0;
  }
}

}  // namespace

size_t MahjongFieldBytes(const MahjongField& f) {
  switch (f.kind) {
    case K::kText:
      return f.count;
    case K::kMelds:
      return f.count * kMeldBytes;
    case K::kFans:
      return f.count * kFanBytes;
    default:
      return f.count * NumberWidth(f.kind);
  }
}

namespace {

void Put(uint8_t* at, uint64_t v, size_t width) {
  for (size_t i = 0; i < width; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint64_t Get(const uint8_t* at, size_t width) {
  uint64_t v = 0;
  for (size_t i = 0; i < width; ++i) v |= static_cast<uint64_t>(at[i]) << (8 * i);
  return v;
}

Json::Value NumberValue(K kind, uint64_t raw) {
  switch (kind) {
    case K::kI32:
      return Json::Value(static_cast<Json::Int>(static_cast<int32_t>(raw)));
    case K::kI64:
      return Json::Value(static_cast<Json::Int64>(raw));
    default:
      return Json::Value(static_cast<Json::UInt64>(raw));
  }
}

bool NumberFrom(const Json::Value& v, uint64_t* out) {
  if (v.isUInt64()) {
    *out = v.asUInt64();
    return true;
  }
  if (v.isInt64()) {
    *out = static_cast<uint64_t>(v.asInt64());
    return true;
  }
  return false;
}

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

bool WriteMeld(const Json::Value& m, uint8_t* at, std::string* error) {
  if (!m.isObject()) return Fail(error, "a meld is an object");
  uint64_t kind = 0, count = 0, seat = 0;
  if (m.isMember("kind") && !NumberFrom(m["kind"], &kind)) return Fail(error, "meld kind");
  if (m.isMember("count") && !NumberFrom(m["count"], &count)) return Fail(error, "meld count");
  if (m.isMember("seat") && !NumberFrom(m["seat"], &seat)) return Fail(error, "meld seat");
  const Json::Value& tiles = m["tiles"];
  if (!tiles.isNull() && (!tiles.isArray() || tiles.size() > 4)) return Fail(error, "meld tiles: at most 4");
  at[0] = static_cast<uint8_t>(kind);
  at[1] = static_cast<uint8_t>(count);
  for (Json::ArrayIndex i = 0; i < tiles.size(); ++i) {
    uint64_t t = 0;
    if (!NumberFrom(tiles[i], &t)) return Fail(error, "meld tile");
    at[2 + i] = static_cast<uint8_t>(t);
  }
  Put(at + 6, seat, 2);
  return true;
}

Json::Value ReadMeld(const uint8_t* at) {
  Json::Value m(Json::objectValue);
  m["kind"] = at[0];
  m["count"] = at[1];
  Json::Value tiles(Json::arrayValue);
  for (int i = 0; i < 4; ++i) tiles.append(at[2 + i]);
  m["tiles"] = tiles;
  m["seat"] = static_cast<Json::Int>(static_cast<int16_t>(Get(at + 6, 2)));
  return m;
}

bool WriteField(const MahjongField& f, const Json::Value& v, uint8_t* at, std::string* error) {
  const std::string where = std::string("field ") + f.name + ": ";
  if (f.kind == K::kText) {
    if (!v.isString()) return Fail(error, where + "a text");
    std::string text = v.asString();
    if (text.size() >= f.count) return Fail(error, where + "text too long");
    std::memcpy(at, text.data(), text.size());
    return true;
  }
  if (f.kind == K::kMelds || f.kind == K::kFans) {
    if (!v.isArray() || v.size() > f.count) return Fail(error, where + "an array of at most " + std::to_string(f.count));
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
      if (f.kind == K::kMelds) {
        if (!WriteMeld(v[i], at + i * kMeldBytes, error)) return Fail(error, where + *error);
      } else {
        uint64_t id = 0, count = 0;
        if (!v[i].isObject() || !NumberFrom(v[i]["id"], &id) ||
            (v[i].isMember("count") && !NumberFrom(v[i]["count"], &count)))
          return Fail(error, where + "a fan is {\"id\", \"count\"}");
        Put(at + i * kFanBytes, id, 4);
        at[i * kFanBytes + 4] = static_cast<uint8_t>(count);
      }
    }
    return true;
  }
  const size_t width = NumberWidth(f.kind);
  if (f.count > 1 || f.kind == K::kBytes) {
    if (!v.isArray() || v.size() > f.count) return Fail(error, where + "an array of at most " + std::to_string(f.count));
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
      uint64_t n = 0;
      if (!NumberFrom(v[i], &n)) return Fail(error, where + "numbers");
      Put(at + i * width, n, width);
    }
    return true;
  }
  uint64_t n = 0;
  if (!NumberFrom(v, &n)) return Fail(error, where + "a number");
  Put(at, n, width);
  return true;
}

Json::Value ReadField(const MahjongField& f, const uint8_t* at) {
  if (f.kind == K::kText) return Json::Value(std::string(reinterpret_cast<const char*>(at), strnlen(reinterpret_cast<const char*>(at), f.count)));
  Json::Value list(Json::arrayValue);
  if (f.kind == K::kMelds) {
    for (size_t i = 0; i < f.count; ++i) list.append(ReadMeld(at + i * kMeldBytes));
    return list;
  }
  if (f.kind == K::kFans) {
    for (size_t i = 0; i < f.count; ++i) {
      Json::Value fan(Json::objectValue);
      fan["id"] = static_cast<Json::UInt>(Get(at + i * kFanBytes, 4));
      fan["count"] = at[i * kFanBytes + 4];
      list.append(fan);
    }
    return list;
  }
  const size_t width = NumberWidth(f.kind);
  if (f.count == 1 && f.kind != K::kBytes) return NumberValue(f.kind, Get(at, width));
  for (size_t i = 0; i < f.count; ++i) list.append(NumberValue(f.kind, Get(at + i * width, width)));
  return list;
}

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

const std::vector<MahjongMessageLayout>& MahjongMessageLayouts() {
  static const std::vector<MahjongMessageLayout> layouts = BuildLayouts();
  return layouts;
}

const MahjongMessageLayout* FindMahjongLayout(uint16_t id) {
  for (const auto& layout : MahjongMessageLayouts())
    if (layout.id == id) return &layout;
  return nullptr;
}

const MahjongMessageLayout* FindMahjongLayout(const std::string& name) {
  for (const auto& layout : MahjongMessageLayouts())
    if (name == layout.name) return &layout;
  return nullptr;
}

bool EncodeMahjongFields(uint16_t id, const Json::Value& fields, Bytes* body, std::string* error) {
  const MahjongMessageLayout* layout = FindMahjongLayout(id);
  if (layout == nullptr) return Fail(error, "unknown mahjong message " + std::to_string(id));
  return EncodeMahjongFields(*layout, fields, body, error);
}

bool EncodeMahjongFields(const MahjongMessageLayout& layout, const Json::Value& fields, Bytes* body,
                         std::string* error) {
  if (!fields.isNull() && !fields.isObject()) return Fail(error, "fields are an object");
  if (layout.size < 0) {
    if (!fields.isNull() && !fields.empty()) return Fail(error, std::string(layout.name) + " has no fields");
    body->clear();
    return true;
  }
  Bytes out(static_cast<size_t>(layout.size), 0);
  for (const std::string& name : fields.getMemberNames()) {
    auto it = std::find_if(layout.fields.begin(), layout.fields.end(),
                           [&](const MahjongField& f) { return name == f.name; });
    if (it == layout.fields.end()) return Fail(error, std::string(layout.name) + " has no field " + name);
    if (!WriteField(*it, fields[name], out.data() + it->offset, error)) return false;
  }
  *body = std::move(out);
  return true;
}

bool DecodeMahjongFields(uint16_t id, const uint8_t* body, size_t size, Json::Value* fields, std::string* error) {
  const MahjongMessageLayout* layout = FindMahjongLayout(id);
  if (layout == nullptr) return Fail(error, "unknown mahjong message " + std::to_string(id));
  return DecodeMahjongFields(*layout, body, size, fields, error);
}

bool DecodeMahjongFields(const MahjongMessageLayout& layout, const uint8_t* body, size_t size, Json::Value* fields,
                         std::string* error) {
  *fields = Json::Value(Json::objectValue);
  if (layout.size < 0) return true;
  if (body == nullptr || size != static_cast<size_t>(layout.size))
    return Fail(error, std::string(layout.name) + ": " + std::to_string(size) + " bytes, not " +
                           std::to_string(layout.size));
  for (const MahjongField& f : layout.fields) (*fields)[f.name] = ReadField(f, body + f.offset);
  return true;
}

}  // namespace peers
