// The desktop bus. Layout of the desktop folder (0700):
//   u<N>.lock   held (flock) by the process owning slot N; holds the next serial
//   u<N>.sock   that process's socket
//   user.state  shared values: foreground window, z-order counter, cursor
// Frames on a connection: u32 length, u8 type, 3 bytes 0, u64 id, payload;
// every number little-endian. Requests go from the connecting side, replies
// come back on the same connection. Everything received is checked before
// use; foreign addresses are never followed.
#include "bus.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace platform::user::detail {
namespace {

// Upper bound for the length field, which doesn't count its own four bytes. ParseFrames drops a
// link that announces more, so one frame can't make the input buffer grow without limit.
constexpr uint32_t kMaxFrame = 16u << 20;
// The 256 bytes held back cover the frame header and the fixed fields of a WM_COPYDATA request: 12
// for the header, 12 for op, window and message, 24 for three 64-bit values and 4 for the byte
// count, 52 in total.
constexpr uint32_t kMaxCopyData = kMaxFrame - 256;
// Shared by both directions: Send cuts longer text down to this before writing it, and the reading
// side fails a string that claims more.
constexpr uint32_t kMaxText = 1u << 20;
constexpr DWORD kQueryTimeoutMs = 5000;

// Direction matters: ParseFrames takes kRequest and kCancel on inbound links and kReply on
// outbound ones; any other pairing ends the link.
enum FrameType : uint8_t { kRequest = 1, kReply = 2, kCancel = 3 };
// First u32 of a request payload; HandleRequest switches on it. These numbers are the wire format
// between processes, so changing one breaks peers that use the old value.
enum Op : uint32_t { kQuery = 1, kList = 2, kSend = 3, kPost = 4, kCall = 5, kNotify = 6 };

// ---- wire helpers ----

struct Writer {
  // Numbers are appended byte by byte, lowest first, so the result doesn't depend on the host's
  // byte order or on struct padding.
  std::string buf;
  void U8(uint8_t v) { buf.push_back(static_cast<char>(v)); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) buf.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) buf.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  // The u32 length goes in front of the raw bytes, which may contain zeros; Reader::Bytes takes
  // them back the same way.
  void Bytes(const void* p, size_t n) {
    U32(static_cast<uint32_t>(n));
    buf.append(static_cast<const char*>(p), n);
  }
  void Str(const std::string& s) { Bytes(s.data(), s.size()); }
  void Rect(const RECT& r) {
    I32(r.left);
    I32(r.top);
    I32(r.right);
    I32(r.bottom);
  }
};

