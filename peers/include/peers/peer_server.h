// Local servers speaking the system's protocols, for tests and the demo.
// A PeerServer listens on 127.0.0.1 only (port 0, ephemeral, by default)
// with plain POSIX sockets on its own thread; every accepted connection is a
// Session on a thread of its own, with its own cipher and the server side
// of the handshake, run by a role (programmed handlers or a script).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/aes_cfb_codec.h"
#include "peers/loopback.h"
#include "protocol/frame.h"
#include "protocol/packet_queue.h"
#include "protocol/server_handshake.h"
#include "protocol/v10/codec.h"

namespace peers {

using Bytes = std::vector<uint8_t>;

struct Message {
  int session = 0;       // 1 for the first accepted connection
  uint16_t id = 0;
  Bytes body;            // deciphered
  int64_t ms = 0;        // since the server started
  std::string fields;    // the decoded fields, when the recorder has a describer
};

// Every message the sessions received, visible to tests in the same
// process, and written as JSON lines when a file is given.
class Recorder {
 public:
  void Add(Message m);
  std::vector<Message> Snapshot() const;
  // Waits until a message with the identifier has been recorded (any
  // session, counting from `from`); returns it. A wait for tests: the time
  // is scaled by the build's test slow-down (platform/kernel/slowdown.h).
  std::optional<Message> WaitFor(uint16_t id, std::chrono::milliseconds timeout, size_t from = 0) const;
  // Writes every later message as one JSON line to the file (appending).
  bool OpenFile(const std::string& path, std::string* error);
  static std::string JsonLine(const Message& m);
  // Decodes the fields of each later message into Message::fields.
  void SetDescriber(std::function<std::string(const Message&)> describe);

 private:
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::vector<Message> messages_;
  std::function<std::string(const Message&)> describe_;
  FILE* file_ = nullptr;
};

struct SessionSettings {
  uint32_t version = 1;                 // answered to EncryptVer
  Bytes key;                            // RespKey key: 16, 24, 32 (or 20, 33 to test refusals)
  bool interleave = false;              // CheckAct and BatchProtocol before every message sent
  uint32_t key_reply_delay_ms = 0;      // the key reply waits this long after the key request
  SessionSettings();                    // a fixed 16-byte session key
};

class Session;

// How a session behaves after accepting. Run is called on the session's
// thread; the default loop hands every message to OnMessage until the link
// closes.
class PeerRole {
 public:
  virtual ~PeerRole() = default;
  virtual void Run(Session& session);
  virtual void OnMessage(Session& session, const Message& message) { (void)session, (void)message; }
};

// A role of handlers by message identifier.
class HandlerRole : public PeerRole {
 public:
  using Handler = std::function<void(Session&, const Message&)>;
  HandlerRole& On(uint16_t id, Handler handler) {
    handlers_[id] = std::move(handler);
    return *this;
  }
  void OnMessage(Session& session, const Message& message) override;

 private:
  std::map<uint16_t, Handler> handlers_;
};

class Session : private PacketQueue, private protocol::FrameCutterListener {
 public:
  Session(int fd, int index, SessionSettings settings, Recorder& recorder,
          std::chrono::steady_clock::time_point start, const std::atomic<bool>& stopping);
  ~Session() override;

  // The next message after the handshake ones (which are answered inside),
  // or nothing when the link closed, the timeout passed or the server stops.
  std::optional<Message> NextMessage(std::chrono::milliseconds timeout = std::chrono::milliseconds(-1));
  // Sends one message enciphered with the session's codec.
  bool Send(uint16_t id, const Bytes& body);
  template <class Body>
  bool SendBody(uint16_t id, const Body& body);
  // Sends bytes as they are (hostile frames).
  bool SendRaw(const Bytes& bytes);
  // Write mode: frames in n-byte pieces (0: whole), the header split in two.
  void SetWritePieces(size_t n) { pieces_ = n; }
  void SetSplitHeader(bool split) { split_header_ = split; }
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  bool Stopping() const { return stopping_.load(); }

  int index() const { return index_; }
  size_t received_count() const { return received_count_; }
  AesCfbCodec& codec() { return codec_; }
  const SessionSettings& settings() const { return settings_; }

 private:
  void HandlePacket(uint16_t id, uint8_t* body, uint16_t length) override;
  void OnBodyTooLong(uint16_t id, size_t announced) override;
  void OnNoBuffer(uint16_t id, uint16_t length) override;
  bool SendFrame(uint16_t id, const Bytes& body);
  bool WriteAll(const uint8_t* data, size_t n);

  int fd_;
  int index_;
  SessionSettings settings_;
  Recorder& recorder_;
  std::chrono::steady_clock::time_point start_;
  const std::atomic<bool>& stopping_;
  AesCfbCodec codec_;
  protocol::ServerHandshake handshake_;
  protocol::FrameCutter cutter_;
  std::vector<Message> inbox_;
  size_t inbox_next_ = 0;
  size_t received_count_ = 0;
  size_t pieces_ = 0;
  bool split_header_ = false;
};

struct PeerOptions {
  std::string bind_address = "127.0.0.1";  // anything else is refused
  uint16_t port = 0;                       // 0: ephemeral
  SessionSettings session;
  // Makes the role of each new session; empty: a role that only answers the handshake.
  std::function<std::unique_ptr<PeerRole>()> make_role;
};

class PeerServer {
 public:
  explicit PeerServer(PeerOptions options);
  ~PeerServer();
  PeerServer(const PeerServer&) = delete;
  PeerServer& operator=(const PeerServer&) = delete;

  // Binds, listens and starts accepting. False with the reason in `error`.
  bool Start(std::string* error);
  void Stop();
  uint16_t port() const { return port_; }
  // Writes the port as decimal text, atomically (temporary file, rename).
  bool WritePortFile(const std::string& path, std::string* error) const;
  Recorder& recorder() { return recorder_; }
  int sessions_started() const { return sessions_started_.load(); }
  // Sessions whose link closed (either side) and whose role finished.
  int sessions_ended() const { return sessions_ended_.load(); }

 private:
  void AcceptLoop();

  PeerOptions options_;
  int listen_fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread accept_thread_;
  std::mutex sessions_lock_;
  struct Running;
  std::vector<std::unique_ptr<Running>> sessions_;
  std::atomic<int> sessions_started_{0};
  std::atomic<int> sessions_ended_{0};
  Recorder recorder_;
  std::chrono::steady_clock::time_point start_;
};



// The plain bytes of a body.
template <class Body>
Bytes EncodeBody(const Body& body) {
  Bytes buf(protocol::kMaxBodySize);
  PacketStream out = PacketStream::Writer(buf.data(), buf.size());
  Protocol::V10::WriteBody(out, body);
  buf.resize(out.Position());
  return buf;
}

template <class Body>
bool Session::SendBody(uint16_t id, const Body& body) {
  return Send(id, EncodeBody(body));
}

}  // namespace peers
