/*
 * Creates threads behind handles and lets callers resume, stop and query them. CreateThread puts a
 * ThreadObject in the handle table and starts a detached std::thread on ThreadObject::Run, which
 * publishes its id, waits while suspended, calls the start routine and records the exit code.
 * Start, suspension and exit are coordinated through the mutex of WaitHub, while a stop request is
 * only an atomic flag that the running code has to poll. _beginthreadex goes through CreateThread
 * with a small adapter for its other function type.
 */
#include "platform/kernel/thread.h"

#include "platform/kernel/crash.h"
#include "platform/kernel/error.h"
#include "platform/kernel/sync.h"
#include "sync_objects.h"

#include <atomic>
#include <condition_variable>
#include <system_error>
#include <thread>

namespace platform {
namespace {

constexpr HANDLE kCurrentThreadPseudoHandle = 0xFFFFFFFEu;

class ThreadObject : public sync::ThreadBase {
 public:
  explicit ThreadObject(bool suspended) : suspend_count_(suspended ? 1 : 0) {}

  bool IsSignalled() const override { return finished_; }
  // The caller holds the hub lock. A routine that itself returns STILL_ACTIVE cannot be told from
  // one still running by this value; IsSignalled tells them apart.
  DWORD ExitCodeLocked() const override { return finished_ ? exit_code_ : STILL_ACTIVE; }
  DWORD Id() const override { return tid_; }
  bool RequestStop() override {
    stop_requested_.store(true);
    return true;
  }
  // Returns the count from before the call: a thread created suspended gives 1 and starts, a
  // second call gives 0. The test keeps the unsigned count from wrapping below zero.
  DWORD Resume() override {
    std::lock_guard<std::mutex> lock(WaitHub::Mutex());
    const DWORD previous = suspend_count_;
    if (suspend_count_ > 0) --suspend_count_;
    started_.notify_all();
    return previous;
  }
  bool StopRequested() const { return stop_requested_.load(); }

  // Body of the new thread; `self` keeps the object (and so the handle's
  // target) alive however long the thread runs.
  static void Run(std::shared_ptr<ThreadObject> self, LPTHREAD_START_ROUTINE start, LPVOID parameter) {
    current_ = self.get();
    PrepareThreadForCrashes();
    {
      std::unique_lock<std::mutex> lock(WaitHub::Mutex());
      // Published before the wait for a resume, so that CreateThread can return the id of a thread
      // that is still suspended.
      self->tid_ = static_cast<DWORD>(sync::CurrentThreadId());
      self->started_.notify_all();
      // The predicate makes a resume that came before this wait count, and sends a thread created
      // running straight on.
      self->started_.wait(lock, [&] { return self->suspend_count_ == 0; });
    }
    // The hub lock is released by now, so the routine may itself call functions that take it, such
    // as CreateThread.
    DWORD code = start(parameter);
    // Both fields change together, because ExitCodeLocked trusts exit_code_ as soon as finished_
    // is true.
    sync::ChangeState(*self, [&] {
      self->exit_code_ = code;
      self->finished_ = true;
    });
    // `self` may be the last owner and goes when Run returns, so the raw pointer must not outlive
    // it.
    current_ = nullptr;
  }

  static ThreadObject* Current() { return current_; }

  // Waits (hub lock held) until the thread has started.
  void AwaitStart(std::unique_lock<std::mutex>& lock) {
    started_.wait(lock, [&] { return tid_ != 0; });
  }

 private:
  static thread_local ThreadObject* current_;
  // 0 means not started yet, which is what AwaitStart tests; Run sets it once.
  DWORD tid_ = 0;
  DWORD suspend_count_;
  bool finished_ = false;
  DWORD exit_code_ = 0;
  // Atomic because it is set and polled without the hub lock.
  std::atomic<bool> stop_requested_{false};
  // Tells of the start and of resumes (hub lock).
  std::condition_variable started_;
};

thread_local ThreadObject* ThreadObject::current_ = nullptr;

std::shared_ptr<sync::ThreadBase> LookupThread(HANDLE handle) {
  auto thread = HandleTable::GetAs<sync::ThreadBase>(handle, HandleKind::Thread);
  if (!thread) SetLastError(ERROR_INVALID_HANDLE);
  return thread;
}

}  // namespace

bool RequestThreadStop(HANDLE thread) {
  auto object = HandleTable::GetAs<sync::ThreadBase>(thread, HandleKind::Thread);
  return object && object->RequestStop();
}

// False on a thread that Run did not start, such as the main thread, since current_ is null there.
bool ThreadStopRequested() {
  ThreadObject* self = ThreadObject::Current();
  return self && self->StopRequested();
}

// Returns false both for a handle that names no thread and for a timeout; after a timeout the
// thread runs on with its stop request still set.
bool StopThread(HANDLE thread, DWORD ms, std::string_view what) {
  auto object = HandleTable::GetAs<sync::ThreadBase>(thread, HandleKind::Thread);
  if (!object) return false;
  object->RequestStop();
  if (sync::WaitObjects({object}, false, ms) == WAIT_OBJECT_0) return true;
  sync::Log("thread " + std::to_string(object->Id()) + " (" + std::string(what) + ") did not stop within " +
            std::to_string(ms) + " ms; left running detached");
  return false;
}

}  // namespace platform

using namespace platform;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                    LPDWORD thread_id) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto object = std::make_shared<ThreadObject>((flags & CREATE_SUSPENDED) != 0);
  HANDLE handle = HandleTable::Add(object);
  if (!handle) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  try {
    // The thread gets its own shared_ptr copy, so closing the handle early does not destroy the
    // object under it.
    std::thread(ThreadObject::Run, object, start, parameter).detach();
  } catch (const std::system_error&) {
    HandleTable::Close(handle);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  {
    std::unique_lock<std::mutex> lock(WaitHub::Mutex());
    object->AwaitStart(lock);
  }
  if (thread_id) *thread_id = object->Id();
  return handle;
}

namespace {
struct BeginThreadStart {
  unsigned (*start)(void*);
  void* argument;
};

DWORD RunBeginThread(LPVOID parameter) {
  std::unique_ptr<BeginThreadStart> s(static_cast<BeginThreadStart*>(parameter));
  return s->start(s->argument);
}
}  // namespace

uintptr_t _beginthreadex(void*, unsigned, unsigned (*start)(void*), void* argument, unsigned flags,
                         unsigned* thread_id) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto* s = new BeginThreadStart{start, argument};
  DWORD id = 0;
  HANDLE handle = CreateThread(nullptr, 0, RunBeginThread, s, flags, &id);
  if (!handle) {
    // CreateThread returns 0 only when no thread was started, so RunBeginThread never took
    // ownership of `s`.
    delete s;
    return 0;
  }
  if (thread_id) *thread_id = id;
  return handle;
}

DWORD ResumeThread(HANDLE thread) {
  auto object = LookupThread(thread);
  // Failure is 0xFFFFFFFF, as 0 is a valid previous count.
  return object ? object->Resume() : static_cast<DWORD>(-1);
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exit_code) {
  auto object = LookupThread(thread);
  if (!object || !exit_code) {
    // For a bad handle LookupThread has already set the error.
    if (object) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(WaitHub::Mutex());
  *exit_code = object->ExitCodeLocked();
  return TRUE;
}

DWORD GetCurrentThreadId() { return static_cast<DWORD>(sync::CurrentThreadId()); }
HANDLE GetCurrentThread() { return kCurrentThreadPseudoHandle; }
BOOL SetThreadPriority(HANDLE, int) { return TRUE; }
int GetThreadPriority(HANDLE) { return 0; }
