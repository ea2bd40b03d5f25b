// An in-memory transport for unit tests: sockets whose Recv results are
// scripted (byte runs, short reads, 0, -1), whose connect and close events
// the test delivers, and which record every Send. Sink calls happen on the
// test's thread, inside the delivery calls.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "outside/transport.h"

namespace protocol::testing {

class MemorySocket : public TransportSocket {
 public:
  explicit MemorySocket(DWORD kind) : kind_(kind) {}

  // Script of receive results, taken in order by Recv: a run of bytes (a
  // Recv takes up to its length from the front run), or a bare result (0 or
  // -1) that one Recv returns without bytes.
  void QueueBytes(const std::vector<uint8_t>& run);
  void QueueRecvResult(int result);
  bool HasQueued() const { return !script_.empty(); }

  // Calls OnReceive(this, 0) while scripted results remain, as a
  // level-triggered transport does; stops when a call read nothing.
  // Returns the number of notifications.
  int Pump(int limit = 1 << 20);
  // Queues the run, then pumps.
  int Deliver(const std::vector<uint8_t>& run);
  void DeliverConnect(int error);
  void DeliverClose(int error);
  void DeliverReceiveError(int error);

  // What the socket was asked.
  DWORD kind() const { return kind_; }
  SocketSink* sink() const { return sink_; }
  const std::vector<std::vector<uint8_t>>& sent() const { return sent_; }
  std::vector<uint8_t> SentBytes() const;  // every Send, joined
  void ClearSent() { sent_.clear(); }
  int connect_calls() const { return connect_calls_; }
  int close_calls() const { return close_calls_; }
  uint16_t connect_port() const { return connect_port_; }
  const std::string& connect_host() const { return connect_host_; }
  bool released() const { return released_; }
  int recv_calls() const { return recv_calls_; }

  // TransportSocket.
  void Release() override { released_ = true; }
  void SetSink(SocketSink* sink) override { sink_ = sink; }
  BOOL Connect(uint16_t port, const char* host) override;
  void Close() override;
  int Send(const void* data, int length, int flags = 0) override;
  int Recv(void* buffer, int length, int flags = 0) override;
  void SetProxy(uint16_t, int, const char*, const char*, const char*) override {}
  BOOL IsFailed() override { return failed_; }
  int GetErrorCode() override { return error_; }
  BOOL IsConnected() override { return connected_; }
  BOOL IsOpen() override { return open_; }
  BOOL IsListening() override { return FALSE; }
  BOOL Bind(const char*, uint16_t) override { return FALSE; }
  BOOL Listen(int) override { return FALSE; }
  BOOL Accept(TransportSocket*) override { return FALSE; }
  BOOL GetSockName(char*, int, uint16_t*) override { return FALSE; }
  BOOL GetPeerName(char*, int, uint16_t*) override { return FALSE; }
  DWORD GetPeerProcessId() override { return 0; }

 private:
  struct Item {
    std::vector<uint8_t> bytes;
    size_t taken = 0;
    int result = 0;  // used when bytes is empty
  };
  DWORD kind_;
  SocketSink* sink_ = nullptr;
  std::deque<Item> script_;
  std::vector<std::vector<uint8_t>> sent_;
  std::string connect_host_;
  uint16_t connect_port_ = 0;
  int connect_calls_ = 0;
  int close_calls_ = 0;
  int recv_calls_ = 0;
  bool connected_ = false;
  bool open_ = false;
  bool failed_ = false;
  int error_ = 0;
  bool released_ = false;
};

// The factory of the in-memory transport. Sockets live until Reset.
class MemoryTransport {
 public:
  static QTPInterfaceFn Interface();
  // The next `count` creations return null.
  static void FailNextCreate(int count = 1);
  static MemorySocket* Last();
  static size_t Count();
  static void Reset();
};

}  // namespace protocol::testing