// Bounds-checked cursor over memory it doesn't own, so the buffer must outlive it. Failure is
// sticky: once a read runs short, ok stays false and later numbers come back as 0. Callers can
// therefore read a whole record and test ok once at the end.
struct Reader {
  const char* p;
  size_t n;
  bool ok = true;
  Reader(const char* data, size_t size) : p(data), n(size) {}
  // Must succeed before p is dereferenced. A failed check leaves p and n where they were, but the
  // cleared ok makes further checks fail too, even for sizes that would fit.
  bool Need(size_t k) {
    if (!ok || n < k) ok = false;
    return ok;
  }
  uint8_t U8() {
    if (!Need(1)) return 0;
    uint8_t v = static_cast<uint8_t>(*p);
    ++p;
    --n;
    return v;
  }
  uint32_t U32() {
    if (!Need(4)) return 0;
    uint32_t v = 0;
    // The inner cast to uint8_t comes first because char may be signed: a byte 0x80 would
    // otherwise widen to 0xFFFFFF80 and set the higher bits of the result.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(p[i])) << (8 * i);
    p += 4;
    n -= 4;
    return v;
  }
  uint64_t U64() {
    if (!Need(8)) return 0;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(p[i])) << (8 * i);
    p += 8;
    n -= 8;
    return v;
  }
  int64_t I64() { return static_cast<int64_t>(U64()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  // The announced length is compared with the limit and with the bytes left before the string is
  // built, so a false length can't cause a huge allocation. On failure the result is empty and ok
  // is false, which tells it apart from a genuine empty string.
  std::string Bytes(uint32_t limit) {
    uint32_t len = U32();
    if (!ok || len > limit || !Need(len)) {
      ok = false;
      return {};
    }
    std::string s(p, len);
    p += len;
    n -= len;
    return s;
  }
  RECT Rect() {
    RECT r;
    r.left = I32();
    r.top = I32();
    r.right = I32();
    r.bottom = I32();
    return r;
  }
};

// Field order here and in ReadInfo must stay the same; nothing on the wire names the fields, so a
// swapped pair would be read as wrong values without an error.
void WriteInfo(Writer& w, const bus::WindowInfo& i) {
  w.U32(i.hwnd);
  w.Str(i.class_name);
  w.Str(i.text);
  w.U32(i.style);
  w.U32(i.ex_style);
  w.U32(i.parent);
  w.U32(i.owner);
  w.U32(i.thread_id);
  w.U32(i.process_id);
  w.Rect(i.window);
  w.Rect(i.client);
  w.U8(i.visible ? 1 : 0);
  w.U64(i.z_stamp);
}

bus::WindowInfo ReadInfo(Reader& r) {
  bus::WindowInfo i;
  i.hwnd = r.U32();
  // A class name above 256 bytes fails the reader, and with it the rest of the record and whatever
  // follows it in a list.
  i.class_name = r.Bytes(256);
  i.text = r.Bytes(kMaxText);
  i.style = r.U32();
  i.ex_style = r.U32();
  i.parent = r.U32();
  i.owner = r.U32();
  i.thread_id = r.U32();
  i.process_id = r.U32();
  i.window = r.Rect();
  i.client = r.Rect();
  i.visible = r.U8() != 0;
  i.z_stamp = r.U64();
  return i;
}

// The length counts what follows it: type, three zero bytes and id make 12, plus the payload. A
// kQuery payload of op and window is 8 bytes, so the length field says 20 and the frame takes 24
// bytes on the wire.
std::string Frame(uint8_t type, uint64_t id, const std::string& payload) {
  Writer w;
  w.U32(static_cast<uint32_t>(12 + payload.size()));
  w.U8(type);
  w.U8(0);
  w.U8(0);
  w.U8(0);
  w.U64(id);
  w.buf += payload;
  return w.buf;
}

// ---- the desktop ----

struct SharedState {
  uint32_t magic;
  uint32_t version;
  // These atomics live in a file mapping shared between processes, so an update made by one is
  // seen by the others without any lock.
  std::atomic<uint64_t> z_counter;
  std::atomic<uint32_t> foreground;
  std::atomic<int32_t> cursor_x;
  std::atomic<int32_t> cursor_y;
  // Stays 0 until a process has stored a position; it separates "no cursor yet" from a cursor at
  // 0,0.
  std::atomic<uint32_t> cursor_set;
};
// MapSharedState maps exactly 4096 bytes; a larger struct would reach past the mapping.
static_assert(sizeof(SharedState) <= 4096);

// One socket link, used in one direction for requests. Shared pointers keep the object alive while
// a queued message or a pending request still refers to it, even after the socket is closed.
struct Connection {
  int fd = -1;
  int slot = -1;  // outbound: the slot it leads to; -1 inbound
  DWORD peer_pid = 0;
  // Guards out and the descriptor while it is written to or closed. The in buffer needs no lock
  // because the bus thread alone touches it.
  std::mutex write_mu;
  std::string out;
  std::string in;
  std::atomic<bool> dead{false};
};

// One request awaiting its answer. The pending map and the waiting caller share it, so a caller
// that gives up and a reply that arrives at the same moment both hold a valid object.
struct Pending {
  uint64_t id = 0;
  std::shared_ptr<Connection> conn;
  // Guarded by the layer lock:
  bool done = false;
  bool ok = false;
  DWORD error = 0;
  LRESULT result = 0;
  std::string data;
  // Queue of the thread that sent the request; HandleReply and FailPending wake it after setting
  // done.
  ThreadQueue* waiter = nullptr;
};

struct Bus {
  std::once_flag once;
  std::string folder;
  int slot = 0;
  int lock_fd = -1;
  std::atomic<int> listen_fd{-1};
  std::atomic<int> wake_fd{-1};
  SharedState* shared = nullptr;
  // -1 until Claim has run, 0 when it ran but got no slot, otherwise the slot number. Claim stores
  // it after the fields it vouches for, so a reader seeing 0 or more may use folder.
  std::atomic<int> claimed{-1};
  std::once_flag shared_once;
  std::mutex mu;  // connections and pending requests; never held with the layer lock
  std::map<int, std::shared_ptr<Connection>> outbound;
  // Both inbound and outbound links; this is the list the bus thread polls. The outbound map
  // merely finds the link for a slot.
  std::vector<std::shared_ptr<Connection>> all;
  std::map<uint64_t, std::shared_ptr<Pending>> pending;
  // Starts at 1, which leaves id 0 for notifications, where no reply is expected.
  std::atomic<uint64_t> next_id{1};
  bool thread_started = false;
};

Bus& B() {
  // Allocated and not freed: the detached bus thread may still use it while static objects are
  // being destroyed at exit.
  static Bus* bus = new Bus;
  return *bus;
}

void MapSharedState(Bus& b);

// The mapping is tried once per process. If it fails the pointer stays null for good and callers
// use their fallback, so the result must be tested.
SharedState* Shared() {
  Bus& b = B();
  std::call_once(b.shared_once, [&] { MapSharedState(b); });
  return b.shared;
}

void Wake() {
  Bus& b = B();
  // Without an eventfd there is nothing to wake, and the call does nothing. The write result can
  // be ignored: the counter fails to take more only when it is nearly full, and then the
  // descriptor is readable already.
  if (b.wake_fd >= 0) {
    uint64_t one = 1;
    ssize_t r = write(b.wake_fd, &one, sizeof(one));
    (void)r;
  }
}

std::string SocketPath(const std::string& folder, int slot) { return folder + "/u" + std::to_string(slot) + ".sock"; }

std::string FolderNow() {
  Bus& b = B();
  // Before the claim is finished b.folder may be in the middle of being written by another thread,
  // so the folder is asked for afresh.
  return b.claimed >= 0 ? b.folder : platform::DesktopFolder();
}

void MapSharedState(Bus& b) {
  std::string path = FolderNow();
  if (path.empty()) return;
  path += "/user.state";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  struct stat st;
  // Extends the file only when it is short. New bytes read as zero, which is the starting state of
  // the counters; a file already in use keeps its values.
  if (fstat(fd, &st) == 0 && st.st_size < 4096 && ftruncate(fd, 4096) != 0) {
    close(fd);
    return;
  }
  void* p = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  // The mapping stays valid after its descriptor is closed.
  close(fd);
  if (p == MAP_FAILED) return;
  b.shared = static_cast<SharedState*>(p);
}

void BusThread();

// One reader thread per process, started by the first window or the first
// call on a foreign window.
void EnsureThread() {
  Bus& b = B();
  std::lock_guard<std::mutex> g(b.mu);
  // The eventfd has to exist before the thread starts, because BusThread puts it first in its poll
  // set. The mutex keeps two callers from creating two of either.
  if (b.wake_fd < 0) b.wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (!b.thread_started) {
    b.thread_started = true;
    std::thread(BusThread).detach();
  }
}

// Takes the lowest free slot for this process. It is reached through call_once in OwnSlot, so the
// outcome, including failure, stands for the life of the process.
void Claim() {
  Bus& b = B();
  b.folder = platform::DesktopFolder();
  if (b.folder.empty()) {
    b.claimed = 0;
    return;
  }
  for (int n = 1; n <= kMaxSlot; ++n) {
    std::string lock_path = b.folder + "/u" + std::to_string(n) + ".lock";
    int fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) continue;
    // The lock, not the existence of the file, says whether a slot is taken. The kernel releases
    // it when the owner ends, even after a crash, so a leftover lock file doesn't block the slot.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      continue;
    }
    std::string sock = SocketPath(b.folder, n);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Higher slot numbers never give a shorter path, so there is no point in trying the rest.
    if (sock.size() >= sizeof(addr.sun_path)) {
      close(fd);
      break;
    }
    std::memcpy(addr.sun_path, sock.c_str(), sock.size() + 1);
    // A socket file left by an earlier owner would make bind fail with "address in use". Removing
    // it is correct only because the slot's lock is already held here.
    unlink(sock.c_str());
    int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // The mode is set before listen, so no connection can be made while the socket still has its
    // default permissions.
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || chmod(sock.c_str(), 0600) != 0 ||
        listen(s, 64) != 0) {
      if (s >= 0) close(s);
      close(fd);
      continue;
    }
    // The descriptor with the lock stays open in lock_fd; closing it would give the slot away.
    // claimed is stored last, when the other fields are complete.
    b.slot = n;
    b.lock_fd = fd;
    b.listen_fd = s;
    b.claimed = n;
    EnsureThread();
    // The thread may already be running because of an earlier outbound link; the wake makes it
    // rebuild its poll set and include the new listening socket.
    Wake();
    return;
  }
  b.claimed = 0;  // no free slot: windows stay private to this process
}

