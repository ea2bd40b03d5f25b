// The TCP socket of the transport: non-blocking I/O on the event loop,
// events to the sink on the thread that created the socket.
//
// The loop thread moves bytes between the network and two bounded
// buffers and marks events pending; the owner thread takes one pending
// event per wake-up and calls the sink without any lock held, so the sink
// may Close, Release or connect again from inside a callback. "Data
// arrived" follows the window-message model: it is reported again after
// each Recv while unread data remains (and when new data arrives after a
// Recv), never while the reader has not read since the last report.
#pragma once

#include <netinet/in.h>
#include "platform/kernel/unique_fd.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "byte_queue.h"
#include "event_loop.h"
#include "owner_thread.h"
#include "outside/transport.h"
#include "pipe_link.h"
#include "proxy_handshake.h"

namespace network {

class TcpSocket final : public TransportSocket,
                        public Endpoint,
                        public IoHandler,
                        public std::enable_shared_from_this<TcpSocket> {
 public:
  // A registered socket of the kind (plain or proxy) owned by the calling
  // thread; null when the thread cannot receive events.
  static TcpSocket* Create(DWORD kind);

  TcpSocket(DWORD kind, std::shared_ptr<OwnerThread> owner);
  ~TcpSocket() override;

  void Release() override;
  void SetSink(SocketSink* sink) override;
  BOOL Connect(uint16_t port, const char* host) override;
  void Close() override;
  int Send(const void* data, int length, int flags = 0) override;
  int Recv(void* buffer, int length, int flags = 0) override;
  void SetProxy(uint16_t type, int port, const char* host, const char* user, const char* password) override;
  BOOL IsFailed() override;
  int GetErrorCode() override;
  BOOL IsConnected() override;
  BOOL IsOpen() override;
  BOOL IsListening() override;
  BOOL Bind(const char* host, uint16_t port) override;
  BOOL Listen(int backlog) override;
  BOOL Accept(TransportSocket* into) override;
  BOOL GetSockName(char* host, int host_size, uint16_t* port) override;
  BOOL GetPeerName(char* host, int host_size, uint16_t* port) override;
  DWORD GetPeerProcessId() override;

  void RunPending() override;
  void OnIo(uint64_t token, uint32_t events) override;
  void OnDeadline(uint64_t token) override;

 private:
  enum class State { kIdle, kResolving, kConnecting, kProxy, kConnected, kBound, kListening };

  void OnResolved(uint64_t attempt, bool found, in_addr address, uint16_t port);
  void AdoptAccepted(int fd);

  void CloseLocked();
  void DropDescriptorLocked();
  void StartTcpLocked(in_addr address, uint16_t port);
  void OnTransportUpLocked();
  void ServeProxyLocked(uint32_t events);
  void ReadLocked();
  bool FlushLocked();
  void FailConnectLocked(int error);
  void LinkBrokenLocked(int error);
  void UpdateInterestLocked();
  bool HasDeliverableLocked() const;
  void WakeLocked();
  void ForgetProxyPasswordLocked();
  bool ViaProxyLocked() const;

  // Set while connected over the window-message channel; used on the
  // owner thread only, never under lock_ (the channel sends re-enter).
  std::unique_ptr<PipeLink> pipe_;

  const DWORD kind_;
  const std::shared_ptr<OwnerThread> owner_;
  uint32_t id_ = 0;

  std::mutex lock_;
  SocketSink* sink_ = nullptr;
  State state_ = State::kIdle;
  platform::UniqueFd fd_;
  uint64_t token_ = 0;
  uint64_t attempt_ = 0;  // changes with every Connect and Close

  uint16_t proxy_type_ = 0;
  int proxy_port_ = 0;
  std::string proxy_host_, proxy_user_, proxy_password_;
  std::string target_host_;
  uint16_t target_port_ = 0;
  std::unique_ptr<ProxyHandshake> handshake_;

  ByteQueue received_;
  ByteQueue unsent_;
  bool peer_done_ = false;     // nothing more will arrive
  bool broken_ = false;        // the link failed; nothing more can be sent
  bool read_armed_ = true;     // the reader has read since the last report
  bool accept_armed_ = false;  // Accept was called since the last report
  bool send_ready_wanted_ = false;

  bool connect_pending_ = false;
  int connect_error_ = 0;
  bool accept_pending_ = false;
  bool send_ready_pending_ = false;
  bool close_pending_ = false;
  int close_error_ = 0;
  bool posted_ = false;

  bool failed_ = false;
  int error_ = 0;
};

// A Winsock-style code for an errno value.
int NetErrorOf(int errno_value);

}  // namespace network
