#include "protocol/server_handshake.h"

#include "protocol/packet_stream.h"
#include "protocol/v10/ids.h"

namespace protocol {

namespace V10 = Protocol::V10;

void ServerHandshake::Reset() {
  codec_.UseDefaultKey();
  state_ = kWaiting;
}

bool ServerHandshake::Handle(uint16_t id, const uint8_t* body, size_t length, const Send& send) {
  if (id == V10::EncryptVer) {
    PacketStream in = PacketStream::Reader(body, length);
    uint32_t asked = in.ReadU32();
    uint32_t answer = config_.version.value_or(asked);
    std::vector<uint8_t> reply(4);
    PacketStream out = PacketStream::Writer(reply.data(), reply.size());
    out.WriteU32(answer);
    send(V10::EncryptVer, reply);
    state_ = kVersionAnswered;
    return true;
  }
  if (id == V10::Encrypt::ReqKey) {
    size_t n = std::min<size_t>(config_.key.size(), 255);
    std::vector<uint8_t> reply;
    reply.reserve(1 + n);
    reply.push_back(static_cast<uint8_t>(n));
    reply.insert(reply.end(), config_.key.begin(), config_.key.begin() + n);
    send(V10::Encrypt::RespKey, reply);  // still under the current key
    codec_.SetKey(config_.key.data(), static_cast<uint16_t>(n));
    state_ = kKeySent;
    return true;
  }
  return false;
}

}  // namespace protocol
