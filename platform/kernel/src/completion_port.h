// The I/O completion port object and the way finished operations reach it.
#pragma once

#include "platform/kernel/handle.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace platform::ipc {

class CompletionPort : public KernelObject {
 public:
  HandleKind Kind() const override { return HandleKind::CompletionPort; }
  void OnHandleClosed(bool last) override;

  // Queues a packet; dropped once the port is closed.
  void Post(DWORD bytes, ULONG_PTR key, OVERLAPPED* overlapped, DWORD error);
  BOOL Get(DWORD* bytes, ULONG_PTR* key, OVERLAPPED** overlapped, DWORD ms);

 private:
  struct Packet {
    DWORD bytes;
    ULONG_PTR key;
    OVERLAPPED* overlapped;
    DWORD error;
  };
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<Packet> packets_;
  bool closed_ = false;
};

// Where an overlapped operation reports when it ends: a completion port
// under a key (optional).
struct CompletionTarget {
  std::weak_ptr<CompletionPort> port;
  ULONG_PTR key = 0;
};

// Finishes an overlapped operation: fills the OVERLAPPED (Internal = the
// Win32 error, InternalHigh = bytes), sets its event, queues the packet on
// `target` (unless the event's low bit asks not to) and wakes the waiters
// of GetOverlappedResult.
void CompleteOverlapped(OVERLAPPED* overlapped, DWORD error, DWORD bytes, const CompletionTarget* target);

// Marks an OVERLAPPED as running and resets its event.
void StartOverlapped(OVERLAPPED* overlapped);

// Waits until the operation of `overlapped` is no longer pending.
void WaitOverlapped(OVERLAPPED* overlapped);

}  // namespace platform::ipc
