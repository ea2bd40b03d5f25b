// Shared pieces of the waitable objects (events, mutexes, semaphores,
// threads, processes).
#pragma once

#include "platform/kernel/handle.h"

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace platform::sync {

// Marks objects whose state can change without a notification (held or ended
// in another process): a wait on one looks again every kPollInterval.
class PolledObject {
 public:
  virtual ~PolledObject() = default;
};
inline constexpr std::chrono::milliseconds kPollInterval{20};

// Changes the state of `object` under the wait hub's lock and wakes its
// waiters once the lock is let go. A change that returns false tells that no
// wait could succeed by it: nobody is woken.
template <typename F>
void ChangeState(KernelObject& object, F&& change) {
  thread_local std::vector<std::condition_variable_any*> woken;  // no allocation per change
  {
    std::lock_guard<std::mutex> lock(WaitHub::Mutex());
    if constexpr (std::is_same_v<decltype(change()), bool>) {
      if (!change()) return;
    } else {
      change();
    }
    WaitHub::WaitersLocked(object, &woken);
  }
  for (std::condition_variable_any* waiter : woken) waiter->notify_all();
  woken.clear();
}

// What a thread handle names: a thread of this process, or the main thread
// of a child process.
class ThreadBase : public KernelObject {
 public:
  HandleKind Kind() const override { return HandleKind::Thread; }
  bool Waitable() const override { return true; }
  WaitTry TryWait() override { return IsSignalled() ? WaitTry::Acquired : WaitTry::NotSignalled; }
  // STILL_ACTIVE while it runs (hub lock held).
  virtual DWORD ExitCodeLocked() const = 0;
  virtual DWORD Id() const = 0;
  virtual bool RequestStop() { return false; }
  virtual DWORD Resume() { return 0; }
};

// Waits for one (or, with `all`, every) object; WAIT_OBJECT_0 + i,
// WAIT_ABANDONED_0 + i or WAIT_TIMEOUT.
DWORD WaitObjects(const std::vector<std::shared_ptr<KernelObject>>& objects, bool all, DWORD ms);

// Kernel id of the calling thread.
pid_t CurrentThreadId();

// Writes a line of the kernel layer to the debugger output.
void Log(const std::string& line);

}  // namespace platform::sync
