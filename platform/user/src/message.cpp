// Message queues: sent and posted messages, retrieval with filters, quit,
// timers, dispatch and translation.
#include "bus.h"
#include "internal.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/sync.h"
#include "platform/user/system.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace platform::user::detail {
namespace {

// Threads holding back wakes of some queue: a queue is freed once none is
// left.
std::atomic<int> g_wakes_in_flight{0};

// The result of the write is dropped, so no caller learns whether it went through; the queue's
// `wakes` count, raised beforehand, is what a waiter compares.
void WriteWake(int fd) {
  uint64_t one = 1;
  ssize_t written = write(fd, &one, sizeof one);
  (void)written;
}

// The wakes this thread holds back (WakesAfterUnlock); kept, so that no
// post allocates.
struct HeldWakes {
  // Counts the nested WakesAfterUnlock scopes on this thread; while it is above 0, WakeLocked puts
  // queues in here instead of notifying.
  int depth = 0;
  std::vector<ThreadQueue*> queues;
  std::vector<int> fds;
  std::vector<std::condition_variable_any*> hub_waiters;

  // Lock held.
  void Add(ThreadQueue* q, bool fd) {
    // One entry per queue is enough for a batch: ten posts to one queue lead to one notification.
    if (std::find(queues.begin(), queues.end(), q) != queues.end()) return;
    // The first queue of a batch counts this thread once, however many queues follow;
    // ~WakesAfterUnlock takes that one back.
    if (queues.empty()) g_wakes_in_flight.fetch_add(1);
    queues.push_back(q);
    if (fd) fds.push_back(q->wake_fd.get());
    if (q->msg_signal) {
      // The waiters are gathered now, under both locks, because msg_signal may be reset once the
      // state lock is released. The lock order is ours first, then the hub's.
      std::lock_guard<std::mutex> hub(platform::WaitHub::Mutex());
      platform::WaitHub::WaitersLocked(*q->msg_signal, &hub_waiters);
    }
  }
};
thread_local HeldWakes t_held_wakes;

// Sender of the message being handled on this thread (0 outside handlers).
thread_local DWORD t_sender_pid = 0;

// Restores the previous sender rather than 0, since handlers nest: a handler run for process 10
// that sends to its own window sees 10 again after that inner call.
struct SenderScope {
  DWORD saved;
  explicit SenderScope(DWORD pid) : saved(t_sender_pid) { t_sender_pid = pid; }
  ~SenderScope() { t_sender_pid = saved; }
};

// 0 and 0 mean no filter. A minimum above the maximum makes the range wrap: min 0x200 and max
// 0x100 accept 0x250 and 0x50 but reject 0x150.
bool InRange(UINT msg, UINT min, UINT max) {
  if (min == 0 && max == 0) return true;
  if (min <= max) return msg >= min && msg <= max;
  return msg >= min || msg <= max;
}

// Climbs the parent links from `hwnd` and ends at a window that has no parent or can't be found. A
// window does not count as its own descendant.
bool IsDescendantLocked(HWND ancestor, HWND hwnd) {
  for (Window* w = FindLocked(hwnd); w && w->parent; w = FindLocked(w->parent)) {
    if (w->parent == ancestor) return true;
  }
  return false;
}

// Filter 0 takes everything, -1 takes messages without a window, and any other handle takes that
// window and all windows below it. It reads the window table, so the lock must be held.
bool WindowMatches(HWND filter, HWND hwnd) {
  if (filter == 0) return true;
  if (filter == static_cast<HWND>(-1)) return hwnd == 0;
  return hwnd == filter || IsDescendantLocked(filter, hwnd);
}

// The order of the tests matters: WM_MOUSEMOVE also lies between WM_MOUSEFIRST and WM_MOUSELAST,
// so it must be picked out before the button range.
UINT QsOf(UINT msg) {
  if (msg == WM_PAINT) return QS_PAINT;
  if (msg == WM_TIMER || msg == WM_SYSTIMER) return QS_TIMER;
  if (msg == WM_HOTKEY) return QS_HOTKEY;
  if ((msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || msg == WM_IME_CHAR) return QS_KEY;
  if (msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE) return QS_MOUSEMOVE;
  if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK)) {
    return QS_MOUSEBUTTON;
  }
  return QS_POSTMESSAGE;
}

// An update region or an internal paint, visible or not.
bool PaintPendingLocked(const Window* w) {
  // A rectangle without area counts as no region: left 5 and right 5 is empty whatever its height.
  return (w->update.right > w->update.left && w->update.bottom > w->update.top) || w->internal_paint;
}

// The first window of the thread that needs WM_PAINT in paint order under
// `w` (the window, then each child's windows in turn), or 0.
HWND FirstToPaintLocked(const Window* w, const ThreadQueue& q, HWND filter) {
  // Testing the window before its children puts a parent's WM_PAINT ahead of theirs. A window of
  // another thread is passed over here, but its children are still searched.
  if (w->queue == &q && NeedsPaintLocked(w) && WindowMatches(filter, w->hwnd)) return w->hwnd;
  for (HWND c : w->children) {
    if (const Window* cw = FindLocked(c))
      if (HWND h = FirstToPaintLocked(cw, q, filter)) return h;
  }
  return 0;
}

// First window of the thread that needs WM_PAINT. Runs on every retrieval,
// so it looks only while a window of the thread may have something to paint.
HWND PaintCandidateLocked(ThreadQueue& q, HWND filter) {
  // paint_marked is a hint that may be set with nothing to paint, but must not be clear while a
  // window of the thread still holds a region, or that region would go unnoticed.
  if (!q.paint_marked) return 0;
  for (HWND h : S().top_level) {
    Window* top = FindLocked(h);
    if (!top || top->queue != &q) continue;
    if (HWND c = FirstToPaintLocked(top, q, filter)) return c;
  }
  // Nothing to paint now; hidden or filtered windows may still hold a region.
  for (const auto& [hwnd, w] : S().windows) {
    // A region that can't be painted yet keeps the mark set, so a later call finds the window once
    // it qualifies.
    if (w->queue == &q && PaintPendingLocked(w.get())) return 0;
  }
  q.paint_marked = false;
  return 0;
}

