// The client side of a server link: socket creation through the transport
// factory it is given, the sink, the request send, deciphering and
// dispatching of received messages, the common handshake (encryption
// version 1, key request, session key), and the failure events that each
// kind of connection answers in its own way.
#pragma once

#include <cstdint>
#include <string>

#include "common/aes_cfb_codec.h"
#include "protocol/frame.h"
#include "protocol/log.h"
#include "protocol/packet_queue.h"
#include "outside/transport.h"
#include "protocol/v10/bodies.h"

namespace protocol {

// What can go wrong on a link; each reaches OnLinkEvent with its line.
enum class LinkFailure {
  kNoSocket,          // "Can't create socket."
  kConnectFailed,     // OnConnect with an error (code)
  kReceiveError,      // "接收网络数据失败!代码:%d"
  kHeaderFailure,     // "Error: PACK_HEAD_LEN = %d." with the announced length; the link is closed
  kNoBuffer,          // "Error: Can't get new packet.(XYID=%d,SIZE=%d) "
  kDefaultHandler,    // "OnPacketDefaultHandler(xyid = %d, buff = \"%s\", size = %d)"
  kExceptionHandler,  // "OnPacketException(xyid = %d, buff = \"%s\", size = %d)"
  kVersionMismatch,   // the server answered the encryption version with another value (code)
  kClosed,            // OnClose (code)
};

struct LinkEvent {
  LinkFailure kind;
  int code = 0;        // error code, announced length or version
  uint16_t id = 0;     // message identifier where one is known
  std::string text;    // the line as logged, without the connection's prefix
};

class ClientConnection : public PacketQueue, public SocketSink, private FrameCutterListener {
 public:
  enum State : int { kIdle = 0, kConnected = 1 };

  struct Options {
    DWORD socket_kind = kTransportPlainSocket;
    // 0: read exactly what the current header or body lacks and dispatch
    // one message per notification; else read up to this many bytes and
    // dispatch every complete message.
    size_t read_chunk = 0;
    std::string log_prefix;  // "TestServerQuality => " and the like
    int log_level = 0;
    LogHook log;             // empty: the process-wide hook
    // When 0 or more, "Send => %s: %d" and "Recv <= %s" at this level.
    int trace_level = -1;
  };

  ClientConnection(QTPInterfaceFn transport, Options options);
  ~ClientConnection() override;

  // Creates the socket (once); false after logging "Can't create socket.".
  bool Create();
  // Closes, forgets partial and pending messages, goes back to the default
  // key and starts an asynchronous connect. False when no socket exists or
  // the transport refused to start.
  bool Connect(uint16_t port, const char* host);
  // Closes the socket; harmless when not connected.
  void Close();
  // A connection that ends: default key, Close, the given failed state.
  void End(int failed_state);

  // The send steps over the connection's frame buffer; returns what Send
  // returned (-1 without a socket). A body above `body_capacity` throws
  // biosexception 2 and nothing is sent.
  template <class BodyWriter>
  int SendRequest(uint16_t id, BodyWriter&& write_body, size_t body_capacity = kMaxBodySize) {
    if (!socket_) return -1;
    size_t n = BuildFrame(send_buffer_, body_capacity, id, &codec_, write_body);
    return SendFrame(id, n);
  }
  template <class Body>
  int SendBody(uint16_t id, const Body& body) {
    return SendRequest(id, [&](PacketStream& out) { Protocol::V10::WriteBody(out, body); });
  }

  int state() const { return state_; }
  void SetState(int state) { state_ = state; }
  AesCfbCodec& codec() { return codec_; }
  TransportSocket* socket() const { return socket_; }
  const Options& options() const { return options_; }

  // Writes a line with the connection's prefix at its level.
  void Log(const std::string& text) const;

 protected:
  // Called after the encryption version was sent on a successful connect.
  virtual void OnConnected() {}
  // The server accepted encryption version 1; the key request was sent.
  virtual void OnVersionAccepted() {}
  // The key answer arrived; `accepted` is the SetKey result.
  virtual void OnHandshakeDone(bool accepted) { (void)accepted; }
  virtual void OnBatch(const Protocol::V10::BatchProtocolBody& batch) { (void)batch; }
  // Messages beyond the handshake; false sends the message to the default
  // handler. The stream reads the deciphered body; its exceptions go to the
  // exception handler.
  virtual bool OnMessage(uint16_t id, PacketStream& in) {
    (void)id, (void)in;
    return false;
  }
  // The reaction of this kind of connection to a failure (the line is logged already).
  virtual void OnLinkEvent(const LinkEvent& event) { (void)event; }

  // Deciphered messages in a non-idle state.
  void HandlePacket(uint16_t id, uint8_t* body, uint16_t length) override;
  void Dispatch(uint16_t id, const uint8_t* body, uint16_t length);
  void ExceptionHandler(uint16_t id, const uint8_t* body, uint16_t length);
  void DefaultHandler(uint16_t id, const uint8_t* body, uint16_t length);

  // SocketSink.
  void OnReceive(TransportSocket* socket, int error) override;
  void OnConnect(TransportSocket* socket, int error) override;
  void OnClose(TransportSocket* socket, int error) override;

 private:
  int SendFrame(uint16_t id, size_t size);
  void Report(LinkFailure kind, int code, uint16_t id, std::string text);
  void OnBodyTooLong(uint16_t id, size_t announced) override;
  void OnNoBuffer(uint16_t id, uint16_t length) override;
  void OnHandlerException(uint16_t id, const uint8_t* body, uint16_t length, const char* what) override;

  QTPInterfaceFn transport_;
  Options options_;
  TransportSocket* socket_ = nullptr;
  AesCfbCodec codec_;
  FrameCutter cutter_;
  int state_ = kIdle;
  uint8_t send_buffer_[kMaxFrameSize];
  uint8_t receive_scratch_[kMaxBodySize];
};

}  // namespace protocol
