/*
 * Converts a LaunchBlock to and from a byte image of kLaunchBlockSize bytes. Each field sits at a
 * fixed offset, so struct padding and host byte order don't affect the image. Numbers pass through
 * PacketStream and texts are padded with NULs. A field added to one direction must be added to the
 * other at the same offset.
 */
#include "protocol/launch_block.h"

#include <cstring>
#include <string_view>

#include "platform/kernel/codepage.h"
#include "protocol/packet_stream.h"

namespace protocol {

namespace {

// Copies at most N - 1 bytes of a NUL-terminated field, never splitting a
// double-byte character.
template <size_t N>
void PutText(uint8_t* at, const char (&text)[N]) {
  const std::string_view view(text, strnlen(text, N));
  // No terminator is written: EncodeLaunchBlock has zeroed the image, and the last byte of the
  // field stays untouched.
  std::memcpy(at, text, platform::SafeCutLength(view, N - 1));
}

template <size_t N>
void GetText(const uint8_t* at, char (&text)[N]) {
  // Looks at N - 1 bytes only, so a field without a NUL still gives a terminated text; the rest of
  // the array is zeroed.
  const size_t n = strnlen(reinterpret_cast<const char*>(at), N - 1);
  std::memcpy(text, at, n);
  std::memset(text + n, 0, N - n);
}

void PutU32(uint8_t* at, uint32_t v) {
  PacketStream out = PacketStream::Writer(at, 4);
  out.WriteU32(v);
}

uint32_t GetU32(const uint8_t* at) {
  PacketStream in = PacketStream::Reader(at, 4);
  return in.ReadU32();
}

}  // namespace

void EncodeLaunchBlock(const LaunchBlock& b, uint8_t (&image)[kLaunchBlockSize]) {
  namespace o = launch_block;
  std::memset(image, 0, sizeof image);
  PutU32(image + o::kSize, b.size);
  PutU32(image + o::kReserved, b.reserved);
  PutText(image + o::kHost, b.host);
  PutText(image + o::kPort, b.port);
  PutU32(image + o::kRoomId, b.room_id);
  PutU32(image + o::kAreaId, b.area_id);
  PutU32(image + o::kNumberId, b.number_id);
  PutText(image + o::kSession, b.session);
  PutText(image + o::kEmpty1, b.empty1);
  PutText(image + o::kEmpty2, b.empty2);
  PutText(image + o::kGameTitle, b.game_title);
  PutText(image + o::kRoomTitle, b.room_title);
}

bool ReadLaunchBlock(const void* data, size_t size, LaunchBlock* out) {
  namespace o = launch_block;
  // Only the exact size is accepted; on refusal *out keeps its former value.
  if (!data || !out || size != kLaunchBlockSize) return false;
  const auto* image = static_cast<const uint8_t*>(data);
  LaunchBlock b;
  b.size = GetU32(image + o::kSize);
  b.reserved = GetU32(image + o::kReserved);
  GetText(image + o::kHost, b.host);
  GetText(image + o::kPort, b.port);
  b.room_id = GetU32(image + o::kRoomId);
  b.area_id = GetU32(image + o::kAreaId);
  b.number_id = GetU32(image + o::kNumberId);
  GetText(image + o::kSession, b.session);
  GetText(image + o::kEmpty1, b.empty1);
  GetText(image + o::kEmpty2, b.empty2);
  GetText(image + o::kGameTitle, b.game_title);
  GetText(image + o::kRoomTitle, b.room_title);
  *out = b;
  return true;
}

}  // namespace protocol
