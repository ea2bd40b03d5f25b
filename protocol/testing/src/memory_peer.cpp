#include "protocol/testing/memory_peer.h"

namespace protocol::testing {

MemoryPeer::MemoryPeer(MemorySocket& client, ServerHandshake::Config config)
    : client_(client), handshake_(codec_, std::move(config)), cutter_(*this, nullptr) {}

void MemoryPeer::Serve() {
  const auto& sent = client_.sent();
  for (; sent_seen_ < sent.size(); ++sent_seen_) {
    cutter_.Feed(sent[sent_seen_].data(), sent[sent_seen_].size());
    DispatchAll();
  }
}

void MemoryPeer::Exchange() {
  for (int round = 0; round < 100; ++round) {
    Serve();
    if (!client_.HasQueued()) return;
    client_.Pump();
  }
}

void MemoryPeer::Reply(uint16_t id, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> frame(kFrameHeaderSize + body.size());
  size_t n = BuildFrame(frame.data(), body.size(), id, &codec_, body.data(), body.size());
  frame.resize(n);
  client_.QueueBytes(frame);
}

void MemoryPeer::HandlePacket(uint16_t id, uint8_t* body, uint16_t length) {
  codec_.DecryptBody(body, length);
  received_.push_back({id, std::vector<uint8_t>(body, body + length)});
  handshake_.Handle(id, body, length, [this](uint16_t reply_id, const std::vector<uint8_t>& reply) {
    Reply(reply_id, reply);
  });
}

}  // namespace protocol::testing
