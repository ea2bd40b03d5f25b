// A recursive critical section of the layer owned for its lifetime, and the
// guard that holds it for a scope.
#pragma once

#include "platform/kernel/critsec.h"

namespace frame {

class RecursiveLock {
 public:
  RecursiveLock() { InitializeCriticalSection(&section_); }
  ~RecursiveLock() { DeleteCriticalSection(&section_); }
  RecursiveLock(const RecursiveLock&) = delete;
  RecursiveLock& operator=(const RecursiveLock&) = delete;
  void Lock() { EnterCriticalSection(&section_); }
  void Unlock() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION section_;
};

class LockHeld {
 public:
  explicit LockHeld(RecursiveLock& lock) : lock_(lock) { lock_.Lock(); }
  ~LockHeld() { lock_.Unlock(); }
  LockHeld(const LockHeld&) = delete;
  LockHeld& operator=(const LockHeld&) = delete;

 private:
  RecursiveLock& lock_;
};

}  // namespace frame
