/*
 * Emulates Win32 named pipes and the completion port calls bound to them on Unix stream sockets. A
 * server takes a name through a lock file and a listening socket, while a client connects to that
 * socket and waits for a one-byte greeting before it gets a handle. Both ends are then the same
 * kind of object: calls queue operations under the end's mutex, and a single epoll thread moves
 * the bytes and completes them. Blocking callers sleep on a condition variable until that thread
 * finishes their operation, and overlapped callers return at once.
 */
#include "platform/kernel/pipe.h"
#include "platform/kernel/unique_fd.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <thread>
#include <unordered_map>

#include "completion_port.h"
#include "ipc_names.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/process.h"

namespace platform::ipc {
namespace {

constexpr int kAcceptBacklog = 16;
constexpr int kGreetingTimeoutMs = 5000;
// First byte a server sends on every accepted connection.
constexpr char kGreetingAccepted = 'A';
constexpr char kGreetingBusy = 'B';

// Server and client both build the socket's entry name from this prefix, so a change to it must
// reach both or they no longer meet.
constexpr std::string_view kEntryPrefix = "pipe.";

// The part after "\\.\pipe\" ("" when `name` is no pipe name).
std::string_view PipeTail(std::string_view name) {
  auto sep = [](char c) { return c == '\\' || c == '/'; };
  // The fixed part is 9 characters: separators at 0, 1, 3 and 8, a dot at 2 and the word at 4 to
  // 7. Either slash is taken, so "//./PIPE/log" yields "log". The bare prefix yields an empty tail
  // and so counts as no pipe name.
  if (name.size() < 9 || !sep(name[0]) || !sep(name[1]) || name[2] != '.' || !sep(name[3]) || !sep(name[8])) {
    return {};
  }
  static const char kPipe[] = "pipe";
  for (int i = 0; i < 4; ++i) {
    char c = name[4 + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kPipe[i]) return {};
  }
  return name.substr(9);
}

// The kernel supplies these credentials, so the peer cannot choose them. The server checks each
// client it accepts, and the client checks the server it reached. A failed query counts as a
// different user.
bool PeerIsSameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

class PipeEnd;

// One epoll thread per process does the socket work of every pipe end.
class PipeEngine {
 public:
  static PipeEngine& Get() {
    static PipeEngine* engine = new PipeEngine;  // lives to the end of the process
    return *engine;
  }

  // Ids only count up and are not reused, so an event still queued for an end that has gone finds
  // no entry instead of reaching a newer end.
  uint64_t Register(const std::shared_ptr<PipeEnd>& end) {
    std::lock_guard<std::mutex> lock(mutex_);
    uint64_t id = next_id_++;
    ends_[id] = end;
    return id;
  }

  void Unregister(uint64_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    ends_.erase(id);
  }

  // Watches `fd` of end `id` (slot 0: listening socket, 1: connection).
  void Watch(int fd, uint64_t id, int slot, uint32_t events, bool added) {
    // The id and slot share the 64-bit event value: end 3 with slot 1 is stored as 7, and Loop
    // gets them back as 7 / 2 = 3 and 7 % 2 = 1. `added` says the descriptor is already in the
    // epoll set, so its mask is modified rather than added.
    epoll_event ev{};
    ev.events = events;
    ev.data.u64 = id * 2 + static_cast<uint64_t>(slot);
    epoll_ctl(epoll_fd_, added ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, fd, &ev);
  }

  void Forget(int fd) { epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, fd, nullptr); }

 private:
  // The thread starts in the constructor body, after the members below have been initialised, so
  // Loop can use the mutex and the map from its first event.
  PipeEngine() : epoll_fd_(epoll_create1(EPOLL_CLOEXEC)) { std::thread([this] { Loop(); }).detach(); }

  void Loop();

  int epoll_fd_;
  std::mutex mutex_;
  // Weak references, so registration alone does not keep an end alive.
  std::unordered_map<uint64_t, std::weak_ptr<PipeEnd>> ends_;
  uint64_t next_id_ = 1;
};

// The server's hold on a name: the lock file and the listening socket.
class Listener {
 public:
  // Takes the name; `busy` tells a name held by a live server from other failures.
  static std::unique_ptr<Listener> Take(const std::string& folder, const std::string& entry, bool* busy) {
    *busy = false;
    auto listener = std::unique_ptr<Listener>(new Listener(folder, entry));
    // Lock must succeed before Listen, because Listen removes whatever socket lies at the path. On
    // failure the destructor cleans up only what was really taken.
    if (!listener->Lock(busy) || !listener->Listen()) return nullptr;
    return listener;
  }

