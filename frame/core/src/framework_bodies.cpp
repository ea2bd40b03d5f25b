#include "frame/core/framework_bodies.h"

#include <cstring>

#include "protocol/packet_stream.h"

namespace frame {

void EncodeChatRecord(const ChatRecord& record, uint8_t (&image)[kChatRecordSize]) {
  std::memset(image, 0, sizeof image);
  PacketStream out = PacketStream::Writer(image, sizeof image);
  out.WriteU8(record.kind);
  out.WriteU8(0);
  out.WriteU8(0);
  out.WriteU32(0);
  out.WriteU32(record.colour);
  out.WriteRaw(record.speaker, strnlen(record.speaker, kChatSpeakerField - 1));
  out = PacketStream::Writer(image + 75, kChatMessageField);
  out.WriteRaw(record.message, strnlen(record.message, kChatMessageField - 1));
}

bool ReadChatRecord(const uint8_t* data, size_t size, ChatRecord* out) {
  if (!data || size > kChatRecordSize) return false;
  uint8_t image[kChatRecordSize] = {};
  std::memcpy(image, data, size);
  PacketStream in = PacketStream::Reader(image, sizeof image);
  ChatRecord r;
  r.kind = in.ReadU8();
  in.ReadU8();
  in.ReadU8();
  in.ReadU32();
  r.colour = in.ReadU32();
  in.ReadBytes(r.speaker, sizeof r.speaker);
  in.ReadBytes(r.message, sizeof r.message);
  r.speaker[sizeof r.speaker - 1] = '\0';
  r.message[sizeof r.message - 1] = '\0';
  *out = r;
  return true;
}

bool ReadColumnLayout(const uint8_t* data, size_t size, ColumnLayout* out) {
  if (!data || size != kColumnLayoutSize) return false;
  PacketStream in = PacketStream::Reader(data, size);
  ColumnLayout layout;
  layout.count = in.ReadU8();
  in.ReadBytes(layout.kinds, sizeof layout.kinds);
  for (uint32_t& width : layout.widths) width = in.ReadU32();
  *out = layout;
  return true;
}

}  // namespace frame
