// The calling side of the desktop bus: requests to other processes about
// their windows, and the waits for the replies.
#include "bus_serve.h"

#include "platform/kernel/clock.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>

namespace platform::user::detail::bus {
namespace {

using link::Pending;

// Bounds a single quiet wait, not a whole operation: AskQuietly may wait twice, and ListTopLevel
// waits once for each process in turn.
constexpr DWORD kQueryTimeoutMs = 5000;

// Sends one request and returns the entry its reply will fill, or null when there is nothing to
// wait for. The calling thread's queue is recorded as the waiter, so the same thread has to do the
// waiting.
std::shared_ptr<Pending> Start(HWND hwnd, const std::string& request) {
  int slot = SlotOf(hwnd);
  if (slot < 1 || slot > kMaxSlot) return nullptr;
  auto c = link::ConnectTo(slot);
  if (!c) return nullptr;
  auto p = std::make_shared<Pending>();
  p->id = link::NextRequestId();
  p->conn = c;
  p->waiter = &MyQueue();
  // Registered before the frame goes out: another thread may read the reply at once, and a reply
  // whose id is not in the table is dropped.
  link::AddPending(p);
  if (!link::WriteFrame(c, wire::Frame(wire::kRequest, p->id, request))) {
    link::RemovePending(p->id);
    return nullptr;
  }
  return p;
}

// Waits for a reply without serving sent messages (queries never run window
// procedures); false on time-out.
bool WaitQuiet(const std::shared_ptr<Pending>& p, DWORD timeout) {
  auto lock = Lock();
  ThreadQueue& q = *p->waiter;
  const uint64_t start = platform::clock::NowMs();
  for (;;) {
    if (p->done) break;
    const uint64_t passed = platform::clock::NowMs() - start;
    // Checked before the subtraction, which would wrap otherwise. With a timeout of 5000 and 1200
    // ms passed, 3800 are left.
    if (passed >= timeout) break;
    const DWORD left = static_cast<DWORD>(timeout - passed);
    // Taken under the same lock as the look at `done`, so a reply cannot slip in unnoticed between
    // the look and the sleep.
    const uint64_t seen = q.wakes;
    // Sent messages that arrive meanwhile are only queued.
    if (!WaitReadingLinks(lock, q, seen, left, true)) {
      platform::clock::WaitFor(q.cv, lock, left, [&] { return p->done; });
      break;
    }
  }
  const bool done = p->done;
  if (!done) {
    // The layer lock goes first because RemovePending takes the bus mutex, and the two are never
    // held together. A reply that comes later finds no entry and is dropped.
    lock.unlock();
    link::RemovePending(p->id);
  }
  return done;
}

// A query answered by the other process's tables. A link found broken is
// tried once more: the slot may have a new owner.
std::shared_ptr<Pending> AskQuietly(HWND hwnd, const std::string& request) {
  std::shared_ptr<Pending> p;
  for (int attempt = 0; attempt < 2; ++attempt) {
    p = Start(hwnd, request);
    if (!p || !WaitQuiet(p, kQueryTimeoutMs)) return nullptr;
    // Any other error is the peer's real answer and is returned, so callers still have to check
    // `ok`. FailPending takes the broken link out of the outbound table before it ends the wait,
    // so the second Start does not pick it up again.
    if (p->ok || p->error != ERROR_BROKEN_PIPE) break;
  }
  return p;
}

std::string CallRequest(uint32_t op, HWND hwnd, CallOp call, const CallArgs& a) {
  wire::Writer w;
  w.U32(op);
  w.U32(hwnd);
  w.U32(static_cast<uint32_t>(call));
  w.I64(a.a);
  w.I64(a.b);
  w.I64(a.c);
  w.I64(a.d);
  w.I64(a.e);
  w.I64(a.f);
  // The rectangle follows even when the flag is 0, so the record has the same layout for every
  // operation.
  w.U8(a.has_rect ? 1 : 0);
  w.Rect(a.rect);
  return w.buf;
}

// A reply holding a count and that many window records of the slot's
// process (a process speaks for its own windows only).
void ReadInfos(const Pending& p, int slot, std::vector<WindowInfo>* out) {
  wire::Reader r(p.data.data(), p.data.size());
  uint32_t count = r.U32();
  // The count comes from the other process; an absurd one discards the whole reply. A record cut
  // short ends the loop below, and those read before it are kept.
  if (count > 65536) return;
  for (uint32_t i = 0; i < count && r.ok; ++i) {
    WindowInfo info = wire::ReadInfo(r);
    if (r.ok && SlotOf(info.hwnd) == slot) out->push_back(info);
  }
}

}  // namespace

bool Query(HWND hwnd, WindowInfo* info) {
  if (!hwnd) return false;
  wire::Writer w;
  w.U32(wire::kQuery);
  w.U32(hwnd);
  auto p = AskQuietly(hwnd, w.buf);
  if (!p || !p->ok) return false;
  wire::Reader r(p->data.data(), p->data.size());
  WindowInfo i = wire::ReadInfo(r);
  // The reply has to speak of the window asked about. A null `info` makes this a plain test of
  // existence.
  if (!r.ok || i.hwnd != hwnd) return false;
  if (info) *info = i;
  return true;
}

std::vector<WindowInfo> ListTopLevel() {
  std::vector<WindowInfo> out;
  std::string folder = link::FolderNow();
  if (folder.empty()) return out;
  std::vector<int> slots;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      int n = 0;
      char tail[8] = {};
      // Both conversions succeed only for socket names: "u12.sock" gives n = 12 and tail "k",
      // while "u12.lock" stops after the number.
      if (std::sscanf(e->d_name, "u%d.soc%1s", &n, tail) == 2 && n >= 1 && n <= kMaxSlot && n != ClaimedSlot()) {
        slots.push_back(n);
      }
    }
    closedir(d);
  }
  wire::Writer w;
  w.U32(wire::kList);
  std::vector<std::shared_ptr<Pending>> waits;
  for (int n : slots) {
    // Start needs only the slot, so a made-up handle carrying slot n will do. All requests go out
    // before the first wait, so the processes work on their answers side by side.
    if (auto p = Start(static_cast<HWND>(n) << kSlotShift | 1, w.buf)) waits.push_back(p);
  }
  for (auto& p : waits) {
    // A process that is silent, gone or answers with an error is left out; the others are still
    // listed.
    if (!WaitQuiet(p, kQueryTimeoutMs) || !p->ok) continue;
    ReadInfos(*p, p->conn->slot, &out);
  }
  return out;
}

