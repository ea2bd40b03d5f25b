#include "peers/chess_framework_bodies.h"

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

}  // namespace peers::chess
