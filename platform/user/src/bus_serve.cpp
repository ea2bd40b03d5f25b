// The serving side of the desktop bus: requests from other processes are
// answered from the query table or queued on the owner thread of the window
// they name, which handles them while it pumps or waits.
#include "bus_serve.h"

#include <algorithm>
#include <cstring>

namespace platform::user::detail {
namespace {

using link::Connection;
using link::Reply;

// Queues a message from another process on the window's thread.
void DeliverSend(const std::shared_ptr<Connection>& c, uint64_t id, wire::Reader& r, bool post) {
  // The reads follow the order of the fields in the frame: four numbers, then the bytes that some
  // sent messages carry.
  HWND hwnd = r.U32();
  UINT msg = r.U32();
  WPARAM wparam = static_cast<WPARAM>(r.U64());
  LPARAM lparam = static_cast<LPARAM>(r.U64());
  // The message object owns the bytes that lparam will point to, so they live as long as it does.
  // The payload must not grow or be reassigned once its address is taken.
  auto s = std::make_shared<SentMessage>();
  bus::Marshal how = bus::MarshalFor(msg);
  if (!post) {
    if (how == bus::Marshal::CopyData) {
      s->copy.dwData = static_cast<ULONG_PTR>(r.U64());
      std::string bytes = r.Bytes(wire::kMaxCopyData);
      s->payload.assign(bytes.begin(), bytes.end());
      s->copy.cbData = static_cast<DWORD>(s->payload.size());
      // The sender's own pointer is replaced by the address of the bytes that came in the frame.
      s->copy.lpData = s->payload.empty() ? nullptr : s->payload.data();
      lparam = reinterpret_cast<LPARAM>(&s->copy);
    } else if (how == bus::Marshal::SetText) {
      std::string text = r.Bytes(wire::kMaxText);
      s->payload.assign(text.begin(), text.end());
      // WM_SETTEXT takes a C string, and the frame carries only a length, so the terminator is
      // added here.
      s->payload.push_back('\0');
      lparam = reinterpret_cast<LPARAM>(s->payload.data());
    } else if (how == bus::Marshal::GetText) {
      // The capacity asked for by the caller is capped before it sizes an allocation. A wparam of
      // 10 gives 11 zero bytes, the last one keeping the text terminated for strlen in on_done.
      wparam = std::min<WPARAM>(wparam, wire::kMaxText);
      s->payload.assign(wparam + 1, '\0');
      lparam = reinterpret_cast<LPARAM>(s->payload.data());
    }
  }
  // One check covers all the reads above, since a reader that ran short stays not ok.
  if (!r.ok) {
    if (!post || id) Reply(c, id, false, 0, ERROR_INVALID_PARAMETER);
    return;
  }
  // The lock is released before each reply below, so the write does not hold up threads that need
  // the window tables.
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) {
    lock.unlock();
    Reply(c, id, false, 0, ERROR_INVALID_WINDOW_HANDLE);
    return;
  }
  bool pointers = how == bus::Marshal::CopyData || how == bus::Marshal::SetText || how == bus::Marshal::GetText;
  // A posted message has no buffer built for it above, so for the pointer kinds lparam would still
  // be an address of the sender.
  if (!serve::AcceptedLocked(w, msg, lparam) || (post && pointers)) {
    lock.unlock();
    Reply(c, id, false, 0, post && pointers ? ERROR_MESSAGE_SYNC_ONLY : ERROR_ACCESS_DENIED);
    return;
  }
  if (post) {
    // The answer goes first: the receiver may end as soon as it has the
    // message (WM_CLOSE), before a reply written afterwards got out.
    lock.unlock();
    Reply(c, id, true, 1, 0);
    lock.lock();
    // The lock was released for the reply, so the window is looked up again; if it has gone
    // meanwhile, the message is dropped although the caller was told 1.
    if (Window* still = FindLocked(hwnd)) PostLocked(still->queue, hwnd, msg, wparam, lparam, c->peer_pid);
    return;
  }
  s->hwnd = hwnd;
  s->msg = msg;
  s->wparam = wparam;
  s->lparam = lparam;
  s->sender_pid = c->peer_pid;
  bool get_text = how == bus::Marshal::GetText;
  // Captures the link and id by value because this function has returned by the time the message
  // is done. For WM_GETTEXT the text is cut to the smallest of result, buffer and string length: a
  // result of 5 with "abc" in the buffer sends 3 bytes, a negative result none.
  s->on_done = [c, id, get_text](SentMessage& m) {
    std::string data;
    if (get_text) {
      size_t n = std::min<size_t>(static_cast<size_t>(std::max<LRESULT>(m.result, 0)), m.payload.size());
      n = std::min(n, std::strlen(m.payload.data()));
      wire::Writer w;
      w.Bytes(m.payload.data(), n);
      data = w.buf;
    }
    Reply(c, id, true, m.result, 0, data);
  };
  // Queued and woken under the same lock that found the window, so its queue is still there.
  w->queue->sent_in.push_back(s);
  WakeLocked(w->queue);
}

// Serves both kCall and kNotify. A notice is one-way: with `notify` set neither errors nor results
// are answered.
void DeliverCall(const std::shared_ptr<Connection>& c, uint64_t id, wire::Reader& r, bool notify) {
  HWND hwnd = r.U32();
  auto op = static_cast<bus::CallOp>(r.U32());
  bus::CallArgs a;
  // All six numbers and the rectangle are present for each operation; RunCallLocal decides which
  // of them count.
  a.a = r.I64();
  a.b = r.I64();
  a.c = r.I64();
  a.d = r.I64();
  a.e = r.I64();
  a.f = r.I64();
  a.has_rect = r.U8() != 0;
  a.rect = r.Rect();
  // The number is checked before it is used as a CallOp: 0 and 10 are both turned down.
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
  // The arguments are copied into the call, as it runs later on the window's thread.
  s->call = [hwnd, op, a] { return bus::RunCallLocal(hwnd, op, a); };
  if (!notify) s->on_done = [c, id](SentMessage& m) { Reply(c, id, true, m.result, 0); };
  w->queue->sent_in.push_back(s);
  WakeLocked(w->queue);
}

// Input given here at once, on the service thread: the input entry points
// only queue messages (a hot key of another process is a one-way notice).
void DeliverInput(const std::shared_ptr<Connection>& c, uint64_t id, wire::Reader& r) {
  HWND hwnd = r.U32();
  InputAction action = wire::ReadInput(r);
  if (!r.ok) {
    Reply(c, id, false, 0, ERROR_INVALID_PARAMETER);
    return;
  }
  // Called without the layer lock. An error of 0 means success and is answered as ok with result
  // 1.
  DWORD error = bus::ApplyInput(hwnd, action);
  Reply(c, id, error == 0, error == 0, error);
}

// The describe hooks run on the window's own thread; the caller's time-out
// covers a busy thread or a slow hook.
void DeliverDescribe(const std::shared_ptr<Connection>& c, uint64_t id, wire::Reader& r) {
  HWND hwnd = r.U32();
  if (!r.ok) {
    Reply(c, id, false, 0, ERROR_INVALID_PARAMETER);
    return;
  }
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) {
    lock.unlock();
    Reply(c, id, false, 0, ERROR_INVALID_WINDOW_HANDLE);
    return;
  }
  // The text and the error are shared by the two callbacks below: `call` fills them on the
  // window's thread and `on_done` sends them.
  auto json = std::make_shared<std::string>();
  // A window that goes before its thread gets to the request has nothing to say.
  auto error = std::make_shared<DWORD>(ERROR_INVALID_WINDOW_HANDLE);
  auto s = std::make_shared<SentMessage>();
  s->hwnd = hwnd;
  s->sender_pid = c->peer_pid;
  s->call = [hwnd, json, error] {
    *error = bus::DescribeHere(hwnd, json.get());
    return LRESULT{0};
  };
  s->on_done = [c, id, json, error](SentMessage&) {
    wire::Writer w;
    w.Str(*json);
    // The text goes along only on success; a failed describe sends the error and no data.
    Reply(c, id, *error == 0, 0, *error, *error == 0 ? w.buf : std::string());
  };
  w->queue->sent_in.push_back(s);
  WakeLocked(w->queue);
}

}  // namespace

