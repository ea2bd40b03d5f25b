#include "peers/chess_framework_bodies.h"

#include <json/json.h>

#include "platform/kernel/codepage.h"
#include "protocol/packet_stream.h"

namespace peers::chess {
namespace {

template <typename Write>
Bytes Build(Write&& write) {
  std::vector<uint8_t> buffer(8192);
  PacketStream out = PacketStream::Writer(buffer.data(), buffer.size());
  write(out);
  buffer.resize(out.Position());
  return buffer;
}

void Text(PacketStream& out, const std::string& text) { out.WriteString(text.data(), text.size()); }

void WriteNotice(PacketStream& out, const Notice& notice) {
  out.WriteU8(0);
  Text(out, notice.text1);
  Text(out, notice.text2);
  out.WriteU32(0);
  out.WriteU8(0);
  out.WriteU32(0);
  Text(out, notice.text3);
  out.WriteU8(0);
}

void Optional(PacketStream& out, std::optional<uint64_t> value) {
  if (value) out.WriteU64(*value);
}

}  // namespace

Bytes Inner(uint16_t id, const Bytes& payload) {
  Bytes body{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(payload.size()),
             static_cast<uint8_t>(payload.size() >> 8)};
  body.insert(body.end(), payload.begin(), payload.end());
  return body;
}

Bytes Columns(const std::vector<std::pair<uint8_t, uint8_t>>& columns) {
  return Build([&](PacketStream& out) {
    std::string kinds, widths;
    for (const auto& [kind, width] : columns) {
      kinds += static_cast<char>(kind);
      widths += static_cast<char>(width);
    }
    out.WriteU8(static_cast<uint8_t>(columns.size()));
    Text(out, kinds);
    Text(out, widths);
  });
}

Bytes PlayerData(const PlayerFields& p) {
  return Build([&](PacketStream& out) {
    out.WriteU32(p.bid);
    out.WriteU32(p.nid);
    Text(out, p.nickname);
    Text(out, p.numberText);
    out.WriteU8(p.sexCode);
    out.WriteU32(p.vipLevel);
    out.WriteU64(0);
    for (int i = 0; i < 5; ++i) out.WriteU32(0);
    out.WriteU16(0);
    out.WriteU32(0);
    out.WriteU64(0);         // 175
    out.WriteU64(p.wealth);  // 183
    out.WriteU64(p.score);   // 191
    out.WriteU64(0);         // 199
    out.WriteU32(static_cast<uint32_t>(p.experience));
    for (int i = 0; i < 4; ++i) out.WriteU32(0);
    out.WriteU16(p.state);
    out.WriteU16(p.seat);
  });
}

Bytes PlayerByte(uint32_t bid, uint32_t nid, uint8_t value) {
  return Build([&](PacketStream& out) {
    out.WriteU32(bid);
    out.WriteU32(nid);
    out.WriteU8(value);
  });
}

Bytes PlayerLeft(uint32_t bid, uint32_t nid, const std::string& text) {
  return Build([&](PacketStream& out) {
    out.WriteU32(bid);
    out.WriteU32(nid);
    Text(out, text);
  });
}

Bytes PlayerWord(uint32_t bid, uint32_t nid, uint32_t value) {
  return Build([&](PacketStream& out) {
    out.WriteU32(bid);
    out.WriteU32(nid);
    out.WriteU32(value);
  });
}

Bytes Word(uint32_t value) {
  return Build([&](PacketStream& out) { out.WriteU32(value); });
}

Bytes MicroblogAnswer(uint8_t result, const Notice& notice) {
  return Build([&](PacketStream& out) {
    out.WriteU8(result);
    if (result == 2) WriteNotice(out, notice);
  });
}

Bytes FriendOpAnswer(uint8_t result, uint32_t bid, uint32_t nid, const std::string& text, uint32_t op,
                     std::optional<uint64_t> ptnumid) {
  return Build([&](PacketStream& out) {
    out.WriteU8(result);
    out.WriteU32(bid);
    out.WriteU32(nid);
    Text(out, text);
    out.WriteU32(op);
    if (result == 2) WriteNotice(out, {});
    Optional(out, ptnumid);
  });
}

Bytes FollowStateAnswer(uint32_t bid, uint32_t nid, uint8_t relation, std::optional<uint64_t> ptnumid) {
  return Build([&](PacketStream& out) {
    out.WriteU32(bid);
    out.WriteU32(nid);
    Text(out, "");
    out.WriteU8(relation);
    Optional(out, ptnumid);
  });
}

Bytes UserRecentAnswer(uint32_t bid, uint32_t nid, const std::string& textA, const std::string& textB,
                       std::optional<uint64_t> ptnumid) {
  return Build([&](PacketStream& out) {
    out.WriteU32(bid);
    out.WriteU32(nid);
    Text(out, textA);
    Text(out, textB);
    Optional(out, ptnumid);
  });
}

Bytes FaceFrameAnswer(uint32_t bid, uint32_t nid, uint32_t kind, const std::string& text) {
  return Build([&](PacketStream& out) {
    out.WriteU32(bid);
    out.WriteU32(nid);
    out.WriteU32(kind);
    out.WriteU32(0);
    out.WriteU32(0);
    Text(out, text);
  });
}

Bytes ExtraData(const std::string& text) {
  return Build([&](PacketStream& out) { Text(out, text); });
}

namespace {

std::string TextOf(const Json::Value& v, const char* key) { return platform::Utf8ToGbk(v.get(key, "").asString()); }
uint32_t U32Of(const Json::Value& v, const char* key) { return v.get(key, 0).asUInt(); }
std::optional<uint64_t> NumberOf(const Json::Value& v) {
  if (!v.isMember("ptnumid")) return std::nullopt;
  return v["ptnumid"].asUInt64();
}

bool InnerOf(const Json::Value& v, uint16_t id, Bytes* payload) {
  const uint32_t bid = U32Of(v, "bid"), nid = U32Of(v, "nid");
  switch (id) {
    case 0: {
      const std::string text = TextOf(v, "text");
      payload->assign(text.begin(), text.end());
      payload->push_back(0);
      return true;
    }
    case 3: {
      std::vector<std::pair<uint8_t, uint8_t>> columns;
      for (const Json::Value& c : v["columns"])
        columns.emplace_back(static_cast<uint8_t>(c[0].asUInt()), static_cast<uint8_t>(c[1].asUInt()));
      *payload = Columns(columns);
      return true;
    }
    case 4: {
      PlayerFields p;
      p.bid = bid, p.nid = nid, p.nickname = TextOf(v, "nickname"), p.numberText = TextOf(v, "number");
      const std::string sex = v.get("sex", "").asString();
      p.sexCode = sex.empty() ? 0 : static_cast<uint8_t>(sex[0]);
      p.vipLevel = U32Of(v, "vip");
      p.wealth = v.get("wealth", 0).asUInt64(), p.score = v.get("score", 0).asUInt64();
      p.experience = v.get("experience", 0).asInt();
      p.state = static_cast<uint16_t>(U32Of(v, "state")), p.seat = static_cast<uint16_t>(U32Of(v, "seat"));
      *payload = PlayerData(p);
      return true;
    }
    case 5:
    case 6: *payload = PlayerByte(bid, nid, static_cast<uint8_t>(U32Of(v, "value"))); return true;
    case 7: *payload = PlayerLeft(bid, nid, TextOf(v, "text")); return true;
    case 8: *payload = PlayerWord(bid, nid, U32Of(v, "value")); return true;
    case 10:
    case 11: *payload = Word(0); return true;
    default: return false;
  }
}

bool OuterOf(const Json::Value& v, uint16_t id, Bytes* body) {
  const uint32_t bid = U32Of(v, "bid"), nid = U32Of(v, "nid");
  switch (id) {
    case 11259: *body = FaceFrameAnswer(bid, nid, U32Of(v, "kind"), TextOf(v, "text")); return true;
    case 11262: *body = MicroblogAnswer(static_cast<uint8_t>(U32Of(v, "result")), {"", TextOf(v, "text2"), ""}); return true;
    case 11264:
      *body = FriendOpAnswer(static_cast<uint8_t>(U32Of(v, "result")), bid, nid, "", U32Of(v, "op"), NumberOf(v));
      return true;
    case 11266: *body = FollowStateAnswer(bid, nid, static_cast<uint8_t>(U32Of(v, "relation")), NumberOf(v)); return true;
    case 11268: *body = UserRecentAnswer(bid, nid, TextOf(v, "a"), TextOf(v, "b"), NumberOf(v)); return true;
    case 11272: *body = ExtraData(TextOf(v, "text")); return true;
    default: return false;
  }
}

}  // namespace

bool ParseFrameworkScript(const Json::Value& list, std::vector<Bytes>* to_client,
                          std::vector<std::pair<uint16_t, Bytes>>* outer, std::string* error) {
  if (list.isNull()) return true;
  if (!list.isArray()) {
    *error = "\"chess_framework\" is not a list";
    return false;
  }
  for (const Json::Value& entry : list) {
    const auto id = static_cast<uint16_t>(entry.get("id", 0xFFFF).asUInt());
    Bytes bytes;
    if (id < 256 && InnerOf(entry, id, &bytes)) {
      to_client->push_back(Inner(id, bytes));
    } else if (id >= 256 && OuterOf(entry, id, &bytes)) {
      outer->emplace_back(id, std::move(bytes));
    } else {
      *error = "\"chess_framework\" holds an unknown id " + std::to_string(id);
      return false;
    }
  }
  return true;
}

}  // namespace peers::chess