LRESULT Send(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, DWORD timeout_ms, bool* ok) {
  *ok = false;
  Marshal how = MarshalFor(msg);
  // The lParam of WM_TIMER is the address of a callback, which means nothing in another process.
  if (how == Marshal::Refused || (msg == WM_TIMER && lparam) || (how == Marshal::Private && CarriesAddresses(msg))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  wire::Writer w;
  w.U32(wire::kSend);
  w.U32(hwnd);
  w.U32(msg);
  if (how == Marshal::CopyData) {
    auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    // A null data pointer is accepted only together with a length of zero.
    if (!cds || cds->cbData > wire::kMaxCopyData || (cds->cbData && !cds->lpData)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    w.U64(wparam);
    // The place of lParam is sent as zero, since the address is of use only here; the contents
    // follow instead.
    w.U64(0);
    w.U64(cds->dwData);
    w.Bytes(cds->lpData, cds->cbData);
  } else if (how == Marshal::SetText) {
    const char* text = reinterpret_cast<const char*>(lparam);
    std::string t = text ? text : "";
    // Longer text is cut without an error.
    if (t.size() > wire::kMaxText) t.resize(wire::kMaxText);
    w.U64(wparam);
    w.U64(0);
    w.Str(t);
  } else if (how == Marshal::GetText) {
    if (!lparam || wparam == 0) return 0;
    w.U64(wparam);
    w.U64(0);
  } else {
    w.U64(wparam);
    w.U64(static_cast<uint64_t>(lparam));
  }
  auto p = Start(hwnd, w.buf);
  if (!p) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  {
    auto lock = Lock();
    // Serving sent messages here lets two threads that send to each other both finish instead of
    // waiting forever.
    if (!WaitServing(lock, *p->waiter, timeout_ms, [&] { return p->done; })) {
      lock.unlock();
      link::RemovePending(p->id);
      SetLastError(ERROR_TIMEOUT);
      return 0;
    }
  }
  if (!p->ok) {
    SetLastError(p->error && p->error != ERROR_BROKEN_PIPE ? p->error : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (how == Marshal::GetText) {
    wire::Reader r(p->data.data(), p->data.size());
    std::string text = r.Bytes(wire::kMaxText);
    if (!r.ok) return 0;
    // Clamped before the cast: a size of 0x100000000 would turn into 0 as an int.
    int n = CopyText(text, reinterpret_cast<LPSTR>(lparam), static_cast<int>(std::min<WPARAM>(wparam, 0x7FFFFFFF)));
    *ok = true;
    return n;
  }
  *ok = true;
  return p->result;
}

BOOL Post(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Marshal how = MarshalFor(msg);
  // These messages lean on the caller's memory or on a reply, and a posted message outlives the
  // call.
  if (how == Marshal::CopyData || how == Marshal::SetText || how == Marshal::GetText) {
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return FALSE;
  }
  if (how == Marshal::Refused || (msg == WM_TIMER && lparam) || (how == Marshal::Private && CarriesAddresses(msg))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  wire::Writer w;
  w.U32(wire::kPost);
  w.U32(hwnd);
  w.U32(msg);
  w.U64(wparam);
  w.U64(static_cast<uint64_t>(lparam));
  auto p = Start(hwnd, w.buf);
  // Unlike Send, this runs no window procedure while it waits. There is no second attempt, as that
  // could post the message twice; a time-out does not prove that the message was not taken.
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
  auto p = Start(hwnd, CallRequest(wire::kCall, hwnd, op, args));
  if (!p) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  {
    auto lock = Lock();
    // Without a time limit the wait ends with the reply, or when the link closes and FailPending
    // marks the request as failed.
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
  auto c = link::ConnectTo(slot);
  // Id 0 belongs to no pending entry, as request ids start at 1. A failed connection or write goes
  // unreported.
  if (c) link::WriteFrame(c, wire::Frame(wire::kRequest, 0, CallRequest(wire::kNotify, hwnd, op, args)));
}

bool QueryAny(HWND hwnd, WindowInfo* info) {
  // Windows of this process are read straight from its tables. A null handle falls through to
  // Query, which answers false.
  if (hwnd && SlotOf(hwnd) == ClaimedSlot()) {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return false;
    *info = serve::InfoLocked(w);
    return true;
  }
  return Query(hwnd, info);
}

std::vector<WindowInfo> LocalTopLevel() {
  std::vector<WindowInfo> out;
  auto lock = Lock();
  for (HWND h : S().top_level) {
    Window* w = FindLocked(h);
    if (w && !w->message_only) out.push_back(serve::InfoLocked(w));
  }
  return out;
}

bool LocalChildren(HWND parent, std::vector<WindowInfo>* out) {
  auto lock = Lock();
  Window* w = FindLocked(parent);
  if (!w) return false;
  std::vector<HWND> all;
  // Gathers the whole subtree, not only direct children. Results are appended to `out`, and false
  // means that the parent is unknown.
  CollectDescendantsLocked(w, &all);
  for (HWND h : all) {
    if (Window* child = FindLocked(h)) out->push_back(serve::InfoLocked(child));
  }
  return true;
}

bool Children(HWND parent, std::vector<WindowInfo>* out) {
  wire::Writer w;
  w.U32(wire::kChildren);
  w.U32(parent);
  auto p = AskQuietly(parent, w.buf);
  if (!p || !p->ok) return false;
  ReadInfos(*p, SlotOf(parent), out);
  return true;
}

DWORD Input(HWND hwnd, const InputAction& action) {
  wire::Writer w;
  w.U32(wire::kInput);
  w.U32(hwnd);
  wire::WriteInput(w, action);
  // Sent once only: after a broken link, a repeat could apply the same input twice.
  auto p = Start(hwnd, w.buf);
  if (!p || !WaitQuiet(p, kQueryTimeoutMs)) return ERROR_INVALID_WINDOW_HANDLE;
  if (!p->ok) return p->error && p->error != ERROR_BROKEN_PIPE ? p->error : ERROR_INVALID_WINDOW_HANDLE;
  return 0;
}

DWORD Describe(HWND hwnd, DWORD timeout_ms, std::string* json) {
  wire::Writer w;
  w.U32(wire::kDescribe);
  w.U32(hwnd);
  auto p = Start(hwnd, w.buf);
  if (!p) return ERROR_INVALID_WINDOW_HANDLE;
  {
    // The hook may send to this thread's windows: sends are served meanwhile.
    auto lock = Lock();
    if (!WaitServing(lock, *p->waiter, timeout_ms, [&] { return p->done; })) {
      lock.unlock();
      link::RemovePending(p->id);
      return ERROR_TIMEOUT;
    }
  }
  // A broken link and a missing error code are both reported as an invalid window; `json` is
  // written only on success.
  if (!p->ok) return p->error && p->error != ERROR_BROKEN_PIPE ? p->error : ERROR_INVALID_WINDOW_HANDLE;
  wire::Reader r(p->data.data(), p->data.size());
  std::string text = r.Bytes(kMaxDescribeBytes);
  if (!r.ok) return ERROR_INVALID_DATA;
  *json = std::move(text);
  return 0;
}

}  // namespace platform::user::detail::bus
