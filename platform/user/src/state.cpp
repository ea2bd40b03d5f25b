/*
 * Keeps the process's window state behind one mutex, and a message queue per thread that is made
 * on first use and torn down when the thread ends. Functions ending in Locked expect the caller to
 * hold the lock from Lock(); it is not recursive, so NotifyBackend must not be called under it. A
 * handle combines a process slot with a serial, so the handle alone tells whether its window
 * belongs to this process. Text helpers, the backend and DC provider settings and a start-up
 * registration of functions looked up by name complete it.
 */
#include "internal.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/process.h"
#include "platform/kernel/thread.h"
#include "platform/user/dwmapi.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform::user::detail {
namespace {

// Tears the queue down when its thread ends: the thread's windows vanish
// (without messages; nobody is left to handle them) and senders waiting on
// it get 0.
struct QueueHolder {
  ThreadQueue* queue = nullptr;
  ~QueueHolder() {
    if (!queue) return;
    std::vector<std::shared_ptr<SentMessage>> pending;
    {
      auto lock = Lock();
      State& s = S();
      queue->dead = true;
      // The handles are gathered first, because erasing from s.windows inside the range loop above
      // would invalidate its iterator.
      std::vector<HWND> mine;
      for (auto& [h, w] : s.windows) {
        if (w->queue == queue) mine.push_back(h);
      }
      for (HWND h : mine) {
        Window* w = FindLocked(h);
        if (!w) continue;
        if (w->parent) {
          if (Window* p = FindLocked(w->parent)) {
            p->children.erase(std::remove(p->children.begin(), p->children.end(), h), p->children.end());
          }
        }
        s.top_level.erase(std::remove(s.top_level.begin(), s.top_level.end(), h), s.top_level.end());
        if (w->cls) --w->cls->windows;
        if (s.capture == h) s.capture = 0;
        DropWindowFromQueuesLocked(h);
        s.windows.erase(h);
      }
      for (auto& m : queue->sent_in) pending.push_back(m);
      queue->sent_in.clear();
      s.queues.erase(queue->thread_id);
    }
    for (auto& m : pending) {
      auto lock = Lock();
      CompleteLocked(lock, *m, 0);
    }
    // Comes after the queue has left s.queues and before the delete, so that a wake already under
    // way does not touch freed memory.
    WaitForWakesInFlight();
    delete queue;
  }
};

thread_local QueueHolder t_queue;

// Functions that callers look up by name on the system library handles.
template <typename F>
FARPROC Proc(F* f) {
  return reinterpret_cast<FARPROC>(f);
}

// The bool exists for its initialiser, which registers the names during static initialisation.
const bool g_registered = [] {
  platform::RegisterSystemFunction("DwmIsCompositionEnabled", Proc(&DwmIsCompositionEnabled));
  platform::RegisterSystemFunction("TrackMouseEvent", Proc(&TrackMouseEvent));
  platform::RegisterSystemFunction("_TrackMouseEvent", Proc(&TrackMouseEvent));
  platform::RegisterSystemFunction("ChangeWindowMessageFilterEx", Proc(&ChangeWindowMessageFilterEx));
  platform::RegisterSystemFunction("MonitorFromPoint", Proc(&MonitorFromPoint));
  platform::RegisterSystemFunction("MonitorFromWindow", Proc(&MonitorFromWindow));
  platform::RegisterSystemFunction("GetMonitorInfoA", Proc(&GetMonitorInfoA));
  return true;
}();

}  // namespace

State& S() {
  static State* state = new State;  // never destroyed: threads may outlive static destruction
  return *state;
}

std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(S().mu); }

DWORD CurrentThreadId() { return GetCurrentThreadId(); }

DWORD CurrentProcessId() { return GetCurrentProcessId(); }

ThreadQueue* MyQueueLocked() {
  if (!t_queue.queue) {
    auto* q = new ThreadQueue;
    q->thread_id = CurrentThreadId();
    S().queues[q->thread_id] = q;
    t_queue.queue = q;
  }
  return t_queue.queue;
}

ThreadQueue& MyQueue() {
  // The pointer is thread-local, so once set it is read without the lock; the first call on a
  // thread locks to enter the queue in the shared map.
  if (t_queue.queue) return *t_queue.queue;
  auto lock = Lock();
  return *MyQueueLocked();
}

Window* FindLocked(HWND hwnd) {
  State& s = S();
  auto it = s.windows.find(hwnd);
  return it == s.windows.end() ? nullptr : it->second.get();
}

// Takes no lock, so it may be called with the lock held. It compares slots only: a destroyed
// window's handle still counts as local, which lets callers tell a stale handle from a foreign
// one.
bool IsLocal(HWND hwnd) {
  if (hwnd == kDesktopWindow) return true;
  // A process without windows has no slot: every other handle is foreign.
  return SlotOf(hwnd) == ClaimedSlot();
}

HWND NewHandleLocked() {
  State& s = S();
  int slot = OwnSlot();
  if (s.slot != slot) {
    s.slot = slot;
    s.next_serial = std::max<uint32_t>(NextSerialFloor(slot), 0x100);
  }
  // Makes one pass over the serial space at most, wrapping by the mask and skipping handles in
  // use. Returns 0 when none is free.
  for (uint32_t tries = 0; tries <= kSerialMask; ++tries) {
    uint32_t serial = s.next_serial++ & kSerialMask;
    if (serial < 0x100) continue;  // leaves room for the desktop window
    HWND h = (static_cast<uint32_t>(slot) << kSlotShift) | serial;
    if (h == kDesktopWindow || s.windows.count(h)) continue;
    // Records the serial to try next, not the one just used: after 0x100 is handed out, 0x101 is
    // recorded.
    RecordSerial(s.next_serial & kSerialMask);
    return h;
  }
  return 0;
}

// Folds A to Z only; other bytes must match exactly.
bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string ClassNameOf(LPCSTR name) {
  if (!name) return {};
  // An integer name becomes its decimal number after a hash sign, so 49 gives "#49".
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
  return name;
}

int CopyText(const std::string& text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Keeps a byte for the terminator: 10 bytes of text and a size of 8 give n = 7, which
  // SafeCutLength then adjusts because the text is cut.
  size_t n = std::min<size_t>(text.size(), static_cast<size_t>(size - 1));
  if (n < text.size()) n = platform::SafeCutLength(text, n);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!proc) return 0;
  return proc(hwnd, msg, wparam, lparam);
}

void NotifyBackend(const std::function<void(DisplayBackend&)>& fn) {
  // The pointer is copied under the lock and used after it is released, so the callback may call
  // functions that lock.
  DisplayBackend* backend;
  {
    auto lock = Lock();
    backend = S().backend;
  }
  if (backend) fn(*backend);
}

}  // namespace platform::user::detail

namespace platform::user {

void SetDisplayBackend(DisplayBackend* backend) {
  auto lock = detail::Lock();
  detail::S().backend = backend;
}

DisplayBackend* GetDisplayBackend() {
  auto lock = detail::Lock();
  return detail::S().backend;
}

void SetDcProvider(const DcProvider* provider) {
  auto lock = detail::Lock();
  detail::S().dc = provider;
}

}  // namespace platform::user
