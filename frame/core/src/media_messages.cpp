#include "frame/core/media_messages.h"

#include <cstring>

#include "protocol/packet_stream.h"

namespace frame {

namespace {

// A fixed text field into a terminated buffer of field + 1 bytes.
void ReadField(PacketStream& in, char* out, size_t field) {
  in.ReadBytes(out, field);
  out[field] = 0;
}

void WriteField(PacketStream& out, const char* text, size_t field) {
  char bytes[64] = {};
  std::memcpy(bytes, text, strnlen(text, field));
  out.WriteRaw(bytes, field);
}

}  // namespace

bool ReadMediaServerInfo(const uint8_t* body, size_t size, MediaServerInfo* out) {
  if (!body || size != kMediaServerInfoSize) return false;
  PacketStream in = PacketStream::Reader(body, size);
  MediaServerInfo info;
  ReadField(in, info.address, 32);
  info.port = in.ReadU32();
  ReadField(in, info.user_name, 50);
  ReadField(in, info.password, 20);
  info.room_id = in.ReadU32();
  *out = info;
  WipeMediaPassword(&info);
  return true;
}

void EncodeMediaServerInfo(const MediaServerInfo& info, uint8_t (&body)[kMediaServerInfoSize]) {
  PacketStream out = PacketStream::Writer(body, sizeof body);
  WriteField(out, info.address, 32);
  out.WriteU32(info.port);
  WriteField(out, info.user_name, 50);
  WriteField(out, info.password, 20);
  out.WriteU32(info.room_id);
}

void WipeMediaPassword(MediaServerInfo* info) {
  volatile char* p = info->password;
  for (size_t i = 0; i < sizeof info->password; ++i) p[i] = 0;
}

bool ReadMediaUserId(const uint8_t* body, size_t size, MediaUserId* out) {
  if (!body || size < 12) return false;
  PacketStream in = PacketStream::Reader(body, size);
  out->id_high = in.ReadU32();
  out->id_low = in.ReadU32();
  out->media_user_id = in.ReadU32();
  return true;
}

void EncodeMediaUserId(const MediaUserId& value, uint8_t (&body)[kMediaUserIdBodySize]) {
  PacketStream out = PacketStream::Writer(body, sizeof body);
  out.WriteU32(value.id_high);
  out.WriteU32(value.id_low);
  out.WriteU32(value.media_user_id);
  out.WriteU8(0);
}

void ReadFaceFrame(const uint8_t* body, size_t size, FaceFrame* out) {
  PacketStream in = PacketStream::Reader(body, size);
  FaceFrame frame;
  frame.first = in.ReadU32();
  frame.second = in.ReadU32();
  frame.id_high = in.ReadU32();
  frame.id_low = in.ReadU32();
  frame.size_code = in.ReadU32();
  frame.length = in.ReadString(frame.text, sizeof frame.text, kFaceFrameTextLimit);
  *out = frame;
}

}  // namespace frame