namespace link {

// The reply starts with 16 bytes (result, error, ok) and then takes `data` as it is, without a
// length of its own. The outcome of WriteFrame is ignored, since a caller whose link is gone
// cannot be told.
void Reply(const std::shared_ptr<Connection>& c, uint64_t id, bool ok, LRESULT result, DWORD error,
           const std::string& data) {
  wire::Writer w;
  w.I64(result);
  w.U32(error);
  w.U32(ok ? 1 : 0);
  w.buf += data;
  WriteFrame(c, wire::Frame(wire::kReply, id, w.buf));
}

// Runs on the service thread, so the handlers queue work for a window's thread and return without
// waiting for it. A frame too short for an operation number reads as 0 and gets
// ERROR_INVALID_FUNCTION.
void HandleRequest(const std::shared_ptr<Connection>& c, uint64_t id, wire::Reader& r) {
  uint32_t op = r.U32();
  switch (op) {
    case wire::kQuery:
    case wire::kList:
    case wire::kChildren: {
      wire::Writer w;
      DWORD error = 0;
      bool ok = serve::AnswerQuery(op, r, &w, &error);
      Reply(c, id, ok, ok, error, w.buf);
      return;
    }
    case wire::kSend: DeliverSend(c, id, r, false); return;
    case wire::kPost: DeliverSend(c, id, r, true); return;
    case wire::kCall: DeliverCall(c, id, r, false); return;
    case wire::kNotify: DeliverCall(c, id, r, true); return;
    case wire::kInput: DeliverInput(c, id, r); return;
    case wire::kDescribe: DeliverDescribe(c, id, r); return;
    default: Reply(c, id, false, 0, ERROR_INVALID_FUNCTION); return;
  }
}

}  // namespace link