  ~Listener() {
    listen_fd_.reset();
    // Without the lock the files belong to another holder and must stay. With it, the socket file
    // goes first and the lock is released last.
    if (lock_fd_.valid()) {
      unlink((folder_ + "/" + entry_).c_str());
      unlink(LockPath().c_str());  // still under the lock, so no one takes a dying name
      lock_fd_.reset();
    }
  }

  int fd() const { return listen_fd_.get(); }

 private:
  Listener(std::string folder, std::string entry) : folder_(std::move(folder)), entry_(std::move(entry)) {}

  std::string LockPath() const { return folder_ + "/" + entry_ + ".lock"; }

  bool Lock(bool* busy) {
    const std::string path = LockPath();
    for (int attempt = 0; attempt < 8; ++attempt) {
      UniqueFd fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
      if (!fd) return false;
      // flock locks belong to the open file, not the process, so a second server for the same name
      // is refused even within one process. LOCK_NB makes that an immediate answer instead of a
      // wait.
      if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        *busy = errno == EWOULDBLOCK;
        return false;
      }
      // The lock counts only when the file is still the one at the path.
      struct stat held, current;
      // The previous holder deletes the lock file while holding it. A process that had opened it
      // before then can end up locking a file no longer at the path, while another creates and
      // locks a new one. Comparing inode and device detects this, and the next attempt opens the
      // current file.
      if (fstat(fd.get(), &held) == 0 && stat(path.c_str(), &current) == 0 && held.st_ino == current.st_ino &&
          held.st_dev == current.st_dev) {
        lock_fd_ = std::move(fd);
        return true;
      }
    }
    return false;
  }

  bool Listen() {
    const std::string path = folder_ + "/" + entry_;
    unlink(path.c_str());  // a socket left by a server that died; the name is ours now
    SocketAddress address(folder_, entry_);
    listen_fd_.reset(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!address.valid() || !listen_fd_.valid()) return false;
    if (bind(listen_fd_.get(), address.address(), address.size()) != 0) return false;
    // bind creates the socket file under the process umask, so the mode is narrowed here, before
    // listen. Until listen runs, connection attempts are refused.
    chmod(path.c_str(), 0600);
    return listen(listen_fd_.get(), kAcceptBacklog) == 0;
  }

  std::string folder_, entry_;
  UniqueFd lock_fd_;
  UniqueFd listen_fd_;
};

// One end of a pipe, server or client. mutex_ guards all its changing state, and the private
// helpers expect it to be held. Lock order is the end's mutex first and the engine's second, so
// the engine must not hold its own mutex while calling into an end.
class PipeEnd : public KernelObject, public std::enable_shared_from_this<PipeEnd> {
 public:
  // A server end moves from Listening to Connected when a client is accepted, to Disconnected by
  // Disconnect, and back to Listening by Connect. A client end starts Connected. Closed is final.
  enum class State { Listening, Connected, Disconnected, Closed };

  PipeEnd(bool server, bool can_read, bool can_write, bool overlapped_mode)
      : server_(server), can_read_(can_read), can_write_(can_write), overlapped_mode_(overlapped_mode) {}

  // Registers with the engine; the server end starts listening.
  void Start(std::unique_ptr<Listener> listener, int connection_fd) {
    std::lock_guard<std::mutex> lock(mutex_);
    // shared_from_this needs an owning shared_ptr, so this cannot be done in the constructor. The
    // id must be set before Watch, since it is packed into the events.
    id_ = PipeEngine::Get().Register(shared_from_this());
    listener_ = std::move(listener);
    if (listener_) {
      state_ = State::Listening;
      PipeEngine::Get().Watch(listener_->fd(), id_, 0, EPOLLIN, false);
    } else {
      Adopt(connection_fd);
    }
  }

  HandleKind Kind() const override { return HandleKind::Pipe; }