// ---- connections ----

void Flush(Connection& c) {
  // The caller holds write_mu. Sends until the buffer is empty or the socket is full; what remains
  // stays in out, and the bus thread continues when the socket reports POLLOUT.
  while (!c.out.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
    // would end the process.
    ssize_t r = send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
    if (r > 0) {
      c.out.erase(0, static_cast<size_t>(r));
      continue;
    }
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (r < 0 && errno == EINTR) continue;
    // The descriptor isn't closed here; the bus thread sees the flag and does that in
    // CloseConnection.
    c.dead = true;
    return;
  }
}

// True when the frame went out or waits in the connection's buffer. A link
// that breaks later fails its pending requests through FailPending.
bool WriteFrame(const std::shared_ptr<Connection>& c, const std::string& frame) {
  if (!c) return false;
  bool ok, pending;
  {
    std::lock_guard<std::mutex> g(c->write_mu);
    if (c->dead) return false;
    // Appending the entire frame behind older output, under the lock, keeps frames from different
    // threads in order and unmixed.
    c->out += frame;
    Flush(*c);
    ok = !c->dead;
    pending = !c->out.empty();
  }
  // The bus thread's poll set was built earlier. It must be rebuilt to watch for POLLOUT when
  // bytes remain, or to notice the dead flag and close the link.
  if (pending || !ok) Wake();
  return ok;
}

// Ends the wait of callers whose link is gone. Requests are first collected under the bus mutex
// and then completed under the layer lock, because the two are not to be held together.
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
      // Compares the link itself, not the slot: a newer connection to the same slot must stay.
      // With the old entry gone, the next ConnectTo opens a fresh one.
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

// Returns the live link to a slot or makes one; null when the slot has no reachable owner. The
// connect happens without the mutex so that a slow peer doesn't hold up other threads.
std::shared_ptr<Connection> ConnectTo(int slot) {
  Bus& b = B();
  std::string folder;
  {
    std::lock_guard<std::mutex> g(b.mu);
    auto it = b.outbound.find(slot);
    if (it != b.outbound.end() && !it->second->dead) return it->second;
  }
  folder = FolderNow();
  if (folder.empty()) return nullptr;
  std::string path = SocketPath(folder, slot);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof(addr.sun_path)) return nullptr;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    close(fd);
    return nullptr;
  }
  ucred cred{};
  socklen_t len = sizeof(cred);
  // The kernel supplies the peer's identity, so it doesn't depend on anything the peer sends. A
  // process of another user is turned away.
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != geteuid()) {
    close(fd);
    return nullptr;
  }
  // Switched to non-blocking after connect, which may therefore wait; from here on a full socket
  // must not stall the writer or the bus thread.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  auto c = std::make_shared<Connection>();
  c->fd = fd;
  c->slot = slot;
  c->peer_pid = static_cast<DWORD>(cred.pid);
  {
    std::lock_guard<std::mutex> g(b.mu);
    // Another thread may have connected to the same slot in the meantime. Its link wins and this
    // one is closed, so requests to a slot share one link.
    auto it = b.outbound.find(slot);
    if (it != b.outbound.end() && !it->second->dead) {
      close(fd);
      return it->second;
    }
    b.outbound[slot] = c;
    b.all.push_back(c);
  }
  EnsureThread();  // a process without windows still needs a reader for the replies
  Wake();
  return c;
}

// ---- the receiving side ----

void Reply(const std::shared_ptr<Connection>& c, uint64_t id, bool ok, LRESULT result, DWORD error,
           const std::string& data = {}) {
  // The payload is the result (i64), the error (u32), the ok flag (u32), then data up to the end
  // of the frame. HandleReply reads in this order and gets the data's size from the frame length.
  Writer w;
  w.I64(result);
  w.U32(error);
  w.U32(ok ? 1 : 0);
  w.buf += data;
  WriteFrame(c, Frame(kReply, id, w.buf));
}

// The layer lock must be held. The snapshot is a copy, so kList can serialize it after the lock is
// released.
bus::WindowInfo InfoLocked(const Window* w) {
  bus::WindowInfo i;
  i.hwnd = w->hwnd;
  i.class_name = w->cls->name;
  i.text = w->text;
  i.style = w->style;
  i.ex_style = w->ex_style;
  i.parent = w->parent;
  i.owner = w->owner;
  i.thread_id = w->thread_id;
  i.process_id = CurrentProcessId();
  i.window = WindowRectScreenLocked(w);
  i.client = ClientRectScreenLocked(w);
  i.visible = IsVisibleLocked(w);
  i.z_stamp = w->z_stamp;
  return i;
}

// Messages whose parameters are addresses inside a process; never delivered
// from another process, whatever the receiver allowed.
bool CarriesAddresses(UINT msg) { return msg == 0x2400 || msg == 0x5006 || msg == 0x084C || msg == 20252; }

// The receiver applies its own rules and doesn't rely on the sender having applied them in Send or
// Post. A private message passes only when this window has allowed it and its parameters aren't
// addresses.
bool AcceptedLocked(const Window* w, UINT msg, LPARAM lparam) {
  bus::Marshal m = bus::MarshalFor(msg);
  if (m == bus::Marshal::Refused) return false;
  // In a WM_TIMER message a nonzero lparam is the address of a callback, which would mean nothing
  // in this process or, worse, be called.
  if (msg == WM_TIMER && lparam != 0) return false;
  if (m == bus::Marshal::Private) return !CarriesAddresses(msg) && w->allowed_foreign.count(msg) != 0;
  return true;
}

