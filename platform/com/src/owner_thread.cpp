/*
 * Runs functions on a chosen thread by sending a message to a hidden window that thread owns.
 * RegisterOwnerThread creates the window and counts nested registrations, CallOnOwnerThread finds
 * it by thread id and waits for the result, and the last UnregisterOwnerThread destroys it. An
 * owner thread must keep processing messages, or callers from other threads stay blocked.
 */
#include "platform/com/owner_thread.h"

#include "platform/kernel/module.h"
#include "platform/kernel/thread.h"
#include "platform/user/winuser.h"

#include <map>
#include <memory>
#include <mutex>

namespace platform::com {

namespace {

constexpr char kClass[] = "OwnerThreadCalls";
constexpr UINT kCallMessage = WM_USER + 0x1C0;

struct Owner {
  HWND window = 0;
  int count = 0;
  std::mutex serial;  // one call from other threads at a time
};

struct Owners {
  std::mutex lock;
  std::map<DWORD, std::shared_ptr<Owner>> by_thread;
};

Owners& Registry() {
  static Owners* owners = new Owners;
  return *owners;
}

LRESULT CALLBACK CallProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kCallMessage) {
    (*reinterpret_cast<const std::function<void()>*>(lparam))();
    // CallOnOwnerThread takes 1 as proof that the function ran; a send that fails returns 0.
    return 1;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

}  // namespace

bool RegisterOwnerThread() {
  const DWORD self = GetCurrentThreadId();
  Owners& r = Registry();
  {
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.by_thread.find(self);
    if (it != r.by_thread.end()) {
      ++it->second->count;
      return true;
    }
  }
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CallProc;
    wc.hInstance = ThisModule();
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
  });
  const HWND window = CreateWindowExA(0, kClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0, ThisModule(), nullptr);
  if (!window) return false;
  auto owner = std::make_shared<Owner>();
  owner->window = window;
  owner->count = 1;
  // The lock was released while the window was made; that leaves no gap, because a thread adds
  // only its own id.
  std::lock_guard<std::mutex> guard(r.lock);
  r.by_thread[self] = owner;
  return true;
}

void UnregisterOwnerThread() {
  const DWORD self = GetCurrentThreadId();
  Owners& r = Registry();
  HWND window = 0;
  {
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.by_thread.find(self);
    if (it == r.by_thread.end() || --it->second->count > 0) return;
    window = it->second->window;
    // Removed before the window goes, so new callers find no entry. A caller already holding the
    // shared_ptr keeps the Owner and its mutex alive.
    r.by_thread.erase(it);
  }
  DestroyWindow(window);
}

bool CallOnOwnerThread(DWORD owner_id, const std::function<void()>& call) {
  std::shared_ptr<Owner> owner;
  {
    Owners& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.by_thread.find(owner_id);
    if (it == r.by_thread.end()) return false;
    owner = it->second;
  }
  // A direct call on the owner's own thread skips the mutex, so a function running there can call
  // in again without deadlock.
  if (owner_id == GetCurrentThreadId()) {
    call();
    return true;
  }
  std::lock_guard<std::mutex> one_at_a_time(owner->serial);
  return SendMessageA(owner->window, kCallMessage, 0, reinterpret_cast<LPARAM>(&call)) == 1;
}

}  // namespace platform::com
