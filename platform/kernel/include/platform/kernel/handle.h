// The process-wide table of kernel handles. Files, find searches, events,
// mutexes, semaphores, threads, processes, pipes, completion ports and file
// mappings are objects derived from KernelObject; a HANDLE is a 32-bit id
// (a multiple of 4 below 2^31, never 0 or INVALID_HANDLE_VALUE) naming one.
// Several handles may name one object (opening a named object twice); the object lives while a handle or a caller holds it.
#pragma once

#include "platform/wintypes.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

struct OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  union {
    struct {
      DWORD Offset;
      DWORD OffsetHigh;
    } s;
    LPVOID Pointer;
  } u;
  HANDLE hEvent;
};
typedef OVERLAPPED* LPOVERLAPPED;

namespace platform {

enum class HandleKind {
  File,
  Find,
  Event,
  Mutex,
  Semaphore,
  Thread,
  Process,
  Pipe,
  CompletionPort,
  Mapping,
  Other,
};

// Result of trying to take a waitable object without blocking.
enum class WaitTry { NotSignalled, Acquired, Abandoned };

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  virtual HandleKind Kind() const = 0;

  // Called (outside the table's lock) when a handle naming this object is
  // closed; `last` when no other handle names it any more.
  virtual void OnHandleClosed(bool /*last*/) {}

  // Waits. A waitable object answers TryWait under the wait hub's lock
  // (WaitHub below): when signalled it is taken for the calling thread (an
  // auto-reset event resets, a semaphore count drops, a mutex becomes owned)
  // and Acquired or Abandoned is returned. Whoever changes an object's state
  // calls WaitHub::Notify(object) afterwards so its waiters look again.
  virtual bool Waitable() const { return false; }
  virtual WaitTry TryWait() { return WaitTry::NotSignalled; }
  // Whether TryWait would succeed, without taking the object (for waits on
  // all of several objects).
  virtual bool IsSignalled() const { return false; }
  // The object whose notifications tell of this one's changes (itself, or
  // the object its state follows).
  virtual KernelObject& NotifiedThrough() { return *this; }

  // Byte streams (files, pipes). ReadFile/WriteFile/FlushFileBuffers on a
  // handle dispatch here; objects that are no stream fail with
  // ERROR_INVALID_HANDLE. They set the last error themselves.
  virtual BOOL Read(void* buffer, DWORD size, DWORD* done, OVERLAPPED* overlapped);
  virtual BOOL Write(const void* buffer, DWORD size, DWORD* done, OVERLAPPED* overlapped);
  virtual BOOL Flush();

 private:
  friend class HandleTable;
  friend class WaitHub;
  int handle_count_ = 0;  // guarded by the table's lock
  // The conditions of the threads waiting on this object (hub lock held).
  std::vector<std::condition_variable_any*> waiters_;
};

class HandleTable {
 public:
  // Gives `object` a new handle; 0 when the table is full.
  static HANDLE Add(std::shared_ptr<KernelObject> object);
  // The object a handle names (null for unknown handles).
  static std::shared_ptr<KernelObject> Get(HANDLE handle);
  // The object when it is of `kind`, cast to T; null otherwise.
  template <typename T>
  static std::shared_ptr<T> GetAs(HANDLE handle, HandleKind kind) {
    std::shared_ptr<KernelObject> object = Get(handle);
    if (!object || object->Kind() != kind) return nullptr;
    return std::static_pointer_cast<T>(object);
  }
  // A second handle to the object of `handle`; 0 for unknown handles.
  static HANDLE Duplicate(HANDLE handle);
  // Removes a handle, then tells the object. False for unknown handles.
  static bool Close(HANDLE handle);
  // Number of open handles (for tests).
  static size_t Count();
};

// One process-wide lock over the state of every waitable object. A waiting
// thread sleeps on a condition of its own, listed on each object it waits
// for, so a change wakes only the threads waiting on that object.
class WaitHub {
 public:
  static std::mutex& Mutex();
  // Lists (and takes off again) a waiter's condition on an object (hub lock
  // held). A listed condition outlives its waits: it may be woken after the
  // hub's lock is let go, when its thread already left the wait.
  static void Listen(KernelObject& object, std::condition_variable_any* waiter);
  static void Unlisten(KernelObject& object, std::condition_variable_any* waiter);
  // Wakes the waiters of `object` so they try it again: with the hub lock
  // held, or taking it.
  static void NotifyLocked(KernelObject& object);
  static void Notify(KernelObject& object);
  // The waiters of `object` (hub lock held), appended to `out` for waking
  // once the lock is let go.
  static void WaitersLocked(KernelObject& object, std::vector<std::condition_variable_any*>* out);
};

}  // namespace platform

// Closes any handle of the table (FALSE and ERROR_INVALID_HANDLE for an
// unknown one).
BOOL CloseHandle(HANDLE handle);

