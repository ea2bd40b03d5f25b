// Links of the desktop bus: the slot claim, connections, the service thread
// and its stop at process exit.
#include "bus_link.h"

#include "platform/kernel/desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace platform::user::detail::link {
namespace {

struct Bus {
  std::once_flag once;
  std::string folder;
  UniqueFd lock_fd;
  const UniqueFd wake_fd{eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
  // Fires when links a waiting thread watched may be unwatched now: the
  // service thread takes them back (HandBackLinks).
  const UniqueFd hand_back_fd{timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)};
  std::atomic<int64_t> hand_back_due{0};  // ns of the monotonic clock; 0 when not armed
  std::atomic<int> claimed{-1};
  std::mutex mu;  // everything below; never held with the layer lock
  UniqueFd listen_fd;
  std::map<int, std::shared_ptr<Connection>> outbound;
  std::vector<std::shared_ptr<Connection>> all;
  std::atomic<size_t> link_count{0};  // all.size(), read without mu
  std::map<uint64_t, std::shared_ptr<Pending>> pending;
  std::thread service;
  bool stopped = false;  // the process is ending: no new links, no thread
  std::atomic<uint64_t> next_id{1};
};

// Lives for the whole process: static destructors of other objects may
// still ask about windows after the service stopped.
Bus& B() {
  static Bus* bus = new Bus;
  return *bus;
}

void Wake() {
  uint64_t one = 1;
  ssize_t r = write(B().wake_fd.get(), &one, sizeof(one));
  (void)r;
}

// A thread that stopped watching links leaves them to the service thread
// after this long: a thread that waits again before then keeps reading them
// itself, without the service thread waking at all.
constexpr int64_t kHandBackNs = 2'000'000;

// How long a thread waiting for an answer looks before it sleeps.
constexpr int64_t kAnswerSpinNs = 50'000;

// A give-way that lasted longer than this gave the processor to a busy
// thread for its slice, and moved this thread behind it: giving way again
// would cost such a slice at every hop (a round trip of the pipe channel took
// 8 to 16 ms beside two busy loops). The thread then sleeps at once in its
// answer waits for a while instead; a wake-up puts it first again.
constexpr int64_t kLongGiveWayNs = 1'000'000;
constexpr int64_t kSleepOnlyNs = 5'000'000;
thread_local int64_t t_sleep_only_until = 0;

int64_t MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The service thread polls the links nobody watches once the timer fires
// (an armed timer that fires sooner serves as well).
void HandBackLinks() {
  Bus& b = B();
  const int64_t now = MonotonicNs();
  if (b.hand_back_due.load() > now + kHandBackNs / 2) return;
  itimerspec due{};
  due.it_value.tv_nsec = kHandBackNs;
  timerfd_settime(b.hand_back_fd.get(), 0, &due, nullptr);
  b.hand_back_due = now + kHandBackNs;
}

// A thread waits on the links again: a hand-back not yet due is called off,
// and the service thread does not wake for it.
void CancelHandBack() {
  Bus& b = B();
  if (b.hand_back_due.exchange(0) == 0) return;
  itimerspec off{};
  timerfd_settime(b.hand_back_fd.get(), 0, &off, nullptr);
}

void Drain(int fd) {
  uint64_t count;  // one read takes the whole count
  ssize_t taken = read(fd, &count, sizeof(count));
  (void)taken;
}

std::string SocketPath(const std::string& folder, int slot) { return folder + "/u" + std::to_string(slot) + ".sock"; }

bool SocketAddress(const std::string& path, sockaddr_un* addr) {
  *addr = {};
  addr->sun_family = AF_UNIX;
  if (path.size() >= sizeof(addr->sun_path)) return false;
  std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Same user only: the peer's credentials as the kernel saw them.
bool PeerIsUs(int fd, DWORD* pid) {
  ucred cred{};
  socklen_t len = sizeof(cred);
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != geteuid()) return false;
  *pid = static_cast<DWORD>(cred.pid);
  return true;
}

void ServiceThread();
void StopService();

// One service thread per process, started by the first window or the first
// call on a foreign window. False once the process is ending.
bool EnsureService() {
  Bus& b = B();
  std::lock_guard<std::mutex> g(b.mu);
  if (b.stopped) return false;
  if (!b.service.joinable()) {
    b.service = std::thread(ServiceThread);
    std::atexit(StopService);
  }
  return true;
}

void Claim() {
  Bus& b = B();
  b.folder = platform::DesktopFolder();
  if (b.folder.empty()) {
    b.claimed = 0;
    return;
  }
  for (int n = 1; n <= kMaxSlot; ++n) {
    std::string lock_path = b.folder + "/u" + std::to_string(n) + ".lock";
    UniqueFd lock(open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock || flock(lock.get(), LOCK_EX | LOCK_NB) != 0) continue;
    std::string sock = SocketPath(b.folder, n);
    sockaddr_un addr;
    if (!SocketAddress(sock, &addr)) break;
    unlink(sock.c_str());
    UniqueFd s(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!s || bind(s.get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || chmod(sock.c_str(), 0600) != 0 ||
        listen(s.get(), 64) != 0) {
      continue;
    }
    b.lock_fd = std::move(lock);
    {
      std::lock_guard<std::mutex> g(b.mu);
      b.listen_fd = std::move(s);
    }
    b.claimed = n;
    if (EnsureService()) Wake();
    return;
  }
  b.claimed = 0;  // no free slot: windows stay private to this process
}

// ---- connections ----

void Flush(Connection& c) {
  while (!c.out.empty()) {
    ssize_t r = send(c.fd.get(), c.out.data(), c.out.size(), MSG_NOSIGNAL);
    if (r > 0) {
      c.out.erase(0, static_cast<size_t>(r));
      continue;
    }
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (r < 0 && errno == EINTR) continue;
    c.dead = true;
    return;
  }
}

void FailPending(const std::shared_ptr<Connection>& c) {
  std::vector<std::shared_ptr<Pending>> failed;
  {
    std::lock_guard<std::mutex> g(B().mu);
    for (auto it = B().pending.begin(); it != B().pending.end();) {
      if (it->second->conn == c) {
        failed.push_back(it->second);
        it = B().pending.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = B().outbound.begin(); it != B().outbound.end();) {
      it = it->second == c ? B().outbound.erase(it) : std::next(it);
    }
  }
  auto lock = Lock();
  for (auto& p : failed) {
    p->done = true;
    p->ok = false;
    p->error = ERROR_BROKEN_PIPE;  // the process went away (or its slot changed hands)
    WakeLocked(p->waiter);
  }
}

void AddLinkLocked(const std::shared_ptr<Connection>& c) {
  c->poll_fd = c->fd.get();
  B().all.push_back(c);
  B().link_count = B().all.size();
}

void CloseConnection(const std::shared_ptr<Connection>& c) {
  {
    // No reader nor writer is using the descriptor.
    std::scoped_lock g(c->read_mu, c->write_mu);
    c->dead = true;
    c->poll_fd = -1;
    // Another thread's poll holds the socket until it wakes, so closing the
    // descriptor alone would leave the peer waiting: end the link itself.
    if (c->fd) shutdown(c->fd.get(), SHUT_RDWR);
    c->fd.reset();
  }
  {
    std::lock_guard<std::mutex> g(B().mu);
    auto& all = B().all;
    all.erase(std::remove(all.begin(), all.end(), c), all.end());
    B().link_count = all.size();
  }
  FailPending(c);
}

void HandleReply(uint64_t id, wire::Reader& r) {
  std::shared_ptr<Pending> p = TakePending(id);
  if (!p) return;  // abandoned
  LRESULT result = static_cast<LRESULT>(r.I64());
  DWORD error = r.U32();
  bool ok = r.U32() != 0;
  std::string data(r.p, r.n);
  auto lock = Lock();
  p->result = result;
  p->error = error;
  p->ok = ok && r.ok;
  p->data = std::move(data);
  p->done = true;
  WakeLocked(p->waiter);
}

// Requests come in on links others made, replies on ours; anything else
// drops the link.
bool OnFrame(const std::shared_ptr<Connection>& c, uint8_t type, uint64_t id, wire::Reader& payload) {
  if (type == wire::kRequest && c->slot < 0) {
    HandleRequest(c, id, payload);
  } else if (type == wire::kReply && c->slot >= 0) {
    HandleReply(id, payload);
  } else if (type == wire::kCancel && c->slot < 0) {
    // Sends are withdrawn by the sender's time-out alone; a late result is
    // simply dropped when it arrives.
  } else {
    return false;
  }
  return true;
}

void AcceptConnections(int listen_fd) {
  for (;;) {
    UniqueFd fd(accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (!fd) return;
    DWORD pid = 0;
    if (!PeerIsUs(fd.get(), &pid)) continue;  // only this user's processes talk to us
    auto c = std::make_shared<Connection>();
    c->fd = std::move(fd);
    c->peer_pid = pid;
    std::lock_guard<std::mutex> g(B().mu);
    AddLinkLocked(c);
  }
}

// Set while this thread handles frames of a link.
thread_local bool t_reading = false;

// Handles the whole frames the link has; false when it is to be closed.
bool ReadLink(const std::shared_ptr<Connection>& c) {
  std::lock_guard<std::mutex> g(c->read_mu);
  if (!c->fd) return false;
  const bool outer = t_reading;
  t_reading = true;
  auto status = c->in.ReadFrom(c->fd.get(), [&](uint8_t type, uint64_t id, wire::Reader& payload) {
    return OnFrame(c, type, id, payload);
  });
  t_reading = outer;
  return status == wire::FrameInput::Status::Open;
}

// What poll saw on a link: it is read, or closed when it failed.
void ServeReadable(const std::shared_ptr<Connection>& c, short revents) {
  bool closed = c->dead || (revents & (POLLERR | POLLNVAL));
  if (!closed && (revents & (POLLIN | POLLHUP))) closed = !ReadLink(c);
  if (closed) CloseConnection(c);
}

void ServeConnection(const std::shared_ptr<Connection>& c, short revents) {
  if (revents & POLLOUT) {
    std::lock_guard<std::mutex> g(c->write_mu);
    Flush(*c);
  }
  ServeReadable(c, revents);
}

void ServiceThread() {
  Bus& b = B();
  std::vector<pollfd> fds;
  std::vector<std::shared_ptr<Connection>> conns;
  for (;;) {
    fds.clear();
    int listen_fd;
    {
      std::lock_guard<std::mutex> g(b.mu);
      if (b.stopped) return;
      conns = b.all;
      listen_fd = b.listen_fd.get();
    }
    fds.push_back({b.wake_fd.get(), POLLIN, 0});
    fds.push_back({listen_fd, POLLIN, 0});  // -1 before the claim: ignored by poll
    fds.push_back({b.hand_back_fd.get(), POLLIN, 0});
    constexpr size_t kFirstLink = 3;
    for (auto& c : conns) {
      short events = 0;
      {
        std::lock_guard<std::mutex> g(c->write_mu);
        if (!c->out.empty()) events |= POLLOUT;
      }
      // A link a waiting thread watches is read by that thread; the one
      // that stops watching it last hands it back. Marked before looking,
      // so that the thread sees the mark or this one sees it unwatched.
      c->skipped = true;
      if (c->watchers.load() == 0) {
        c->skipped = false;
        events |= POLLIN;
      }
      fds.push_back({events ? c->poll_fd.load() : -1, events, 0});
    }
    int n = poll(fds.data(), fds.size(), 1000);
    if (n < 0 && errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (n <= 0) continue;
    if (fds[0].revents & POLLIN) Drain(b.wake_fd.get());
    if (fds[1].revents & POLLIN) AcceptConnections(listen_fd);
    if (fds[2].revents & POLLIN) {
      b.hand_back_due = 0;
      Drain(b.hand_back_fd.get());
    }
    for (size_t i = 0; i < conns.size(); ++i) ServeConnection(conns[i], fds[kFirstLink + i].revents);
  }
}

// At process exit: the thread ends, every link closes and whoever still
// waits for a reply is told the other side is gone.
void StopService() {
  Bus& b = B();
  std::thread service;
  std::vector<std::shared_ptr<Connection>> conns;
  {
    std::lock_guard<std::mutex> g(b.mu);
    b.stopped = true;
    service = std::move(b.service);
  }
  Wake();
  if (service.joinable()) {
    if (service.get_id() == std::this_thread::get_id()) {
      service.detach();
    } else {
      service.join();
    }
  }
  {
    std::lock_guard<std::mutex> g(b.mu);
    conns = b.all;
    b.listen_fd.reset();
  }
  for (auto& c : conns) CloseConnection(c);
}

}  // namespace

bool WriteFrame(const std::shared_ptr<Connection>& c, const std::string& frame) {
  if (!c) return false;
  bool ok, pending;
  {
    std::lock_guard<std::mutex> g(c->write_mu);
    if (c->dead) return false;
    c->out += frame;
    Flush(*c);
    ok = !c->dead;
    pending = !c->out.empty();
  }
  if (pending || !ok) Wake();
  return ok;
}

std::shared_ptr<Connection> ConnectTo(int slot) {
  Bus& b = B();
  {
    std::lock_guard<std::mutex> g(b.mu);
    if (b.stopped) return nullptr;
    auto it = b.outbound.find(slot);
    if (it != b.outbound.end() && !it->second->dead) return it->second;
  }
  std::string folder = FolderNow();
  if (folder.empty()) return nullptr;
  sockaddr_un addr;
  if (!SocketAddress(SocketPath(folder, slot), &addr)) return nullptr;
  UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd || connect(fd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) return nullptr;
  DWORD pid = 0;
  if (!PeerIsUs(fd.get(), &pid)) return nullptr;
  fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) | O_NONBLOCK);
  auto c = std::make_shared<Connection>();
  c->fd = std::move(fd);
  c->slot = slot;
  c->peer_pid = pid;
  {
    std::lock_guard<std::mutex> g(b.mu);
    auto it = b.outbound.find(slot);
    if (it != b.outbound.end() && !it->second->dead) return it->second;  // ours closes
    b.outbound[slot] = c;
    AddLinkLocked(c);
  }
  // A process without windows still needs the thread for the replies.
  if (!EnsureService()) return nullptr;
  Wake();
  return c;
}

void AddPending(const std::shared_ptr<Pending>& p) {
  std::lock_guard<std::mutex> g(B().mu);
  B().pending[p->id] = p;
}

void RemovePending(uint64_t id) {
  std::lock_guard<std::mutex> g(B().mu);
  B().pending.erase(id);
}

std::shared_ptr<Pending> TakePending(uint64_t id) {
  std::lock_guard<std::mutex> g(B().mu);
  auto it = B().pending.find(id);
  if (it == B().pending.end()) return nullptr;
  auto p = it->second;
  B().pending.erase(it);
  return p;
}

uint64_t NextRequestId() { return B().next_id++; }

std::string FolderNow() {
  Bus& b = B();
  return b.claimed >= 0 ? b.folder : platform::DesktopFolder();
}

int OwnSlot() {
  Bus& b = B();
  std::call_once(b.once, Claim);
  return b.claimed;
}

int ClaimedSlot() { return B().claimed; }

int SlotLockFd() { return B().lock_fd.get(); }

}  // namespace platform::user::detail::link

namespace platform::user::detail {

bool WaitReadingLinks(std::unique_lock<std::mutex>& lock, ThreadQueue& q, uint64_t seen, DWORD timeout_ms,
                      bool answer_due) {
  using namespace link;
  Bus& b = B();
  if (link::t_reading || b.link_count.load() == 0) return false;
  if (!q.wake_fd) {
    q.wake_fd.reset(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!q.wake_fd) return false;
  }
  if (q.wakes.load() != seen) return true;
  // From here on a wake of the queue is written to its descriptor too.
  ++q.fd_waiting;
  const int wake_fd = q.wake_fd.get();
  lock.unlock();
  // Kept for the thread's next wait (no allocation per wait); never nested.
  thread_local std::vector<std::shared_ptr<Connection>> conns;
  thread_local std::vector<pollfd> fds;
  {
    std::lock_guard<std::mutex> g(b.mu);
    if (!b.stopped) conns.assign(b.all.begin(), b.all.end());
  }
  fds.clear();
  fds.push_back({wake_fd, POLLIN, 0});
  for (auto& c : conns) {
    ++c->watchers;
    fds.push_back({c->poll_fd.load(), POLLIN, 0});
  }
  // Every link is watched now (one added meanwhile wakes the service thread).
  // An answer wait, a few microseconds after the last, leaves the hand-back
  // as it is: calling it off and arming it again each time would cost two
  // calls a hop, against one wake of the service thread in 2 ms.
  if (!answer_due && b.hand_back_due.load() != 0) CancelHandBack();
  const int ms = timeout_ms == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(timeout_ms, 0x7FFFFFFF));
  int ready = 0;
  int64_t now = answer_due && ms != 0 ? MonotonicNs() : 0;
  if (now != 0 && now >= t_sleep_only_until) {
    const int64_t until = now + kAnswerSpinNs;
    // The request has only just gone, so the other end goes first (it may
    // have been woken on this processor): a look before giving way finds
    // nothing and costs a call per hop.
    bool long_give_way = false;
    do {
      sched_yield();
      const int64_t after = MonotonicNs();
      long_give_way = after - now > kLongGiveWayNs;
      now = after;
    } while ((ready = poll(fds.data(), fds.size(), 0)) == 0 && now < until && !long_give_way);
    if (long_give_way) t_sleep_only_until = now + kSleepOnlyNs;
  }
  if (ready == 0) ready = poll(fds.data(), fds.size(), ms);
  // Unwatched before serving: what is served may wait on links itself.
  bool hand_back = false;
  for (auto& c : conns) {
    if (--c->watchers == 0 && c->skipped) hand_back = true;
  }
  if (hand_back) HandBackLinks();
  if (ready > 0) {
    if (fds[0].revents & POLLIN) Drain(wake_fd);
    for (size_t i = 0; i < conns.size(); ++i) {
      if (fds[i + 1].revents) ServeReadable(conns[i], fds[i + 1].revents);
    }
  }
  conns.clear();  // the links are not kept alive by a waiter
  lock.lock();
  --q.fd_waiting;
  return true;
}

}  // namespace platform::user::detail
