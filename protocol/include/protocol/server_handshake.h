// The server side of the common handshake: answers the encryption version
// (1) with a configured version, or the client's own value, and the key
// request (11) with a configured key, then switches its codec to that key.
// Used by the peers and by the room's channel server.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/aes_cfb_codec.h"

namespace protocol {

class ServerHandshake {
 public:
  struct Config {
    std::optional<uint32_t> version;  // empty: answer with the client's value
    // The key handed out. Lengths other than 16, 24 and 32 are sent as they
    // are (for refusal cases, up to 255 bytes) and leave the codec on its key.
    std::vector<uint8_t> key;
  };
  enum State { kWaiting = 0, kVersionAnswered = 1, kKeySent = 2 };

  // Sends one message: identifier and plain body; the sender enciphers it
  // with the codec as it stands when called.
  using Send = std::function<void(uint16_t id, const std::vector<uint8_t>& body)>;

  ServerHandshake(AesCfbCodec& codec, Config config) : codec_(codec), config_(std::move(config)) {}

  // Handles 1 and 11 (deciphered bodies). True when the message was one of
  // them. A version body under 4 bytes throws biosexception 2.
  bool Handle(uint16_t id, const uint8_t* body, size_t length, const Send& send);
  State state() const { return state_; }
  // Back to the default key and the waiting state (a new link).
  void Reset();
  const Config& config() const { return config_; }
  void SetKey(std::vector<uint8_t> key) { config_.key = std::move(key); }

 private:
  AesCfbCodec& codec_;
  Config config_;
  State state_ = kWaiting;
};

}  // namespace protocol
