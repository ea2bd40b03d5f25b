/*
 * Carries WinSock calls out on native IPv4 TCP sockets and turns epoll readiness into messages
 * posted to a window. Callers hold plain numbers; a registry maps them to shared socket records,
 * and one detached thread waits on epoll, looks up the record for the reported number and posts
 * what its selection asks for. Posting a read or accept event disarms it until the window answers
 * with recv or accept, and the epoll interest is then worked out again from the record. The
 * registry lock and a socket's lock are not held together: lookups release the first before the
 * second is taken. WSAStartup has to succeed before sockets can be made or used.
 */
#include "platform/winsock/winsock.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <strings.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/unique_fd.h"
#include "platform/user/system.h"
#include "platform/user/winuser.h"

namespace platform::winsock {
namespace {

// Several errno values share one result, so the mapping cannot be reversed: EPIPE and ECONNRESET
// both give WSAECONNRESET, and a connect still in progress reads as WSAEWOULDBLOCK like EAGAIN. A
// value without a case falls to WSAEINVAL.
int ErrorFromErrno(int e) {
  switch (e) {
    case EINTR: return WSAEINTR;
    case EBADF: return WSAENOTSOCK;
    case EACCES: case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE: case ENFILE: return WSAEMFILE;
    case EAGAIN: case EINPROGRESS: return WSAEWOULDBLOCK;
    case EALREADY: return WSAEALREADY;
    case ENOTSOCK: return WSAENOTSOCK;
    case EDESTADDRREQ: return WSAEDESTADDRREQ;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTOTYPE: return WSAEPROTOTYPE;
    case ENOPROTOOPT: return WSAENOPROTOOPT;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET: case EPIPE: return WSAECONNRESET;
    case ENOBUFS: case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTUNREACH: case EHOSTDOWN: return WSAEHOSTUNREACH;
    default: return WSAEINVAL;
  }
}

// Returns SOCKET_ERROR so that int functions can set the error and return in one statement.
// Functions with another return type drop that value with the comma operator, as in `Fail(...),
// INVALID_SOCKET`.
int Fail(int error) {
  SetLastError(static_cast<DWORD>(error));
  return SOCKET_ERROR;
}

// connect takes a fresh socket to kConnected, kConnecting or kFailed, and the loop settles
// kConnecting into one of the other two. listen sets kListening, and an accepted socket begins at
// kConnected.
enum class State { kFresh, kConnecting, kConnected, kListening, kFailed };

// One open socket. Everything is guarded by `lock`; the I/O thread and the
// callers' threads both take it, and notifications are posted under it, so
// once a socket is closed or re-selected nothing more is posted for it.
struct Socket {
  std::mutex lock;
  // Set by AddSocket before the record enters the map. The same number is the epoll token and the
  // wParam of posted messages.
  SOCKET handle = INVALID_SOCKET;
  platform::UniqueFd fd;
  State state = State::kFresh;
  // Tells a thread that fetched the record before the close, and gets the lock after it, that the
  // descriptor is gone.
  bool closed = false;
  bool nonblocking = false;
  // The selection.
  HWND window = 0;
  UINT message = 0;
  // A mask of FD_ bits; with zero nothing is watched or posted.
  long events = 0;
  // Re-enabling: a posted FD_READ waits for recv, FD_ACCEPT for accept,
  // FD_WRITE for a send that would block.
  bool read_armed = true;
  bool accept_armed = true;
  bool write_wanted = false;
  // Nothing clears this, so FD_CLOSE is posted at most once per socket.
  bool close_posted = false;
  bool peer_gone = false;  // the peer's end hung up (seen by the loop)
  // Zero means the descriptor is not registered with epoll, which decides between adding,
  // modifying and deleting.
  uint32_t watched = 0;    // what epoll watches for it
};

// The sockets of the process and the I/O thread that watches them.
struct Registry {
  std::mutex lock;
  int started = 0;
  // Starts at 1 because token 0 in epoll belongs to the wake descriptor.
  SOCKET next = 1;
  std::map<SOCKET, std::shared_ptr<Socket>> open;
  pid_t owner = 0;  // the process whose loop runs (a forked child starts afresh)
  int epoll = -1;
  int wake = -1;
};

Registry& R() {
  static Registry* registry = new Registry;  // its thread runs until the process ends
  return *registry;
}

// The event goes into the low word of lParam and the error into the high word: FD_CLOSE (0x20)
// with WSAECONNRESET (10054, 0x2746) gives 0x27460020. An event outside the selection is dropped
// silently, while the flags the caller changed stay changed.
void Post(Socket& s, long event, int error) {
  if (!s.window || !(s.events & event)) return;
  const LPARAM lparam = static_cast<LPARAM>(static_cast<DWORD>(event) | (static_cast<DWORD>(error) << 16));
  PostMessageA(s.window, s.message, static_cast<WPARAM>(s.handle), lparam);
}

// A failed ioctl counts as no pending data.
int PendingBytes(int fd) {
  int n = 0;
  return ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

// Reading SO_ERROR also clears it in the kernel, so callers ask once and keep the answer. If
// getsockopt itself fails, its errno stands in for the socket's error.
int SocketError(int fd) {
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

// Works out what the loop must watch for the socket's state and selection.
void UpdateWatchLocked(Socket& s) {
  // Stays zero for closed or unselected sockets and for the fresh and failed states, which takes
  // them out of epoll below.
  uint32_t want = 0;
  if (!s.closed && s.window && s.events) {
    switch (s.state) {
      case State::kConnecting:
        // A pending connect shows its end, good or bad, as writability or an error condition.
        want = EPOLLOUT;
        break;
      case State::kListening:
        if (s.accept_armed && (s.events & FD_ACCEPT)) want = EPOLLIN;
        break;
      case State::kConnected:
        if (!s.close_posted) {
          // epoll is level-triggered here: with unread data and an FD_READ still unanswered,
          // EPOLLIN would wake the loop without pause, so it is watched only while reads are
          // armed. FD_CLOSE alone needs EPOLLIN too, because the end of the stream is found by
          // reading.
          if (s.read_armed && (s.events & (FD_READ | FD_CLOSE))) want |= EPOLLIN | EPOLLRDHUP;
          // A hang-up keeps firing: watch nothing more until the reader
          // has taken what was reported.
          if (s.write_wanted && (s.events & FD_WRITE) && !s.peer_gone) want |= EPOLLOUT;
        }
        break;
      default:
        break;
    }
  }
  Registry& r = R();
  if (want == s.watched || r.epoll < 0) return;
  epoll_event ev{};
  ev.events = want;
  ev.data.u64 = s.handle;
  if (want == 0) {
    // Deleting is not the same as modifying to an empty mask: epoll reports EPOLLERR and EPOLLHUP
    // even when they were not asked for, so a registered socket could still wake the loop.
    epoll_ctl(r.epoll, EPOLL_CTL_DEL, s.fd.get(), nullptr);
  } else if (s.watched == 0) {
    // Recording a failed add as zero makes the next update try to add it again.
    if (epoll_ctl(r.epoll, EPOLL_CTL_ADD, s.fd.get(), &ev) != 0) want = 0;
  } else {
    epoll_ctl(r.epoll, EPOLL_CTL_MOD, s.fd.get(), &ev);
  }
  s.watched = want;
}

// Reading side of a connected socket: data first, the close once the data
// reported before it was taken.
void CheckInputLocked(Socket& s, uint32_t io) {
  // An unanswered FD_READ holds back further reads and the close alike; recv arms reading again,
  // and the level-triggered epoll then reports whatever is still there.
  if (!s.read_armed || s.close_posted) return;
  if (PendingBytes(s.fd.get()) > 0) {
    s.read_armed = false;
    Post(s, FD_READ, 0);
    return;
  }
  char byte;
  // No pending bytes can mean either an empty queue or the end of the stream. Peeking tells them
  // apart without consuming anything: 0 is the end, EAGAIN is merely empty.
  const ssize_t n = ::recv(s.fd.get(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) ||
      (n < 0 && (io & EPOLLHUP))) {
    const int error = n < 0 ? ErrorFromErrno(errno) : 0;
    s.close_posted = true;
    // An empty queue on a hung-up socket arrives here with EAGAIN, which maps to WSAEWOULDBLOCK;
    // that only says there was nothing to read, so the close is reported with error 0.
    Post(s, FD_CLOSE, error == WSAEWOULDBLOCK ? 0 : error);
  } else if (n > 0) {
    // Data came in between the byte count and the peek.
    s.read_armed = false;
    Post(s, FD_READ, 0);
  }
}

// Expects the socket's lock to be held. The closed check covers a close that slipped in between
// the loop's lookup and its taking of the lock.
void ServeLocked(Socket& s, uint32_t io) {
  if (s.closed) return;
  if (io & (EPOLLHUP | EPOLLRDHUP)) s.peer_gone = true;
  switch (s.state) {
    case State::kConnecting: {
      // SO_ERROR holds the outcome of the pending connect. If it is zero but epoll flagged an
      // error or hang-up, the connect still counts as failed and is reported as refused.
      const int error = SocketError(s.fd.get());
      if (error == 0 && !(io & (EPOLLERR | EPOLLHUP))) {
        s.state = State::kConnected;
        s.peer_gone = false;
        Post(s, FD_CONNECT, 0);
        // The window learns here that it may start sending; after this, FD_WRITE comes from the
        // loop only when a send would have blocked.
        Post(s, FD_WRITE, 0);
      } else {
        s.state = State::kFailed;
        Post(s, FD_CONNECT, ErrorFromErrno(error != 0 ? error : ECONNREFUSED));
      }
      break;
    }
    case State::kListening:
      if ((io & EPOLLIN) && s.accept_armed) {
        // Disarmed until the window calls accept, since a waiting connection keeps EPOLLIN raised
        // and would be reported over and over.
        s.accept_armed = false;
        Post(s, FD_ACCEPT, 0);
      }
      break;
    case State::kConnected: {
      if (io & EPOLLERR) {
        const int error = SocketError(s.fd.get());
        // With no error pending, control goes on to the write and input checks below.
        if (error != 0 && !s.close_posted) {
          // A reset: reported at once, the data behind it is lost anyway.
          s.close_posted = true;
          Post(s, FD_CLOSE, ErrorFromErrno(error));
          break;
        }
      }
      if ((io & EPOLLOUT) && s.write_wanted) {
        s.write_wanted = false;
        Post(s, FD_WRITE, 0);
      }
      if (io & (EPOLLIN | EPOLLRDHUP | EPOLLHUP)) CheckInputLocked(s, io);
      break;
    }
    default:
      break;
  }
  // Has to follow the flag changes above: an event that was just disarmed but stayed watched would
  // make the loop spin.
  UpdateWatchLocked(s);
}

// The returned pointer shares ownership, so the record outlives its removal from the map by
// another thread. The registry lock is released on return, which lets the caller take the socket's
// lock.
std::shared_ptr<Socket> Find(SOCKET handle) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.lock);
  auto found = r.open.find(handle);
  return found == r.open.end() ? nullptr : found->second;
}

// Tokens are handle numbers rather than pointers, so an event for a socket closed earlier in the
// same batch simply finds no record. After EINTR n is -1, the inner loop does not run and the wait
// starts again; other failures end the thread.
void RunLoop(int epoll) {
  epoll_event events[64];
  for (;;) {
    const int n = epoll_wait(epoll, events, 64, -1);
    if (n < 0 && errno != EINTR) return;
    for (int i = 0; i < n; ++i) {
      const uint64_t token = events[i].data.u64;
      if (token == 0) {
        uint64_t count;
        // Reading resets the eventfd's counter; left unread, it would be reported again at once.
        [[maybe_unused]] ssize_t got = read(R().wake, &count, sizeof count);
        continue;
      }
      std::shared_ptr<Socket> s = Find(static_cast<SOCKET>(token));
      if (!s) continue;
      std::lock_guard<std::mutex> lock(s->lock);
      ServeLocked(*s, events[i].events);
    }
  }
}

// Under the registry lock: the loop of this process, started on first use.
void EnsureLoopLocked(Registry& r) {
  // fork copies the registry but not the thread, so a process id that differs from the owner's
  // means this process needs its own epoll descriptor and loop.
  if (r.owner == getpid() && r.epoll >= 0) return;
  if (r.owner != getpid()) r.open.clear();  // a forked child keeps none of the parent's sockets
  r.owner = getpid();
  r.epoll = epoll_create1(EPOLL_CLOEXEC);
  r.wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = 0;
  epoll_ctl(r.epoll, EPOLL_CTL_ADD, r.wake, &ev);
  // If epoll_create1 failed, the thread's first epoll_wait fails and the thread ends, while
  // WSAStartup sees the negative descriptor and returns WSAENOBUFS.
  std::thread(RunLoop, r.epoll).detach();
}

// A start count copied by fork does not count: the child has to call WSAStartup itself before this
// holds.
bool Started() {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.lock);
  return r.started > 0 && r.owner == getpid();
}

// The open socket, or null with the error set.
std::shared_ptr<Socket> Open(SOCKET handle) {
  // Checked before the lookup, so a call without start-up gives WSANOTINITIALISED and not
  // WSAENOTSOCK.
  if (!Started()) {
    SetLastError(WSANOTINITIALISED);
    return nullptr;
  }
  std::shared_ptr<Socket> s = Find(handle);
  if (!s) SetLastError(WSAENOTSOCK);
  return s;
}

SOCKET AddSocket(std::shared_ptr<Socket> s) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.lock);
  SOCKET handle;
  // Numbers are handed out in rising order, so a closed handle is not reused until the counter
  // comes round. After such a wrap the loop skips 0, INVALID_SOCKET and the numbers still open.
  do {
    handle = r.next++;
  } while (handle == 0 || handle == INVALID_SOCKET || r.open.count(handle));
  s->handle = handle;
  r.open[handle] = std::move(s);
  return handle;
}

