/*
 * Runs one background thread that waits in epoll and passes events and expired deadlines to
 * handlers, which it finds by token. Other threads change the registrations under one mutex, and
 * wake the thread through an eventfd when its waiting time may have become too long. Handlers are
 * called with that mutex released, so they may call back into the loop. Closed sockets with unsent
 * bytes live in a second map, which the loop serves itself until the bytes are out, the connection
 * fails or their time is up.
 */
#include "event_loop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

namespace network {
namespace {

// Registrations and lingering sockets share one counter that starts at 2, so neither can collide
// with this token or with 0, the failure result of Add.
constexpr uint64_t kWakeToken = 1;

// The steady clock keeps deadlines unaffected by changes of the system time.
int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

EventLoop& EventLoop::Instance() {
  // Never destroyed: its thread runs until the process ends.
  static EventLoop* loop = new EventLoop;
  return *loop;
}

EventLoop::EventLoop() {
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = kWakeToken;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &ev);
  thread_ = std::thread([this] { Run(); });
  thread_.detach();
}

// Only a weak reference is stored: a registration does not keep its handler alive, and events for
// a destroyed handler are dropped.
uint64_t EventLoop::Add(int fd, uint32_t events, std::weak_ptr<IoHandler> handler) {
  if (epoll_ < 0 || fd < 0) return 0;
  std::lock_guard<std::mutex> lock(lock_);
  const uint64_t token = next_token_++;
  Registration& r = registrations_[token];
  r.fd = fd;
  r.handler = std::move(handler);
  WatchLocked(token, r, events);
  return token;
}

void EventLoop::Watch(uint64_t token, uint32_t events) {
  std::lock_guard<std::mutex> lock(lock_);
  auto found = registrations_.find(token);
  if (found != registrations_.end()) WatchLocked(token, found->second, events);
}

// The caller holds lock_. When adding to epoll fails, in_epoll stays false, so a later Watch with
// the same events tries again.
void EventLoop::WatchLocked(uint64_t token, Registration& r, uint32_t events) {
  if (r.in_epoll && r.events == events) return;
  epoll_event ev{};
  ev.events = events;
  ev.data.u64 = token;
  if (events == 0) {
    // Hang-ups are reported even for an empty set; a socket that is not
    // read must not wake the loop over and over.
    if (r.in_epoll) epoll_ctl(epoll_, EPOLL_CTL_DEL, r.fd, nullptr);
    r.in_epoll = false;
  } else if (r.in_epoll) {
    epoll_ctl(epoll_, EPOLL_CTL_MOD, r.fd, &ev);
  } else {
    r.in_epoll = epoll_ctl(epoll_, EPOLL_CTL_ADD, r.fd, &ev) == 0;
  }
  r.events = events;
}

void EventLoop::SetDeadline(uint64_t token, int ms) {
  std::lock_guard<std::mutex> lock(lock_);
  auto found = registrations_.find(token);
  if (found == registrations_.end()) return;
  // 0 is reserved for "no deadline", so a negative ms clears it; ms = 0 is due at once.
  found->second.deadline_ms = ms < 0 ? 0 : NowMs() + ms;
  uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(wake_, &one, sizeof one);  // the loop's time-out changes
}

void EventLoop::Remove(uint64_t token) {
  std::lock_guard<std::mutex> lock(lock_);
  auto found = registrations_.find(token);
  if (found == registrations_.end()) return;
  if (found->second.in_epoll) epoll_ctl(epoll_, EPOLL_CTL_DEL, found->second.fd, nullptr);
  registrations_.erase(found);
}

void EventLoop::Linger(platform::UniqueFd fd, ByteQueue unsent) {
  if (unsent.empty() || epoll_ < 0) return;
  std::lock_guard<std::mutex> lock(lock_);
  const uint64_t token = next_token_++;
  epoll_event ev{};
  ev.events = EPOLLOUT;
  ev.data.u64 = token;
  if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd.get(), &ev) != 0) return;
  lingering_[token] = Lingering{std::move(fd), std::move(unsent), NowMs() + kLingerMs};
  uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(wake_, &one, sizeof one);  // the loop's time-out changes
}