namespace bus {

// Carries out an operation queued by DeliverCall, on the thread of the window. The meaning of a to
// f depends on the operation.
LRESULT RunCallLocal(HWND hwnd, CallOp op, const CallArgs& a) {
  switch (op) {
    case CallOp::Show: return ShowWindowLocal(hwnd, static_cast<int>(a.a));
    case CallOp::SetForeground: ActivateWindow(hwnd, WA_ACTIVE); return TRUE;
    case CallOp::Redraw:
      // Without a rectangle the null pointer makes RedrawWindow take the whole client area.
      return RedrawWindow(hwnd, a.has_rect ? &a.rect : nullptr, 0, static_cast<UINT>(a.a));
    case CallOp::SetWindowPos:
      return SetWindowPosLocal(hwnd, static_cast<HWND>(a.a), static_cast<int>(a.b), static_cast<int>(a.c),
                               static_cast<int>(a.d), static_cast<int>(a.e), static_cast<UINT>(a.f));
    case CallOp::Enable: return EnableWindow(hwnd, static_cast<BOOL>(a.a));
    case CallOp::BringToTop: return BringWindowToTop(hwnd);
    case CallOp::Flash: return FlashWindow(hwnd, static_cast<BOOL>(a.a));
    case CallOp::Deactivate: {
      DWORD tid = GetWindowThreadProcessId(hwnd, nullptr);
      // A thread id of 0 means the window no longer exists, and nothing is deactivated.
      if (tid) DeactivateThread(tid, static_cast<HWND>(a.a));
      return 0;
    }
    // Posted, so the window gets the hot key from its message loop and not inside this call.
    case CallOp::Hotkey: return PostMessageA(hwnd, WM_HOTKEY, static_cast<WPARAM>(a.a), static_cast<LPARAM>(a.b));
  }
  return 0;
}

}  // namespace bus
}  // namespace platform::user::detail
