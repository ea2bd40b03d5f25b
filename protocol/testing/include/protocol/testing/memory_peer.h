// The server end of an in-memory link: reads what the client sent on a
// MemorySocket, cuts and deciphers it with its own codec, answers the
// handshake, records every message and queues its replies, enciphered, as
// the client's receive script.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/aes_cfb_codec.h"
#include "protocol/frame.h"
#include "protocol/server_handshake.h"
#include "protocol/testing/memory_transport.h"

namespace protocol::testing {

class MemoryPeer : private PacketQueue {
 public:
  struct Message {
    uint16_t id;
    std::vector<uint8_t> body;  // deciphered
  };

  MemoryPeer(MemorySocket& client, ServerHandshake::Config config);

  // Takes the client's new sends and answers the handshake messages among
  // them; the answers are queued on the client socket, not yet delivered.
  void Serve();
  // Serve, then deliver what is queued to the client (repeated until quiet).
  void Exchange();
  // Queues one message for the client, enciphered with the peer's codec.
  void Reply(uint16_t id, const std::vector<uint8_t>& body);
  // Queues raw bytes (hostile frames).
  void ReplyRaw(const std::vector<uint8_t>& bytes) { client_.QueueBytes(bytes); }

  const std::vector<Message>& received() const { return received_; }
  AesCfbCodec& codec() { return codec_; }
  ServerHandshake& handshake() { return handshake_; }

 private:
  void HandlePacket(uint16_t id, uint8_t* body, uint16_t length) override;

  MemorySocket& client_;
  size_t sent_seen_ = 0;
  AesCfbCodec codec_;
  ServerHandshake handshake_;
  FrameCutter cutter_;
  std::vector<Message> received_;
};

}  // namespace protocol::testing