void EventLoop::ServeLinger(uint64_t token, uint32_t events) {
  std::lock_guard<std::mutex> lock(lock_);
  auto found = lingering_.find(token);
  if (found == lingering_.end()) return;
  Lingering& l = found->second;
  bool done = (events & (EPOLLERR | EPOLLHUP)) != 0;
  while (!done && !l.unsent.empty()) {
    // MSG_DONTWAIT matters because lock_ is held here: a blocking send would stall the loop and
    // every thread that calls into it.
    ssize_t n = send(l.fd.get(), l.unsent.data(), l.unsent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      l.unsent.Drop(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A full socket buffer is no failure; the entry stays and the next EPOLLOUT continues with
      // the remaining bytes.
      done = n < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
      break;
    }
  }
  if (done || l.unsent.empty()) {
    // Leaves epoll before the erase, which destroys the entry and the descriptor it owns.
    epoll_ctl(epoll_, EPOLL_CTL_DEL, l.fd.get(), nullptr);
    lingering_.erase(found);
  }
}

void EventLoop::ExpireLingers() {
  std::lock_guard<std::mutex> lock(lock_);
  const int64_t now = NowMs();
  for (auto it = lingering_.begin(); it != lingering_.end();) {
    if (it->second.deadline_ms <= now) {
      epoll_ctl(epoll_, EPOLL_CTL_DEL, it->second.fd.get(), nullptr);
      it = lingering_.erase(it);
    } else {
      ++it;
    }
  }
}

void EventLoop::ExpireDeadlines() {
  // Due handlers are collected under the lock and called after it is released, because OnDeadline
  // may call SetDeadline or Remove, which take the same non-recursive mutex. The shared pointers
  // keep the handlers alive until then.
  std::vector<std::pair<uint64_t, std::shared_ptr<IoHandler>>> due;
  {
    std::lock_guard<std::mutex> lock(lock_);
    const int64_t now = NowMs();
    for (auto& [token, r] : registrations_) {
      if (r.deadline_ms == 0 || r.deadline_ms > now) continue;
      // Cleared before the call, so it fires once and a new deadline set inside OnDeadline
      // survives.
      r.deadline_ms = 0;
      if (auto handler = r.handler.lock()) due.emplace_back(token, std::move(handler));
    }
  }
  for (auto& [token, handler] : due) handler->OnDeadline(token);
}

// Until the next deadline; lingering sockets are checked twice a second.
int EventLoop::WaitTimeoutMs() {
  std::lock_guard<std::mutex> lock(lock_);
  // -1 lets epoll_wait sleep without limit. With a lingering socket, a deadline 120 ms away gives
  // 120, one 3000 ms away gives 500.
  int64_t timeout = lingering_.empty() ? -1 : 500;
  const int64_t now = NowMs();
  for (const auto& [token, r] : registrations_) {
    if (r.deadline_ms == 0) continue;
    const int64_t left = r.deadline_ms > now ? r.deadline_ms - now : 0;
    if (timeout < 0 || left < timeout) timeout = left;
  }
  return static_cast<int>(timeout);
}

void EventLoop::Run() {
  std::vector<epoll_event> events(64);
  for (;;) {
    const int timeout = WaitTimeoutMs();
    int n = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), timeout);
    // An interrupted wait leaves n at -1: the event loop below is skipped, but the expiry checks
    // still run.
    if (n < 0 && errno != EINTR) return;
    for (int i = 0; i < n; ++i) {
      const uint64_t token = events[i].data.u64;
      if (token == kWakeToken) {
        uint64_t count;
        // Reading resets the eventfd counter; left unread, it would make every following
        // epoll_wait return at once.
        [[maybe_unused]] ssize_t r = read(wake_, &count, sizeof count);
        continue;
      }
      std::shared_ptr<IoHandler> handler;
      bool lingering = false;
      {
        std::lock_guard<std::mutex> lock(lock_);
        // An earlier handler in this batch may have removed the token. It is then in neither map
        // and the event is dropped; tokens are not reused, so it cannot reach a newer
        // registration.
        if (auto found = registrations_.find(token); found != registrations_.end()) {
          handler = found->second.handler.lock();
        } else {
          lingering = lingering_.count(token) != 0;
        }
      }
      if (handler) handler->OnIo(token, events[i].events);
      if (lingering) ServeLinger(token, events[i].events);
    }
    ExpireLingers();
    ExpireDeadlines();
  }
}

}  // namespace network