// Queues a message from another process on the window's thread.
void DeliverSend(const std::shared_ptr<Connection>& c, uint64_t id, Reader& r, bool post) {
  HWND hwnd = r.U32();
  UINT msg = r.U32();
  WPARAM wparam = static_cast<WPARAM>(r.U64());
  LPARAM lparam = static_cast<LPARAM>(r.U64());
  // Storage for the message and its copied data. The queue and the reply share ownership, so
  // lparam can point into this object until the window procedure has finished.
  auto s = std::make_shared<SentMessage>();
  bus::Marshal how = bus::MarshalFor(msg);
  if (!post) {
    if (how == bus::Marshal::CopyData) {
      s->copy.dwData = static_cast<ULONG_PTR>(r.U64());
      std::string bytes = r.Bytes(kMaxCopyData);
      s->payload.assign(bytes.begin(), bytes.end());
      s->copy.cbData = static_cast<DWORD>(s->payload.size());
      // Pointers are taken only after payload has its final content, as a later resize could move
      // the bytes. Empty data gives a null pointer.
      s->copy.lpData = s->payload.empty() ? nullptr : s->payload.data();
      lparam = reinterpret_cast<LPARAM>(&s->copy);
    } else if (how == bus::Marshal::SetText) {
      std::string text = r.Bytes(kMaxText);
      s->payload.assign(text.begin(), text.end());
      // The text arrives with a length and no terminator, while the window procedure expects a C
      // string.
      s->payload.push_back('\0');
      lparam = reinterpret_cast<LPARAM>(s->payload.data());
    } else if (how == bus::Marshal::GetText) {
      // The size comes from the other process, so it is capped before memory is reserved. For
      // wparam 100 the buffer is 101 zero bytes, leaving one spare for the terminator.
      wparam = std::min<WPARAM>(wparam, kMaxText);
      s->payload.assign(wparam + 1, '\0');
      lparam = reinterpret_cast<LPARAM>(s->payload.data());
    }
  }
  // One test covers the reads above, thanks to the sticky ok flag. Nothing has been queued at this
  // point.
  if (!r.ok) {
    if (!post || id) Reply(c, id, false, 0, ERROR_INVALID_PARAMETER);
    return;
  }
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) {
    // The reply is written after the layer lock is dropped, so socket work doesn't hold up the
    // threads that need it.
    lock.unlock();
    Reply(c, id, false, 0, ERROR_INVALID_WINDOW_HANDLE);
    return;
  }
  bool pointers = how == bus::Marshal::CopyData || how == bus::Marshal::SetText || how == bus::Marshal::GetText;
  if (!AcceptedLocked(w, msg, lparam) || (post && pointers)) {
    lock.unlock();
    // A posted message returns before its data could be used, hence the separate error for pointer
    // messages; other refusals report access denied.
    Reply(c, id, false, 0, post && pointers ? ERROR_MESSAGE_SYNC_ONLY : ERROR_ACCESS_DENIED);
    return;
  }
  if (post) {
    // The answer goes first: the receiver may end as soon as it has the
    // message (WM_CLOSE), before a reply written afterwards got out.
    lock.unlock();
    Reply(c, id, true, 1, 0);
    lock.lock();
    // The lock was released for the reply, so the window may have been destroyed since; the
    // earlier pointer must not be used and the handle is looked up again.
    if (Window* still = FindLocked(hwnd)) PostLocked(still->queue, hwnd, msg, wparam, lparam, c->peer_pid);
    return;
  }
  s->hwnd = hwnd;
  s->msg = msg;
  s->wparam = wparam;
  s->lparam = lparam;
  s->sender_pid = c->peer_pid;
  bool get_text = how == bus::Marshal::GetText;
  // Runs when the message has been handled and sends the result back. It holds the connection by
  // shared pointer; if the link has died meanwhile, WriteFrame returns false and the result is
  // dropped.
  s->on_done = [c, id, get_text](SentMessage& m) {
    std::string data;
    if (get_text) {
      // The window procedure's count isn't taken at face value: negative becomes 0, and it is
      // capped by the buffer and by the first zero byte. A result of 50 for the text "abc" sends 3
      // bytes.
      size_t n = std::min<size_t>(static_cast<size_t>(std::max<LRESULT>(m.result, 0)), m.payload.size());
      n = std::min(n, std::strlen(m.payload.data()));
      Writer w;
      w.Bytes(m.payload.data(), n);
      data = w.buf;
    }
    Reply(c, id, true, m.result, 0, data);
  };
  w->queue->sent_in.push_back(s);
  WakeLocked(w->queue);
}

void DeliverCall(const std::shared_ptr<Connection>& c, uint64_t id, Reader& r, bool notify) {
  HWND hwnd = r.U32();
  auto op = static_cast<bus::CallOp>(r.U32());
  bus::CallArgs a;
  a.a = r.I64();
  a.b = r.I64();
  a.c = r.I64();
  a.d = r.I64();
  a.e = r.I64();
  a.f = r.I64();
  a.has_rect = r.U8() != 0;
  a.rect = r.Rect();
  // The number is cast from the wire, so it may be no valid CallOp; values outside 1 to 9 are
  // rejected here, before the call is queued.
  if (!r.ok || static_cast<uint32_t>(op) < 1 || static_cast<uint32_t>(op) > 9) {
    if (!notify) Reply(c, id, false, 0, ERROR_INVALID_PARAMETER);
    return;
  }
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) {
    lock.unlock();
    if (!notify) Reply(c, id, false, 0, ERROR_INVALID_WINDOW_HANDLE);
    return;
  }
  auto s = std::make_shared<SentMessage>();
  s->hwnd = hwnd;
  s->sender_pid = c->peer_pid;
  s->notify = notify;
  // Captures by value because the call runs later on the window's thread, when this function and
  // the received frame are gone.
  s->call = [hwnd, op, a] { return bus::RunCallLocal(hwnd, op, a); };
  // A notification gets neither this reply nor the error replies above: its sender registered no
  // request that could receive them.
  if (!notify) s->on_done = [c, id](SentMessage& m) { Reply(c, id, true, m.result, 0); };
  w->queue->sent_in.push_back(s);
  WakeLocked(w->queue);
}

