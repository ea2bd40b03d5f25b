#include "peers/chess_fields.h"

#include <json/json.h>

#include <algorithm>

#include "peers/game_inner.h"
#include "platform/kernel/codepage.h"
#include "protocol/packet_stream.h"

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

// A field of a framework message in stream order; texts take `limit` as
// their field size (the text must be shorter).
struct StreamField {
  const char* name;
  K kind;
  size_t count = 1;  // array entries, or a text's field size
};

struct StreamLayout {
  uint16_t id;
  std::vector<StreamField> fields;
};

const std::vector<StreamLayout>& FrameLayouts() {
  static const std::vector<StreamLayout> layouts = [] {
    const std::vector<StreamField> ids = {{"bid", K::kU32}, {"nid", K::kU32}};
    auto with = [&](std::vector<StreamField> more) {
      std::vector<StreamField> all = ids;
      all.insert(all.end(), more.begin(), more.end());
      return all;
    };
    return std::vector<StreamLayout>{
        {1, with({{"kind", K::kU8}, {"reserved1", K::kU8}, {"reserved2", K::kU8}, {"reserved3", K::kU32},
                  {"colour", K::kU32}, {"speaker", K::kText, 64}, {"text", K::kText, 256}})},
        {3, {{"count", K::kU8}, {"first", K::kText, 64}, {"second", K::kText, 64}}},
        {4, with({{"nickname", K::kText, 64}, {"number_id", K::kText, 64}, {"sex", K::kU8}, {"vip", K::kU32},
                  {"value141", K::kI64}, {"values149", K::kU32, 5}, {"value169", K::kU16}, {"value171", K::kU32},
                  {"value175", K::kI64}, {"wealth", K::kI64}, {"score", K::kI64}, {"value199", K::kI64},
                  {"experience", K::kU32}, {"counters", K::kU32, 3}, {"value223", K::kU32}, {"state", K::kU16},
                  {"seat", K::kU16}})},
        {5, with({{"value", K::kU8}})},
        {6, with({{"value", K::kU8}})},
        {7, with({{"text", K::kText, 64}})},
        {8, with({{"value", K::kU32}})},
        {10, {{"value", K::kU32}}},
        {11, {{"value", K::kU32}}},
        {17, {{"flags", K::kU8}}},
        {18, {{"place", K::kU8}, {"address", K::kText, 256}}},
    };
  }();
  return layouts;
}

// The most an inner body holds.
constexpr size_t kFramePayloadLimit = 3072;

bool Refuse(std::string* error, const std::string& why) {
  *error = why;
  return false;
}

bool NumberOf(const Json::Value& v, uint64_t* out) {
  if (v.isNull()) {
    *out = 0;
    return true;
  }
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

void WriteNumber(PacketStream& out, K kind, uint64_t n) {
  switch (kind) {
    case K::kU8: out.WriteU8(static_cast<uint8_t>(n)); break;
    case K::kU16: out.WriteU16(static_cast<uint16_t>(n)); break;
    case K::kI64: out.WriteU64(n); break;
    default: out.WriteU32(static_cast<uint32_t>(n)); break;
  }
}

}  // namespace

const GameFieldTable& ChessFieldTable() {
  static const GameFieldTable table = MakeChessTable();
  return table;
}

bool EncodeChessFrame(const Json::Value& spec, Bytes* body, std::string* error) {
  if (!spec.isObject() || !spec["id"].isUInt()) return Refuse(error, "a chess frame message is {\"id\": N, ...}");
  const unsigned id = spec["id"].asUInt();
  const auto& layouts = FrameLayouts();
  auto layout = std::find_if(layouts.begin(), layouts.end(), [id](const StreamLayout& l) { return l.id == id; });
  if (layout == layouts.end()) return Refuse(error, "no chess frame message " + std::to_string(id));
  for (const std::string& name : spec.getMemberNames()) {
    if (name == "id") continue;
    if (std::none_of(layout->fields.begin(), layout->fields.end(),
                     [&](const StreamField& f) { return name == f.name; }))
      return Refuse(error, "chess frame message " + std::to_string(id) + " has no field " + name);
  }
  Bytes payload(kFramePayloadLimit);
  PacketStream out = PacketStream::Writer(payload.data(), payload.size());
  for (const StreamField& f : layout->fields) {
    const Json::Value& v = spec[f.name];
    const std::string where = std::string("field ") + f.name + ": ";
    if (f.kind == K::kText) {
      if (!v.isNull() && !v.isString()) return Refuse(error, where + "a text");
      const std::string text = platform::Utf8ToGbk(v.asString());
      if (text.size() >= f.count) return Refuse(error, where + "text too long");
      out.WriteString(text.data(), text.size());
    } else if (f.count > 1) {
      if (!v.isNull() && (!v.isArray() || v.size() > f.count))
        return Refuse(error, where + "an array of at most " + std::to_string(f.count));
      for (Json::ArrayIndex i = 0; i < f.count; ++i) {
        uint64_t n = 0;
        if (i < v.size() && !NumberOf(v[i], &n)) return Refuse(error, where + "numbers");
        WriteNumber(out, f.kind, n);
      }
    } else {
      uint64_t n = 0;
      if (!NumberOf(v, &n)) return Refuse(error, where + "a number");
      WriteNumber(out, f.kind, n);
    }
  }
  payload.resize(out.Position());
  *body = InnerBody(static_cast<uint16_t>(id), payload);
  return true;
}

}  // namespace peers
