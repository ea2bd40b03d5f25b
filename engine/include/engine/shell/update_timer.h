// The update timer: one thread per engine instance that posts each started
// window its frame message at the window's interval. It sleeps until the
// next post is due or a request comes (with no window listed, until a
// request comes).
// Requests cross from the window thread through a locked queue with a
// semaphore; the entry list belongs to the timer thread.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

class UpdateTimer {
 public:
  static UpdateTimer& Instance();

  // Runs the thread when none exists; 1 when the thread exists.
  BOOL Start();
  // Clears the running flag, waits for the thread to stop, drains the
  // request queue and empties the entry list.
  void Stop();
  // Queues (window, message, interval ms); 0 for a null or dead window,
  // message 0 or interval 0. A window already listed gets the new message
  // and interval and keeps its last post time.
  BOOL AddWindow(HWND window, UINT message, DWORD interval);
  // Queues the end of the window's posts (a window asleep); 0 for a null
  // window. AddWindow starts them again.
  BOOL RemoveWindow(HWND window);
  BOOL Running() const;
  // Counter ticks per millisecond (performance-counter frequency / 1000).
  uint64_t TicksPerMs() const;
  // Entries the thread currently serves (for tests and the benchmark).
  size_t EntryCount() const;

  struct State;  // the thread's shared state

 private:
  UpdateTimer();
  BOOL Queue(HWND window, UINT message, DWORD interval);
  State* s_;
};

// PostThreadMessage to the window's thread; a failure is logged with the
// thread id, the message (by name when it has one), the parameters and the
// last error.
BOOL PostThreadMessageChecked(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// A waitable kernel handle.
class SyncHandle {
 public:
  SyncHandle() = default;
  explicit SyncHandle(HANDLE handle) : handle_(handle) {}
  ~SyncHandle() { Close(); }
  SyncHandle(const SyncHandle&) = delete;
  SyncHandle& operator=(const SyncHandle&) = delete;

  // 1 when signalled; 0 without a handle, on time-out and on an abandoned
  // mutex (both logged).
  BOOL Wait(DWORD ms);
  void Close();
  HANDLE get() const { return handle_; }
  void reset(HANDLE handle) {
    Close();
    handle_ = handle;
  }

 private:
  HANDLE handle_ = 0;
};

}  // namespace engine