// The order matters. The descriptor leaves epoll while it is still valid, then queued messages are
// withdrawn, which is final because posting needs the lock held here. The descriptor is released
// last, as the kernel may give its number to another file at once.
void CloseLocked(Socket& s) {
  s.closed = true;
  if (s.watched != 0 && R().epoll >= 0) epoll_ctl(R().epoll, EPOLL_CTL_DEL, s.fd.get(), nullptr);
  s.watched = 0;
  if (s.window) platform::user::WithdrawPostedMessages(s.window, s.message, static_cast<WPARAM>(s.handle));
  s.window = 0;
  s.fd.reset();
}

// Copies instead of casting, so the caller's buffer need not be aligned. Failure covers a null
// name, a short length and a foreign family; callers tell the null case apart themselves.
bool ReadAddress(const sockaddr* name, int namelen, sockaddr_in* out) {
  if (!name || namelen < static_cast<int>(sizeof(sockaddr_in))) return false;
  std::memcpy(out, name, sizeof *out);
  return out->sin_family == AF_INET;
}

// `*namelen` is the buffer's capacity on entry and the size written on return. A buffer that is
// too small fails with WSAEFAULT and nothing is written.
int WriteAddress(const sockaddr_in& address, sockaddr* name, int* namelen) {
  if (!name || !namelen || *namelen < static_cast<int>(sizeof address)) return Fail(WSAEFAULT);
  std::memcpy(name, &address, sizeof address);
  *namelen = sizeof address;
  return 0;
}

