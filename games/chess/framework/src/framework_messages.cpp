#include "chess/framework/framework_messages.h"

#include <cstring>

#include "protocol/packet_stream.h"

namespace chess::framework {
namespace {

template <size_t N>
void ReadText(PacketStream& in, char (&field)[N]) {
  in.ReadString(field, N);
}

void ReadIds(PacketStream& in, uint32_t* bid, uint32_t* nid) {
  *bid = in.ReadU32();
  *nid = in.ReadU32();
}

ChatMessage ReadChat(PacketStream& in) {
  ChatMessage m;
  ReadIds(in, &m.bid, &m.nid);
  m.kind = in.ReadU8();
  m.reserved1 = in.ReadU8();
  m.reserved2 = in.ReadU8();
  m.reserved3 = in.ReadU32();
  m.colour = in.ReadU32();
  ReadText(in, m.speaker);
  ReadText(in, m.text);
  return m;
}

Message2Record ReadRecord2(PacketStream& in) {
  Message2Record m;
  m.a = in.ReadU32();
  m.b = in.ReadU32();
  m.c = in.ReadU16();
  m.d = in.ReadU16();
  m.e = in.ReadU16();
  m.f = in.ReadU16();
  return m;
}

ColumnsMessage ReadColumns(PacketStream& in) {
  ColumnsMessage m;
  m.count = in.ReadU8();
  ReadText(in, m.first);
  ReadText(in, m.second);
  return m;
}

PlayerDataMessage ReadPlayerData(PacketStream& in) {
  PlayerDataMessage m;
  ReadIds(in, &m.bid, &m.nid);
  ReadText(in, m.nickname);
  ReadText(in, m.numberId);
  m.sexCode = in.ReadU8();
  m.vipLevel = in.ReadU32();
  m.value64 = in.ReadU64();
  for (uint32_t& v : m.values1) v = in.ReadU32();
  m.value16 = in.ReadU16();
  m.value32 = in.ReadU32();
  for (uint64_t& v : m.values64) v = in.ReadU64();
  for (uint32_t& v : m.values2) v = in.ReadU32();
  m.state = in.ReadU16();
  m.seat = in.ReadU16();
  return m;
}

PlayerByteMessage ReadPlayerByte(PacketStream& in) {
  PlayerByteMessage m;
  ReadIds(in, &m.bid, &m.nid);
  m.value = in.ReadU8();
  return m;
}

PlayerLeftMessage ReadPlayerLeft(PacketStream& in) {
  PlayerLeftMessage m;
  ReadIds(in, &m.bid, &m.nid);
  ReadText(in, m.text);
  return m;
}

PlayerWordMessage ReadPlayerWord(PacketStream& in) {
  PlayerWordMessage m;
  ReadIds(in, &m.bid, &m.nid);
  m.value = in.ReadU32();
  return m;
}

GameValuesMessage ReadGameValues(PacketStream& in) {
  GameValuesMessage m;
  ReadIds(in, &m.bid, &m.nid);
  m.a = in.ReadU32();
  m.b = in.ReadU32();
  m.c = in.ReadU32();
  return m;
}

PlayerPairMessage ReadPlayerPair(PacketStream& in) {
  PlayerPairMessage m;
  ReadIds(in, &m.secondBid, &m.secondNid);
  ReadIds(in, &m.firstBid, &m.firstNid);
  m.value1 = in.ReadU32();
  m.value2 = in.ReadU32();
  return m;
}

MediaMessage ReadMedia(PacketStream& in) {
  MediaMessage m;
  ReadText(in, m.first);
  m.value = in.ReadU32();
  ReadText(in, m.second);
  ReadText(in, m.third);
  return m;
}

PlayerLookupMessage ReadPlayerLookup(PacketStream& in) {
  PlayerLookupMessage m;
  ReadIds(in, &m.bid, &m.nid);
  m.value = in.ReadU32();
  m.flag = in.ReadU8();
  return m;
}

AdvertMessage ReadAdvert(PacketStream& in) {
  AdvertMessage m;
  m.place = in.ReadU8();
  ReadText(in, m.address);
  return m;
}

FrameworkMessage ReadBody(uint16_t id, PacketStream& in) {
  switch (id) {
    case kMsgChat: return ReadChat(in);
    case kMsgRecord2: return ReadRecord2(in);
    case kMsgColumns: return ReadColumns(in);
    case kMsgPlayerData: return ReadPlayerData(in);
    case kMsgPlayerExtra:
    case kMsgPlayerEventA: return ReadPlayerByte(in);
    case kMsgPlayerLeft: return ReadPlayerLeft(in);
    case kMsgPlayerEventB: return ReadPlayerWord(in);
    case kMsgGameValues: return ReadGameValues(in);
    case kMsgMatchRestOver:
    case kMsgPlayingOver: return UnusedWordMessage{in.ReadU32()};
    case kMsgPlayerToPlayer12:
    case kMsgPlayerToPlayer13: return ReadPlayerPair(in);
    case kMsgValuePair14: return IgnoredMessage{};
    case kMsgMedia: return ReadMedia(in);
    case kMsgPlayerLookup: return ReadPlayerLookup(in);
    case kMsgSeatButtons: return SeatButtonsMessage{in.ReadU8()};
    case kMsgAdvert: return ReadAdvert(in);
    default: return std::monostate{};
  }
}

// Runs a writer over the outgoing area; 0 when it overran.
template <typename Write>
size_t WriteBody(uint8_t* out, Write&& write) {
  PacketStream stream = PacketStream::Writer(out, kMaxInnerBody);
  try {
    write(stream);
  } catch (const biosexception&) {
    return 0;
  }
  return stream.Position();
}

}  // namespace

FrameworkMessage ReadFrameworkMessage(uint16_t id, const uint8_t* body, size_t size) {
  if (body == nullptr && size != 0) return std::monostate{};
  static const uint8_t kEmpty = 0;
  PacketStream in = PacketStream::Reader(body != nullptr ? body : &kEmpty, size);
  try {
    return ReadBody(id, in);
  } catch (const biosexception&) {
  } catch (const agproexception&) {
  }
  return std::monostate{};
}

size_t WriteMatchText(const char* text, uint8_t* out) {
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  return WriteBody(out, [&](PacketStream& s) {
    s.WriteRaw(text != nullptr ? text : "", length);
    s.WriteU8(0);
  });
}

size_t WriteChatMessage(const ChatMessage& chat, uint8_t* out) {
  return WriteBody(out, [&](PacketStream& s) {
    s.WriteU32(chat.bid);
    s.WriteU32(chat.nid);
    s.WriteU8(chat.kind);
    s.WriteU8(chat.reserved1);
    s.WriteU8(chat.reserved2);
    s.WriteU32(chat.reserved3);
    s.WriteU32(chat.colour);
    s.WriteString(chat.speaker, strnlen(chat.speaker, sizeof chat.speaker - 1));
    s.WriteString(chat.text, strnlen(chat.text, sizeof chat.text - 1));
  });
}

size_t WritePlayerReady(uint32_t bid, uint32_t nid, uint8_t* out) {
  return WriteBody(out, [&](PacketStream& s) {
    s.WriteU32(bid);
    s.WriteU32(nid);
    s.WriteU32(0);
  });
}

size_t WritePlayerPair(const PlayerPairMessage& pair, uint8_t* out) {
  return WriteBody(out, [&](PacketStream& s) {
    for (uint32_t v : {pair.secondBid, pair.secondNid, pair.firstBid, pair.firstNid, pair.value1, pair.value2})
      s.WriteU32(v);
  });
}

size_t WriteValuePair(uint32_t first, uint32_t second, uint8_t* out) {
  return WriteBody(out, [&](PacketStream& s) {
    s.WriteU32(first);
    s.WriteU32(second);
  });
}

}  // namespace chess::framework