void HandleRequest(const std::shared_ptr<Connection>& c, uint64_t id, Reader& r) {
  // Runs on the bus thread. Queries and lists are answered right here; sends and calls are queued
  // for the window's thread, which replies when it is done, so a slow window procedure doesn't
  // stop the bus.
  uint32_t op = r.U32();
  switch (op) {
    case kQuery: {
      HWND hwnd = r.U32();
      Writer w;
      bool found;
      {
        auto lock = Lock();
        Window* win = FindLocked(hwnd);
        // A payload too short to hold the handle counts as not found.
        found = win && r.ok;
        if (found) WriteInfo(w, InfoLocked(win));
      }
      Reply(c, id, found, found, found ? 0 : ERROR_INVALID_WINDOW_HANDLE, w.buf);
      return;
    }
    case kList: {
      Writer w;
      std::vector<bus::WindowInfo> infos;
      {
        auto lock = Lock();
        // The layer lock covers only the copying; writing the records happens afterwards.
        // Message-only windows are left out.
        for (HWND h : S().top_level) {
          Window* win = FindLocked(h);
          if (win && !win->message_only) infos.push_back(InfoLocked(win));
        }
      }
      w.U32(static_cast<uint32_t>(infos.size()));
      for (auto& i : infos) WriteInfo(w, i);
      Reply(c, id, true, 1, 0, w.buf);
      return;
    }
    case kSend: DeliverSend(c, id, r, false); return;
    case kPost: DeliverSend(c, id, r, true); return;
    case kCall: DeliverCall(c, id, r, false); return;
    case kNotify: DeliverCall(c, id, r, true); return;
    default: Reply(c, id, false, 0, ERROR_INVALID_FUNCTION); return;
  }
}

void HandleCancel(const std::shared_ptr<Connection>&, uint64_t) {
  // Sends are withdrawn by the sender's time-out alone; a late result is
  // simply dropped when it arrives.
}

void HandleReply(uint64_t id, Reader& r) {
  std::shared_ptr<Pending> p;
  {
    // Taking the entry out of the map first means a second reply with the same id finds nothing
    // and is ignored.
    std::lock_guard<std::mutex> g(B().mu);
    auto it = B().pending.find(id);
    if (it == B().pending.end()) return;  // abandoned
    p = it->second;
    B().pending.erase(it);
  }
  LRESULT result = static_cast<LRESULT>(r.I64());
  DWORD error = r.U32();
  bool ok = r.U32() != 0;
  // What is left after the fixed fields is the answer's data; it is copied because the frame is
  // freed when this returns.
  std::string data(r.p, r.n);
  auto lock = Lock();
  p->result = result;
  p->error = error;
  p->ok = ok && r.ok;
  p->data = std::move(data);
  // Set under the layer lock, after the other fields: the waiting thread tests done under the same
  // lock and may read the results as soon as it sees it.
  p->done = true;
  WakeLocked(p->waiter);
}

// Cuts complete frames off the connection's input.
bool ParseFrames(const std::shared_ptr<Connection>& c) {
  // Handles as many complete frames as the buffer holds. True means the rest must wait for more
  // bytes, false that the link must be closed.
  for (;;) {
    if (c->in.size() < 4) return true;
    Reader head(c->in.data(), 4);
    uint32_t len = head.U32();
    if (len < 12 || len > kMaxFrame) return false;  // not ours: drop the link
    // Frames may arrive in pieces. With a length of 20, nothing is consumed until 24 bytes are
    // there.
    if (c->in.size() < 4 + static_cast<size_t>(len)) return true;
    Reader r(c->in.data() + 4, len);
    uint8_t type = r.U8();
    r.U8();
    r.U8();
    r.U8();
    uint64_t id = r.U64();
    // Copied out because r points into c->in, and the erase below invalidates that memory.
    std::string frame(r.p, r.n);
    c->in.erase(0, 4 + static_cast<size_t>(len));
    Reader body(frame.data(), frame.size());
    // A peer that connected to us may only ask, and one we connected to may only answer; thus an
    // inbound link can't complete our pending requests.
    if (type == kRequest && c->slot < 0) {
      HandleRequest(c, id, body);
    } else if (type == kReply && c->slot >= 0) {
      HandleReply(id, body);
    } else if (type == kCancel && c->slot < 0) {
      HandleCancel(c, id);
    } else {
      return false;
    }
  }
}

// Called on the bus thread. The descriptor is closed under write_mu with dead set, so a later
// WriteFrame stops at the flag and can't write to a number the system has reused. FailPending
// comes last, with both mutexes released.
void CloseConnection(const std::shared_ptr<Connection>& c) {
  {
    std::lock_guard<std::mutex> g(c->write_mu);  // no writer is using the descriptor
    c->dead = true;
    close(c->fd);
    c->fd = -1;
  }
  {
    std::lock_guard<std::mutex> g(B().mu);
    auto& all = B().all;
    all.erase(std::remove(all.begin(), all.end(), c), all.end());
  }
  FailPending(c);
}