int AddressOf(SOCKET handle, bool peer, sockaddr* name, int* namelen) {
  std::shared_ptr<Socket> s = Open(handle);
  if (!s) return SOCKET_ERROR;
  std::lock_guard<std::mutex> lock(s->lock);
  // The native call fills a local address with its own socklen_t length, so the caller's int
  // length is checked and set only by WriteAddress.
  sockaddr_in address{};
  socklen_t length = sizeof address;
  const int r = peer ? ::getpeername(s->fd.get(), reinterpret_cast<sockaddr*>(&address), &length)
                     : ::getsockname(s->fd.get(), reinterpret_cast<sockaddr*>(&address), &length);
  if (r != 0) return Fail(ErrorFromErrno(errno));
  return WriteAddress(address, name, namelen);
}

// One way only: no call here makes a socket blocking again, not even a selection cleared with
// events 0.
void SetNonBlocking(Socket& s) {
  if (s.nonblocking) return;
  const int flags = fcntl(s.fd.get(), F_GETFL, 0);
  fcntl(s.fd.get(), F_SETFL, flags | O_NONBLOCK);
  s.nonblocking = true;
}

}  // namespace

int WSAStartup(WORD version, LPWSADATA data) {
  // The major version is in the low byte: 0x0101 is 1.1 and passes, 0x0001 is 1.0 and is refused.
  // Failures are returned directly instead of through the last error.
  const BYTE major = static_cast<BYTE>(version & 0xFF);
  const BYTE minor = static_cast<BYTE>(version >> 8);
  if (major < 1 || (major == 1 && minor < 1)) return WSAVERNOTSUPPORTED;
  if (!data) return WSAEFAULT;
  Registry& r = R();
  {
    std::lock_guard<std::mutex> lock(r.lock);
    EnsureLoopLocked(r);
    if (r.epoll < 0) return WSAENOBUFS;
    // Counted only once the loop exists, so a failed start-up needs no WSACleanup to balance it.
    ++r.started;
  }
  std::memset(data, 0, sizeof *data);
  // A request above 2.2 is answered with 2.2 and a lower one with itself: 0x0003 gives 0x0202,
  // 0x0101 stays 0x0101.
  data->wVersion = (major > 2 || (major == 2 && minor > 2)) ? MAKEWORD(2, 2) : version;
  data->wHighVersion = MAKEWORD(2, 2);
  std::strcpy(data->szDescription, "WinSock 2.0");
  std::strcpy(data->szSystemStatus, "Running");
  data->iMaxSockets = 0;
  data->iMaxUdpDg = 0;
  return 0;
}

