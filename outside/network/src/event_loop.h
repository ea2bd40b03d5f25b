// The transport's I/O thread: one epoll loop for every socket of the
// process. Handlers are called on the loop thread for the events of their
// registrations; they check the token under their own lock, so a
// registration removed meanwhile is never acted on.
#pragma once

#include <cstdint>
#include "platform/kernel/unique_fd.h"
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "byte_queue.h"

namespace network {

class IoHandler {
 public:
  virtual ~IoHandler() = default;
  // On the loop thread: epoll events of the registration `token`.
  virtual void OnIo(uint64_t token, uint32_t events) = 0;
  // On the loop thread: the deadline set for `token` has passed.
  virtual void OnDeadline(uint64_t token) { (void)token; }
};

class EventLoop {
 public:
  // The process's loop, started on first use and kept until the process ends.
  static EventLoop& Instance();

  // Registers `fd`, watching `events` (0: registered, not watched). The
  // token, 0 when the loop cannot take it.
  uint64_t Add(int fd, uint32_t events, std::weak_ptr<IoHandler> handler);
  // Changes what is watched (0: nothing, not even hang-ups).
  void Watch(uint64_t token, uint32_t events);
  // OnDeadline comes once `ms` from now, unless the deadline is cleared
  // (ms < 0), replaced or the registration removed first.
  void SetDeadline(uint64_t token, int ms);
  // Forgets the registration; the descriptor is left to the caller.
  void Remove(uint64_t token);
  // Takes a closed socket's descriptor with the bytes it still had to send:
  // they go out in the background, then the descriptor is closed (at the
  // latest after kLingerMs).
  void Linger(platform::UniqueFd fd, ByteQueue unsent);

  static constexpr int kLingerMs = 10000;

 private:
  EventLoop();
  struct Registration;
  void WatchLocked(uint64_t token, Registration& r, uint32_t events);
  void Run();
  void ServeLinger(uint64_t token, uint32_t events);
  void ExpireLingers();
  void ExpireDeadlines();
  int WaitTimeoutMs();

  struct Registration {
    int fd = -1;
    uint32_t events = 0;
    bool in_epoll = false;
    int64_t deadline_ms = 0;  // 0: none
    std::weak_ptr<IoHandler> handler;
  };
  struct Lingering {
    platform::UniqueFd fd;
    ByteQueue unsent;
    int64_t deadline_ms = 0;
  };

  int epoll_ = -1;
  int wake_ = -1;
  std::mutex lock_;
  uint64_t next_token_ = 2;
  std::unordered_map<uint64_t, Registration> registrations_;
  std::unordered_map<uint64_t, Lingering> lingering_;
  std::thread thread_;
};

}  // namespace network