void BusThread() {
  Bus& b = B();
  std::vector<pollfd> fds;
  std::vector<std::shared_ptr<Connection>> conns;
  for (;;) {
    fds.clear();
    conns.clear();
    // Read once per round, since Claim can set it at any time; the layout of fds and the test of
    // fds[1] below must agree on whether it is there.
    int listen_fd = b.listen_fd;
    fds.push_back({b.wake_fd, POLLIN, 0});
    if (listen_fd >= 0) fds.push_back({listen_fd, POLLIN, 0});
    // Index of the first connection in fds: 2 with a listening socket, 1 without.
    size_t first = fds.size();
    {
      std::lock_guard<std::mutex> g(b.mu);
      // A copy, so links added while this round runs don't disturb the pairing of conns[i] with
      // fds[first + i]. They join in the next round.
      conns = b.all;
    }
    for (auto& c : conns) {
      short events = POLLIN;
      {
        std::lock_guard<std::mutex> g(c->write_mu);
        if (!c->out.empty()) events |= POLLOUT;
      }
      fds.push_back({c->fd, events, 0});
    }
    int n = poll(fds.data(), fds.size(), 1000);
    if (n < 0 && errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (n <= 0) continue;
    if (fds[0].revents & POLLIN) {
      uint64_t v;
      // One read resets the eventfd's counter to zero and the next fails because it is
      // non-blocking, which ends the loop. Left unread, it would make poll return at once in later
      // rounds.
      while (read(b.wake_fd, &v, sizeof(v)) > 0) {
      }
    }
    if (listen_fd >= 0 && (fds[1].revents & POLLIN)) {
      for (;;) {
        int fd = accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) break;
        ucred cred{};
        socklen_t len = sizeof(cred);
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != geteuid()) {
          close(fd);  // only this user's processes talk to us
          continue;
        }
        // slot keeps its default of -1, which marks the link as inbound for ParseFrames.
        auto c = std::make_shared<Connection>();
        c->fd = fd;
        c->peer_pid = static_cast<DWORD>(cred.pid);
        std::lock_guard<std::mutex> g(b.mu);
        b.all.push_back(c);
      }
    }
    for (size_t i = 0; i < conns.size(); ++i) {
      auto& c = conns[i];
      short re = fds[first + i].revents;
      if (re & POLLOUT) {
        std::lock_guard<std::mutex> g(c->write_mu);
        Flush(*c);
      }
      bool closed = c->dead || (re & (POLLERR | POLLNVAL));
      // A hang-up can come with unread data still in the socket, so it leads to reading first; the
      // recv that returns 0 then marks the end.
      if (!closed && (re & (POLLIN | POLLHUP))) {
        char buf[65536];
        for (;;) {
          ssize_t r = recv(c->fd, buf, sizeof(buf), 0);
          if (r > 0) {
            c->in.append(buf, static_cast<size_t>(r));
            continue;
          }
          if (r == 0) closed = true;
          if (r < 0 && errno == EINTR) continue;
          if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK) closed = true;
          break;
        }
        // Parsing comes before closing, even when the peer has gone. A process that replied and
        // ended at once still has its last reply delivered, before FailPending fails what is left.
        if (!ParseFrames(c)) closed = true;
      }
      if (closed) CloseConnection(c);
    }
  }
}

// ---- the sending side ----

std::shared_ptr<Pending> Start(HWND hwnd, const std::string& request, bool* sent) {
  *sent = false;
  // The slot is part of the handle, so the handle alone tells which process to ask. Slot 0 belongs
  // to processes without a place on the desktop and can't be reached.
  int slot = SlotOf(hwnd);
  if (slot < 1 || slot > kMaxSlot) return nullptr;
  auto c = ConnectTo(slot);
  if (!c) return nullptr;
  auto p = std::make_shared<Pending>();
  p->id = B().next_id++;
  p->conn = c;
  p->waiter = &MyQueue();
  {
    // Registered before the frame is written: the reply may reach the bus thread before WriteFrame
    // returns, and without an entry it would be thrown away.
    std::lock_guard<std::mutex> g(B().mu);
    B().pending[p->id] = p;
  }
  // A frame that could not be handed over gets no reply, so the entry is removed and the caller
  // sees null.
  if (!WriteFrame(c, Frame(kRequest, p->id, request))) {
    std::lock_guard<std::mutex> g(B().mu);
    B().pending.erase(p->id);
    return nullptr;
  }
  *sent = true;
  return p;
}

// After this a late reply finds no entry and is dropped. The layer lock must not be held by the
// caller.
void Abandon(const std::shared_ptr<Pending>& p) {
  std::lock_guard<std::mutex> g(B().mu);
  B().pending.erase(p->id);
}

// Waits for a reply without serving sent messages (queries never run window
// procedures); false on time-out.
bool WaitQuiet(const std::shared_ptr<Pending>& p, DWORD timeout) {
  auto lock = Lock();
  ThreadQueue& q = *p->waiter;
  bool done = platform::clock::WaitFor(q.cv, lock, timeout, [&] { return p->done; });
  if (!done) {
    // Released first because Abandon takes the bus mutex.
    lock.unlock();
    Abandon(p);
  }
  return done;
}

// HandleRequest consumes the op, DeliverCall the rest in this order; a change here needs the same
// change there.
std::string CallRequest(uint32_t op, HWND hwnd, bus::CallOp call, const bus::CallArgs& a) {
  Writer w;
  w.U32(op);
  w.U32(hwnd);
  w.U32(static_cast<uint32_t>(call));
  w.I64(a.a);
  w.I64(a.b);
  w.I64(a.c);
  w.I64(a.d);
  w.I64(a.e);
  w.I64(a.f);
  w.U8(a.has_rect ? 1 : 0);
  w.Rect(a.rect);
  return w.buf;
}

}  // namespace

// The first call claims a slot and may start the bus thread; later ones return the stored answer,
// with 0 for no slot.
int OwnSlot() {
  Bus& b = B();
  std::call_once(b.once, Claim);
  return b.claimed;
}

// Only looks: it claims nothing and gives -1 as long as no claim has finished.
int ClaimedSlot() { return B().claimed; }

uint32_t NextSerialFloor(int) {
  Bus& b = B();
  if (b.lock_fd < 0) return 0;
  uint32_t v = 0;
  unsigned char raw[4];
  // A new lock file is empty, so the read comes up short and the floor is 0. Bytes 05 01 00 00
  // give 5 + 256 = 261. The top byte is cast to unsigned so that shifting it can't reach a sign
  // bit.
  if (pread(b.lock_fd, raw, 4, 0) == 4) v = raw[0] | (raw[1] << 8) | (raw[2] << 16) | (static_cast<uint32_t>(raw[3]) << 24);
  return v & kSerialMask;
}

void RecordSerial(uint32_t serial) {
  Bus& b = B();
  if (b.lock_fd < 0) return;
  // Written in the byte order NextSerialFloor reads. The file outlives the process, so the slot's
  // next owner can carry on from this number.
  unsigned char raw[4] = {static_cast<unsigned char>(serial), static_cast<unsigned char>(serial >> 8),
                          static_cast<unsigned char>(serial >> 16), static_cast<unsigned char>(serial >> 24)};
  ssize_t r = pwrite(b.lock_fd, raw, 4, 0);
  (void)r;
}

uint64_t NextZStamp() {
  // fetch_add returns the old value, so two processes can't get the same stamp. Both branches
  // number alike: a counter at 5 gives 7 here and 7 from the local one.
  if (Shared()) return Shared()->z_counter.fetch_add(1) + 2;
  return ++S().local_z + 1;
}

namespace {
std::atomic<uint32_t> g_local_foreground{0};  // without a desktop state file
}  // namespace

HWND SharedForeground() {
  // Without a state file the foreground window is known only within this process.
  return Shared() ? Shared()->foreground.load() : g_local_foreground.load();
}

