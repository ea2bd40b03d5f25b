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
      {8, 1, "ready", {{"seat", 0, K::kU8}}},
      {9, 1, "game_on_seats", {{"flag", 0, K::kU8}}},
      {10, 1, "game_on", {{"flag", 0, K::kU8}}},
      {12, 1024, "settings_script", {{"script", 0, K::kText, 1024}}},
      {13, 4, "score_columns", {{"flags", 0, K::kU32}}},
  };
  return layouts;
}

constexpr uint16_t kDoudizhuChat = 11;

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
  } else if (const MahjongMessageLayout* layout = FindDoudizhuLayout(id)) {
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
  } else if (const MahjongMessageLayout* layout = FindDoudizhuLayout(id)) {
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
