#include "platform/kernel/handle.h"

#include "platform/kernel/error.h"

#include <unordered_map>

namespace platform {
namespace {

constexpr HANDLE kFirstHandle = 0x100;
constexpr HANDLE kLastHandle = 0x7FFFFFFC;

struct Table {
  std::mutex mutex;
  std::unordered_map<HANDLE, std::shared_ptr<KernelObject>> objects;
  HANDLE next = kFirstHandle;
};

Table& TheTable() {
  static Table* table = new Table;  // lives to the very end of the process
  return *table;
}

}  // namespace

BOOL KernelObject::Read(void*, DWORD, DWORD* done, OVERLAPPED*) {
  if (done) *done = 0;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

BOOL KernelObject::Write(const void*, DWORD, DWORD* done, OVERLAPPED*) {
  if (done) *done = 0;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

BOOL KernelObject::Flush() {
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

HANDLE HandleTable::Add(std::shared_ptr<KernelObject> object) {
  if (!object) return 0;
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  // Ids are handed out in rising order and wrap; a live id is never reused.
  for (HANDLE tries = 0; tries < (kLastHandle - kFirstHandle) / 4 + 1; ++tries) {
    HANDLE id = t.next;
    t.next = t.next >= kLastHandle ? kFirstHandle : t.next + 4;
    if (t.objects.count(id)) continue;
    ++object->handle_count_;
    t.objects.emplace(id, std::move(object));
    return id;
  }
  return 0;
}

std::shared_ptr<KernelObject> HandleTable::Get(HANDLE handle) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.objects.find(handle);
  return it == t.objects.end() ? nullptr : it->second;
}

HANDLE HandleTable::Duplicate(HANDLE handle) {
  std::shared_ptr<KernelObject> object = Get(handle);
  return object ? Add(std::move(object)) : 0;
}

bool HandleTable::Close(HANDLE handle) {
  std::shared_ptr<KernelObject> object;
  bool last = false;
  {
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.objects.find(handle);
    if (it == t.objects.end()) return false;
    object = std::move(it->second);
    t.objects.erase(it);
    last = --object->handle_count_ == 0;
  }
  object->OnHandleClosed(last);
  return true;
}

size_t HandleTable::Count() {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.objects.size();
}

std::mutex& WaitHub::Mutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

void WaitHub::Listen(KernelObject& object, std::condition_variable_any* waiter) {
  object.waiters_.push_back(waiter);
}

void WaitHub::Unlisten(KernelObject& object, std::condition_variable_any* waiter) {
  auto& waiters = object.waiters_;
  for (auto it = waiters.begin(); it != waiters.end(); ++it) {
    if (*it == waiter) {
      waiters.erase(it);
      return;
    }
  }
}

void WaitHub::NotifyLocked(KernelObject& object) {
  for (std::condition_variable_any* waiter : object.waiters_) waiter->notify_all();
}

void WaitHub::Notify(KernelObject& object) {
  // Woken after the lock is let go, so a waiter does not wake into a held
  // lock. Kept per thread: no allocation per wake.
  thread_local std::vector<std::condition_variable_any*> woken;
  {
    std::lock_guard<std::mutex> lock(Mutex());
    WaitersLocked(object, &woken);
  }
  for (std::condition_variable_any* waiter : woken) waiter->notify_all();
  woken.clear();
}

void WaitHub::WaitersLocked(KernelObject& object, std::vector<std::condition_variable_any*>* out) {
  out->insert(out->end(), object.waiters_.begin(), object.waiters_.end());
}

}  // namespace platform

BOOL CloseHandle(HANDLE handle) {
  if (!platform::HandleTable::Close(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