  void OnHandleClosed(bool last) override {
    if (!last) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // Waiting operations are failed first so that blocked callers wake. Descriptors are taken out
    // of epoll while still open, and only then closed.
    FailAll(ERROR_OPERATION_ABORTED);
    DropConnection();
    if (listener_) PipeEngine::Get().Forget(listener_->fd());
    listener_.reset();
    state_ = State::Closed;
    PipeEngine::Get().Unregister(id_);
  }

  BOOL Read(void* buffer, DWORD size, DWORD* done, OVERLAPPED* overlapped) override {
    return Submit(/*read=*/true, static_cast<char*>(buffer), size, done, overlapped);
  }

  BOOL Write(const void* buffer, DWORD size, DWORD* done, OVERLAPPED* overlapped) override {
    return Submit(/*read=*/false, static_cast<char*>(const_cast<void*>(buffer)), size, done, overlapped);
  }

  // Waits until every write issued so far has gone out.
  BOOL Flush() override {
    std::unique_lock<std::mutex> lock(mutex_);
    // The wait ends when the queue is empty, so writes added meanwhile prolong it. A write leaves
    // the queue once the socket has taken all its bytes or it has failed; whether the peer has
    // read them plays no part.
    idle_.wait(lock, [this] { return writes_.empty(); });
    return TRUE;
  }

