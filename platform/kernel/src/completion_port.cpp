#include "completion_port.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/pipe.h"

#include "platform/kernel/sync.h"

namespace platform::ipc {
namespace {

std::mutex& DoneMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

std::condition_variable_any& DoneCondition() {
  static std::condition_variable_any* condition = new std::condition_variable_any;
  return *condition;
}

ULONG_PTR LoadInternal(OVERLAPPED* overlapped) { return __atomic_load_n(&overlapped->Internal, __ATOMIC_ACQUIRE); }

// An event handle with the low bit set asks for no completion packet.
HANDLE EventOf(const OVERLAPPED* overlapped) { return overlapped->hEvent & ~static_cast<HANDLE>(1); }

}  // namespace

void CompletionPort::OnHandleClosed(bool last) {
  if (!last) return;
  std::lock_guard<std::mutex> lock(mutex_);
  closed_ = true;
  packets_.clear();
  wake_.notify_all();
}

void CompletionPort::Post(DWORD bytes, ULONG_PTR key, OVERLAPPED* overlapped, DWORD error) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (closed_) return;
  packets_.push_back({bytes, key, overlapped, error});
  wake_.notify_one();
}

BOOL CompletionPort::Get(DWORD* bytes, ULONG_PTR* key, OVERLAPPED** overlapped, DWORD ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  clock::WaitFor(wake_, lock, ms, [this] { return closed_ || !packets_.empty(); });
  if (closed_ || packets_.empty()) {
    if (overlapped) *overlapped = nullptr;
    SetLastError(closed_ ? ERROR_ABANDONED_WAIT_0 : ERROR_WAIT_TIMEOUT);
    return FALSE;
  }
  Packet packet = packets_.front();
  packets_.pop_front();
  lock.unlock();
  if (bytes) *bytes = packet.bytes;
  if (key) *key = packet.key;
  if (overlapped) *overlapped = packet.overlapped;
  if (packet.error != 0) {
    SetLastError(packet.error);
    return FALSE;
  }
  return TRUE;
}

void StartOverlapped(OVERLAPPED* overlapped) {
  overlapped->InternalHigh = 0;
  __atomic_store_n(&overlapped->Internal, STATUS_PENDING, __ATOMIC_RELEASE);
  if (HANDLE event = EventOf(overlapped)) ResetEvent(event);
}

void CompleteOverlapped(OVERLAPPED* overlapped, DWORD error, DWORD bytes, const CompletionTarget* target) {
  if (!overlapped) return;
  const HANDLE event = EventOf(overlapped);
  const bool quiet = (overlapped->hEvent & 1) != 0;
  overlapped->InternalHigh = bytes;
  {
    std::lock_guard<std::mutex> lock(DoneMutex());
    __atomic_store_n(&overlapped->Internal, static_cast<ULONG_PTR>(error), __ATOMIC_RELEASE);
  }
  // From here on the OVERLAPPED may belong to its owner again; only copies
  // are used. The packet goes first, so whoever wakes on the event finds it.
  if (target && !quiet) {
    if (auto port = target->port.lock()) port->Post(bytes, target->key, overlapped, error);
  }
  if (event) SetEvent(event);
  DoneCondition().notify_all();
}

void WaitOverlapped(OVERLAPPED* overlapped) {
  std::unique_lock<std::mutex> lock(DoneMutex());
  DoneCondition().wait(lock, [&] { return LoadInternal(overlapped) != STATUS_PENDING; });
}

}  // namespace platform::ipc

using platform::HandleKind;
using platform::HandleTable;
using platform::ipc::CompletionPort;

BOOL GetOverlappedResult(HANDLE file, LPOVERLAPPED overlapped, LPDWORD bytes, BOOL wait) {
  if (!overlapped) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!HandleTable::Get(file)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!HasOverlappedIoCompleted(overlapped)) {
    if (!wait) {
      SetLastError(ERROR_IO_INCOMPLETE);
      return FALSE;
    }
    platform::ipc::WaitOverlapped(overlapped);
  }
  if (bytes) *bytes = static_cast<DWORD>(overlapped->InternalHigh);
  DWORD error = static_cast<DWORD>(overlapped->Internal);
  if (error != 0) {
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

BOOL GetQueuedCompletionStatus(HANDLE port, LPDWORD bytes, ULONG_PTR* key, LPOVERLAPPED* overlapped, DWORD ms) {
  auto object = HandleTable::GetAs<CompletionPort>(port, HandleKind::CompletionPort);
  if (!object) {
    if (overlapped) *overlapped = nullptr;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return object->Get(bytes, key, overlapped, ms);
}

BOOL PostQueuedCompletionStatus(HANDLE port, DWORD bytes, ULONG_PTR key, LPOVERLAPPED overlapped) {
  auto object = HandleTable::GetAs<CompletionPort>(port, HandleKind::CompletionPort);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  object->Post(bytes, key, overlapped, 0);
  return TRUE;
}