// Retrieves the next message; false when none is ready.
bool TakeMessage(std::unique_lock<std::mutex>& lock, ThreadQueue& q, MSG* out, HWND filter, UINT min, UINT max,
                 UINT flags, uint64_t* next_due) {
  // The upper 16 bits of `flags` choose the kinds of message and the lower ones hold the PM_
  // flags; no kinds means all. With 0x00200001, the QS_PAINT bit and PM_REMOVE, posted messages,
  // input and timers are passed over.
  UINT qs = flags >> 16;
  if (qs == 0) qs = QS_ALLINPUT | QS_ALLPOSTMESSAGE;
  bool remove = (flags & PM_REMOVE) != 0;
  for (;;) {
    // Sent messages are served first, whatever the filter or the kinds asked for. Handling one
    // lets go of the lock, so the search starts again from the top afterwards.
    if (!q.sent_in.empty()) {
      auto s = q.sent_in.front();
      // Taken off before the handler runs, so that a retrieval nested in that handler does not
      // meet the same message again.
      q.sent_in.pop_front();
      HandleSentLocked(lock, q, s);
      continue;
    }
    if (qs & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE | QS_HOTKEY)) {
      for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        // A message that fails the filter stays in its place, so the first match in queue order is
        // returned.
        if (!WindowMatches(filter, it->msg.hwnd) || !InRange(it->msg.message, min, max)) continue;
        *out = it->msg;
        // These fields serve GetMessageTime, GetMessagePos and DispatchMessageA later on; they are
        // set even when the message is only peeked at.
        q.msg_time = out->time;
        q.msg_pos = out->pt;
        q.msg_sender_pid = it->sender_pid;
        if (remove) q.posted.erase(it);
        return true;
      }
      // WM_QUIT is a flag, not a queue entry: it comes after every matching posted message and
      // ignores the window and range filters. A peek without PM_REMOVE leaves it set.
      if (q.quit) {
        *out = MSG{0, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0, GetTickCount(), CursorPos()};
        q.msg_sender_pid = CurrentProcessId();
        if (remove) q.quit = false;
        return true;
      }
    }
    if (qs & QS_INPUT) {
      bool restart = false;
      for (size_t i = 0; i < q.input.size(); ++i) {
        // Input is cooked when a retrieval first reaches it. CookInput may let go of the lock and
        // other code may change q.input meanwhile, so it works on a copy, and the event is found
        // again by `seq` rather than by index or reference.
        if (!q.input[i].cooked) {
          InputEvent ev = q.input[i];
          CookInput(lock, q, ev);  // may let go of the lock
          auto it = std::find_if(q.input.begin(), q.input.end(),
                                 [&](const InputEvent& e) { return e.seq == ev.seq; });
          if (it == q.input.end()) {
            // The event vanished while the lock was free, so positions in the queue mean nothing
            // now and the whole search is repeated.
            restart = true;
            break;
          }
          *it = ev;
          i = static_cast<size_t>(it - q.input.begin());
        }
        InputEvent& ev = q.input[i];
        // An eaten event is dropped even on a peek, as it will never become a message.
        if (ev.eaten) {
          q.input.erase(q.input.begin() + static_cast<long>(i));
          restart = true;
          break;
        }
        if (!WindowMatches(filter, ev.msg.hwnd) || !InRange(ev.msg.message, min, max)) continue;
        *out = ev.msg;
        q.msg_time = out->time;
        q.msg_pos = out->pt;
        q.msg_sender_pid = CurrentProcessId();
        if (remove) {
          // Done on removal alone, so a peek leaves the key state as it was, and before the erase,
          // because `ev` refers to the element about to go.
          UpdateSyncKeysLocked(q, ev);
          q.input.erase(q.input.begin() + static_cast<long>(i));
        }
        return true;
      }
      if (restart) continue;
    }
    uint64_t now = platform::clock::NowMs();
    if ((qs & QS_PAINT) && InRange(WM_PAINT, min, max)) {
      // WM_PAINT is made up on the spot and stored nowhere. Removing it clears internal_paint but
      // not the update region, so a window that still has a region can be reported again.
      if (HWND h = PaintCandidateLocked(q, filter)) {
        *out = MSG{h, WM_PAINT, 0, 0, static_cast<DWORD>(now), CursorPos()};
        if (remove) {
          if (Window* w = FindLocked(h)) w->internal_paint = false;
        }
        q.msg_sender_pid = CurrentProcessId();
        return true;
      }
    }
    if ((qs & QS_TIMER) && InRange(WM_TIMER, min, max)) {
      Timer* best = nullptr;
      for (auto& t : q.timers) {
        // Of the timers that are due, the one waiting longest wins; on a tie the earlier entry in
        // the list does.
        if (t.due <= now && WindowMatches(filter, t.hwnd) && (!best || t.due < best->due)) best = &t;
      }
      if (best) {
        *out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), static_cast<DWORD>(now),
                   CursorPos()};
        // Counted from now, so missed periods melt into one message: with interval 100 and due
        // time 1000, a retrieval at 1350 gives one WM_TIMER and the next is due at 1450.
        if (remove) best->due = now + best->interval;
        q.msg_time = out->time;
        q.msg_sender_pid = CurrentProcessId();
        return true;
      }
    }
    if (qs & QS_INPUT) {
      MSG hover;
      // Hover comes last, after posted messages, input, paint and timers. Removing it clears
      // TME_HOVER, so one request yields one hover message.
      if (HoverDueLocked(q, now, &hover) && WindowMatches(filter, hover.hwnd) && InRange(hover.message, min, max)) {
        *out = hover;
        q.msg_sender_pid = CurrentProcessId();
        if (remove) q.track_flags &= ~TME_HOVER;
        return true;
      }
    }
    *next_due = UINT64_MAX;
    // next_due is written just before a false return, so callers may read it in that case alone.
    // UINT64_MAX stands for nothing timed to wait for.
    for (auto& t : q.timers) *next_due = std::min(*next_due, t.due);
    if (q.track_hwnd && (q.track_flags & TME_HOVER)) *next_due = std::min(*next_due, q.hover_due);
    return false;
  }
}

