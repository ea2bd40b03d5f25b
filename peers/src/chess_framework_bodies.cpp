#include "peers/chess_framework_bodies.h"

#include <json/json.h>

#include <algorithm>

#include "peers/chess_fields.h"
#include "peers/game_inner.h"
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

Bytes Inner(uint16_t id, const Bytes& payload) { return InnerBody(id, payload); }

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

Bytes Chat(uint32_t bid, uint32_t nid, uint8_t kind, uint32_t colour, const std::string& speaker,
           const std::string& text) {
  return Build([&](PacketStream& out) {
    out.WriteU32(bid);
    out.WriteU32(nid);
    out.WriteU8(kind);
    out.WriteU8(0);
    out.WriteU8(0);
    out.WriteU32(0);
    out.WriteU32(colour);
    Text(out, speaker);
    Text(out, text);
  });
}

Bytes SeatButtons(uint8_t flags) { return Bytes{flags}; }

Bytes Advert(uint8_t place, const std::string& address) {
  return Build([&](PacketStream& out) {
    out.WriteU8(place);
    Text(out, address);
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
    if (id == 0) {  // the match text and its zero
      const std::string text = TextOf(entry, "text");
      bytes.assign(text.begin(), text.end());
      bytes.push_back(0);
      to_client->push_back(Inner(0, bytes));
    } else if (id == 1) {
      to_client->push_back(Inner(1, Chat(U32Of(entry, "bid"), U32Of(entry, "nid"), static_cast<uint8_t>(U32Of(entry, "kind")),
                                         U32Of(entry, "colour"), TextOf(entry, "speaker"), TextOf(entry, "text"))));
    } else if (id == 18) {
      to_client->push_back(Inner(18, Advert(static_cast<uint8_t>(U32Of(entry, "place")), TextOf(entry, "address"))));
    } else if (id < 256) {
      // The framework messages by their fields, as the chess steps write them.
      if (!EncodeChessFrame(entry, &bytes, error)) return false;
      to_client->push_back(std::move(bytes));
    } else if (OuterOf(entry, id, &bytes)) {
      outer->emplace_back(id, std::move(bytes));
    } else {
      *error = "\"chess_framework\" holds an unknown id " + std::to_string(id);
      return false;
    }
  }
  return true;
}

}  // namespace peers::chess