// Only the call that brings the count to zero closes anything. It gathers the sockets under the
// registry lock and closes them after releasing it, so no socket lock is taken under that one. The
// loop keeps running for a later WSAStartup.
int WSACleanup() {
  std::vector<std::shared_ptr<Socket>> left;
  {
    Registry& r = R();
    std::lock_guard<std::mutex> lock(r.lock);
    if (r.started <= 0 || r.owner != getpid()) return Fail(WSANOTINITIALISED);
    if (--r.started > 0) return 0;
    for (auto& [handle, s] : r.open) left.push_back(s);
    r.open.clear();
  }
  for (auto& s : left) {
    std::lock_guard<std::mutex> lock(s->lock);
    CloseLocked(*s);
  }
  return 0;
}

// The socket error is the same value GetLastError reads, so it has to be fetched before another
// call sets it anew.
int WSAGetLastError() { return static_cast<int>(GetLastError()); }
void WSASetLastError(int error) { SetLastError(static_cast<DWORD>(error)); }

// Only IPv4 TCP is offered, and protocol 0 means TCP. The socket starts out blocking;
// WSAAsyncSelect is what makes it nonblocking.
SOCKET socket(int af, int type, int protocol) {
  if (!Started()) return Fail(WSANOTINITIALISED), INVALID_SOCKET;
  if (af != AF_INET) return Fail(WSAEAFNOSUPPORT), INVALID_SOCKET;
  if (type != SOCK_STREAM) return Fail(WSAESOCKTNOSUPPORT), INVALID_SOCKET;
  if (protocol != 0 && protocol != IPPROTO_TCP) return Fail(WSAEPROTONOSUPPORT), INVALID_SOCKET;
  auto s = std::make_shared<Socket>();
  s->fd.reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP));
  if (!s->fd) return Fail(ErrorFromErrno(errno)), INVALID_SOCKET;
  return AddSocket(std::move(s));
}