// Waits for something new in the queue or the next timer.
void WaitForWork(std::unique_lock<std::mutex>& lock, ThreadQueue& q, uint64_t next_due) {
  // Read before the lock is let go, so any wake from here on makes the count differ and ends the
  // wait.
  uint64_t seen = q.wakes;
  DWORD timeout = INFINITE;
  if (next_due != UINT64_MAX) {
    uint64_t now = platform::clock::NowMs();
    // The cap keeps a far due time from turning into INFINITE, which is the largest DWORD. A wait
    // cut short this way does no harm in GetMessageA, which looks again and waits anew.
    timeout = next_due <= now ? 0 : static_cast<DWORD>(std::min<uint64_t>(next_due - now, 0x7FFFFFFF));
    if (timeout == 0) return;
  }
  // When WaitReadingLinks returns false, the thread sleeps on the queue's condition variable
  // instead; the predicate sends it back to sleep after a spurious wake-up.
  if (!WaitReadingLinks(lock, q, seen, timeout)) platform::clock::WaitFor(q.cv, lock, timeout, [&] { return q.wakes != seen; });
}

bool ValidFilterLocked(HWND filter) {
  // 0 and -1 are filters in their own right, not windows, so they pass without a lookup.
  return filter == 0 || filter == static_cast<HWND>(-1) || FindLocked(filter) != nullptr;
}

// Messages marshalled in these ways refer to the caller's data. A post returns before the message
// is handled, so that data might be gone by then.
bool PostRefused(UINT msg) {
  auto how = bus::MarshalFor(msg);
  return how == bus::Marshal::CopyData || how == bus::Marshal::SetText || how == bus::Marshal::GetText;
}

}  // namespace

DWORD CurrentSenderPid() { return t_sender_pid; }

void WakeLocked(ThreadQueue* q) {
  if (!q) return;
  // Raised at once, even when the notification below is held back: waiters decide by this count,
  // and a thread that looks before it is notified already sees the change.
  ++q->wakes;
  // Its own thread is not blocked: it looks at the queue once it returns.
  const bool fd = q->fd_waiting && q->thread_id != CurrentThreadId();
  if (t_held_wakes.depth > 0) {
    t_held_wakes.Add(q, fd);
    return;
  }
  q->cv.notify_all();
  if (fd) WriteWake(q->wake_fd.get());
  if (q->msg_signal) platform::WaitHub::Notify(*q->msg_signal);  // the hub's lock is never held while taking ours
}

// Construct this before taking the lock in the same block. Destruction runs in reverse order, so
// the lock is free when the wakes go out and a woken thread does not run straight into it.
WakesAfterUnlock::WakesAfterUnlock() { ++t_held_wakes.depth; }

WakesAfterUnlock::~WakesAfterUnlock() {
  HeldWakes& held = t_held_wakes;
  // An inner scope only counts down; the outermost one sends what all of them gathered.
  if (--held.depth > 0 || held.queues.empty()) return;
  for (ThreadQueue* q : held.queues) q->cv.notify_all();
  for (int fd : held.fds) WriteWake(fd);
  for (std::condition_variable_any* waiter : held.hub_waiters) waiter->notify_all();
  held.queues.clear();
  held.fds.clear();
  held.hub_waiters.clear();
  // Must stay last: once the count drops, WaitForWakesInFlight may return and a queue used above
  // may be freed. The release pairs with the acquire there.
  g_wakes_in_flight.fetch_sub(1, std::memory_order_release);
}

// Waits for the held wakes of all threads, not those of one queue. A thread that is holding back
// wakes itself must not call this, as its own count would keep the loop going forever.
void WaitForWakesInFlight() {
  while (g_wakes_in_flight.load(std::memory_order_acquire) != 0) std::this_thread::yield();
}

// Time and cursor position are those of the post, not of the retrieval. A sender_pid of 0 stands
// for this process, and `q` must not be null.
void PostLocked(ThreadQueue* q, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, DWORD sender_pid) {
  PostedMessage p;
  p.msg = MSG{hwnd, msg, wparam, lparam, GetTickCount(), CursorPos()};
  p.sender_pid = sender_pid ? sender_pid : CurrentProcessId();
  q->posted.push_back(p);
  WakeLocked(q);
}

void CompleteLocked(std::unique_lock<std::mutex>& lock, SentMessage& s, LRESULT result) {
  // The first completion wins. After ReplyMessage has answered, the handler's own return value
  // arrives here and is dropped.
  if (s.done) return;
  s.done = true;
  s.result = result;
  // The waiter is null for notify messages and after a sender gave up; WakeLocked accepts that.
  WakeLocked(s.waiter);
  if (s.on_done) {
    // The callback is moved out first so that it can run once at most, then called without the
    // lock so that it may take the lock itself. Callers must expect queues and windows to have
    // changed on return.
    auto fn = std::move(s.on_done);
    s.on_done = nullptr;
    lock.unlock();
    fn(s);
    lock.lock();
  }
}

