/*
 * Implements a non-blocking TCP socket that reports to its sink on the thread that created it.
 * Connect, Listen and Accept put descriptors under the event loop, whose calls to OnIo and
 * OnDeadline move the state on and fill or drain the two buffers. What the sink should hear is
 * first recorded in pending flags; WakeLocked posts a message, and RunPending turns one flag at a
 * time into a callback. lock_ guards the state shared between these threads, and methods ending in
 * Locked expect it held. When the host names a channel window, a PipeLink carries the connection
 * instead.
 */
#include "tcp_socket.h"
#include "platform/kernel/unique_fd.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <openssl/crypto.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "peer_process.h"
#include "outside/network.h"
#include "platform/kernel/protect.h"
#include "settings.h"

namespace network {

int NetErrorOf(int errno_value) {
  switch (errno_value) {
    case ECONNREFUSED: return kNetConnectionRefused;
    case ETIMEDOUT: return kNetTimedOut;
    case ECONNRESET:
    case EPIPE: return kNetConnectionReset;
    case ECONNABORTED: return kNetConnectionAborted;
    case ENETUNREACH:
    case ENETDOWN: return kNetNetworkUnreachable;
    case EHOSTUNREACH:
    case EHOSTDOWN: return kNetHostUnreachable;
    case EADDRNOTAVAIL: return kNetAddressNotAvailable;
    case ENOTCONN: return kNetNotConnected;
    case EAGAIN: return kNetWouldBlock;
    case EADDRINUSE: return 10048;
    // EINVAL, 22, becomes 10022. Linux numbers such as ECONNREFUSED, 111, do not line up this way,
    // which is why they have cases above.
    default: return 10000 + errno_value;  // the low Winsock codes follow errno
  }
}

namespace {

bool NumericAddress(const std::string& host, in_addr* out) { return inet_pton(AF_INET, host.c_str(), out) == 1; }

// Name look-up: the first IPv4 stream address.
bool LookUp(const std::string& host, in_addr* out) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  *out = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return true;
}

void NoDelay(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

BOOL AddressText(int fd, bool peer, char* host, int host_size, uint16_t* port) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  int r = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
               : getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  if (fd < 0 || r != 0 || address.sin_family != AF_INET) return FALSE;
  if (host) {
    char text[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    if (host_size <= static_cast<int>(strlen(text))) return FALSE;
    memcpy(host, text, strlen(text) + 1);
  }
  if (port) *port = ntohs(address.sin_port);
  return TRUE;
}

// One buffer per thread, shared by ServeProxyLocked and ReadLocked. Its contents last until the
// next read on the same thread, so they must be consumed or copied first.
std::vector<uint8_t>& ReadScratch() {
  thread_local std::vector<uint8_t> scratch(64 * 1024);
  return scratch;
}

}  // namespace

// The registry's shared_ptr keeps the object alive behind the raw pointer returned here, until
// Release removes it. Null when the calling thread can have no notification window.
TcpSocket* TcpSocket::Create(DWORD kind) {
  auto owner = OwnerThread::Current();
  if (!owner) return nullptr;
  auto socket = std::make_shared<TcpSocket>(kind, std::move(owner));
  socket->id_ = endpoints::Add(socket);
  return socket.get();
}

TcpSocket::TcpSocket(DWORD kind, std::shared_ptr<OwnerThread> owner) : kind_(kind), owner_(std::move(owner)) {}

// Runs when the last holder has let go, so the password is wiped without taking the lock.
TcpSocket::~TcpSocket() {
  ForgetProxyPasswordLocked();
  if (token_) EventLoop::Instance().Remove(token_);
}

// Must be the caller's last use of the pointer. Closing and clearing the sink come first, so a
// RunPending that still holds the object finds no event and no sink.
void TcpSocket::Release() {
  pipe_.reset();
  {
    std::lock_guard<std::mutex> lock(lock_);
    CloseLocked();
    sink_ = nullptr;
  }
  // The object goes with the last holder: a callback that releases its own
  // socket returns into a live object.
  endpoints::Remove(id_);
}

void TcpSocket::SetSink(SocketSink* sink) {
  if (pipe_) pipe_->SetSink(sink);
  std::lock_guard<std::mutex> lock(lock_);
  sink_ = sink;
}

// Returns TRUE on each path, also when the attempt has already failed; the result comes later
// through OnConnect. An earlier connection or attempt is dropped first.
BOOL TcpSocket::Connect(uint16_t port, const char* host) {
  pipe_.reset();
  if (const HWND channel = PipeLink::ChannelWindow(host, port)) {
    SocketSink* sink;
    {
      std::lock_guard<std::mutex> lock(lock_);
      CloseLocked();
      failed_ = false;
      error_ = 0;
      sink = sink_;
    }
    // The link calls the sink directly from the channel's notifications, so these events do not
    // pass through RunPending.
    pipe_ = std::make_unique<PipeLink>(this, sink);
    if (!pipe_->Connect(channel)) {
      pipe_.reset();
      std::lock_guard<std::mutex> lock(lock_);
      FailConnectLocked(kNetConnectionRefused);
    }
    return TRUE;
  }
  std::lock_guard<std::mutex> lock(lock_);
  CloseLocked();
  failed_ = false;
  error_ = 0;
  target_host_ = host ? host : "";
  target_port_ = port;
  const bool via_proxy = ViaProxyLocked();
  if (via_proxy && proxy_type_ != kProxySocks5 && proxy_type_ != kProxyHttpConnect) {
    FailConnectLocked(kNetInvalidArgument);
    return TRUE;
  }
  const std::string connect_host = via_proxy ? proxy_host_ : target_host_;
  const int connect_port = via_proxy ? proxy_port_ : port;
  // The final target is checked even when a proxy is dialled, because the handshake has to name
  // it.
  if (connect_host.empty() || connect_port <= 0 || connect_port > 65535 || target_host_.empty() || port == 0) {
    FailConnectLocked(kNetAddressNotAvailable);
    return TRUE;
  }
  in_addr address{};
  if (NumericAddress(connect_host, &address)) {
    StartTcpLocked(address, static_cast<uint16_t>(connect_port));
    return TRUE;
  }
  // Names are looked up off every thread that matters; the answer is taken
  // only by the attempt that asked.
  state_ = State::kResolving;
  // The look-up thread holds no strong reference while it waits, so a slow resolver does not keep
  // a released socket alive.
  std::weak_ptr<TcpSocket> self = weak_from_this();
  // CloseLocked raises the counter. If attempt 3 is still resolving when Close or another Connect
  // makes it 4, the answer tagged 3 is ignored.
  const uint64_t attempt = attempt_;
  std::thread([self, attempt, connect_host, connect_port] {
    in_addr found{};
    bool ok = LookUp(connect_host, &found);
    if (auto socket = self.lock()) socket->OnResolved(attempt, ok, found, static_cast<uint16_t>(connect_port));
  }).detach();
  return TRUE;
}

void TcpSocket::OnResolved(uint64_t attempt, bool found, in_addr address, uint16_t port) {
  std::lock_guard<std::mutex> lock(lock_);
  // Runs on the look-up thread, by which time the socket may have been closed or connected
  // elsewhere.
  if (attempt != attempt_ || state_ != State::kResolving) return;
  if (!found) {
    FailConnectLocked(kNetHostNotFound);
    return;
  }
  StartTcpLocked(address, port);
}

// Starts the connect to the target or to the proxy, whichever the caller resolved. Failures go
// through FailConnectLocked, so the sink hears of them as a connect result.
void TcpSocket::StartTcpLocked(in_addr address, uint16_t port) {
  platform::UniqueFd fd(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd) {
    FailConnectLocked(NetErrorOf(errno));
    return;
  }
  NoDelay(fd.get());
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_addr = address;
  target.sin_port = htons(port);
  int r = connect(fd.get(), reinterpret_cast<sockaddr*>(&target), sizeof target);
  if (r != 0 && errno != EINPROGRESS) {
    // errno is read before the descriptor is closed, since closing may change it.
    int error = NetErrorOf(errno);
    fd.reset();
    FailConnectLocked(error);
    return;
  }
  fd_ = std::move(fd);
  // Added with no events; UpdateInterestLocked chooses them once the state is set.
  token_ = EventLoop::Instance().Add(fd_.get(), 0, weak_from_this());
  if (!token_) {
    FailConnectLocked(kNetConnectionAborted);
    return;
  }
  state_ = State::kConnecting;
  // A proxy that takes the connection and then says nothing must not hold
  // the connect for ever.
  if (ViaProxyLocked()) EventLoop::Instance().SetDeadline(token_, ProxyTimeoutMs());
  // connect can succeed at once. OnTransportUpLocked may then fail the attempt and clear token_,
  // in which case UpdateInterestLocked does nothing.
  if (r == 0) OnTransportUpLocked();
  UpdateInterestLocked();
}

bool TcpSocket::ViaProxyLocked() const { return kind_ == kTransportProxySocket && proxy_type_ != kProxyDirect; }

void TcpSocket::OnDeadline(uint64_t token) {
  std::lock_guard<std::mutex> lock(lock_);
  // A deadline set for an earlier descriptor carries an old token and must not end the present
  // attempt.
  if (token != token_ || !fd_.valid()) return;
  if (state_ == State::kConnecting || state_ == State::kProxy) FailConnectLocked(kNetTimedOut);
}

// The TCP connection stands. A direct connection is reported right away; through a proxy the
// handshake starts and the report waits for its end.
void TcpSocket::OnTransportUpLocked() {
  if (!ViaProxyLocked()) {
    state_ = State::kConnected;
    connect_pending_ = true;
    connect_error_ = 0;
    WakeLocked();
    return;
  }
  ProxyTarget target{target_host_, target_port_, proxy_user_, proxy_password_};
  handshake_ = proxy_type_ == kProxySocks5 ? MakeSocks5Handshake(std::move(target))
                                           : MakeHttpConnectHandshake(std::move(target));
  std::string out;
  out.reserve(1024);  // no copies of the credentials left behind by growing
  if (handshake_->Start(&out) == ProxyHandshake::Status::kFailed) {
    FailConnectLocked(handshake_->error());
    return;
  }
  state_ = State::kProxy;
  unsent_.Append(out.data(), out.size());
  OPENSSL_cleanse(out.data(), out.size());
  FlushLocked();
}

// Called by the event loop. The token check drops events of a descriptor this socket has since
// given up.
void TcpSocket::OnIo(uint64_t token, uint32_t events) {
  std::lock_guard<std::mutex> lock(lock_);
  if (token != token_ || !fd_.valid()) return;
  switch (state_) {
    case State::kConnecting: {
      int error = 0;
      socklen_t length = sizeof error;
      // SO_ERROR holds the outcome of a non-blocking connect. A hang-up without a stored error is
      // reported as a refused connection.
      getsockopt(fd_.get(), SOL_SOCKET, SO_ERROR, &error, &length);
      if (error == 0 && (events & (EPOLLERR | EPOLLHUP))) error = ECONNREFUSED;
      if (error) {
        FailConnectLocked(NetErrorOf(error));
        return;
      }
      if (events & EPOLLOUT) OnTransportUpLocked();
      break;
    }
    case State::kProxy:
      ServeProxyLocked(events);
      break;
    case State::kConnected:
      // A failed flush has already marked the link broken, so reading is skipped.
      if ((events & EPOLLOUT) && !FlushLocked()) break;
      if (events & (EPOLLIN | EPOLLHUP | EPOLLERR)) ReadLocked();
      break;
    case State::kListening:
      if (events & EPOLLIN) {
        // Interest in further connections stops here, giving one report until Accept arms it
        // again.
        accept_armed_ = false;
        accept_pending_ = true;
        WakeLocked();
      }
      break;
    default:
      break;
  }
  UpdateInterestLocked();
}

// Feeds the proxy's bytes to the handshake until the socket runs dry or the exchange ends.
void TcpSocket::ServeProxyLocked(uint32_t events) {
  if ((events & EPOLLOUT) && !FlushLocked()) return;
  if (!(events & (EPOLLIN | EPOLLHUP | EPOLLERR))) return;
  std::vector<uint8_t>& scratch = ReadScratch();
  for (;;) {
    ssize_t n = recv(fd_.get(), scratch.data(), 4096, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n <= 0) {
      // The proxy hung up (or failed) before it let us through.
      FailConnectLocked(n == 0 ? kNetConnectionAborted : NetErrorOf(errno));
      return;
    }
    std::string out, leftover;
    out.reserve(1024);
    auto status = handshake_->Feed(scratch.data(), static_cast<size_t>(n), &out, &leftover);
    if (!out.empty()) {
      unsent_.Append(out.data(), out.size());
      OPENSSL_cleanse(out.data(), out.size());
      // A failed flush has gone through FailConnectLocked, which destroyed handshake_; the code
      // below must not be reached.
      if (!FlushLocked()) return;
    }
    if (status == ProxyHandshake::Status::kFailed) {
      FailConnectLocked(handshake_->error());
      return;
    }
    if (status == ProxyHandshake::Status::kDone) {
      handshake_.reset();
      EventLoop::Instance().SetDeadline(token_, -1);
      // Everything sent so far was the handshake, credentials included.
      if (unsent_.empty()) unsent_.Wipe();
      state_ = State::kConnected;
      // Bytes that came with the proxy's answer go in before ReadLocked takes more, which keeps
      // the stream in order.
      received_.Append(leftover.data(), leftover.size());
      connect_pending_ = true;
      connect_error_ = 0;
      WakeLocked();
      ReadLocked();
      return;
    }
  }
}

// Reads until the buffer reaches its bound, the socket is dry or the stream ends. At the bound the
// rest stays in the kernel, and TCP flow control slows the sender until Recv makes room.
void TcpSocket::ReadLocked() {
  std::vector<uint8_t>& scratch = ReadScratch();
  bool got = false;
  while (!peer_done_ && received_.size() < kReceiveBufferBound) {
    size_t room = std::min(kReceiveBufferBound - received_.size(), scratch.size());
    ssize_t n = recv(fd_.get(), scratch.data(), room, MSG_DONTWAIT);
    if (n > 0) {
      received_.Append(scratch.data(), static_cast<size_t>(n));
      got = true;
    } else if (n == 0) {
      peer_done_ = true;
      // The close is only recorded. RunPending reports armed, unread data ahead of it.
      close_pending_ = true;
      close_error_ = 0;
      WakeLocked();
    } else if (errno == EINTR) {
      continue;
    } else {
      if (errno != EAGAIN && errno != EWOULDBLOCK) LinkBrokenLocked(NetErrorOf(errno));
      break;
    }
  }
  // With read_armed_ off the sink has been told of data and has not called Recv yet, so no second
  // report is due.
  if (got && read_armed_) WakeLocked();
}

// Writes what waits; false when the link failed.
bool TcpSocket::FlushLocked() {
  while (!unsent_.empty()) {
    ssize_t n = send(fd_.get(), unsent_.data(), unsent_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      unsent_.Drop(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The remainder stays queued; a true result means the link still stands, not that all was
      // written.
      return true;
    } else {
      int error = NetErrorOf(n < 0 ? errno : ECONNRESET);
      // During the handshake the sink still waits for a connect result, so the failure is reported
      // as one; later it is a close.
      if (state_ == State::kProxy) {
        FailConnectLocked(error);
      } else {
        LinkBrokenLocked(error);
      }
      return false;
    }
  }
  // Reached with the queue empty. It answers a Send that was refused for lack of room, and does so
  // once per refusal period.
  if (send_ready_wanted_ && state_ == State::kConnected) {
    send_ready_wanted_ = false;
    send_ready_pending_ = true;
    WakeLocked();
  }
  return true;
}

// Ends an attempt and queues the failed connect result. Afterwards token_ is 0 and handshake_ is
// null, so callers return without using either. Even when Connect calls it directly, the sink is
// told later, from the message loop.
void TcpSocket::FailConnectLocked(int error) {
  DropDescriptorLocked();
  state_ = State::kIdle;
  handshake_.reset();
  received_.Clear();
  unsent_.Wipe();
  failed_ = true;
  error_ = error;
  connect_pending_ = true;
  connect_error_ = error;
  WakeLocked();
}

// Unlike a failed connect, this keeps the state, the descriptor and received_, so data that
// arrived before the break can still be read. broken_ makes Send refuse from here on.
void TcpSocket::LinkBrokenLocked(int error) {
  broken_ = true;
  peer_done_ = true;
  unsent_.Clear();
  failed_ = true;
  error_ = error;
  close_pending_ = true;
  close_error_ = error;
  WakeLocked();
}

// Derives the watched events from the state alone, so it has to be called after changes to the
// state, the buffers or the armed flags. EPOLLOUT is asked for in kProxy and kConnected just while
// bytes wait, because an idle connection is usually writable.
void TcpSocket::UpdateInterestLocked() {
  if (!token_) return;
  uint32_t events = 0;
  switch (state_) {
    case State::kConnecting:
      events = EPOLLOUT;
      break;
    case State::kProxy:
      events = EPOLLIN | (unsent_.empty() ? 0u : static_cast<uint32_t>(EPOLLOUT));
      break;
    case State::kConnected:
      if (!peer_done_ && received_.size() < kReceiveBufferBound) events |= EPOLLIN;
      if (!unsent_.empty() && !broken_) events |= EPOLLOUT;
      break;
    case State::kListening:
      if (accept_armed_) events = EPOLLIN;
      break;
    default:
      break;
  }
  EventLoop::Instance().Watch(token_, events);
}

bool TcpSocket::HasDeliverableLocked() const {
  return connect_pending_ || accept_pending_ || send_ready_pending_ || close_pending_ ||
         (!received_.empty() && read_armed_);
}

void TcpSocket::WakeLocked() {
  // At most one message is under way per socket. If posting fails, posted_ stays false and the
  // next event tries again.
  if (!posted_ && id_) posted_ = owner_->Wake(id_);
}

// The loop lets go of the descriptor before it is closed, since the system may hand the same
// number to a new file at once.
void TcpSocket::DropDescriptorLocked() {
  if (token_) EventLoop::Instance().Remove(token_);
  token_ = 0;
  fd_.reset();
}

// Returns the socket to idle from any state and makes a running look-up stale. failed_ and error_
// stay as they were, so they can still be asked after a close; Connect and AdoptAccepted reset
// them.
void TcpSocket::CloseLocked() {
  ++attempt_;
  if (fd_.valid() && state_ == State::kConnected && !unsent_.empty() && !broken_) {
    // Frames the caller sent before closing still go out.
    EventLoop::Instance().Remove(token_);
    token_ = 0;
    // The loop takes over both descriptor and queue, leaving fd_ empty, so the clean-up below does
    // not cut the transfer short.
    EventLoop::Instance().Linger(std::move(fd_), std::move(unsent_));
  }
  DropDescriptorLocked();
  // Unsent handshake bytes may contain credentials, so they are wiped.
  if (state_ == State::kProxy) unsent_.Wipe();
  state_ = State::kIdle;
  handshake_.reset();
  received_.Release();
  unsent_.Release();
  peer_done_ = false;
  broken_ = false;
  // Armed again, so that the first data of the next connection is reported.
  read_armed_ = true;
  accept_armed_ = false;
  send_ready_wanted_ = false;
  // Our own close reports nothing, also what was pending before it.
  connect_pending_ = accept_pending_ = send_ready_pending_ = close_pending_ = false;
}

void TcpSocket::Close() {
  if (pipe_) pipe_->Close();
  std::lock_guard<std::mutex> lock(lock_);
  CloseLocked();
}

// Takes the whole block or nothing: the result is length or -1. Success means the bytes are with
// the kernel or in unsent_, not that the peer has them.
int TcpSocket::Send(const void* data, int length, int) {
  if (pipe_) return pipe_->Send(data, length);
  std::lock_guard<std::mutex> lock(lock_);
  if (!data || length < 0) {
    error_ = kNetInvalidArgument;
    return -1;
  }
  if (state_ != State::kConnected || broken_) {
    error_ = kNetNotConnected;
    return -1;
  }
  if (length == 0) return 0;
  const size_t n = static_cast<size_t>(length);
  // A block that would pass the bound is refused whole, so the caller can repeat the same call
  // after OnSendReady without tracking a partial write.
  if (unsent_.size() + n > kSendBufferBound) {
    send_ready_wanted_ = true;
    error_ = kNetWouldBlock;
    return -1;
  }
  size_t written = 0;
  // Direct writing is allowed with an empty queue alone; otherwise new bytes would overtake older
  // ones.
  if (unsent_.empty()) {
    for (;;) {
      ssize_t r = send(fd_.get(), data, n, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (r >= 0) {
        written = static_cast<size_t>(r);
      } else if (errno == EINTR) {
        continue;
      } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
        LinkBrokenLocked(NetErrorOf(errno));
        return -1;
      }
      break;
    }
  }
  if (written < n) {
    // If the kernel takes 600 of 1000 bytes, the other 400 are queued and the caller still gets
    // 1000.
    unsent_.Append(static_cast<const uint8_t*>(data) + written, n - written);
    UpdateInterestLocked();
  }
  return length;
}

int TcpSocket::Recv(void* buffer, int length, int) {
  if (pipe_) return pipe_->Recv(buffer, length);
  std::lock_guard<std::mutex> lock(lock_);
  if (!buffer || length <= 0) {
    error_ = kNetInvalidArgument;
    return -1;
  }
  // Noted before bytes are taken, because a full buffer had stopped the watch for input and it
  // must be started again.
  const bool was_full = received_.size() >= kReceiveBufferBound;
  const size_t n = received_.Take(buffer, static_cast<size_t>(length));
  // Each valid call allows a new receive report, so bytes left behind by a short buffer are
  // announced again.
  read_armed_ = true;
  if (was_full) UpdateInterestLocked();
  if (HasDeliverableLocked()) WakeLocked();
  if (n > 0) return static_cast<int>(n);
  // Zero means the stream has ended and the buffer is drained; an empty buffer on a live link
  // gives -1 with kNetWouldBlock.
  if (peer_done_) return 0;
  error_ = kNetWouldBlock;
  return -1;
}

void TcpSocket::ForgetProxyPasswordLocked() {
  // The bytes are overwritten before clear, which by itself just shortens the string.
  OPENSSL_cleanse(proxy_password_.data(), proxy_password_.size());
  proxy_password_.clear();
}

// Stores values for later connects. A password given here wins; the stored one is looked up when
// there is a user without a password, and if that fails the password stays empty.
void TcpSocket::SetProxy(uint16_t type, int port, const char* host, const char* user, const char* password) {
  std::lock_guard<std::mutex> lock(lock_);
  ForgetProxyPasswordLocked();
  proxy_type_ = type;
  proxy_port_ = port;
  proxy_host_ = host ? host : "";
  proxy_user_ = user ? user : "";
  if (password && *password) {
    proxy_password_ = password;
  } else if (!proxy_user_.empty()) {
    // The password is kept sealed in the user's protected store.
    std::string stored;
    if (platform::protect::GetCredential(kProxyCredentialName, &stored)) proxy_password_ = stored;
    OPENSSL_cleanse(stored.data(), stored.size());
  }
}

BOOL TcpSocket::IsFailed() {
  std::lock_guard<std::mutex> lock(lock_);
  return failed_;
}

int TcpSocket::GetErrorCode() {
  std::lock_guard<std::mutex> lock(lock_);
  return error_;
}

BOOL TcpSocket::IsConnected() {
  if (pipe_) return pipe_->connected();
  std::lock_guard<std::mutex> lock(lock_);
  // Turns false as soon as the peer has finished, even while Recv can still return buffered data.
  return state_ == State::kConnected && !peer_done_;
}

BOOL TcpSocket::IsOpen() {
  std::lock_guard<std::mutex> lock(lock_);
  return fd_.valid() || state_ == State::kResolving;
}

BOOL TcpSocket::IsListening() {
  std::lock_guard<std::mutex> lock(lock_);
  return state_ == State::kListening;
}

// Drops whatever the socket was doing, then claims the local address. With port 0 the system picks
// a free one, which GetSockName can tell.
BOOL TcpSocket::Bind(const char* host, uint16_t port) {
  std::lock_guard<std::mutex> lock(lock_);
  CloseLocked();
  // "Any local address" is the loopback address: these servers serve
  // programs of this machine only.
  in_addr address{};
  const std::string given = host ? host : "";
  if (given.empty() || given == "0" || given == "localhost") {
    address.s_addr = htonl(INADDR_LOOPBACK);
  } else if (!NumericAddress(given, &address)) {
    error_ = kNetInvalidArgument;
    return FALSE;
  }
  platform::UniqueFd fd(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd) {
    error_ = NetErrorOf(errno);
    return FALSE;
  }
  int one = 1;
  // Lets a restarted server take its port again while old connections on it are still in
  // TIME_WAIT.
  setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr = address;
  local.sin_port = htons(port);
  if (bind(fd.get(), reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    error_ = NetErrorOf(errno);
    return FALSE;
  }
  fd_ = std::move(fd);
  state_ = State::kBound;
  return TRUE;
}

// Needs a successful Bind first. A backlog of zero or less becomes 5.
BOOL TcpSocket::Listen(int backlog) {
  std::lock_guard<std::mutex> lock(lock_);
  if (state_ != State::kBound) {
    error_ = kNetInvalidArgument;
    return FALSE;
  }
  if (listen(fd_.get(), backlog > 0 ? backlog : 5) != 0) {
    error_ = NetErrorOf(errno);
    return FALSE;
  }
  token_ = EventLoop::Instance().Add(fd_.get(), 0, weak_from_this());
  if (!token_) return FALSE;
  state_ = State::kListening;
  accept_armed_ = true;
  UpdateInterestLocked();
  return TRUE;
}

BOOL TcpSocket::Accept(TransportSocket* into) {
  auto* target = dynamic_cast<TcpSocket*>(into);
  // The target must be another socket of this class, because the descriptor is handed over through
  // AdoptAccepted.
  if (!target || target == this) return FALSE;
  int fd;
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (state_ != State::kListening) {
      error_ = kNetInvalidArgument;
      return FALSE;
    }
    // The client may have gone since the report; a resulting EAGAIN is stored as kNetWouldBlock
    // and the call returns FALSE.
    fd = accept4(fd_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) error_ = NetErrorOf(errno);
    // Like accept() after FD_ACCEPT: the next waiting connection is reported.
    accept_armed_ = true;
    UpdateInterestLocked();
  }
  if (fd < 0) return FALSE;
  // Called after the listener's lock is released, so the two sockets' locks are never held
  // together here.
  target->AdoptAccepted(fd);
  return TRUE;
}

// Takes ownership of an open connection. The state goes straight to kConnected with no connect
// event, and data is reported as soon as it is read.
void TcpSocket::AdoptAccepted(int fd) {
  std::lock_guard<std::mutex> lock(lock_);
  CloseLocked();
  failed_ = false;
  error_ = 0;
  NoDelay(fd);
  fd_.reset(fd);
  state_ = State::kConnected;
  token_ = EventLoop::Instance().Add(fd, 0, weak_from_this());
  UpdateInterestLocked();
}

BOOL TcpSocket::GetSockName(char* host, int host_size, uint16_t* port) {
  std::lock_guard<std::mutex> lock(lock_);
  return AddressText(fd_.get(), false, host, host_size, port);
}

BOOL TcpSocket::GetPeerName(char* host, int host_size, uint16_t* port) {
  std::lock_guard<std::mutex> lock(lock_);
  return AddressText(fd_.get(), true, host, host_size, port);
}

DWORD TcpSocket::GetPeerProcessId() {
  if (pipe_) return pipe_->PeerProcessId();
  std::lock_guard<std::mutex> lock(lock_);
  return LoopbackPeerProcess(fd_.get());
}

// Delivers one event per message, in the order connect, accept, receive, send-ready, close. If 300
// bytes and the end of the stream are both waiting, OnReceive comes first; once Recv has taken the
// 300, the next message brings OnClose.
void TcpSocket::RunPending() {
  enum class Event { kNone, kConnect, kAccept, kReceive, kSendReady, kClose } event = Event::kNone;
  int error = 0;
  SocketSink* sink;
  {
    std::lock_guard<std::mutex> lock(lock_);
    // Cleared before the callback, so events that arise during it can post a new message.
    posted_ = false;
    if (connect_pending_) {
      connect_pending_ = false;
      event = Event::kConnect;
      error = connect_error_;
    } else if (accept_pending_) {
      accept_pending_ = false;
      event = Event::kAccept;
    } else if (!received_.empty() && read_armed_) {
      // Stays off until Recv is called, so a sink that ignores the report is not called again and
      // again for the same data.
      read_armed_ = false;
      event = Event::kReceive;
    } else if (send_ready_pending_) {
      send_ready_pending_ = false;
      event = Event::kSendReady;
    } else if (close_pending_) {
      // Unread data that the reader left at its last report stays readable.
      close_pending_ = false;
      event = Event::kClose;
      error = close_error_;
    }
    sink = sink_;
  }
  // The lock is released by now because the sink may call Send, Recv or Close, which take it
  // themselves.
  if (sink) {
    switch (event) {
      case Event::kConnect: sink->OnConnect(this, error); break;
      case Event::kAccept: sink->OnAccept(this, 0); break;
      case Event::kReceive: sink->OnReceive(this, 0); break;
      case Event::kSendReady: sink->OnSendReady(this, 0); break;
      case Event::kClose: sink->OnClose(this, error); break;
      case Event::kNone: break;
    }
  }
  std::lock_guard<std::mutex> lock(lock_);
  // Posts again for whatever is still pending. After a Release inside the callback the flags and
  // buffer are empty, so nothing is posted.
  if (HasDeliverableLocked()) WakeLocked();
}

}  // namespace network
