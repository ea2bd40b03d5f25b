#include "frame/core/player_messages.h"

#include "protocol/packet_stream.h"

namespace frame {

void EncodePlayerPairBody(const Player& first, const Player& second, uint32_t value1, uint32_t value2,
                          uint8_t (&body)[kPlayerPairBodySize]) {
  PacketStream out = PacketStream::Writer(body, sizeof body);
  out.WriteRaw(second.info_image() + player_info::kIdHigh, 8);
  out.WriteRaw(first.info_image() + player_info::kIdHigh, 8);
  out.WriteU32(value1);
  out.WriteU32(value2);
}

void EncodeTwoValueBody(uint32_t value1, uint32_t value2, uint8_t (&body)[kTwoValueBodySize]) {
  PacketStream out = PacketStream::Writer(body, sizeof body);
  out.WriteU32(value1);
  out.WriteU32(value2);
}

}  // namespace frame