// `s` is held by value: the sender may time out and drop its reference while the handler runs
// without the lock.
void HandleSentLocked(std::unique_lock<std::mutex>& lock, ThreadQueue& q, std::shared_ptr<SentMessage> s) {
  if (s->abandoned || s->done) return;
  s->started = true;
  // `handling` works as a stack: nested handlers push on top, and ReplyMessage and InSendMessageEx
  // look at its back, the innermost message.
  q.handling.push_back(s);
  WNDPROC proc = nullptr;
  if (!s->call) {
    Window* w = FindLocked(s->hwnd);
    // If the window is gone or belongs to another queue, proc stays null and no handler runs, but
    // the message is still completed with 0, so its sender is not left waiting.
    if (w && w->queue == &q) proc = w->proc;
  }
  // The handler may call back into functions that take the lock, so it must run without it.
  lock.unlock();
  LRESULT r = 0;
  {
    SenderScope scope(s->sender_pid);
    if (s->call) {
      r = s->call();
    } else if (proc) {
      r = CallProc(proc, s->hwnd, s->msg, s->wparam, s->lparam);
    }
  }
  lock.lock();
  q.handling.erase(std::remove(q.handling.begin(), q.handling.end(), s), q.handling.end());
  CompleteLocked(lock, *s, r);
}

// Serves incoming sent messages while it waits; without that, two threads sending to each other
// would both block for good. `done` is called with the lock held.
bool WaitServing(std::unique_lock<std::mutex>& lock, ThreadQueue& q, DWORD timeout_ms,
                 const std::function<bool()>& done) {
  uint64_t deadline = timeout_ms == INFINITE ? 0 : platform::clock::NowMs() + timeout_ms;
  while (!done()) {
    if (!q.sent_in.empty()) {
      auto s = q.sent_in.front();
      q.sent_in.pop_front();
      HandleSentLocked(lock, q, s);
      continue;
    }
    DWORD left = INFINITE;
    if (timeout_ms != INFINITE) {
      uint64_t now = platform::clock::NowMs();
      // Time is checked only when no sent message is waiting, so a slow handler can carry the wait
      // past its deadline. `done` is asked once more, as it may have come true by then.
      if (now >= deadline) return done();
      left = static_cast<DWORD>(deadline - now);
    }
    uint64_t seen = q.wakes;
    if (!WaitReadingLinks(lock, q, seen, left, true))
      platform::clock::WaitFor(q.cv, lock, left, [&] { return q.wakes != seen || done(); });
  }
  return true;
}

namespace {

// Sends to a window of this process; `ok` false when the time-out passed.
LRESULT SendLocalTimeout(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, DWORD timeout, bool notify, bool* ok) {
  *ok = true;
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) {
    *ok = false;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // A window of the calling thread gets a direct call: nothing is queued and the time-out plays no
  // part.
  if (w->thread_id == CurrentThreadId()) {
    WNDPROC proc = w->proc;
    lock.unlock();
    SenderScope scope(CurrentProcessId());
    return CallProc(proc, hwnd, msg, wparam, lparam);
  }
  ThreadQueue* target = w->queue;
  auto s = std::make_shared<SentMessage>();
  s->hwnd = hwnd;
  s->msg = msg;
  s->wparam = wparam;
  s->lparam = lparam;
  s->sender_pid = CurrentProcessId();
  s->sender_tid = CurrentThreadId();
  s->notify = notify;
  target->sent_in.push_back(s);
  WakeLocked(target);
  // A notify message has no waiter: the sender leaves as soon as it is queued, with `ok` still
  // true.
  if (notify) return 0;
  ThreadQueue& me = *MyQueueLocked();
  // Set after queueing but under the same hold of the lock, so the target can't complete the
  // message before the waiter is in place.
  s->waiter = &me;
  if (!WaitServing(lock, me, timeout, [&] { return s->done; })) {
    // Gave up: a message not yet started is withdrawn.
    auto it = std::find(target->sent_in.begin(), target->sent_in.end(), s);
    if (it != target->sent_in.end() && !target->dead) target->sent_in.erase(it);
    // A handler that has already started runs to its end, but its result goes nowhere; with the
    // waiter cleared, its completion no longer wakes this queue.
    s->abandoned = true;
    s->waiter = nullptr;
    *ok = false;
    SetLastError(ERROR_TIMEOUT);
    return 0;
  }
  return s->result;
}

}  // namespace

LRESULT SendLocal(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  bool ok;
  return SendLocalTimeout(hwnd, msg, wparam, lparam, INFINITE, false, &ok);
}

// Returns only after the call has run, so the call may refer to the caller's locals. On the
// owner's own thread it runs at once, without the lock; for an unknown window it does not run and
// 0 comes back.
LRESULT RunOnOwner(HWND hwnd, std::function<LRESULT()> call) {
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) return 0;
  if (w->thread_id == CurrentThreadId()) {
    lock.unlock();
    return call();
  }
  ThreadQueue* target = w->queue;
  auto s = std::make_shared<SentMessage>();
  s->hwnd = hwnd;
  s->call = std::move(call);
  s->sender_pid = CurrentProcessId();
  ThreadQueue& me = *MyQueueLocked();
  s->waiter = &me;
  target->sent_in.push_back(s);
  WakeLocked(target);
  WaitServing(lock, me, INFINITE, [&] { return s->done; });
  return s->result;
}

// Returns before the call runs, even on the owner's own thread, so whatever the call refers to
// must outlive this function. Its result is dropped, and an unknown window drops the call
// silently.
void PostCallToOwner(HWND hwnd, std::function<LRESULT()> call) {
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) return;
  auto s = std::make_shared<SentMessage>();
  s->hwnd = hwnd;
  s->call = std::move(call);
  s->notify = true;
  s->sender_pid = CurrentProcessId();
  w->queue->sent_in.push_back(s);
  WakeLocked(w->queue);
}