void SetSharedForeground(HWND hwnd) {
  if (Shared()) {
    Shared()->foreground = hwnd;
  } else {
    g_local_foreground = hwnd;
  }
}

bool SharedCursor(POINT* pt) {
  // False when there is no state file or no process has set a position; pt is then untouched.
  if (!Shared() || !Shared()->cursor_set.load()) return false;
  pt->x = Shared()->cursor_x.load();
  pt->y = Shared()->cursor_y.load();
  return true;
}

void SetSharedCursor(POINT pt) {
  if (!Shared()) return;
  Shared()->cursor_x = pt.x;
  Shared()->cursor_y = pt.y;
  // Stored last, so a process that sees the flag for the first time finds the coordinates already
  // in place.
  Shared()->cursor_set = 1;
}

namespace bus {

// Decides how a message may cross to another process. The order counts: the three messages with
// known pointer data come first, then the private range, then those whose parameters are plain
// values. Whatever isn't listed is refused, so a new message must be added here before it can
// travel.
Marshal MarshalFor(UINT msg) {
  switch (msg) {
    case WM_COPYDATA: return Marshal::CopyData;
    case WM_SETTEXT: return Marshal::SetText;
    case WM_GETTEXT: return Marshal::GetText;
    default: break;
  }
  if (msg >= WM_USER) return Marshal::Private;
  static const UINT plain[] = {
      WM_NULL, WM_MOVE, WM_SIZE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_ENABLE, WM_SETREDRAW,
      WM_GETTEXTLENGTH, WM_PAINT, WM_CLOSE, WM_QUERYENDSESSION, WM_QUIT, WM_QUERYOPEN, WM_ERASEBKGND,
      WM_SYSCOLORCHANGE, WM_ENDSESSION, WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_FONTCHANGE, WM_TIMECHANGE,
      WM_CANCELMODE, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_CHILDACTIVATE, WM_SETFONT, WM_GETFONT, WM_SETHOTKEY,
      WM_GETHOTKEY, WM_CONTEXTMENU, WM_DISPLAYCHANGE, WM_GETICON, WM_SETICON, WM_NCACTIVATE, WM_NCHITTEST,
      WM_COMMAND, WM_SYSCOMMAND, WM_TIMER, WM_HSCROLL, WM_VSCROLL, WM_PARENTNOTIFY, WM_CAPTURECHANGED,
      WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE, WM_IME_CHAR, WM_NCMOUSEHOVER, WM_MOUSEHOVER, WM_NCMOUSELEAVE,
      WM_MOUSELEAVE, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO, WM_HOTKEY, WM_THEMECHANGED,
      WM_DWMCOMPOSITIONCHANGED};
  for (UINT p : plain) {
    if (p == msg) return Marshal::Plain;
  }
  // Mouse and keyboard messages are accepted as ranges with both ends included.
  if (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK) return Marshal::Plain;
  if (msg >= WM_KEYDOWN && msg <= WM_SYSDEADCHAR) return Marshal::Plain;
  if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) return Marshal::Plain;
  return Marshal::Refused;
}

bool Query(HWND hwnd, WindowInfo* info) {
  if (!hwnd) return false;
  Writer w;
  w.U32(kQuery);
  w.U32(hwnd);
  std::shared_ptr<Pending> p;
  // A link found broken is tried once more: the slot may have a new owner.
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool sent;
    p = Start(hwnd, w.buf, &sent);
    if (!p || !WaitQuiet(p, kQueryTimeoutMs)) return false;
    // Only a broken link is worth a second try: FailPending has removed it from outbound, so the
    // next Start connects anew. Other errors are the owner's real answer.
    if (p->ok || p->error != ERROR_BROKEN_PIPE) break;
  }
  if (!p->ok) return false;
  Reader r(p->data.data(), p->data.size());
  WindowInfo i = ReadInfo(r);
  // The answer must be complete and about the window that was asked for; info is left alone
  // otherwise.
  if (!r.ok || i.hwnd != hwnd) return false;
  if (info) *info = i;
  return true;
}

std::vector<WindowInfo> ListTopLevel() {
  std::vector<WindowInfo> out;
  std::string folder = FolderNow();
  if (folder.empty()) return out;
  std::vector<int> slots;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      int n = 0;
      char tail[8] = {};
      // For "u12.sock" the scan yields 12 and the final "k", two items; "u12.lock" stops after the
      // number with one. This process's own slot is skipped, so its windows aren't in the result.
      if (std::sscanf(e->d_name, "u%d.soc%1s", &n, tail) == 2 && n >= 1 && n <= kMaxSlot && n != ClaimedSlot()) {
        slots.push_back(n);
      }
    }
    closedir(d);
  }
  Writer w;
  w.U32(kList);
  std::vector<std::shared_ptr<Pending>> waits;
  for (int n : slots) {
    bool sent;
    // The handle serves only to route the request: SlotOf turns it back into n, and kList reads no
    // window. Sending all requests before waiting lets the processes answer in parallel.
    if (auto p = Start(static_cast<HWND>(n) << kSlotShift | 1, w.buf, &sent)) waits.push_back(p);
  }
  for (auto& p : waits) {
    // A process that doesn't answer or fails is left out and the others are still listed.
    if (!WaitQuiet(p, kQueryTimeoutMs) || !p->ok) continue;
    Reader r(p->data.data(), p->data.size());
    uint32_t count = r.U32();
    if (count > 65536) continue;
    int slot = p->conn->slot;
    // Stops at the first damaged record, so a count larger than the data doesn't keep the loop
    // going; records read before it are kept.
    for (uint32_t i = 0; i < count && r.ok; ++i) {
      WindowInfo info = ReadInfo(r);
      if (r.ok && SlotOf(info.hwnd) == slot) out.push_back(info);  // a process speaks for its own windows only
    }
  }
  return out;
}