  BOOL Connect(OVERLAPPED* overlapped) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!server_) return Fail(ERROR_INVALID_FUNCTION);
    switch (state_) {
      case State::Closed:
        return Fail(ERROR_INVALID_HANDLE);
      case State::Connected:
        // A client may connect before this call, as the server listens from creation on; that
        // gives ERROR_PIPE_CONNECTED. If that client has since been found gone, the server must
        // call Disconnect before it can take another.
        return Fail(peer_gone_ ? ERROR_NO_DATA : ERROR_PIPE_CONNECTED);
      case State::Disconnected:
        state_ = State::Listening;
        break;
      case State::Listening:
        if (connect_) return Fail(ERROR_PIPE_LISTENING);
        break;
    }
    auto op = std::make_shared<Op>();
    op->overlapped = overlapped;
    connect_ = op;
    return Finish(lock, op, overlapped, nullptr);
  }

  BOOL Disconnect() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!server_) return Fail(ERROR_INVALID_FUNCTION);
    if (state_ == State::Closed) return Fail(ERROR_INVALID_HANDLE);
    if (state_ == State::Disconnected) return Fail(ERROR_PIPE_NOT_CONNECTED);
    FailAll(ERROR_PIPE_NOT_CONNECTED);
    DropConnection();
    // The listener stays open, so the name remains held. Clients that arrive in this state are
    // greeted as busy until Connect returns the end to Listening.
    state_ = State::Disconnected;
    return TRUE;
  }

  void Cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Fails every queued operation of this end, including a waiting Connect, whichever thread
    // issued it. The connection itself stays up.
    FailAll(ERROR_OPERATION_ABORTED);
    UpdateWatch();
  }

  // The process at the other end, from the connection's peer credentials
  // (taken when it connected); 0 without a connection.
  DWORD PeerProcessId() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!conn_fd_.valid()) return 0;
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (getsockopt(conn_fd_.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return 0;
    return static_cast<DWORD>(peer.pid);
  }
  bool IsServer() const { return server_; }

  // An end can be bound once. The target is looked up when an operation completes, so operations
  // already queued at this moment also report to the port.
  bool BindPort(const std::shared_ptr<CompletionPort>& port, ULONG_PTR key) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (bound_) return false;
    bound_ = true;
    target_.port = port;
    target_.key = key;
    return true;
  }

  // Engine thread: `slot` 0 is the listening socket, 1 the connection.
  void OnReady(int slot, uint32_t events) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Events collected before the close can still arrive here, when listener_ is already null.
    if (state_ == State::Closed) return;
    if (slot == 0) {
      AcceptClients();
      return;
    }
    if (!conn_fd_.valid()) return;
    // A hang-up or error runs both directions, so reads first drain the data still in the socket
    // and waiting writes learn of the failure. An outdated event does no more than meet EAGAIN.
    if (events & (EPOLLIN | EPOLLHUP | EPOLLERR)) ReceiveInto();
    if (events & (EPOLLOUT | EPOLLHUP | EPOLLERR)) SendFrom();
    UpdateWatch();
  }

 private:
  // One waiting call. It is shared between the queue and the caller in Finish, so a blocked caller
  // can still read the result after the engine has removed it from the queue.
  struct Op {
    OVERLAPPED* overlapped = nullptr;
    char* data = nullptr;
    DWORD size = 0;
    DWORD done = 0;
    DWORD error = 0;
    bool finished = false;
  };
  using OpPtr = std::shared_ptr<Op>;

  static BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
  }

  BOOL Submit(bool read, char* data, DWORD size, DWORD* done, OVERLAPPED* overlapped) {
    if (done) *done = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    if (state_ == State::Closed) return Fail(ERROR_INVALID_HANDLE);
    if (read ? !can_read_ : !can_write_) return Fail(ERROR_ACCESS_DENIED);
    if (state_ == State::Listening) return Fail(ERROR_PIPE_LISTENING);
    if (state_ == State::Disconnected) return Fail(ERROR_PIPE_NOT_CONNECTED);
    if (peer_gone_) return Fail(read ? ERROR_BROKEN_PIPE : ERROR_NO_DATA);
    auto op = std::make_shared<Op>();
    op->overlapped = overlapped;
    op->data = data;
    op->size = size;
    // An empty request must not be queued: a recv of 0 bytes returns 0, which ReceiveInto takes to
    // mean that the peer has closed.
    if (size == 0) {
      op->finished = true;  // nothing to move: done at once
    } else {
      (read ? reads_ : writes_).push_back(op);
      // No transfer is tried here, even for a blocking call. Epoll is level-triggered, so data or
      // buffer space already available is reported as soon as the descriptor is watched.
      UpdateWatch();
    }
    return Finish(lock, op, overlapped, done);
  }

  // Ends a call: an overlapped call on an overlapped handle returns at once
  // (pending, or completed); anything else waits for the operation.
  BOOL Finish(std::unique_lock<std::mutex>& lock, const OpPtr& op, OVERLAPPED* overlapped, DWORD* done) {
    if (overlapped && overlapped_mode_) {
      // The lock is still held, so the engine cannot complete the operation before it has been
      // marked as started.
      StartOverlapped(overlapped);
      if (op->finished) {
        CompleteOverlapped(overlapped, op->error, op->done, bound_ ? &target_ : nullptr);
        if (done) *done = op->done;
        return op->error == 0 ? TRUE : Fail(op->error);
      }
      return Fail(ERROR_IO_PENDING);
    }
    // Must be cleared before the wait releases the lock, or Complete would also signal the
    // OVERLAPPED and the port. The fields are filled in below instead.
    op->overlapped = nullptr;  // completes here, not through the OVERLAPPED machinery
    finished_.wait(lock, [&] { return op->finished; });
    if (done) *done = op->done;
    if (overlapped) {
      overlapped->InternalHigh = op->done;
      overlapped->Internal = op->error;
    }
    return op->error == 0 ? TRUE : Fail(op->error);
  }

  // Runs with mutex_ held, so nothing reached from CompleteOverlapped may call back into this end.
  // Bytes moved before a failure are still reported through op->done.
  void Complete(const OpPtr& op, DWORD error) {
    op->error = error;
    op->finished = true;
    if (op->overlapped) CompleteOverlapped(op->overlapped, error, op->done, bound_ ? &target_ : nullptr);
    finished_.notify_all();
  }

  void FailAll(DWORD error) {
    if (connect_) {
      Complete(connect_, error);
      connect_.reset();
    }
    for (auto* queue : {&reads_, &writes_}) {
      while (!queue->empty()) {
        OpPtr op = queue->front();
        queue->pop_front();
        Complete(op, error);
      }
    }
    idle_.notify_all();
  }

  void Adopt(int fd) {
    conn_fd_.reset(fd);
    watched_ = 0;
    peer_gone_ = false;
    state_ = State::Connected;
    UpdateWatch();
  }

  void DropConnection() {
    if (!conn_fd_.valid()) return;
    if (watched_) PipeEngine::Get().Forget(conn_fd_.get());
    conn_fd_.reset();
    watched_ = 0;
    peer_gone_ = false;
  }

  // The connection is watched only while operations wait on it.
  void UpdateWatch() {
    if (!conn_fd_.valid()) return;
    // With nothing queued, the descriptor is removed rather than given an empty mask, because
    // epoll reports EPOLLHUP and EPOLLERR regardless of the mask and would wake the thread over
    // and over. As a result, a closed peer is noticed only while an operation waits.
    uint32_t wanted = (reads_.empty() ? 0u : static_cast<uint32_t>(EPOLLIN)) |
                      (writes_.empty() ? 0u : static_cast<uint32_t>(EPOLLOUT));
    if (wanted == watched_) return;
    if (wanted == 0) {
      PipeEngine::Get().Forget(conn_fd_.get());
    } else {
      PipeEngine::Get().Watch(conn_fd_.get(), id_, 1, wanted, watched_ != 0);
    }
    watched_ = wanted;
  }

  void AcceptClients() {
    for (;;) {
      UniqueFd fd(accept4(listener_->fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
      if (!fd) return;
      if (!PeerIsSameUser(fd.get())) continue;
      // Adopt sets the state to Connected, so when two clients are waiting, the first is taken and
      // the second gets the busy byte in the next turn of this loop.
      if (state_ != State::Listening) {
        send(fd.get(), &kGreetingBusy, 1, MSG_NOSIGNAL);
        continue;
      }
      // The greeting goes out before Adopt so that it precedes any pipe data. If the client has
      // already left, the send fails and the end keeps listening.
      if (send(fd.get(), &kGreetingAccepted, 1, MSG_NOSIGNAL) != 1) continue;
      Adopt(fd.release());
      if (connect_) {
        Complete(connect_, 0);
        connect_.reset();
      }
    }
  }

  void PeerGone() {
    // The descriptor is kept, so the peer's process id can still be asked for. Later reads and
    // writes fail in Submit because of this flag.
    peer_gone_ = true;
    for (auto* queue : {&reads_, &writes_}) {
      const DWORD error = queue == &reads_ ? ERROR_BROKEN_PIPE : ERROR_NO_DATA;
      while (!queue->empty()) {
        OpPtr op = queue->front();
        queue->pop_front();
        Complete(op, error);
      }
    }
    idle_.notify_all();
  }

  void ReceiveInto() {
    while (!reads_.empty() && conn_fd_.valid() && !peer_gone_) {
      OpPtr op = reads_.front();
      ssize_t n = recv(conn_fd_.get(), op->data, op->size, MSG_DONTWAIT);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      if (n <= 0) {
        PeerGone();
        return;
      }
      reads_.pop_front();
      // A read completes with whatever one recv delivers: if 4096 bytes are asked for and 10 are
      // there, it finishes with 10. Queued reads are served in the order they were issued.
      op->done = static_cast<DWORD>(n);
      Complete(op, 0);
    }
  }

  void SendFrom() {
    while (!writes_.empty() && conn_fd_.valid() && !peer_gone_) {
      OpPtr op = writes_.front();
      ssize_t n = send(conn_fd_.get(), op->data + op->done, op->size - op->done, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      if (n < 0) {
        PeerGone();
        return;
      }
      // Unlike a read, a write completes only when all of it is sent. If 60 of 100 bytes go out,
      // it stays at the front with done = 60, and the next EPOLLOUT sends the other 40, so writes
      // do not mix.
      op->done += static_cast<DWORD>(n);
      if (op->done < op->size) continue;
      writes_.pop_front();
      Complete(op, 0);
    }
    if (writes_.empty()) idle_.notify_all();
  }

  const bool server_, can_read_, can_write_, overlapped_mode_;
  std::mutex mutex_;
  std::condition_variable finished_;
  std::condition_variable idle_;
  uint64_t id_ = 0;
  State state_ = State::Connected;
  std::unique_ptr<Listener> listener_;
  UniqueFd conn_fd_;
  uint32_t watched_ = 0;
  bool peer_gone_ = false;
  OpPtr connect_;
  std::deque<OpPtr> reads_, writes_;
  bool bound_ = false;
  CompletionTarget target_;
};

void PipeEngine::Loop() {
  epoll_event events[64];
  for (;;) {
    int n = epoll_wait(epoll_fd_, events, 64, -1);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (int i = 0; i < n; ++i) {
      const uint64_t id = events[i].data.u64 / 2;
      const int slot = static_cast<int>(events[i].data.u64 % 2);
      std::shared_ptr<PipeEnd> end;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = ends_.find(id);
        // The shared reference keeps the end alive through OnReady. The engine's mutex is released
        // before that call, because an end takes it while holding its own.
        if (found != ends_.end()) end = found->second.lock();
      }
      if (end) end->OnReady(slot, events[i].events);
    }
  }
}

std::shared_ptr<PipeEnd> PipeOf(HANDLE handle) { return HandleTable::GetAs<PipeEnd>(handle, HandleKind::Pipe); }

// Reads the server's first byte on a fresh connection.
DWORD AwaitGreeting(int fd) {
  pollfd poller{fd, POLLIN, 0};
  int ready;
  do {
    ready = poll(&poller, 1, kGreetingTimeoutMs);
  } while (ready < 0 && errno == EINTR);
  char greeting = 0;
  if (ready != 1 || recv(fd, &greeting, 1, 0) != 1) return ERROR_PIPE_BUSY;
  return greeting == kGreetingAccepted ? ERROR_SUCCESS : ERROR_PIPE_BUSY;
}

}  // namespace
}  // namespace platform::ipc