// Sent messages are left in place: HandleSentLocked finds no window for them and completes them
// with 0, which frees their senders.
void DropWindowFromQueuesLocked(HWND hwnd) {
  for (auto& [tid, q] : S().queues) {
    auto& p = q->posted;
    p.erase(std::remove_if(p.begin(), p.end(), [&](const PostedMessage& m) { return m.msg.hwnd == hwnd; }), p.end());
    auto& in = q->input;
    in.erase(std::remove_if(in.begin(), in.end(),
                            [&](const InputEvent& e) { return e.msg.hwnd == hwnd || e.target == hwnd; }),
             in.end());
    // Ends hover tracking too, so that TakeMessage no longer counts hover_due for this window.
    if (q->track_hwnd == hwnd) {
      q->track_hwnd = 0;
      q->track_flags = 0;
    }
  }
}

}  // namespace platform::user::detail

using namespace platform::user::detail;

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return CallProc(proc, hwnd, msg, wparam, lparam);
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (hwnd == HWND_BROADCAST) {
    // The handles are copied first because the sends must run without the lock, and handlers may
    // create or destroy windows meanwhile. A window that is gone by its turn fails alone and the
    // others still get the message.
    std::vector<HWND> tops;
    {
      auto lock = Lock();
      for (HWND h : S().top_level) {
        if (!FindLocked(h)->message_only) tops.push_back(h);
      }
    }
    for (HWND h : tops) SendLocal(h, msg, wparam, lparam);
    return 0;
  }
  {
    auto lock = Lock();
    if (!FindLocked(hwnd)) {
      // A null handle, or one of this process's own that has no window, is an error; other unknown
      // handles go to the bus.
      if (IsLocal(hwnd) || !hwnd) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
      }
      // Unlocked before the bus call, since waiting for an answer under the lock would stop all
      // other users of the queues.
      lock.unlock();
      bool ok;
      return bus::Send(hwnd, msg, wparam, lparam, INFINITE, &ok);
    }
  }
  return SendLocal(hwnd, msg, wparam, lparam);
}