LRESULT Send(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, DWORD timeout_ms, bool* ok) {
  *ok = false;
  Marshal how = MarshalFor(msg);
  // Refused here without troubling the receiver, which applies its own test again in
  // AcceptedLocked.
  if (how == Marshal::Refused || (msg == WM_TIMER && lparam) ||
      (how == Marshal::Private && CarriesAddresses(msg))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  Writer w;
  w.U32(kSend);
  w.U32(hwnd);
  w.U32(msg);
  if (how == Marshal::CopyData) {
    auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    if (!cds || cds->cbData > kMaxCopyData || (cds->cbData && !cds->lpData)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    w.U64(wparam);
    // Stands in for lparam. An address from this process has no meaning over there, so the
    // receiver puts the address of its own copy in its place.
    w.U64(0);
    w.U64(cds->dwData);
    w.Bytes(cds->lpData, cds->cbData);
  } else if (how == Marshal::SetText) {
    const char* text = reinterpret_cast<const char*>(lparam);
    std::string t = text ? text : "";
    // Longer text is cut, since the receiver would reject a string above this limit as a whole.
    if (t.size() > kMaxText) t.resize(kMaxText);
    w.U64(wparam);
    w.U64(0);
    w.Str(t);
  } else if (how == Marshal::GetText) {
    // With no buffer or no room in it there is nothing to fetch, so no request goes out.
    if (!lparam || wparam == 0) return 0;
    w.U64(wparam);
    w.U64(0);
  } else {
    w.U64(wparam);
    w.U64(static_cast<uint64_t>(lparam));
  }
  bool sent;
  auto p = Start(hwnd, w.buf, &sent);
  if (!p) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  {
    auto lock = Lock();
    // Unlike WaitQuiet, this wait serves messages sent to this thread, because the receiver's
    // window procedure may send one back before it answers; two threads waiting on each other
    // would otherwise hang.
    if (!WaitServing(lock, *p->waiter, timeout_ms, [&] { return p->done; })) {
      lock.unlock();
      Abandon(p);
      SetLastError(ERROR_TIMEOUT);
      return 0;
    }
  }
  if (!p->ok) {
    // A broken link means the owner of the window has gone, so callers see an invalid handle, as
    // they do when the connection can't be made.
    SetLastError(p->error && p->error != ERROR_BROKEN_PIPE ? p->error : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (how == Marshal::GetText) {
    Reader r(p->data.data(), p->data.size());
    std::string text = r.Bytes(kMaxText);
    if (!r.ok) return 0;
    // The text is copied into the caller's buffer in this process. wparam is 64 bits wide, so it
    // is capped before the cast to int to keep it from turning negative.
    int n = CopyText(text, reinterpret_cast<LPSTR>(lparam), static_cast<int>(std::min<WPARAM>(wparam, 0x7FFFFFFF)));
    *ok = true;
    return n;
  }
  *ok = true;
  return p->result;
}

BOOL Post(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Marshal how = MarshalFor(msg);
  // The caller's data may be gone by the time a posted message is handled, so messages that point
  // to data can't be posted.
  if (how == Marshal::CopyData || how == Marshal::SetText || how == Marshal::GetText) {
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return FALSE;
  }
  if (how == Marshal::Refused || (msg == WM_TIMER && lparam) || (how == Marshal::Private && CarriesAddresses(msg))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  Writer w;
  w.U32(kPost);
  w.U32(hwnd);
  w.U32(msg);
  w.U64(wparam);
  w.U64(static_cast<uint64_t>(lparam));
  bool sent;
  auto p = Start(hwnd, w.buf, &sent);
  // Waits for the receiver to accept or refuse the message, not for the window procedure to handle
  // it.
  if (!p || !WaitQuiet(p, kQueryTimeoutMs)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!p->ok) {
    SetLastError(p->error != ERROR_BROKEN_PIPE ? p->error : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return TRUE;
}

LRESULT Call(HWND hwnd, CallOp op, const CallArgs& args, bool* ok) {
  *ok = false;
  bool sent;
  auto p = Start(hwnd, CallRequest(kCall, hwnd, op, args), &sent);
  if (!p) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  {
    auto lock = Lock();
    // There is no time limit: the wait ends with a reply or when the link breaks and FailPending
    // sets done. Incoming sent messages are served meanwhile.
    WaitServing(lock, *p->waiter, INFINITE, [&] { return p->done; });
  }
  if (!p->ok) {
    SetLastError(p->error && p->error != ERROR_BROKEN_PIPE ? p->error : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  *ok = true;
  return p->result;
}

void Notify(HWND hwnd, CallOp op, const CallArgs& args) {
  int slot = SlotOf(hwnd);
  if (slot < 1 || slot > kMaxSlot) return;
  auto c = ConnectTo(slot);
  // Id 0 and no Pending entry: nobody waits, and a failure to deliver goes unreported.
  if (c) WriteFrame(c, Frame(kRequest, 0, CallRequest(kNotify, hwnd, op, args)));
}

LRESULT RunCallLocal(HWND hwnd, CallOp op, const CallArgs& a) {
  // The owner's side of Call and Notify, run from the window's message queue. The meaning of a.a
  // to a.f depends on op, so the caller must fill them to match the case here.
  switch (op) {
    case CallOp::Show: return ShowWindowLocal(hwnd, static_cast<int>(a.a));
    case CallOp::SetForeground: ActivateWindow(hwnd, WA_ACTIVE); return TRUE;
    case CallOp::Redraw:
      // Without a rectangle a null pointer is passed, which for RedrawWindow means the entire
      // client area.
      return RedrawWindow(hwnd, a.has_rect ? &a.rect : nullptr, 0, static_cast<UINT>(a.a));
    case CallOp::SetWindowPos:
      return SetWindowPosLocal(hwnd, static_cast<HWND>(a.a), static_cast<int>(a.b), static_cast<int>(a.c),
                               static_cast<int>(a.d), static_cast<int>(a.e), static_cast<UINT>(a.f));
    case CallOp::Enable: return EnableWindow(hwnd, static_cast<BOOL>(a.a));
    case CallOp::BringToTop: return BringWindowToTop(hwnd);
    case CallOp::Flash: return FlashWindow(hwnd, static_cast<BOOL>(a.a));
    case CallOp::Deactivate: {
      DWORD tid = GetWindowThreadProcessId(hwnd, nullptr);
      // The thread id is 0 when the window no longer exists, and then there is nothing to
      // deactivate.
      if (tid) DeactivateThread(tid, static_cast<HWND>(a.a));
      return 0;
    }
    case CallOp::Hotkey: return PostMessageA(hwnd, WM_HOTKEY, static_cast<WPARAM>(a.a), static_cast<LPARAM>(a.b));
  }
  return 0;
}

}  // namespace bus
}  // namespace platform::user::detail
