#include "peers/game_inner.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/kernel/codepage.h"
#include "peers/peer_server.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/ids.h"

namespace peers {

namespace Seat = Protocol::V10::Game::GameSeat;

namespace {

// Offsets of the player information record.
namespace info {
constexpr size_t kIdHigh = 0, kIdLow = 4, kNickname = 8, kGender = 72, kMember = 73, kCharm = 89, kFace = 107,
                 kWealth = 119, kScore = 127, kExperience = 143, kWins = 147, kLosses = 151, kDraws = 155,
                 kEscapes = 159, kState = 163, kSeat = 165, kAddressText = 175;
}  // namespace info

// Offsets of the chat record.
constexpr size_t kChatKind = 0, kChatColour = 7, kChatSpeaker = 11, kChatText = 75;
constexpr size_t kSpeakerField = 64, kTextField = 256;

void PutLe(Bytes& b, size_t at, uint64_t v, size_t n) {
  for (size_t i = 0; i < n; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put32(Bytes& b, size_t at, uint32_t v) { PutLe(b, at, v, 4); }
void Put16(Bytes& b, size_t at, uint16_t v) { PutLe(b, at, v, 2); }
void Put64(Bytes& b, size_t at, uint64_t v) { PutLe(b, at, v, 8); }
uint32_t Get32(const Bytes& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
// A text into a field, terminated (at most field - 1 bytes).
void PutText(Bytes& b, size_t at, size_t field, const std::string& text) {
  std::memcpy(b.data() + at, text.data(), std::min(text.size(), field - 1));
}
std::string GetText(const Bytes& b, size_t at, size_t field) {
  const char* p = reinterpret_cast<const char*>(b.data() + at);
  return std::string(p, strnlen(p, field));
}

struct Fail {
  std::string why;
};
// A field of the message that cannot be read: the parse names the message.
struct FieldFail {
  std::string field_and_why;
};

const Json::Value& Field(const Json::Value& spec, const char* name) { return spec[name]; }

uint64_t Number(const Json::Value& spec, const char* name, uint64_t max = 0xFFFFFFFFull) {
  const Json::Value& v = Field(spec, name);
  if (v.isNull()) return 0;
  if (v.isUInt64() && v.asUInt64() <= max) return v.asUInt64();
  if (v.isInt64() && v.asInt64() < 0 && max == ~0ull) return static_cast<uint64_t>(v.asInt64());
  throw FieldFail{std::string(name) + " is not a number in range"};
}

std::string Text(const Json::Value& spec, const char* name) {
  const Json::Value& v = Field(spec, name);
  if (v.isNull()) return {};
  if (!v.isString()) throw FieldFail{std::string(name) + " is not a string"};
  return platform::Utf8ToGbk(v.asString());
}

Bytes Hex(const Json::Value& spec, const char* name) {
  const Json::Value& v = Field(spec, name);
  Bytes bytes;
  if (v.isNull()) return bytes;
  if (!v.isString() || !ParseHexBytes(v.asString(), &bytes))
    throw FieldFail{std::string(name) + " is not hexadecimal text"};
  return bytes;
}

uint32_t U32(const Json::Value& spec, const char* name) { return static_cast<uint32_t>(Number(spec, name)); }

Bytes PayloadOf(uint16_t id, const Json::Value& spec) {
  switch (id) {
    case 1: {
      InnerChat chat;
      chat.kind = static_cast<uint8_t>(spec.isMember("kind") ? Number(spec, "kind", 255) : 4);
      chat.colour = U32(spec, "colour");
      chat.speaker = Text(spec, "speaker");
      chat.text = Text(spec, "text");
      return ChatPayload(chat);
    }
    case 3: {
      std::vector<InnerColumn> columns;
      for (const Json::Value& c : spec["columns"]) {
        columns.push_back({static_cast<uint8_t>(Number(c, "kind", 255)), U32(c, "width")});
      }
      const int count = spec.isMember("count") ? static_cast<int>(Number(spec, "count", 255)) : -1;
      return ColumnsPayload(columns, count);
    }
    case 4: {
      InnerPlayer p;
      p.area_id = U32(spec, "area_id");
      p.number_id = U32(spec, "number_id");
      p.nickname = Text(spec, "nickname");
      const std::string gender = Text(spec, "gender");
      p.gender = gender.empty() ? 0 : static_cast<uint8_t>(gender[0]);
      p.member = U32(spec, "member");
      p.charm = U32(spec, "charm");
      p.face = U32(spec, "face");
      p.wealth = static_cast<int64_t>(Number(spec, "wealth", ~0ull));
      p.score = static_cast<int64_t>(Number(spec, "score", ~0ull));
      p.experience = U32(spec, "experience");
      p.wins = U32(spec, "wins");
      p.losses = U32(spec, "losses");
      p.draws = U32(spec, "draws");
      p.escapes = U32(spec, "escapes");
      p.state = static_cast<uint16_t>(Number(spec, "state", 0xFFFF));
      p.seat = static_cast<uint16_t>(Number(spec, "seat", 0xFFFF));
      p.address_text = Text(spec, "address_text");
      return PlayerInfoPayload(p);
    }
    case 5:
      return PlayerStatusPayload(U32(spec, "area_id"), U32(spec, "number_id"),
                                 static_cast<uint16_t>(Number(spec, "status", 0xFFFF)));
    case 6:
    case 8:
      return PlayerWordsPayload(U32(spec, "area_id"), U32(spec, "number_id"), {U32(spec, "value")});
    case 7:
      return PlayerLeavePayload(U32(spec, "area_id"), U32(spec, "number_id"), Hex(spec, "rest"));
    case 9:
      return PlayerWordsPayload(U32(spec, "area_id"), U32(spec, "number_id"), {U32(spec, "a"), U32(spec, "b")});
    case 10:
    case 11:
      return {};
    case 12:
    case 13:
      return WordsPayload({U32(spec, "second_area_id"), U32(spec, "second_number_id"), U32(spec, "first_area_id"),
                           U32(spec, "first_number_id"), U32(spec, "x"), U32(spec, "y")});
    case 14:
      return WordsPayload({U32(spec, "a"), U32(spec, "b")});
    case 15: {
      InnerMediaServer m;
      m.address = Text(spec, "address");
      m.port = U32(spec, "port");
      m.user = Text(spec, "user");
      m.password = Text(spec, "password");
      m.room_id = U32(spec, "room_id");
      return MediaServerPayload(m);
    }
    case 16:
      return MediaUserPayload(U32(spec, "area_id"), U32(spec, "number_id"), U32(spec, "media_id"),
                              static_cast<uint8_t>(Number(spec, "flag", 255)));
    default:
      return Hex(spec, "payload");
  }
}

std::string N(uint64_t v) { return std::to_string(v); }
std::string X(uint32_t v) {
  char s[16];
  std::snprintf(s, sizeof s, "%08x", v);
  return s;
}
std::string HexOf(const Bytes& b) {
  std::string s;
  char d[3];
  for (uint8_t c : b) {
    std::snprintf(d, sizeof d, "%02x", c);
    s += d;
  }
  return s;
}

}  // namespace

bool ParseHexBytes(const std::string& text, Bytes* out) {
  out->clear();
  int high = -1;
  for (char c : text) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else if (c == ' ') continue;
    else return false;
    if (high < 0) {
      high = v;
    } else {
      out->push_back(static_cast<uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  return high < 0;
}

Bytes InnerBody(uint16_t id, const Bytes& payload) {
  Bytes b(4);
  Put16(b, 0, id);
  Put16(b, 2, static_cast<uint16_t>(payload.size()));
  b.insert(b.end(), payload.begin(), payload.end());
  return b;
}

std::optional<InnerMessage> ReadInnerBody(const Bytes& body) {
  if (body.size() < 4) return std::nullopt;
  InnerMessage m;
  m.id = static_cast<uint16_t>(body[0] | (body[1] << 8));
  const size_t size = body[2] | (body[3] << 8);
  if (body.size() < 4 + size) return std::nullopt;
  m.payload.assign(body.begin() + 4, body.begin() + 4 + static_cast<std::ptrdiff_t>(size));
  return m;
}

Bytes ChatPayload(const InnerChat& chat) {
  Bytes b(kInnerChatSize);
  b[kChatKind] = chat.kind;
  Put32(b, kChatColour, chat.colour);
  PutText(b, kChatSpeaker, kSpeakerField, chat.speaker);
  PutText(b, kChatText, kTextField, chat.text);
  return b;
}

std::optional<InnerChat> ReadChatPayload(const Bytes& payload) {
  if (payload.size() != kInnerChatSize) return std::nullopt;
  InnerChat chat;
  chat.kind = payload[kChatKind];
  chat.colour = Get32(payload, kChatColour);
  chat.speaker = GetText(payload, kChatSpeaker, kSpeakerField);
  chat.text = GetText(payload, kChatText, kTextField);
  return chat;
}

Bytes ColumnsPayload(const std::vector<InnerColumn>& columns, int count) {
  Bytes b(kInnerColumnsSize);
  const size_t n = std::min<size_t>(columns.size(), 64);
  b[0] = static_cast<uint8_t>(count >= 0 ? count : static_cast<int>(n));
  for (size_t i = 0; i < n; ++i) {
    b[1 + i] = columns[i].kind;
    Put32(b, 65 + 4 * i, columns[i].width);
  }
  return b;
}

Bytes PlayerInfoPayload(const InnerPlayer& p) {
  Bytes b(kInnerPlayerInfoSize);
  Put32(b, info::kIdHigh, p.area_id);
  Put32(b, info::kIdLow, p.number_id);
  PutText(b, info::kNickname, 64, p.nickname);
  b[info::kGender] = p.gender;
  Put32(b, info::kMember, p.member);
  Put32(b, info::kCharm, p.charm);
  Put32(b, info::kFace, p.face);
  Put64(b, info::kWealth, static_cast<uint64_t>(p.wealth));
  Put64(b, info::kScore, static_cast<uint64_t>(p.score));
  Put32(b, info::kExperience, p.experience);
  Put32(b, info::kWins, p.wins);
  Put32(b, info::kLosses, p.losses);
  Put32(b, info::kDraws, p.draws);
  Put32(b, info::kEscapes, p.escapes);
  Put16(b, info::kState, p.state);
  Put16(b, info::kSeat, p.seat);
  PutText(b, info::kAddressText, 64, p.address_text);
  return b;
}

Bytes PlayerStatusPayload(uint32_t area_id, uint32_t number_id, uint16_t status) {
  Bytes b(kInnerPlayerStatusSize);
  Put32(b, 0, area_id);
  Put32(b, 4, number_id);
  Put16(b, 8, status);
  return b;
}

Bytes WordsPayload(const std::vector<uint32_t>& words) {
  Bytes b(4 * words.size());
  for (size_t i = 0; i < words.size(); ++i) Put32(b, 4 * i, words[i]);
  return b;
}

Bytes PlayerWordsPayload(uint32_t area_id, uint32_t number_id, const std::vector<uint32_t>& words) {
  std::vector<uint32_t> all{area_id, number_id};
  all.insert(all.end(), words.begin(), words.end());
  return WordsPayload(all);
}

Bytes PlayerLeavePayload(uint32_t area_id, uint32_t number_id, const Bytes& rest) {
  Bytes b = WordsPayload({area_id, number_id});
  b.insert(b.end(), rest.begin(), rest.end());
  return b;
}

Bytes MediaServerPayload(const InnerMediaServer& m) {
  Bytes b(kInnerMediaServerSize);
  PutText(b, 0, 32, m.address);
  Put32(b, 32, m.port);
  PutText(b, 36, 50, m.user);
  PutText(b, 86, 20, m.password);
  Put32(b, 106, m.room_id);
  return b;
}

Bytes MediaUserPayload(uint32_t area_id, uint32_t number_id, uint32_t media_id, uint8_t flag) {
  Bytes b = WordsPayload({area_id, number_id, media_id});
  b.push_back(flag);
  return b;
}

bool ParseInnerMessage(const Json::Value& spec, Bytes* body, std::string* error) {
  try {
    if (!spec.isObject()) throw Fail{"an inner message is not an object"};
    if (!spec["id"].isUInt() || spec["id"].asUInt() > 0xFFFF) throw Fail{"inner.id is not a 16-bit number"};
    const uint16_t id = static_cast<uint16_t>(spec["id"].asUInt());
    Bytes payload = PayloadOf(id, spec);
    if (spec.isMember("size")) payload.resize(Number(spec, "size", 0xFFFF));
    *body = InnerBody(id, payload);
    return true;
  } catch (const Fail& f) {
    *error = f.why;
    return false;
  } catch (const FieldFail& f) {
    *error = "inner." + f.field_and_why;
    return false;
  }
}

bool ParseOuterMessage(const Json::Value& spec, uint16_t* id, Bytes* body, std::string* error) {
  try {
    if (!spec.isObject()) throw Fail{"an outer message is not an object"};
    const Json::Value& which = spec["id"];
    if (which.isUInt() && which.asUInt() == V10::PopupMsgBox) {
      V10::PopupRecord popup{};
      Text(spec, "title").copy(popup.title, 100);
      Text(spec, "text").copy(popup.message, 250);
      popup.colour = U32(spec, "colour");
      *id = V10::PopupMsgBox;
      *body = EncodeBody(popup);
      return true;
    }
    if (which.isUInt() && which.asUInt() == V10::ChatMsg) {
      V10::ChatMsgBody chat{};
      chat.kind = static_cast<uint8_t>(Number(spec, "kind", 255));
      chat.a = U32(spec, "colour");
      chat.b = U32(spec, "area_id");
      chat.c = U32(spec, "number_id");
      Text(spec, "text").copy(chat.text, 500);
      *id = V10::ChatMsg;
      *body = EncodeBody(chat);
      return true;
    }
    throw Fail{"outer.id is neither 101 nor 107"};
  } catch (const Fail& f) {
    *error = f.why;
    return false;
  } catch (const FieldFail& f) {
    *error = "outer." + f.field_and_why;
    return false;
  }
}

std::string DescribeGameMessage(const Message& m) {
  if (m.id != Seat::CMDT_GAME_TOSERVER) return "";
  const std::optional<InnerMessage> inner = ReadInnerBody(m.body);
  if (!inner) return "{short}";
  const Bytes& p = inner->payload;
  std::string s = "{inner " + N(inner->id);
  auto words = [&](std::initializer_list<const char*> names) {
    if (p.size() < 4 * names.size()) return;
    size_t at = 0;
    for (const char* name : names) {
      s += std::string(", ") + name + " " + N(Get32(p, at));
      at += 4;
    }
  };
  switch (inner->id) {
    case 1:
      if (auto chat = ReadChatPayload(p)) {
        s += ", kind " + N(chat->kind) + ", colour " + X(chat->colour) + ", speaker " + chat->speaker + ", text " +
             chat->text;
      } else {
        s += ", size " + N(p.size());
      }
      break;
    case 8:
      words({"area", "number", "value"});
      break;
    case 12:
    case 13:
      words({"second_area", "second_number", "first_area", "first_number", "x", "y"});
      break;
    case 14:
      words({"a", "b"});
      break;
    case 16:
      words({"area", "number", "media_id"});
      if (p.size() >= 13) s += ", flag " + N(p[12]);
      break;
    default:
      s += ", size " + N(p.size()) + ", payload " + HexOf(p);
      break;
  }
  return s + "}";
}

}  // namespace peers
