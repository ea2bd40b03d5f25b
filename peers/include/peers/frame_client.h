// A blocking client of the frame over plain sockets, for tests of the peers
// themselves: connect to 127.0.0.1, run the handshake, send and receive
// deciphered messages.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "peers/game_inner.h"
#include "peers/peer_server.h"

namespace peers {

class FrameClient : private PacketQueue, private protocol::FrameCutterListener {
 public:
  FrameClient();
  ~FrameClient() override;

  bool Connect(uint16_t port, std::string* error);
  void Close();
  // EncryptVer 1, its answer, ReqKey, RespKey, SetKey. Returns the key
  // length the server handed out (0 when the exchange failed); `version`
  // receives the server's answer to EncryptVer.
  int Handshake(uint32_t* version = nullptr, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  bool Send(uint16_t id, const Bytes& body);
  // The next message; CheckAct and BatchProtocol are skipped unless asked for.
  std::optional<Message> Receive(std::chrono::milliseconds timeout = std::chrono::seconds(5), bool keep_unsolicited = false);
  // Bytes asked of each recv (1 reads byte by byte).
  void SetReadSize(size_t n) { read_size_ = n ? n : 1; }
  // True when the server closed the link.
  bool PeerClosed() const { return closed_; }

  AesCfbCodec& codec() { return codec_; }
  // Headers that announced more than 16384 bytes: (identifier, announced length).
  const std::vector<std::pair<uint16_t, size_t>>& too_long() const { return too_long_; }
  size_t recv_calls() const { return recv_calls_; }

 private:
  void HandlePacket(uint16_t id, uint8_t* body, uint16_t length) override;
  void OnBodyTooLong(uint16_t id, size_t announced) override { too_long_.push_back({id, announced}); }
  void OnNoBuffer(uint16_t, uint16_t) override {}

  int fd_ = -1;
  AesCfbCodec codec_;
  protocol::FrameCutter cutter_;
  std::deque<Message> inbox_;
  std::vector<std::pair<uint16_t, size_t>> too_long_;
  size_t read_size_ = 4096;
  size_t recv_calls_ = 0;
  bool closed_ = false;
};

// Connects as a game client that the game seat accepts: the handshake, the
// player connect (11100) and its answer 11103; false with the reason.
bool ConnectAcceptedGameClient(FrameClient& client, uint16_t port, std::string* error);

// The next `count` inner game messages the seat sent the client (fewer when
// the link ends first); other messages are skipped. `unreadable` counts the
// game frames whose inner body did not read.
std::vector<InnerMessage> ReceiveInnerMessages(FrameClient& client, size_t count, size_t* unreadable = nullptr);

}  // namespace peers
