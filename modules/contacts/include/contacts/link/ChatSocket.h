// The contacts link's connection: the transport socket of `Network`, the
// send path with its queue of refused frames, the receive path cutting
// frames, and the keep-alive.
#pragma once

#include "contacts/link/ChatProtocol.h"
#include "engine/signal/signal.h"
#include "outside/transport.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace contacts {

// The transport's factory, found in the process (never loaded): null when
// `Network` is not loaded or lacks its exports. Each Startup is balanced by
// a Cleanup.
struct NetworkBinding {
  BOOL (*startup)() = nullptr;
  BOOL (*cleanup)() = nullptr;
  QTPInterfaceFn factory = nullptr;
  bool bound() const { return startup && factory; }
};
const NetworkBinding& BindNetwork();

// The close signal's code when a frame announces more than the link takes.
constexpr int kOversizedFrameError = 10053;

class ChatSocket final : public SocketSink {
 public:
  using ConnectSignal = engine::Signal<int>;
  using CloseSignal = engine::Signal<int>;
  using MessageSignal = engine::Signal<const wire::MessageBuffer*>;

  // The signals belong to the caller and outlive the socket.
  ChatSocket(ConnectSignal& on_connect, CloseSignal& on_close, MessageSignal& on_message);
  // Closes the transport socket and emits the close signal once with 0.
  ~ChatSocket();
  ChatSocket(const ChatSocket&) = delete;
  ChatSocket& operator=(const ChatSocket&) = delete;

  // 1 when the connection was started (the outcome comes as the connect
  // signal), 0 when a socket exists, `Network` is not bound, the socket
  // cannot be made or the port is below 100.
  int Connect(const char* host, uint16_t port);
  void Close();
  bool HasTransport() const { return socket_ != nullptr; }
  // The connected peer's numeric address ("" when unknown).
  std::string PeerAddress() const;

  // Encodes a payload into the send area and sends its frame; nothing
  // without a transport socket, nothing when encoding runs out of room.
  void Send(uint8_t id, const std::function<void(PacketStream&)>& encode);
  // Sends a ready payload (a frame longer than 4092 bytes is dropped).
  void SendPayload(uint8_t id, const uint8_t* payload, size_t length);
  // Message 2 with the minutes since the system started, at most once a
  // minute however often it runs.
  void Tick();

  size_t QueuedFrames() const { return outbound_.size(); }
  const wire::FrameReader& Reader() const { return reader_; }

  void OnReceive(TransportSocket* socket, int error) override;
  void OnSendReady(TransportSocket* socket, int error) override;
  void OnConnect(TransportSocket* socket, int error) override;
  void OnClose(TransportSocket* socket, int error) override;

 private:
  // Sends queued frames in order; false at the first refused one.
  bool Flush();
  void Queue(const std::vector<uint8_t>& frame);
  // Emits the message signal for every cut message, oldest first; false
  // when a receiver destroyed this socket meanwhile.
  bool Drain();

  TransportSocket* socket_ = nullptr;
  wire::BufferPool pool_;
  wire::FrameReader reader_{pool_};
  std::deque<std::unique_ptr<wire::MessageBuffer>> outbound_;
  ConnectSignal& on_connect_;
  CloseSignal& on_close_;
  MessageSignal& on_message_;
  uint32_t next_keep_alive_ = 0;
  uint32_t base_time_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace contacts