int closesocket(SOCKET handle) {
  std::shared_ptr<Socket> s = Open(handle);
  if (!s) return SOCKET_ERROR;
  {
    Registry& r = R();
    std::lock_guard<std::mutex> lock(r.lock);
    // Taken out of the map first, so new lookups fail while the close below waits for the socket's
    // lock.
    r.open.erase(handle);
  }
  std::lock_guard<std::mutex> lock(s->lock);
  CloseLocked(*s);
  return 0;
}

int bind(SOCKET handle, const sockaddr* name, int namelen) {
  std::shared_ptr<Socket> s = Open(handle);
  if (!s) return SOCKET_ERROR;
  sockaddr_in address;
  if (!ReadAddress(name, namelen, &address)) return Fail(name ? WSAEAFNOSUPPORT : WSAEFAULT);
  std::lock_guard<std::mutex> lock(s->lock);
  if (s->state != State::kFresh) return Fail(WSAEINVAL);
  int one = 1;
  // Lets a listener take its port again while old connections on it are still in TIME_WAIT.
  setsockopt(s->fd.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (::bind(s->fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return Fail(ErrorFromErrno(errno));
  return 0;
}

int listen(SOCKET handle, int backlog) {
  std::shared_ptr<Socket> s = Open(handle);
  if (!s) return SOCKET_ERROR;
  std::lock_guard<std::mutex> lock(s->lock);
  if (s->state == State::kConnected || s->state == State::kConnecting) return Fail(WSAEISCONN);
  if (::listen(s->fd.get(), backlog < 1 ? 1 : backlog) != 0) return Fail(ErrorFromErrno(errno));
  s->state = State::kListening;
  // The selection may have been made before listen; watching for connections then begins with the
  // update that follows.
  s->accept_armed = true;
  UpdateWatchLocked(*s);
  return 0;
}

SOCKET accept(SOCKET handle, sockaddr* addr, int* addrlen) {
  std::shared_ptr<Socket> s = Open(handle);
  if (!s) return INVALID_SOCKET;
  if (addr && (!addrlen || *addrlen < static_cast<int>(sizeof(sockaddr_in)))) return Fail(WSAEFAULT), INVALID_SOCKET;
  auto made = std::make_shared<Socket>();
  {
    std::lock_guard<std::mutex> lock(s->lock);
    if (s->state != State::kListening) return Fail(WSAEINVAL), INVALID_SOCKET;
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    // On Linux an accepted descriptor does not inherit the listener's nonblocking mode, so it is
    // asked for explicitly.
    made->fd.reset(::accept4(s->fd.get(), reinterpret_cast<sockaddr*>(&peer), &length,
                             SOCK_CLOEXEC | (s->nonblocking ? SOCK_NONBLOCK : 0)));
    // Saved now because epoll_ctl in the update below may overwrite errno.
    const int error = errno;
    // Armed again even when accept failed, so a call that found nothing still leads to FD_ACCEPT
    // for the next connection. If another one is already queued, epoll reports it straight away.
    s->accept_armed = true;
    UpdateWatchLocked(*s);
    if (!made->fd) return Fail(ErrorFromErrno(error)), INVALID_SOCKET;
    if (addr) WriteAddress(peer, addr, addrlen);
    // The new socket has the listening socket's selection.
    made->nonblocking = s->nonblocking;
    made->window = s->window;
    made->message = s->message;
    made->events = s->events;
    made->state = State::kConnected;
  }
  // The number must exist before anything is posted, because the message carries it. An accepted
  // socket gets FD_WRITE but no FD_CONNECT.
  const SOCKET accepted = AddSocket(made);
  std::lock_guard<std::mutex> lock(made->lock);
  Post(*made, FD_WRITE, 0);
  UpdateWatchLocked(*made);
  return accepted;
}

int connect(SOCKET handle, const sockaddr* name, int namelen) {
  std::shared_ptr<Socket> s = Open(handle);
  if (!s) return SOCKET_ERROR;
  sockaddr_in address;
  if (!ReadAddress(name, namelen, &address)) return Fail(name ? WSAEAFNOSUPPORT : WSAEFAULT);
  std::lock_guard<std::mutex> lock(s->lock);
  switch (s->state) {
    case State::kConnected: return Fail(WSAEISCONN);
    case State::kConnecting: return Fail(WSAEALREADY);
    case State::kListening: case State::kFailed: return Fail(WSAEINVAL);
    default: break;
  }
  if (address.sin_addr.s_addr == htonl(INADDR_ANY) || address.sin_port == 0) return Fail(WSAEADDRNOTAVAIL);
  if (::connect(s->fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    s->state = State::kConnected;
    // A connect that finishes at once posts the same two events, in the same order, as the loop
    // does for a pending one.
    Post(*s, FD_CONNECT, 0);
    Post(*s, FD_WRITE, 0);
    UpdateWatchLocked(*s);
    return 0;
  }
  const int error = errno;
  // The loop picks up the outcome later; until then the state makes a second connect fail with
  // WSAEALREADY.
  if (error == EINPROGRESS && s->nonblocking) {
    s->state = State::kConnecting;
    UpdateWatchLocked(*s);
    return Fail(WSAEWOULDBLOCK);
  }
  if (error != EINTR) s->state = State::kFailed;
  return Fail(ErrorFromErrno(error));
}

int send(SOCKET handle, const char* buf, int len, int flags) {
  std::shared_ptr<Socket> s = Open(handle);
  if (!s) return SOCKET_ERROR;
  if (len < 0 || (len > 0 && !buf)) return Fail(WSAEFAULT);
  std::lock_guard<std::mutex> lock(s->lock);
  if (s->state != State::kConnected) return Fail(WSAENOTCONN);
  // MSG_NOSIGNAL turns a send to a closed peer into EPIPE, reported as WSAECONNRESET, where
  // SIGPIPE would end the process. Flag bits other than 1 are ignored.
  const int native = MSG_NOSIGNAL | (s->nonblocking ? MSG_DONTWAIT : 0) | ((flags & 1) ? MSG_OOB : 0);
  ssize_t n;
  do {
    n = ::send(s->fd.get(), buf, static_cast<size_t>(len), native);
  } while (n < 0 && errno == EINTR);
  if (n >= 0) return static_cast<int>(n);
  const int error = ErrorFromErrno(errno);
  if (error == WSAEWOULDBLOCK) {
    // A partial send does not come here, so a caller that wants FD_WRITE has to go on sending
    // until it gets WSAEWOULDBLOCK.
    s->write_wanted = true;
    UpdateWatchLocked(*s);
  }
  return Fail(error);
}

int recv(SOCKET handle, char* buf, int len, int flags) {
  std::shared_ptr<Socket> s = Open(handle);
  if (!s) return SOCKET_ERROR;
  if (len < 0 || (len > 0 && !buf)) return Fail(WSAEFAULT);
  std::unique_lock<std::mutex> lock(s->lock);
  if (s->state != State::kConnected) return Fail(WSAENOTCONN);
  const int native = (s->nonblocking ? MSG_DONTWAIT : 0) | ((flags & 2) ? MSG_PEEK : 0);
  const int fd = s->fd.get();
  ssize_t n;
  if (s->nonblocking) {
    do {
      n = ::recv(fd, buf, static_cast<size_t>(len), native);
    } while (n < 0 && errno == EINTR);
  } else {
    // A blocking read waits without the lock, so the loop and other
    // callers go on; the socket stays alive through `s`.
    lock.unlock();
    do {
      n = ::recv(fd, buf, static_cast<size_t>(len), native);
    } while (n < 0 && errno == EINTR);
    lock.lock();
    // Another thread closed the socket during the wait; the result is dropped and the caller gets
    // WSAEINTR.
    if (s->closed) return Fail(WSAEINTR);
  }
  // Taken before the ioctl and epoll calls below can change errno.
  const int error = n < 0 ? ErrorFromErrno(errno) : 0;
  // Read again: another FD_READ at once while data remains, else the loop
  // watches for new data or the close.
  s->read_armed = true;
  // With six bytes queued and two taken per call, the first and second recv post FD_READ again (4,
  // then 2 left) and the third posts nothing.
  if (!s->close_posted && (s->events & FD_READ) && PendingBytes(fd) > 0) {
    s->read_armed = false;
    Post(*s, FD_READ, 0);
  }
  UpdateWatchLocked(*s);
  if (n < 0) return Fail(error);
  return static_cast<int>(n);
}

int getpeername(SOCKET s, sockaddr* name, int* namelen) { return AddressOf(s, true, name, namelen); }
int getsockname(SOCKET s, sockaddr* name, int* namelen) { return AddressOf(s, false, name, namelen); }

unsigned long inet_addr(const char* text) {
  if (!text) return INADDR_NONE;
  in_addr address{};
  if (::inet_aton(text, &address) == 0) return INADDR_NONE;
  return address.s_addr;
}

hostent* gethostbyname(const char* name) {
  if (!Started()) return Fail(WSANOTINITIALISED), nullptr;
  if (!name) return Fail(WSAEFAULT), nullptr;
  struct Entry {
    hostent record{};
    std::string name;
    std::vector<in_addr> addresses;
    std::vector<char*> list;
    char* aliases[1] = {nullptr};
  };
  // The result lives here, one per thread: the next successful lookup on the same thread
  // overwrites it, so callers copy what they want to keep. A failed lookup leaves it as it was.
  thread_local Entry entry;
  std::vector<in_addr> found;
  std::string canonical = name;
  in_addr numeric{};
  const std::string text = name;
  const std::string reserved = ".invalid";
  if (::inet_aton(name, &numeric) != 0) {
    found.push_back(numeric);
  } else if (text == "invalid" || (text.size() > reserved.size() &&
                                   strcasecmp(text.c_str() + text.size() - reserved.size(), reserved.c_str()) == 0)) {
    // Names under "invalid" never exist; no resolver is asked.
    return Fail(WSAHOST_NOT_FOUND), nullptr;
  } else {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type getaddrinfo lists an address once for each type, which would give
    // duplicates.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* list = nullptr;
    const int r = getaddrinfo(name, nullptr, &hints, &list);
    if (r != 0) {
      int error = WSAHOST_NOT_FOUND;
      if (r == EAI_AGAIN) error = WSATRY_AGAIN;
      else if (r == EAI_FAIL) error = WSANO_RECOVERY;
#ifdef EAI_NODATA
      else if (r == EAI_NODATA || r == EAI_ADDRFAMILY) error = WSANO_DATA;
#endif
      return Fail(error), nullptr;
    }
    if (list && list->ai_canonname) canonical = list->ai_canonname;
    for (addrinfo* a = list; a; a = a->ai_next) {
      if (a->ai_family == AF_INET) found.push_back(reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr);
    }
    freeaddrinfo(list);
    if (found.empty()) return Fail(WSANO_DATA), nullptr;
  }
  entry.name = canonical;
  entry.addresses = std::move(found);
  entry.list.clear();
  // The list points into `addresses`, so it is built only after that vector has its final content.
  // A null pointer ends it.
  for (in_addr& a : entry.addresses) entry.list.push_back(reinterpret_cast<char*>(&a));
  entry.list.push_back(nullptr);
  entry.record.h_name = entry.name.data();
  entry.record.h_aliases = entry.aliases;
  entry.record.h_addrtype = AF_INET;
  entry.record.h_length = sizeof(in_addr);
  entry.record.h_addr_list = entry.list.data();
  return &entry.record;
}

int WSAAsyncSelect(SOCKET handle, HWND window, UINT message, long events) {
  std::shared_ptr<Socket> s = Open(handle);
  if (!s) return SOCKET_ERROR;
  if (events != 0 && !IsWindow(window)) return Fail(WSAEINVAL);
  std::lock_guard<std::mutex> lock(s->lock);
  // Uses the old window and message, so it has to run before they are replaced.
  if (s->window) platform::user::WithdrawPostedMessages(s->window, s->message, static_cast<WPARAM>(handle));
  SetNonBlocking(*s);
  s->window = events != 0 ? window : 0;
  s->message = message;
  s->events = events;
  // An FD_READ withdrawn above will never be answered by recv; without arming again, waiting data
  // would never be reported to the new selection.
  s->read_armed = true;
  s->accept_armed = true;
  // A connected socket can send: the new selection hears so at once.
  if (s->state == State::kConnected && !s->close_posted) Post(*s, FD_WRITE, 0);
  UpdateWatchLocked(*s);
  return 0;
}

}  // namespace platform::winsock
