// Loopback servers for tests and the demo, on 127.0.0.1 only: a TCP server
// that runs a handler per connection, and SOCKS5 and HTTP CONNECT proxies
// that relay to the loopback target they are asked for. The HTTP responder
// (peers/http_responder.h) stands on the same server.
#pragma once

#include <atomic>
#include "platform/kernel/unique_fd.h"
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace peers {

// Blocking helpers on a connected descriptor, bounded by `ms` of real time.
bool ReadExact(int fd, size_t n, std::string* out, int ms = 5000);
// Reads until the peer closes (or `ms` pass); what arrived.
std::string ReadToEnd(int fd, int ms = 5000);
bool WriteAll(int fd, const std::string& bytes);
// Reads up to and including "\r\n\r\n" (at most 64 KiB).
bool ReadHeader(int fd, std::string* out, int ms = 5000);

// Listens on 127.0.0.1 (an ephemeral port); each accepted connection runs
// `handler(fd)` on a thread of its own. Stop (or destruction) wakes every
// handler's reads and joins them.
class LoopbackServer {
 public:
  using Handler = std::function<void(int fd)>;
  // `port` 0: an ephemeral port.
  explicit LoopbackServer(Handler handler, uint16_t port = 0);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  uint16_t port() const { return port_; }
  int accepted() const { return accepted_.load(); }
  bool stopping() const { return stopping_.load(); }
  void Stop();

 private:
  void AcceptLoop();

  Handler handler_;
  platform::UniqueFd listen_fd_;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> accepted_{0};
  std::thread accept_thread_;
  std::mutex lock_;
  std::vector<platform::UniqueFd> fds_;
  std::vector<std::thread> sessions_;
};

// What a proxy was asked for.
struct ProxyRequest {
  std::string host;
  uint16_t port = 0;
  std::string user;
  std::string password;
};

// A SOCKS5 (type 1) or HTTP CONNECT (type 2) proxy. With a user set it
// demands those credentials (SOCKS5 method 2, HTTP Basic) and refuses
// others (HTTP with `refusal_status`); then it connects to the target and
// relays both ways. Only 127.0.0.1 and "localhost" are reached; other
// targets are dropped.
class LoopbackProxy {
 public:
  LoopbackProxy(int type, std::string user = "", std::string password = "", int refusal_status = 407);
  uint16_t port() const { return server_.port(); }
  std::vector<ProxyRequest> requests();
  // Called on the session's thread with each request as it is recorded.
  void SetObserver(std::function<void(const ProxyRequest&)> observer);

 private:
  void Serve(int fd);
  void ServeSocks5(int fd);
  void ServeHttp(int fd);
  void Relay(int client, const std::string& host, uint16_t port, const std::string& greeting);
  void Record(const ProxyRequest& request);

  int type_;
  std::string user_, password_;
  int refusal_status_;
  std::mutex lock_;
  std::vector<ProxyRequest> requests_;
  std::function<void(const ProxyRequest&)> observer_;
  LoopbackServer server_;
};

// A port on 127.0.0.1 that nobody listens on: bound, read, closed. 0 on failure.
uint16_t RefusedPort();

// Writes the port as one line to the file, atomically (a temporary file
// renamed over it), so a reader never sees half of it.
bool WritePortFile(const std::string& path, uint16_t port, std::string* error);

// Connects to 127.0.0.1:port; -1 on failure.
int ConnectLoopback(uint16_t port);

}  // namespace peers
