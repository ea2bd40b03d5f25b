#include "peers/game_fields.h"
#include "peers/doudizhu_fields.h"
#include "peers/guandan_fields.h"
#include "peers/billiards_fields.h"
#include "peers/chess_fields.h"
#include "peers/tilematch_fields.h"
#include "peers/mahjong_fields.h"

#include <json/json.h>

#include "platform/kernel/codepage.h"

#include <algorithm>
#include <cstring>

namespace peers {

namespace {

using K = GameFieldKind;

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
    case K::kF32:
      return 4;
    case K::kI64:
      return 8;
    default:
      return 0;
  }
}

}  // namespace

size_t GameFieldBytes(const GameField& f) {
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
    case K::kF32: {
      const auto bits = static_cast<uint32_t>(raw);
      float value = 0;
      std::memcpy(&value, &bits, sizeof value);
      return Json::Value(static_cast<double>(value));
    }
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

bool RefuseField(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

bool WriteMeld(const Json::Value& m, uint8_t* at, std::string* error) {
  if (!m.isObject()) return RefuseField(error, "a meld is an object");
  uint64_t kind = 0, count = 0, seat = 0;
  if (m.isMember("kind") && !NumberFrom(m["kind"], &kind)) return RefuseField(error, "meld kind");
  if (m.isMember("count") && !NumberFrom(m["count"], &count)) return RefuseField(error, "meld count");
  if (m.isMember("seat") && !NumberFrom(m["seat"], &seat)) return RefuseField(error, "meld seat");
  const Json::Value& tiles = m["tiles"];
  if (!tiles.isNull() && (!tiles.isArray() || tiles.size() > 4)) return RefuseField(error, "meld tiles: at most 4");
  at[0] = static_cast<uint8_t>(kind);
  at[1] = static_cast<uint8_t>(count);
  for (Json::ArrayIndex i = 0; i < tiles.size(); ++i) {
    uint64_t t = 0;
    if (!NumberFrom(tiles[i], &t)) return RefuseField(error, "meld tile");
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

bool WriteField(const GameField& f, const Json::Value& v, uint8_t* at, std::string* error) {
  const std::string where = std::string("field ") + f.name + ": ";
  if (f.kind == K::kText) {
    if (!v.isString()) return RefuseField(error, where + "a text");
    // The script's UTF-8 texts travel in the clients' code page.
    const std::string text = platform::Utf8ToGbk(v.asString());
    if (text.size() >= f.count) return RefuseField(error, where + "text too long");
    std::memcpy(at, text.data(), text.size());
    return true;
  }
  if (f.kind == K::kMelds || f.kind == K::kFans) {
    if (!v.isArray() || v.size() > f.count) return RefuseField(error, where + "an array of at most " + std::to_string(f.count));
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
      if (f.kind == K::kMelds) {
        if (!WriteMeld(v[i], at + i * kMeldBytes, error)) return RefuseField(error, where + *error);
      } else {
        uint64_t id = 0, count = 0;
        if (!v[i].isObject() || !NumberFrom(v[i]["id"], &id) ||
            (v[i].isMember("count") && !NumberFrom(v[i]["count"], &count)))
          return RefuseField(error, where + "a fan is {\"id\", \"count\"}");
        Put(at + i * kFanBytes, id, 4);
        at[i * kFanBytes + 4] = static_cast<uint8_t>(count);
      }
    }
    return true;
  }
  if (f.kind == K::kF32) {
    if (f.count != 1 || !v.isNumeric()) return RefuseField(error, where + "a number");
    const float value = static_cast<float>(v.asDouble());
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Put(at, bits, 4);
    return true;
  }
  const size_t width = NumberWidth(f.kind);
  if (f.count > 1 || f.kind == K::kBytes) {
    if (!v.isArray() || v.size() > f.count) return RefuseField(error, where + "an array of at most " + std::to_string(f.count));
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
      uint64_t n = 0;
      if (!NumberFrom(v[i], &n)) return RefuseField(error, where + "numbers");
      Put(at + i * width, n, width);
    }
    return true;
  }
  uint64_t n = 0;
  if (!NumberFrom(v, &n)) return RefuseField(error, where + "a number");
  Put(at, n, width);
  return true;
}

Json::Value ReadField(const GameField& f, const uint8_t* at) {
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

}  // namespace

bool EncodeGameFields(const GameMessageLayout& layout, const Json::Value& fields, Bytes* body,
                         std::string* error) {
  if (!fields.isNull() && !fields.isObject()) return RefuseField(error, "fields are an object");
  if (layout.size < 0) {
    if (!fields.isNull() && !fields.empty()) return RefuseField(error, std::string(layout.name) + " has no fields");
    body->clear();
    return true;
  }
  Bytes out(static_cast<size_t>(layout.size), 0);
  for (const std::string& name : fields.getMemberNames()) {
    auto it = std::find_if(layout.fields.begin(), layout.fields.end(),
                           [&](const GameField& f) { return name == f.name; });
    if (it == layout.fields.end()) return RefuseField(error, std::string(layout.name) + " has no field " + name);
    if (!WriteField(*it, fields[name], out.data() + it->offset, error)) return false;
  }
  *body = std::move(out);
  return true;
}

bool DecodeGameFields(const GameMessageLayout& layout, const uint8_t* body, size_t size, Json::Value* fields,
                         std::string* error) {
  *fields = Json::Value(Json::objectValue);
  if (layout.size < 0) return true;
  if (body == nullptr || size != static_cast<size_t>(layout.size))
    return RefuseField(error, std::string(layout.name) + ": " + std::to_string(size) + " bytes, not " +
                           std::to_string(layout.size));
  for (const GameField& f : layout.fields) (*fields)[f.name] = ReadField(f, body + f.offset);
  return true;
}

const GameMessageLayout* GameFieldTable::Find(uint16_t id) const {
  auto it = std::find_if(layouts.begin(), layouts.end(), [id](const GameMessageLayout& l) { return l.id == id; });
  return it == layouts.end() ? nullptr : &*it;
}

const GameMessageLayout* GameFieldTable::Find(const std::string& name) const {
  auto it = std::find_if(layouts.begin(), layouts.end(), [&](const GameMessageLayout& l) { return name == l.name; });
  return it == layouts.end() ? nullptr : &*it;
}

bool GameFieldTable::Encode(uint16_t id, const Json::Value& fields, Bytes* body, std::string* error) const {
  const GameMessageLayout* layout = Find(id);
  if (layout == nullptr) return RefuseField(error, std::string("unknown ") + game + " message " + std::to_string(id));
  return EncodeGameFields(*layout, fields, body, error);
}

bool GameFieldTable::Decode(uint16_t id, const uint8_t* body, size_t size, Json::Value* fields,
                            std::string* error) const {
  const GameMessageLayout* layout = Find(id);
  if (layout == nullptr) return RefuseField(error, std::string("unknown ") + game + " message " + std::to_string(id));
  return DecodeGameFields(*layout, body, size, fields, error);
}

const GameFieldTable* FindGameFieldTable(const std::string& game) {
  for (const GameFieldTable* table :
       {&MahjongFieldTable(), &GuandanFieldTable(), &TileMatchFieldTable(), &DoudizhuFieldTable(),
        &BilliardsFieldTable(), &ChessFieldTable()})
    if (game == table->game) return table;
  return nullptr;
}

}  // namespace peers
