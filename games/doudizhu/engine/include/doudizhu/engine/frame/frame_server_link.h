// FrameServerLink: the game frame's connection to its server. It owns the
// window-message socket and is its sink; it is also the frame requests'
// connection (codec, send area, socket). Received bytes are cut in place
// into frames, each body deciphered and sent to the main window as 1225
// (id | length << 16, the body, terminated for the call); the connect and
// close outcomes are posted as 1224 and 1226. Inner messages the frame
// handles later are parked in a queue of 2048-byte blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "common/aes_cfb_codec.h"
#include "doudizhu/engine/frame/frame_messages.h"
#include "doudizhu/engine/socket/net_socket.h"
#include "platform/kernel/critsec.h"
#include "platform/wintypes.h"

namespace doudizhu::engine {

// Window messages to the main window.
inline constexpr UINT kLinkConnectMessage = 1224;  // word 1 connected, 0 failed
inline constexpr UINT kLinkPacketMessage = 1225;   // word id | length << 16, long the body
inline constexpr UINT kLinkClosedMessage = 1226;   // word 1 closed without error, 0 with one

inline constexpr size_t kLinkReceiveSize = 10240;
inline constexpr size_t kInnerBlockSize = 2048;

class FrameServerLink final : public SocketSink, public FrameConnection {
 public:
  FrameServerLink();
  ~FrameServerLink() override;
  FrameServerLink(const FrameServerLink&) = delete;
  FrameServerLink& operator=(const FrameServerLink&) = delete;

  void Reset() {}
  // Makes a new socket (the old one is destroyed after that), targets the
  // main window and starts connecting; 0 when no socket can be made.
  int Connect(const char* host, const char* port_text);
  // The same with another target window.
  int Connect(const char* host, const char* port_text, HWND target);
  void SetKey(const void* key, uint16_t length) { codec_.SetKey(key, length); }
  // Sends 1 {1} when there is a socket; 0.
  int StartHandshake();
  // Outer 1 with the i32 value; true when the socket took all 8 bytes.
  bool SendEncryptVer(int32_t value);

  // Empty messages and those above 2048 bytes are not queued (the latter
  // logged).
  void QueueInnerMessage(uint16_t id, const void* data, size_t length);
  // The oldest parked message (it stays queued), or null.
  const uint8_t* PeekInnerMessage(uint16_t* id, uint16_t* length);
  void DropInnerMessage();
  size_t QueuedCount();

  bool HasSocket() const { return socket_ != nullptr; }
  NetSocket* socket() const { return socket_; }
  HWND window() const { return window_; }
  // Bytes held and not yet cut into frames.
  size_t received() const { return received_; }
  const uint8_t* receive_buffer() const { return receive_buffer_; }

  // FrameConnection.
  AesCfbCodec& Codec() override { return codec_; }
  uint8_t* SendArea() override { return send_buffer_ + kFrameSendLeadSize; }
  int SendToSocket(const void* data, int size, int flags) override;

  // SocketSink.
  void OnReceiveReady(NetSocket* socket, int32_t error) override;
  void OnConnectFinished(NetSocket* socket, int32_t error) override;
  void OnConnectionClosed(NetSocket* socket, int32_t error) override;

 private:
  struct Block {
    uint16_t id = 0;
    uint16_t length = 0;
    uint8_t data[kInnerBlockSize] = {};
  };

  void DeliverFrame(uint16_t id, uint8_t* body, uint16_t length);
  // A frame that can never fit the buffer: logged, the socket closed and
  // the close reported as a failure.
  void FailOverlongFrame(uint16_t id, size_t length);

  AesCfbCodec codec_;
  uint8_t send_buffer_[kFrameSendLeadSize + kFrameSendAreaSize] = {};
  NetSocket* socket_ = nullptr;
  CRITICAL_SECTION lock_;
  uint8_t receive_buffer_[kLinkReceiveSize + 1] = {};
  size_t received_ = 0;
  HWND window_ = 0;
  bool broken_ = false;
  std::deque<std::unique_ptr<Block>> free_blocks_;
  std::deque<std::unique_ptr<Block>> queue_;
};

}  // namespace doudizhu::engine
