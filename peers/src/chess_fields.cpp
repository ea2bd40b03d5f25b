#include "peers/chess_fields.h"

#include <json/json.h>

#include <algorithm>

#include "peers/chess_framework_bodies.h"
#include "peers/game_inner.h"
#include "platform/kernel/codepage.h"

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

bool Refuse(std::string* error, const std::string& why) {
  *error = why;
  return false;
}

// The framework messages a script writes, by their fields; the bodies are
// the peer's chess framework builders'.
const std::vector<std::pair<unsigned, std::vector<std::string>>>& FrameFields() {
  static const std::vector<std::pair<unsigned, std::vector<std::string>>> fields = {
      {3, {"columns"}},
      {4, {"bid", "nid", "nickname", "number_id", "sex", "vip", "wealth", "score", "experience", "state", "seat"}},
      {5, {"bid", "nid", "value"}},
      {6, {"bid", "nid", "value"}},
      {7, {"bid", "nid", "text"}},
      {8, {"bid", "nid", "value"}},
      {10, {"value"}},
      {11, {"value"}},
      {17, {"flags"}},
  };
  return fields;
}

class FrameReader {
 public:
  FrameReader(const Json::Value& spec, std::string* error) : spec_(spec), error_(error) {}
  bool ok() const { return ok_; }
  uint64_t Number(const char* name) {
    const Json::Value& v = spec_[name];
    if (v.isNull()) return 0;
    if (v.isUInt64()) return v.asUInt64();
    if (v.isInt64()) return static_cast<uint64_t>(v.asInt64());
    Fail(std::string("field ") + name + ": a number");
    return 0;
  }
  // A text in the clients' code page, shorter than its 64-byte field.
  std::string Text(const char* name) {
    const Json::Value& v = spec_[name];
    if (!v.isNull() && !v.isString()) {
      Fail(std::string("field ") + name + ": a text");
      return "";
    }
    std::string text = platform::Utf8ToGbk(v.asString());
    if (text.size() >= 64) Fail(std::string("field ") + name + ": text too long");
    return text;
  }
  std::vector<std::pair<uint8_t, uint8_t>> Columns() {
    std::vector<std::pair<uint8_t, uint8_t>> columns;
    const Json::Value& list = spec_["columns"];
    if (!list.isArray() || list.size() >= 64) {
      Fail("field columns: a list of {\"kind\", \"width\"}");
      return columns;
    }
    for (const Json::Value& c : list) {
      if (!c.isObject() || !c["kind"].isUInt() || !c["width"].isUInt()) {
        Fail("field columns: a list of {\"kind\", \"width\"}");
        break;
      }
      columns.emplace_back(static_cast<uint8_t>(c["kind"].asUInt()), static_cast<uint8_t>(c["width"].asUInt()));
    }
    return columns;
  }

 private:
  void Fail(const std::string& why) {
    if (ok_) *error_ = why;
    ok_ = false;
  }
  const Json::Value& spec_;
  std::string* error_;
  bool ok_ = true;
};

}  // namespace

const GameFieldTable& ChessFieldTable() {
  static const GameFieldTable table = MakeChessTable();
  return table;
}

bool EncodeChessFrame(const Json::Value& spec, Bytes* body, std::string* error) {
  if (!spec.isObject() || !spec["id"].isUInt()) return Refuse(error, "a chess frame message is {\"id\": N, ...}");
  const unsigned id = spec["id"].asUInt();
  const auto& known = FrameFields();
  auto layout = std::find_if(known.begin(), known.end(), [id](const auto& entry) { return entry.first == id; });
  if (layout == known.end()) return Refuse(error, "no chess frame message " + std::to_string(id));
  for (const std::string& name : spec.getMemberNames()) {
    if (name != "id" && std::find(layout->second.begin(), layout->second.end(), name) == layout->second.end())
      return Refuse(error, "chess frame message " + std::to_string(id) + " has no field " + name);
  }
  FrameReader in(spec, error);
  const auto bid = static_cast<uint32_t>(in.Number("bid")), nid = static_cast<uint32_t>(in.Number("nid"));
  Bytes payload;
  switch (id) {
    case 3: payload = chess::Columns(in.Columns()); break;
    case 4: {
      chess::PlayerFields p;
      p.bid = bid, p.nid = nid;
      p.nickname = in.Text("nickname");
      p.numberText = in.Text("number_id");
      p.sexCode = static_cast<uint8_t>(in.Number("sex"));
      p.vipLevel = static_cast<uint32_t>(in.Number("vip"));
      p.wealth = in.Number("wealth");
      p.score = in.Number("score");
      p.experience = static_cast<int32_t>(in.Number("experience"));
      p.state = static_cast<uint16_t>(in.Number("state"));
      p.seat = static_cast<uint16_t>(in.Number("seat"));
      payload = chess::PlayerData(p);
      break;
    }
    case 5:
    case 6: payload = chess::PlayerByte(bid, nid, static_cast<uint8_t>(in.Number("value"))); break;
    case 7: payload = chess::PlayerLeft(bid, nid, in.Text("text")); break;
    case 8: payload = chess::PlayerWord(bid, nid, static_cast<uint32_t>(in.Number("value"))); break;
    case 17: payload = {static_cast<uint8_t>(in.Number("flags"))}; break;
    default: payload = chess::Word(static_cast<uint32_t>(in.Number("value"))); break;
  }
  if (!in.ok()) return false;
  *body = InnerBody(static_cast<uint16_t>(id), payload);
  return true;
}

}  // namespace peers
