/*
 * Builds the outgoing messages of a frame connection and hands them to its socket. Each direct
 * request supplies an id and a body writer to SendMessage, which does the framing and returns 1
 * when the socket took the whole frame and 0 otherwise. Chat and the frame byte go through
 * SendGameData, so they travel as the payload of a game data message under an inner id of their
 * own.
 */
#include "doudizhu/engine/frame/frame_messages.h"

#include "protocol/frame.h"

#include <climits>
#include <cstring>

namespace doudizhu::engine {
namespace {

// The send path: the area zeroed, header and body written by the protocol's
// frame builder, the body enciphered with the connection's codec and the
// fixed vector, the whole message handed to the socket.
template <class BodyWriter>
int SendMessage(FrameConnection& connection, uint16_t id, BodyWriter&& write_body) {
  uint8_t* area = connection.SendArea();
  std::memset(area, 0, kFrameSendAreaSize);
  size_t size = 0;
  try {
    size = protocol::BuildFrame(area, kFrameSendAreaSize - protocol::kFrameHeaderSize, id, &connection.Codec(),
                                write_body);
  } catch (const biosexception&) {
    // A biosexception while the frame is being built ends here as 0, before anything has gone to
    // the socket.
    return 0;
  }
  // A partial send counts as a failure too: if the socket takes 6 bytes of a 10-byte frame, the
  // result is 0.
  return connection.SendToSocket(area, static_cast<int>(size), 0) == static_cast<int>(size) ? 1 : 0;
}

}  // namespace

int SendEncryptVersion(FrameConnection& connection, int32_t value) {
  return SendMessage(connection, kEncryptVersionMessage,
                     [&](::PacketStream& out) { out.WriteU32(static_cast<uint32_t>(value)); });
}

int SendKeepAlive(FrameConnection& connection, uint16_t value) {
  return SendMessage(connection, kKeepAliveMessage, [&](::PacketStream& out) { out.WriteU16(value); });
}

int SendKeyRequest(FrameConnection& connection) {
  return SendMessage(connection, kKeyRequestMessage, [](::PacketStream&) {});
}

int SendVersionCheck(FrameConnection& connection, uint32_t version) {
  return SendMessage(connection, kVersionCheckMessage, [&](::PacketStream& out) { out.WriteU32(version); });
}

int SendGameLogin(FrameConnection& connection, const GameLoginRecord& record) {
  return SendMessage(connection, kGameLoginMessage, [&](::PacketStream& out) {
    // The text goes out at its full field size with no length in front. The numbers follow in the
    // order second, third, first, which is the layout of the body and must not be sorted by member
    // name.
    out.WriteRaw(record.text, sizeof record.text);
    out.WriteU32(record.second);
    out.WriteU32(record.third);
    out.WriteU32(record.first);
  });
}

int SendLeave(FrameConnection& connection) {
  return SendMessage(connection, kLeaveMessage, [](::PacketStream&) {});
}

int SendGameData(FrameConnection& connection, uint16_t id, const void* data, size_t size) {
  // Null data is accepted only with size 0. The limit is the same one ReadGameData applies when
  // reading.
  if (size > kGameDataLimit || (data == nullptr && size != 0)) return 0;
  return SendMessage(connection, kGameDataToServer, [&](::PacketStream& out) {
    out.WriteU16(id);
    out.WriteU16(static_cast<uint16_t>(size));
    out.WriteRaw(data, size);
  });
}

int SendChat(FrameConnection& connection, const ChatRecord& chat) {
  // Each length stops one short of its field, so a text without a terminator is cut inside the
  // field and the result stays within what ReadChatRecord accepts.
  size_t speaker = strnlen(chat.speaker, sizeof chat.speaker - 1);
  size_t target = strnlen(chat.target, sizeof chat.target - 1);
  size_t text = strnlen(chat.text, sizeof chat.text - 1);
  // The 6 covers the fixed bytes: kind, two one-byte lengths, the two-byte text length and the
  // flag.
  uint8_t payload[6 + sizeof chat.speaker + sizeof chat.target + sizeof chat.text];
  ::PacketStream out = ::PacketStream::Writer(payload, sizeof payload);
  out.WriteU8(chat.kind);
  out.WriteU8(static_cast<uint8_t>(speaker));
  out.WriteRaw(chat.speaker, speaker);
  out.WriteU8(static_cast<uint8_t>(target));
  out.WriteRaw(chat.target, target);
  out.WriteU16(static_cast<uint16_t>(text));
  out.WriteRaw(chat.text, text);
  out.WriteU8(chat.flag);
  // Only the bytes written are sent: speaker "A", an empty target and the text "hi" make 6 + 1 + 0
  // + 2 = 9.
  return SendGameData(connection, kInnerChat, payload, out.Position());
}

int SendFrameByte(FrameConnection& connection, uint8_t value) {
  return SendGameData(connection, kInnerFrameByte, &value, 1);
}

}  // namespace doudizhu::engine