using platform::HandleKind;
using platform::HandleTable;
using platform::ipc::PipeEnd;

HANDLE CreateNamedPipeA(LPCSTR name, DWORD open_mode, DWORD pipe_mode, DWORD max_instances, DWORD, DWORD, DWORD,
                        LPSECURITY_ATTRIBUTES) {
  std::string_view tail = name ? platform::ipc::PipeTail(name) : std::string_view();
  const DWORD access = open_mode & PIPE_ACCESS_DUPLEX;
  // Only blocking byte-mode pipes are supported. The instance count is checked for range but not
  // used further: one listener holds the name, so a second create fails while the first lives.
  if (tail.empty() || access == 0 || max_instances == 0 || max_instances > PIPE_UNLIMITED_INSTANCES ||
      (pipe_mode & (PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_NOWAIT)) != 0) {
    SetLastError(tail.empty() ? ERROR_INVALID_NAME : ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string folder = platform::DesktopFolder();
  if (folder.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  bool busy = false;
  auto listener = platform::ipc::Listener::Take(
      folder, platform::ipc::EntryName(platform::ipc::kEntryPrefix, tail, true), &busy);
  if (!listener) {
    if (!busy) SetLastError(ERROR_ACCESS_DENIED);
    else SetLastError((open_mode & FILE_FLAG_FIRST_PIPE_INSTANCE) ? ERROR_ACCESS_DENIED : ERROR_PIPE_BUSY);
    return INVALID_HANDLE_VALUE;
  }
  // The access flags are seen from the server: PIPE_ACCESS_INBOUND gives an end that reads and
  // cannot write.
  auto end = std::make_shared<PipeEnd>(true, (access & PIPE_ACCESS_INBOUND) != 0, (access & PIPE_ACCESS_OUTBOUND) != 0,
                                       (open_mode & FILE_FLAG_OVERLAPPED) != 0);
  end->Start(std::move(listener), -1);
  HANDLE handle = HandleTable::Add(end);
  if (!handle) {
    // No handle exists that could be closed later, so the end is shut down by hand to release the
    // name and its engine registration.
    end->OnHandleClosed(true);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_SUCCESS);
  return handle;
}

BOOL ConnectNamedPipe(HANDLE pipe, LPOVERLAPPED overlapped) {
  auto end = platform::ipc::PipeOf(pipe);
  if (!end) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return end->Connect(overlapped);
}

BOOL DisconnectNamedPipe(HANDLE pipe) {
  auto end = platform::ipc::PipeOf(pipe);
  if (!end) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return end->Disconnect();
}

namespace {

// The id of one end: ours for our own end, the peer's credential otherwise.
BOOL PipeEndProcessId(HANDLE pipe, ULONG* id, bool server_end) {
  auto end = platform::ipc::PipeOf(pipe);
  if (!end || id == nullptr) {
    SetLastError(end ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // With a server handle, asking for the server's id gives this process, and asking for the
  // client's id gives the connected peer, or 0 when there is none.
  const DWORD pid = end->IsServer() == server_end ? GetCurrentProcessId() : end->PeerProcessId();
  if (pid == 0) {
    SetLastError(ERROR_PIPE_NOT_CONNECTED);
    return FALSE;
  }
  *id = pid;
  return TRUE;
}

}  // namespace

BOOL GetNamedPipeClientProcessId(HANDLE pipe, ULONG* client_process_id) {
  return PipeEndProcessId(pipe, client_process_id, /*server_end=*/false);
}

BOOL GetNamedPipeServerProcessId(HANDLE pipe, ULONG* server_process_id) {
  return PipeEndProcessId(pipe, server_process_id, /*server_end=*/true);
}

BOOL CancelIo(HANDLE file) {
  auto object = HandleTable::Get(file);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Handles of other kinds have nothing cancelled, and the call still succeeds.
  if (object->Kind() == HandleKind::Pipe) std::static_pointer_cast<PipeEnd>(object)->Cancel();
  return TRUE;
}

HANDLE CreateIoCompletionPort(HANDLE file, HANDLE existing_port, ULONG_PTR key, DWORD) {
  using platform::ipc::CompletionPort;
  std::shared_ptr<CompletionPort> port;
  if (existing_port) {
    port = HandleTable::GetAs<CompletionPort>(existing_port, HandleKind::CompletionPort);
    if (!port) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
  }
  std::shared_ptr<PipeEnd> end;
  // Without a file, the call only creates a port, so passing an existing port as well is an error.
  // With a file, the pipe is bound to the given port or to a new one.
  if (file != INVALID_HANDLE_VALUE) {
    end = platform::ipc::PipeOf(file);
    if (!end) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
  } else if (port) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  HANDLE result = existing_port;
  if (!port) {
    port = std::make_shared<CompletionPort>();
    result = HandleTable::Add(port);
    if (!result) {
      SetLastError(ERROR_TOO_MANY_OPEN_FILES);
      return 0;
    }
  }
  if (end && !end->BindPort(port, key)) {
    // Only a port created by this call is closed again; the caller's own port is left alone.
    if (result != existing_port) CloseHandle(result);
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return result;
}

namespace platform {

bool IsPipeName(std::string_view name) { return !ipc::PipeTail(name).empty(); }

HANDLE OpenPipeClient(std::string_view name, DWORD access, bool overlapped) {
  std::string_view tail = ipc::PipeTail(name);
  if (tail.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_HANDLE_VALUE;
  }
  const std::string folder = DesktopFolder();
  if (folder.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  ipc::SocketAddress address(folder, ipc::EntryName(ipc::kEntryPrefix, tail, true));
  UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!address.valid() || !fd) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  int connected;
  do {
    connected = connect(fd.get(), address.address(), address.size());
  } while (connected != 0 && errno == EINTR);
  DWORD error = ERROR_SUCCESS;
  if (connected != 0) {
    // A missing socket file and one left by a dead server, which refuses connections, both come
    // out as ERROR_FILE_NOT_FOUND.
    error = errno == EAGAIN ? ERROR_PIPE_BUSY : ERROR_FILE_NOT_FOUND;
  } else if (!ipc::PeerIsSameUser(fd.get())) {
    error = ERROR_ACCESS_DENIED;
  } else {
    error = ipc::AwaitGreeting(fd.get());
  }
  // The socket blocks during connect and the greeting, and turns non-blocking only before it is
  // handed to the engine.
  if (error == ERROR_SUCCESS && fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) | O_NONBLOCK) != 0) {
    error = ERROR_PIPE_BUSY;
  }
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  auto end = std::make_shared<PipeEnd>(false, (access & GENERIC_READ) != 0, (access & GENERIC_WRITE) != 0,
                                       overlapped);
  // Ownership of the descriptor passes to the end here, so the failure path below closes it
  // through OnHandleClosed.
  end->Start(nullptr, fd.release());
  HANDLE handle = HandleTable::Add(end);
  if (!handle) {
    end->OnHandleClosed(true);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_SUCCESS);
  return handle;
}

}  // namespace platform