LRESULT SendMessageTimeoutA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT, UINT timeout_ms,
                            DWORD_PTR* result) {
  bool ok;
  LRESULT r;
  {
    auto lock = Lock();
    bool local = FindLocked(hwnd) != nullptr;
    if (!local && (IsLocal(hwnd) || !hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    lock.unlock();
    r = local ? SendLocalTimeout(hwnd, msg, wparam, lparam, timeout_ms, false, &ok)
              : bus::Send(hwnd, msg, wparam, lparam, timeout_ms, &ok);
  }
  // The return value tells whether the send completed, while the handler's answer travels through
  // `result`: a handler that returns 0 still gives 1 here. On failure `result` is left untouched.
  if (!ok) return 0;
  if (result) *result = static_cast<DWORD_PTR>(r);
  return 1;
}

BOOL SendNotifyMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  {
    auto lock = Lock();
    if (!FindLocked(hwnd)) {
      if (IsLocal(hwnd) || !hwnd) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
      }
      lock.unlock();
      return bus::Post(hwnd, msg, wparam, lparam);
    }
  }
  if (PostRefused(msg)) {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    // Within the window's own thread the call is direct and ends before this function returns, so
    // the caller's data stays valid; for another thread such messages are refused.
    if (!w || w->thread_id != CurrentThreadId()) {
      SetLastError(ERROR_MESSAGE_SYNC_ONLY);
      return FALSE;
    }
  }
  bool ok;
  SendLocalTimeout(hwnd, msg, wparam, lparam, INFINITE, true, &ok);
  return ok;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Without a window the message goes to the calling thread's queue, as a thread message.
  if (!hwnd) return PostThreadMessageA(CurrentThreadId(), msg, wparam, lparam);
  if (PostRefused(msg)) {
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return FALSE;
  }
  // Declared before the lock so that the wakes go out after it is released; a broadcast thus
  // notifies each queue once, at the end.
  WakesAfterUnlock wakes;
  auto lock = Lock();
  if (hwnd == HWND_BROADCAST) {
    for (HWND h : S().top_level) {
      Window* w = FindLocked(h);
      if (!w->message_only) PostLocked(w->queue, h, msg, wparam, lparam);
    }
    return TRUE;
  }
  Window* w = FindLocked(hwnd);
  if (!w) {
    if (IsLocal(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    lock.unlock();
    return bus::Post(hwnd, msg, wparam, lparam);
  }
  PostLocked(w->queue, hwnd, msg, wparam, lparam);
  return TRUE;
}

BOOL PostThreadMessageA(DWORD thread_id, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (PostRefused(msg)) {
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return FALSE;
  }
  WakesAfterUnlock wakes;
  auto lock = Lock();
  // Called for its effect, not its result: the calling thread needs a queue before the table is
  // searched, so that a thread can post to itself before it has retrieved anything.
  if (thread_id == CurrentThreadId()) MyQueueLocked();
  auto it = S().queues.find(thread_id);
  if (it == S().queues.end() || it->second->dead) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  // A thread message carries window 0. DispatchMessageA delivers no such message to a window
  // procedure, so the message loop has to handle it itself.
  PostLocked(it->second, 0, msg, wparam, lparam);
  return TRUE;
}

void PostQuitMessage(int exit_code) {
  auto lock = Lock();
  ThreadQueue* q = MyQueueLocked();
  // A second call before WM_QUIT is retrieved replaces the exit code and adds no second WM_QUIT.
  q->quit = true;
  q->quit_code = exit_code;
  WakeLocked(q);
}

// Does not wait for a message, yet may run handlers of sent messages on the way. `remove` carries
// both the PM_ flags and, in its upper half, the kinds of message wanted.
BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove) {
  if (!msg) return FALSE;
  auto lock = Lock();
  if (!ValidFilterLocked(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  ThreadQueue& q = *MyQueueLocked();
  uint64_t next_due;
  return TakeMessage(lock, q, msg, hwnd, filter_min, filter_max, remove, &next_due) ? TRUE : FALSE;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  auto lock = Lock();
  ThreadQueue& q = *MyQueueLocked();
  for (;;) {
    // Checked on every round, because the window may be destroyed while the lock is released;
    // otherwise the thread could go on waiting for messages of a window that no longer exists.
    if (!ValidFilterLocked(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return -1;
    }
    uint64_t next_due;
    if (TakeMessage(lock, q, msg, hwnd, filter_min, filter_max, PM_REMOVE, &next_due)) {
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    WaitForWork(lock, q, next_due);
  }
}

namespace {

// The queue as a waitable object: signalled once something new arrived.
class QueueSignal : public platform::KernelObject {
 public:
  // Keeps a bare pointer, so the queue must outlive the object; `seen` is the wake count from
  // which news is measured.
  QueueSignal(ThreadQueue* q, uint64_t seen) : q_(q), seen_(seen) {}
  platform::HandleKind Kind() const override { return platform::HandleKind::Other; }
  bool Waitable() const override { return true; }
  // Acquiring consumes nothing: once the count has moved on, the object stays signalled.
  platform::WaitTry TryWait() override {
    return IsSignalled() ? platform::WaitTry::Acquired : platform::WaitTry::NotSignalled;
  }
  bool IsSignalled() const override { return q_->wakes.load() != seen_; }

 private:
  ThreadQueue* q_;
  uint64_t seen_;
};

}  // namespace

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD ms, DWORD wake_mask, DWORD flags) {
  // One slot is kept for the queue itself, so `count` may be at most MAXIMUM_WAIT_OBJECTS - 1.
  if (count >= MAXIMUM_WAIT_OBJECTS || (count && !handles)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  ThreadQueue* q;
  uint64_t seen;
  DWORD wait_ms = ms;
  bool timer_cut = false;
  {
    auto lock = Lock();
    q = MyQueueLocked();
    DWORD status = GetQueueStatusLocked(*q, wake_mask);
    // Messages already waiting end the call at once; the queue's index is `count`, just past the
    // handles. With MWMO_WAITALL the handles must be signalled as well, so there is no short cut
    // unless there are none.
    if (status && (!(flags & MWMO_WAITALL) || count == 0)) return WAIT_OBJECT_0 + count;
    // Read under the same lock as the status, so nothing can arrive unnoticed between the two.
    seen = q->wakes.load();
    if (wake_mask & QS_TIMER) {
      uint64_t now = platform::clock::NowMs();
      for (auto& t : q->timers) {
        uint64_t left = t.due > now ? t.due - now : 0;
        // The wait is cut to the nearest timer: with ms 500 and timers due in 200 and 300, it
        // becomes 200 and timer_cut records that its end means a timer, not a time-out.
        if (left < wait_ms) {
          wait_ms = static_cast<DWORD>(left);
          timer_cut = true;
        }
      }
    }
    if (count == 0) {
      // Only the queue to wait for: the bus's links are read meanwhile.
      const uint64_t start = platform::clock::NowMs();
      for (;;) {
        if (q->wakes.load() != seen) return WAIT_OBJECT_0;
        DWORD left = wait_ms;
        if (wait_ms != INFINITE) {
          // Measured from `start` on every round, since WaitReadingLinks may return early and the
          // total must not grow.
          const uint64_t passed = platform::clock::NowMs() - start;
          if (passed >= wait_ms) return timer_cut ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
          left = static_cast<DWORD>(wait_ms - passed);
        }
        if (!WaitReadingLinks(lock, *q, seen, left)) break;
      }
    }
  }
  auto signal = std::make_shared<QueueSignal>(q, seen);
  std::vector<HANDLE> all(handles, handles + count);
  HANDLE self = platform::HandleTable::Add(signal);
  all.push_back(self);
  {
    auto lock = Lock();
    // From here on WakeLocked notifies the hub as well. A wake that came after `seen` was read is
    // not lost, as the signal compares against that count and is already set.
    q->msg_signal = signal.get();
  }
  DWORD r = WaitForMultipleObjects(count + 1, all.data(), (flags & MWMO_WAITALL) ? TRUE : FALSE, wait_ms);
  {
    auto lock = Lock();
    // Cleared under the lock before the handle is closed, so that no WakeLocked can follow a
    // pointer to an object that is gone.
    q->msg_signal = nullptr;
  }
  platform::HandleTable::Close(self);
  if (r == WAIT_TIMEOUT && timer_cut) return WAIT_OBJECT_0 + count;  // a timer fell due
  return r;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD ms, DWORD wake_mask) {
  return MsgWaitForMultipleObjectsEx(count, handles, ms, wake_mask, wait_all ? MWMO_WAITALL : 0);
}

BOOL WaitMessage() {
  auto lock = Lock();
  ThreadQueue& q = *MyQueueLocked();
  MSG m;
  uint64_t next_due;
  // Looks without a filter and leaves what it finds in the queue; sent messages are handled on the
  // way.
  if (TakeMessage(lock, q, &m, 0, 0, 0, PM_NOREMOVE, &next_due)) return TRUE;
  WaitForWork(lock, q, next_due);
  return TRUE;
}

DWORD GetQueueStatus(UINT flags) {
  auto lock = Lock();
  return GetQueueStatusLocked(*MyQueueLocked(), flags);
}

namespace platform::user::detail {

// Reports sent messages without handling them. Both halves of the result hold the same bits, with
// no separate account of what is new: a pending paint asked for with QS_PAINT, 0x20, gives
// 0x00200020.
DWORD GetQueueStatusLocked(ThreadQueue& q, UINT flags) {
  UINT status = 0;
  if (!q.sent_in.empty()) status |= QS_SENDMESSAGE;
  for (auto& p : q.posted) status |= QsOf(p.msg.message) | QS_ALLPOSTMESSAGE;
  if (q.quit) status |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  for (auto& e : q.input) status |= e.mouse ? (e.msg.message == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON) : QS_KEY;
  if (PaintCandidateLocked(q, 0)) status |= QS_PAINT;
  uint64_t now = platform::clock::NowMs();
  for (auto& t : q.timers) {
    if (t.due <= now) status |= QS_TIMER;
  }
  status &= flags;
  return MAKELONG(static_cast<WORD>(status), static_cast<WORD>(status));
}

}  // namespace platform::user::detail

BOOL GetInputState() {
  auto lock = Lock();
  // Counts raw input events, including those not yet cooked, which may still be eaten and never
  // become a message.
  return !MyQueueLocked()->input.empty();
}

BOOL InSendMessage() { return InSendMessageEx(nullptr) & ISMEX_SEND ? TRUE : FALSE; }

DWORD InSendMessageEx(LPVOID) {
  auto lock = Lock();
  ThreadQueue& q = *MyQueueLocked();
  if (q.handling.empty()) return ISMEX_NOSEND;
  auto& s = q.handling.back();
  // A call from RunOnOwner or PostCallToOwner shares the queue with sent messages but is no window
  // message, so it does not count as one.
  if (s->call) return ISMEX_NOSEND;
  DWORD r = s->notify ? ISMEX_NOTIFY : ISMEX_SEND;
  if (s->done) r |= ISMEX_REPLIED;
  return r;
}

BOOL ReplyMessage(LRESULT result) {
  auto lock = Lock();
  ThreadQueue& q = *MyQueueLocked();
  if (q.handling.empty()) return FALSE;
  // A copy of the pointer, not a reference: CompleteLocked may let go of the lock, and `handling`
  // may change meanwhile.
  auto s = q.handling.back();
  // A notify message has no sender waiting for an answer, and an answered one can't be answered
  // twice.
  if (s->done || s->notify) return FALSE;
  // The sender may go on from here while the handler is still running.
  CompleteLocked(lock, *s, result);
  return TRUE;
}

LONG GetMessageTime() {
  auto lock = Lock();
  return static_cast<LONG>(MyQueueLocked()->msg_time);
}

DWORD GetMessagePos() {
  auto lock = Lock();
  POINT p = MyQueueLocked()->msg_pos;
  // x goes into the low word and y into the high one, each cut to 16 bits: an x of -1 is stored as
  // 0xFFFF and must be read back as signed.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

LPARAM GetMessageExtraInfo() { return 0; }

UINT RegisterWindowMessageA(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The same number in every process of the desktop, without asking one:
  // a hash of the name (letter case ignored) into 0xC000..0xFFFF.
  uint32_t h = 2166136261u;
  // FNV-1a, byte by byte. The constants and the lowercasing, which covers ASCII letters only, must
  // be the same in every process, or the numbers would no longer agree.
  for (const char* p = name; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    h = (h ^ c) * 16777619u;
  }
  // A hash of 0x12345678 leaves 0x1678 and gives 0xD678. There are 0x4000 numbers, so two
  // different names can share one.
  return 0xC000u + (h % 0x4000u);
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) {
    // Key releases count as translated though they post no character; other messages give FALSE.
    return msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
  }
  UINT vk = static_cast<UINT>(msg->wParam);
  // A negative state means the key is down; the lowest bit, used for Caps Lock below, is the
  // toggle.
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  int ch = -1;
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl && msg->message == WM_KEYDOWN) {
      // Ctrl with a letter gives a control character: Ctrl+C is 67 - 65 + 1 = 3.
      ch = static_cast<int>(vk - 'A' + 1);
    } else {
      // Shift and Caps Lock cancel out: either alone gives a capital, both together a small
      // letter. The key codes themselves are the capital letters.
      ch = (shift != caps) ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
    }
  } else if (vk >= '0' && vk <= '9') {
    static const char shifted[] = ")!@#$%^&*(";
    // The string is indexed by digit, as on a US keyboard: Shift+2 picks entry 2, '@'.
    ch = shift ? shifted[vk - '0'] : static_cast<int>(vk);
  } else if (vk >= static_cast<UINT>(VK_NUMPAD0) && vk <= static_cast<UINT>(VK_NUMPAD9)) {
    ch = static_cast<int>('0' + vk - VK_NUMPAD0);
  } else {
    // Keys not listed leave `ch` at -1: no character is posted, yet the function still returns
    // TRUE.
    switch (vk) {
      case VK_SPACE: ch = ' '; break;
      case VK_RETURN: ch = ctrl ? '\n' : '\r'; break;
      case VK_BACK: ch = 8; break;
      case VK_TAB: ch = 9; break;
      case VK_ESCAPE: ch = 27; break;
      case VK_MULTIPLY: ch = '*'; break;
      case VK_ADD: ch = '+'; break;
      case VK_SUBTRACT: ch = '-'; break;
      case VK_DECIMAL: ch = '.'; break;
      case VK_DIVIDE: ch = '/'; break;
      case VK_OEM_1: ch = shift ? ':' : ';'; break;
      case VK_OEM_PLUS: ch = shift ? '+' : '='; break;
      case VK_OEM_COMMA: ch = shift ? '<' : ','; break;
      case VK_OEM_MINUS: ch = shift ? '_' : '-'; break;
      case VK_OEM_PERIOD: ch = shift ? '>' : '.'; break;
      case VK_OEM_2: ch = shift ? '?' : '/'; break;
      case VK_OEM_3: ch = shift ? '~' : '`'; break;
      case VK_OEM_4: ch = shift ? '{' : '['; break;
      case VK_OEM_5: ch = shift ? '|' : '\\'; break;
      case VK_OEM_6: ch = shift ? '}' : ']'; break;
      case VK_OEM_7: ch = shift ? '"' : '\''; break;
      default: break;
    }
  }
  if (ch >= 0) {
    auto lock = Lock();
    UINT out = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    ThreadQueue* q = MyQueueLocked();
    PostedMessage p;
    // The character takes over the key message's time, position and lParam, so both describe the
    // same key press.
    p.msg = MSG{msg->hwnd, out, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt};
    p.sender_pid = CurrentProcessId();
    q->posted.push_front(p);  // the character comes before anything queued later
    WakeLocked(q);
  }
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  DWORD sender;
  {
    auto lock = Lock();
    // This is the sender of the message last retrieved on this thread, so a message should be
    // dispatched before the next one is taken.
    sender = MyQueueLocked()->msg_sender_pid;
  }
  SenderScope scope(sender ? sender : CurrentProcessId());
  if ((msg->message == WM_TIMER || msg->message == WM_SYSTIMER) && msg->lParam) {
    // For timer messages lParam holds the callback, put there by TakeMessage, and it runs in place
    // of the window procedure.
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    bool known;
    {
      // Only procedures this thread gave to SetTimer are called.
      auto lock = Lock();
      auto& procs = MyQueueLocked()->timer_procs;
      known = std::find(procs.begin(), procs.end(), proc) != procs.end();
    }
    if (!known) return 0;
    proc(msg->hwnd, msg->message, msg->wParam, GetTickCount());
    return 0;
  }
  if (!msg->hwnd) return 0;
  WNDPROC proc;
  {
    auto lock = Lock();
    Window* w = FindLocked(msg->hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    // A window procedure runs on the thread that owns the window, so dispatching from another
    // thread is refused.
    if (w->thread_id != CurrentThreadId()) {
      SetLastError(ERROR_MESSAGE_SYNC_ONLY);
      return 0;
    }
    // Copied under the lock and called after it is released, since the procedure may call
    // functions that take it.
    proc = w->proc;
  }
  return CallProc(proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc) {
  auto lock = Lock();
  ThreadQueue* q;
  if (hwnd) {
    Window* w = FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    // The timer lives in the queue of the window's owner, so WM_TIMER arrives on that thread
    // whichever thread calls this.
    q = w->queue;
  } else {
    q = MyQueueLocked();
  }
  // The interval is forced into the allowed range: 0 becomes USER_TIMER_MINIMUM, 10 ms.
  UINT interval = std::clamp<UINT>(elapse_ms, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  uint64_t due = platform::clock::NowMs() + interval;
  if (proc && std::find(q->timer_procs.begin(), q->timer_procs.end(), proc) == q->timer_procs.end()) {
    // KillTimer does not take the procedure out again, so a WM_TIMER retrieved before the timer
    // was killed can still be dispatched.
    q->timer_procs.push_back(proc);
  }
  for (auto& t : q->timers) {
    // The same window and id rearm the existing timer instead of adding a second. A thread timer
    // asked for with id 0 matches nothing and gets a new id.
    if (t.hwnd == hwnd && t.id == id && (hwnd || id)) {
      t.interval = interval;
      t.proc = proc;
      t.due = due;
      WakeLocked(q);
      // 0 would mean failure, so a window timer with id 0 reports 1. The timer itself keeps id 0,
      // and KillTimer finds it under 0.
      return hwnd ? (id ? id : 1) : id;
    }
  }
  if (!hwnd) {
    // Thread timers get an id of their own.
    for (;;) {
      id = q->next_thread_timer++;
      // Ids wrap from 0x7FFF back to 1, skipping 0, and the test below passes over ids of thread
      // timers that are still running.
      if (q->next_thread_timer > 0x7FFF) q->next_thread_timer = 1;
      bool taken = std::any_of(q->timers.begin(), q->timers.end(),
                               [&](const Timer& t) { return t.hwnd == 0 && t.id == id; });
      if (!taken) break;
    }
  }
  q->timers.push_back(Timer{hwnd, id, interval, proc, due});
  // A thread already asleep has worked out its time-out without this timer; the wake makes it look
  // again.
  WakeLocked(q);
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto lock = Lock();
  ThreadQueue* q;
  if (hwnd) {
    Window* w = FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    q = w->queue;
  } else {
    q = MyQueueLocked();
  }
  auto it = std::find_if(q->timers.begin(), q->timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == q->timers.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // WM_TIMER is made from this list at retrieval, so a timer that was due but not yet fetched
  // sends nothing more.
  q->timers.erase(it);
  return TRUE;
}

namespace platform::user {

DWORD MessageSenderProcessId() { return t_sender_pid; }

// Returns how many entries went. Window, message and wparam must all match, while lparam is
// ignored; sent messages and input are not touched.
int WithdrawPostedMessages(HWND hwnd, UINT msg, WPARAM wparam) {
  using namespace detail;
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w || !w->queue) return 0;
  auto& posted = w->queue->posted;
  const auto before = posted.size();
  posted.erase(std::remove_if(posted.begin(), posted.end(),
                              [&](const PostedMessage& p) {
                                return p.msg.hwnd == hwnd && p.msg.message == msg && p.msg.wParam == wparam;
                              }),
               posted.end());
  return static_cast<int>(before - posted.size());
}

}  // namespace platform::user
