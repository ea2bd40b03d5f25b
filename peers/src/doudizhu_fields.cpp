#include "peers/doudizhu_fields.h"

#include <json/json.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "common/settings.h"
#include "peers/game_inner.h"
#include "protocol/v10/ids.h"

namespace peers {
namespace {

using K = MahjongFieldKind;
namespace Seat = Protocol::V10::Game::GameSeat;

const std::vector<MahjongMessageLayout>& DoudizhuLayouts() {
  static const std::vector<MahjongMessageLayout> layouts = {
      {1, 2, "init", {{"seat", 0, K::kU8}}},
      {2, 9, "wait", {{"seat", 0, K::kU8}, {"seconds", 1, K::kU32}}},
      {3,
       static_cast<int>(kDoudizhuPlayerSize),
       "player",
       {{"action", 0, K::kU8},
        {"kind", 1, K::kU32},
        {"data2", 21, K::kU32},
        {"gender", 25, K::kU32},
        {"data1", 29, K::kU32},
        {"wealth", 33, K::kU32},
        {"points", 41, K::kU32},
        {"data3", 49, K::kU32},
        {"nickname", 53, K::kText, 32},
        {"seat", 112, K::kU16},
        {"id_high", 114, K::kU32},
        {"id_low", 118, K::kU32},
        {"second_flag", 122, K::kU8},
        {"status", 127, K::kU16},
        {"game_on", 129, K::kU8},
        {"own", 130, K::kU8}}},
      {4, 220, "table", {{"record", 0, K::kBytes, 220}}},
      {5, 1, "byte5", {{"value", 0, K::kU8}}},
      {8, 1, "Ready", {{"seat", 0, K::kU8}}},
      {9, 1, "game_on_seats", {{"flag", 0, K::kU8}}},
      {10, 1, "game_on", {{"flag", 0, K::kU8}}},
      {12, 1024, "settings_script", {{"script", 0, K::kText, 1024}}},
      {13, 4, "score_columns", {{"flags", 0, K::kU32}}},
  };
  return layouts;
}

constexpr uint16_t kDoudizhuChat = 11;
constexpr uint16_t kFirstGameId = 15;
constexpr size_t kCardList = 20;

// The score state of 33, also inside the snapshot of 22 at `at`.
void ScoreStateFields(std::vector<GameField>* fields, size_t at) {
  fields->insert(fields->end(), {{"landlord", at, K::kU8},
                                 {"baseScore", at + 1, K::kI32},
                                 {"baseWealth", at + 5, K::kI32},
                                 {"unread9", at + 9, K::kI32},
                                 {"bid", at + 13, K::kI32},
                                 {"multiple", at + 17, K::kI32},
                                 {"doubled", at + 25, K::kBytes, 3}});
}

std::vector<GameMessageLayout> GameLayouts() {
  GameMessageLayout snapshot{22, 160, "Snapshot", {}};
  ScoreStateFields(&snapshot.fields, 1);
  snapshot.fields.insert(snapshot.fields.end(), {{"turnSeat", 29, K::kU8},
                                                 {"leader", 30, K::kU8},
                                                 {"bottom", 31, K::kBytes, 3},
                                                 {"handCounts", 34, K::kBytes, 3},
                                                 {"hands0", 37, K::kBytes, kCardList},
                                                 {"hands1", 57, K::kBytes, kCardList},
                                                 {"hands2", 77, K::kBytes, kCardList},
                                                 {"playedCounts", 97, K::kBytes, 3},
                                                 {"played0", 100, K::kBytes, kCardList},
                                                 {"played1", 120, K::kBytes, kCardList},
                                                 {"played2", 140, K::kBytes, kCardList}});
  GameMessageLayout score{33, 28, "ScoreState", {}};
  ScoreStateFields(&score.fields, 0);
  return {
      {15, 281, "FloatingText",
       {{"mode", 0, K::kU8}, {"x", 1, K::kI32}, {"y", 5, K::kI32}, {"dx", 9, K::kI32}, {"dy", 13, K::kI32},
        {"steps", 17, K::kI32}, {"colour", 21, K::kU32}, {"text", 25, K::kText, 256}}},
      {16, 1, "ShowStart", {{"unread", 0, K::kU8}}},
      {17, 12, "TableOptions", {{"options", 0, K::kI32}}},
      {18, 1, "GameStart", {{"unread", 0, K::kU8}}},
      {19, 87, "GameEnd",
       {{"result", 0, K::kU8}, {"cardsShown", 2, K::kU8}, {"baseScore", 3, K::kI32}, {"baseWealth", 7, K::kI32},
        {"bottomScore", 11, K::kI32}, {"unread15", 15, K::kI32, 3}, {"doubles", 27, K::kI32, 3},
        {"won", 39, K::kI32, 3}, {"scoreChanges", 51, K::kI32, 3}, {"wealthChanges", 63, K::kI32, 3}}},
      {20, 17, "Landlord",
       {{"seat", 0, K::kU8}, {"baseScore", 1, K::kI32}, {"baseWealth", 5, K::kI32}, {"bid", 9, K::kI32},
        {"multiple", 13, K::kI32}}},
      {21, 1, "ClearPlays", {{"unread", 0, K::kU8}}},
      snapshot,
      {23, 3, "PeekBottom", {{"seat", 0, K::kU8}, {"flag", 2, K::kU8}}},
      {24, 1, "Phase", {{"phase", 0, K::kU8}}},
      {25, 13, "Turn",
       {{"seat", 0, K::kU8}, {"seconds", 1, K::kI32}, {"visible", 5, K::kI32}, {"enabled", 9, K::kI32}}},
      {26, 23, "CardPacket",
       {{"kind", 0, K::kU8}, {"place", 1, K::kU8}, {"count", 2, K::kU8}, {"cards", 3, K::kBytes, kCardList}}},
      {27, 22, "Play", {{"seat", 0, K::kU8}, {"count", 1, K::kU8}, {"cards", 2, K::kBytes, kCardList}}},
      {28, 2, "Bid", {{"seat", 0, K::kU8}, {"bid", 1, K::kU8}}},
      {29, 5, "Rob", {{"seat", 0, K::kU8}, {"robbed", 1, K::kI32}}},
      {30, 5, "Double", {{"seat", 0, K::kU8}, {"doubled", 1, K::kI32}}},
      {31, 5, "Multiple", {{"unread", 0, K::kU8}, {"multiple", 1, K::kI32}}},
      {32, 1, "ShowCards", {{"seat", 0, K::kU8}}},
      score,
      {34, -1, "Nothing", {}},
  };
}

// The frame's layout or the game's.
const GameMessageLayout* FindLayout(uint16_t id) {
  return id >= kFirstGameId ? DoudizhuFieldTable().Find(id) : FindDoudizhuLayout(id);
}

bool RefuseDoudizhu(std::string* error, const std::string& why) {
  if (error != nullptr) *error = "doudizhu: " + why;
  return false;
}

Bytes DoudizhuChatPayload(const Json::Value& spec) {
  Bytes p;
  auto text = [&](const char* name, bool wide) {
    const std::string t = spec.get(name, "").asString();
    const size_t n = wide ? std::min<size_t>(t.size(), 0xFFFF) : std::min<size_t>(t.size(), 0xFF);
    p.push_back(static_cast<uint8_t>(n));
    if (wide) p.push_back(static_cast<uint8_t>(n >> 8));
    p.insert(p.end(), t.begin(), t.begin() + static_cast<ptrdiff_t>(n));
  };
  p.push_back(static_cast<uint8_t>(spec.get("kind", 0).asUInt()));
  text("speaker", false);
  text("second", false);
  text("text", true);
  if (!spec.isMember("flag") || !spec["flag"].isNull()) p.push_back(static_cast<uint8_t>(spec.get("flag", 0).asUInt()));
  return p;
}

// The chat record's fields, or null when its lengths run past the payload.
Json::Value ReadDoudizhuChat(const uint8_t* p, size_t size) {
  Json::Value out(Json::objectValue);
  size_t at = 0;
  auto text = [&](const char* name, bool wide) {
    if (at + (wide ? 2 : 1) > size) return false;
    const size_t n = wide ? static_cast<size_t>(p[at] | p[at + 1] << 8) : p[at];
    at += wide ? 2 : 1;
    if (at + n > size) return false;
    out[name] = std::string(reinterpret_cast<const char*>(p + at), n);
    at += n;
    return true;
  };
  if (size < 1) return Json::Value();
  out["kind"] = p[at++];
  if (!text("speaker", false) || !text("second", false) || !text("text", true)) return Json::Value();
  if (at < size) out["flag"] = p[at++];
  return out;
}

}  // namespace

const GameFieldTable& DoudizhuFieldTable() {
  static const GameFieldTable table = [] {
    GameFieldTable t{"doudizhu", GameLayouts()};
    t.first_game_id = kFirstGameId;
    t.ready = FindDoudizhuLayout(8);
    t.encode_frame = EncodeDoudizhuInner;
    t.steps_key = "doudizhu_hand";
    t.chat_id = kDoudizhuChat;
    return t;
  }();
  return table;
}

const MahjongMessageLayout* FindDoudizhuLayout(uint16_t id) {
  for (const MahjongMessageLayout& layout : DoudizhuLayouts())
    if (layout.id == id) return &layout;
  return nullptr;
}

bool EncodeDoudizhuInner(const Json::Value& spec, Bytes* body, std::string* error) {
  if (!spec.isObject() || !spec["id"].isUInt()) return RefuseDoudizhu(error, "an entry needs a numeric \"id\"");
  const uint16_t id = static_cast<uint16_t>(spec["id"].asUInt());
  Bytes payload;
  if (id == kDoudizhuChat) {
    payload = DoudizhuChatPayload(spec);
  } else if (const MahjongMessageLayout* layout = FindLayout(id); layout != nullptr && !spec.isMember("payload")) {
    Json::Value fields = spec;
    fields.removeMember("id");
    fields.removeMember("size");
    if (!EncodeMahjongFields(*layout, fields, &payload, error)) return false;
  } else if (!common::ParseHex(spec.get("payload", "").asString(), &payload)) {
    return RefuseDoudizhu(error, "\"payload\" of inner " + std::to_string(id) + " is not hexadecimal text");
  }
  if (spec.isMember("size")) payload.resize(spec["size"].asUInt(), 0);
  *body = InnerBody(id, payload);
  return true;
}

Json::Value DecodeDoudizhuInner(uint16_t id, const uint8_t* payload, size_t size) {
  Json::Value fields;
  if (id == kDoudizhuChat) {
    fields = ReadDoudizhuChat(payload, size);
  } else if (const MahjongMessageLayout* layout = FindLayout(id)) {
    std::string why;
    if (!DecodeMahjongFields(*layout, payload, size, &fields, &why)) fields = Json::Value();
  }
  if (fields.isNull()) {
    fields = Json::Value(Json::objectValue);
    fields["payload"] = common::FormatHex(payload, size);
    fields["size"] = static_cast<Json::UInt>(size);
  }
  return fields;
}

std::string DescribeDoudizhuMessage(const Message& m) {
  if (m.id != Seat::CMDT_GAME_TOSERVER) return "";
  const std::optional<InnerMessage> inner = ReadInnerBody(m.body);
  if (!inner) return "{short}";
  Json::Value out = DecodeDoudizhuInner(inner->id, inner->payload.data(), inner->payload.size());
  out["inner"] = inner->id;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, out);
}

bool ParseDoudizhuInner(const Json::Value& list, std::vector<Bytes>* to_client, std::string* error) {
  if (list.isNull()) return true;
  if (!list.isArray()) return RefuseDoudizhu(error, "\"doudizhu\" is not a list");
  for (const Json::Value& spec : list) {
    Bytes body;
    if (!EncodeDoudizhuInner(spec, &body, error)) return false;
    to_client->push_back(std::move(body));
  }
  return true;
}

}  // namespace peers
