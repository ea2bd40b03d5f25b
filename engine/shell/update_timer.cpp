// The update-timer thread, PostThreadMessageChecked and SyncHandle.
#include "engine/shell/update_timer.h"

#include "base/system.h"
#include "engine/base/utility.h"
#include "engine/log/engine_log.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

namespace engine {
// Named, not anonymous: UpdateTimer::State holds these.
namespace update_timer_detail {

// Ceiling of the semaphore's count, so Queue refuses a request once 8192 of them wait for the
// thread.
constexpr LONG kMaxRequests = 8192;

// Serves both as a queued request and as a listed window. Interval 0 in a request means removal.
// lastPost is in performance counter ticks, and its default 0 makes a new window's first post due
// as soon as the thread lists it, unless the counter itself is still below one interval.
struct TimerEntry {
  HWND window = 0;
  UINT message = 0;
  DWORD interval = 0;
  DWORD third = 0;
  int64_t lastPost = 0;
};

}  // namespace update_timer_detail
using namespace update_timer_detail;

// Shared by the callers and the thread. The lock guards requests alone: entries belongs to the
// thread while it runs, and Stop touches it only after the stopped event. entryCount is a copy of
// its size that other threads can read without the lock.
struct UpdateTimer::State {
  HANDLE thread = 0;
  std::atomic<bool> running{false};
  std::atomic<uint64_t> ticksPerMs{1};
  HANDLE stopped = 0;    // manual reset, signalled while no thread runs
  HANDLE semaphore = 0;  // one count per queued request
  std::mutex lock;
  std::deque<TimerEntry> requests;
  std::vector<TimerEntry> entries;  // the thread's own
  std::atomic<size_t> entryCount{0};
};

UpdateTimer::UpdateTimer() : s_(new State) {
  s_->stopped = sys::CreateEvent(true, true);
  s_->semaphore = sys::CreateSemaphore(0, kMaxRequests);
}

UpdateTimer& UpdateTimer::Instance() {
  // Never destroyed: the thread may still be ending while statics go.
  static UpdateTimer* timer = new UpdateTimer;
  return *timer;
}

namespace {

// Each pass takes at most one request, then walks the whole list to post what is due and to find
// the shortest remaining wait. The first wait is 0, so a fresh thread makes a pass without
// blocking; requests queued before the start still hold their semaphore counts and are taken one a
// pass.
DWORD TimerThread(void* argument) {
  auto* s = static_cast<UpdateTimer::State*>(argument);
  DWORD wait_ms = 0;
  while (s->running.load()) {
    // Sleeps until the next post is due or a request (or Stop) comes.
    if (sys::Wait(s->semaphore, wait_ms) == sys::kWaitObject0) {
      TimerEntry request;
      {
        std::lock_guard<std::mutex> guard(s->lock);
        if (!s->requests.empty()) {
          request = s->requests.front();
          s->requests.pop_front();
        }
      }
      // A wake with no request behind it, such as the one Stop makes, leaves the window 0 and
      // changes no entry.
      if (request.window != 0) {
        bool found = false;
        for (TimerEntry& entry : s->entries) {
          if (entry.window != request.window) continue;
          // A new interval counts from the request.
          if (entry.interval != request.interval) entry.lastPost = sys::PerformanceCounter();
          entry.message = request.message;
          entry.interval = request.interval;
          entry.third = request.third;
          found = true;
          break;
        }
        // A removal for an unlisted window is added here too, with interval 0, and the walk below
        // erases it in the same pass.
        if (!found) s->entries.push_back(request);
      }
    }
    // The thread sleeps until the next post is due, or with nothing listed
    // until a request comes; a window that is gone is dropped when its post
    // is due.
    wait_ms = sys::kInfinite;
    if (!s->entries.empty()) {
      const int64_t now = sys::PerformanceCounter();
      const uint64_t per_ms = s->ticksPerMs.load();
      // The index moves on only past an entry that stays, since an erase shifts the next one into
      // the same place.
      for (size_t i = 0; i < s->entries.size();) {
        TimerEntry& entry = s->entries[i];
        if (entry.interval == 0) {
          s->entries.erase(s->entries.begin() + static_cast<std::ptrdiff_t>(i));
          continue;
        }
        // Whole milliseconds, rounded down. With 10000 ticks a millisecond, 255000 ticks give 25;
        // an interval of 40 is then not due, and the thread waits at most 15 more.
        uint64_t elapsed = static_cast<uint64_t>(now - entry.lastPost) / per_ms;
        if (elapsed >= entry.interval) {
          if (!sys::IsWindow(entry.window)) {
            s->entries.erase(s->entries.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
          }
          // Counted from this pass, not from the time the post was due, so a late thread sends one
          // message instead of a burst. With interval 40, a post made at 45 puts the next at 85.
          entry.lastPost = now;
          elapsed = 0;
          if (!sys::PostMessage(entry.window, entry.message, 0, 0))
            WriteLog(1, "GuiShell => Can't send update timer message to main window.^o^");
        }
        wait_ms = std::min<DWORD>(wait_ms, static_cast<DWORD>(entry.interval - elapsed));
        ++i;
      }
    }
    s->entryCount.store(s->entries.size());
    if (s->entries.empty()) wait_ms = sys::kInfinite;
    wait_ms = std::max<DWORD>(wait_ms, 1);
  }
  sys::SetEvent(s->stopped);
  return 0;
}

}  // namespace

// May be called again while the thread runs: it refreshes the tick rate and starts no second
// thread. A frequency of 10000000 gives 10000 ticks a millisecond; one below 1000 is taken as 1,
// as the thread divides by this value.
BOOL UpdateTimer::Start() {
  int64_t frequency = sys::PerformanceFrequency();
  s_->ticksPerMs.store(frequency >= 1000 ? static_cast<uint64_t>(frequency / 1000) : 1);
  s_->running.store(true);
  if (s_->thread == 0) {
    // Reset here rather than in the thread, so a Stop right after the
    // start waits for the thread.
    sys::ResetEvent(s_->stopped);
    s_->thread = sys::CreateThread(TimerThread, s_);
    if (s_->thread == 0) sys::SetEvent(s_->stopped);
  }
  return s_->thread != 0 ? TRUE : FALSE;
}

// Clears running before it wakes the thread, so the thread's next check ends the loop. The stopped
// event must be waited for before entries is cleared, because the thread uses that vector without
// a lock. Left-over semaphore counts are drained so that they match the emptied queue at the next
// Start.
void UpdateTimer::Stop() {
  s_->running.store(false);
  if (s_->thread != 0) {
    sys::ReleaseSemaphore(s_->semaphore);  // wakes the thread
    sys::Wait(s_->stopped, sys::kInfinite);
    sys::CloseKernelHandle(s_->thread);
    s_->thread = 0;
  }
  while (sys::Wait(s_->semaphore, 0) == sys::kWaitObject0) {
  }
  {
    std::lock_guard<std::mutex> guard(s_->lock);
    s_->requests.clear();
  }
  s_->entries.clear();
  s_->entryCount.store(0);
}

BOOL UpdateTimer::AddWindow(HWND window, UINT message, DWORD interval) {
  if (window == 0 || !sys::IsWindow(window) || message == 0 || interval == 0) return FALSE;
  return Queue(window, message, interval);
}

// Returns once the request is queued. The entry goes when the thread gets to it, so a message may
// still be posted to the window after this returns.
BOOL UpdateTimer::RemoveWindow(HWND window) {
  if (window == 0) return FALSE;
  // Interval 0: the thread drops the entry.
  return Queue(window, 0, 0);
}

// Raises the semaphore first, so a full one refuses the request before anything is stored. The
// thread may wake at once, but it needs the lock to read the queue and so finds the request
// pushed.
BOOL UpdateTimer::Queue(HWND window, UINT message, DWORD interval) {
  std::lock_guard<std::mutex> guard(s_->lock);
  if (!sys::ReleaseSemaphore(s_->semaphore)) return FALSE;
  TimerEntry request;
  request.window = window;
  request.message = message;
  request.interval = interval;
  s_->requests.push_back(request);
  return TRUE;
}

BOOL UpdateTimer::Running() const { return s_->thread != 0 && s_->running.load() ? TRUE : FALSE; }
uint64_t UpdateTimer::TicksPerMs() const { return s_->ticksPerMs.load(); }
size_t UpdateTimer::EntryCount() const { return s_->entryCount.load(); }

BOOL PostThreadMessageChecked(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  DWORD thread = sys::WindowThread(window);
  if (sys::PostThreadMessage(thread, message, wparam, lparam)) return TRUE;
  // Read before the name lookup and the log call, either of which could replace the thread's last
  // error.
  DWORD error = sys::LastError();
  const int32_t w = static_cast<int32_t>(wparam);
  const int32_t l = static_cast<int32_t>(lparam);
  if (const char* name = WindowMessageName(message)) {
    WriteLog(0,
             "::PostThreadMessage(THREAD-ID:%d(0x%08X), MSG:%s(0x%04X), WPARAM:%d(0x%08X), LPARAM:%d(0x%08X)) "
             "function fails, last error code value: %d.",
             static_cast<int32_t>(thread), thread, name, message, w, static_cast<uint32_t>(w), l,
             static_cast<uint32_t>(l), static_cast<int32_t>(error));
  } else {
    WriteLog(0,
             "::PostThreadMessage(THREAD-ID:%d(0x%08X), MSG:%d(0x%04X), WPARAM:%d(0x%08X), LPARAM:%d(0x%08X)) "
             "function fails, last error code value: %d.",
             static_cast<int32_t>(thread), thread, static_cast<int32_t>(message), message, w,
             static_cast<uint32_t>(w), l, static_cast<uint32_t>(l), static_cast<int32_t>(error));
  }
  return FALSE;
}

// A null handle gives FALSE with no log line. A time-out is logged, so polling with 0 writes a
// line for each miss.
BOOL SyncHandle::Wait(DWORD ms) {
  if (handle_ == 0) return FALSE;
  DWORD result = sys::Wait(handle_, ms);
  if (result == sys::kWaitObject0) return TRUE;
  if (result == sys::kWaitTimeout) {
    WriteLog(0, "The time-out interval elapsed, and the object's state is nonsignaled.");
  } else if (result == sys::kWaitAbandoned) {
    WriteLog(0,
             "The specified object is a mutex object that was not released by the thread that owned the mutex "
             "object before the owning thread terminated. Ownership of the mutex object is granted to the calling "
             "thread, and the mutex is set to nonsignaled.");
  }
  return FALSE;
}

void SyncHandle::Close() {
  if (handle_ != 0) sys::CloseKernelHandle(handle_);
  handle_ = 0;
}

}  // namespace engine
