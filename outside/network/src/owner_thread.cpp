#include "owner_thread.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/kernel/module.h"
#include "platform/kernel/thread.h"
#include "platform/user/winuser.h"

namespace network {
namespace {

constexpr UINT kWakeMessage = WM_USER + 0x2A1;

struct Registry {
  std::mutex lock;
  uint32_t next_id = 1;
  std::unordered_map<uint32_t, std::shared_ptr<Endpoint>> live;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

LRESULT CALLBACK NotifyWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kWakeMessage) {
    if (auto endpoint = endpoints::Find(static_cast<uint32_t>(wparam))) endpoint->RunPending();
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// The window class of this copy of the library. Several copies may live in
// one process (each game folder has its own), and a module's handle can
// change when it is freed and loaded again, so the class name is this
// copy's own and the instance is the one it was registered with.
struct NotifyClass {
  std::string name;
  HINSTANCE instance = 0;
  bool registered = false;
};

const NotifyClass& TheNotifyClass() {
  static const NotifyClass notify = [] {
    static const char marker = 0;
    NotifyClass c;
    char name[64];
    snprintf(name, sizeof name, "TransportNotify.%p", static_cast<const void*>(&marker));
    c.name = name;
    c.instance = platform::ThisModule();
    WNDCLASSA wc{};
    wc.lpfnWndProc = NotifyWindowProc;
    wc.hInstance = c.instance;
    wc.lpszClassName = c.name.c_str();
    c.registered = RegisterClassA(&wc) != 0;
    return c;
  }();
  return notify;
}

}  // namespace

namespace endpoints {

uint32_t Add(std::shared_ptr<Endpoint> endpoint) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.lock);
  uint32_t id;
  do {
    id = r.next_id++;
  } while (id == 0 || r.live.count(id));
  r.live[id] = std::move(endpoint);
  return id;
}

std::shared_ptr<Endpoint> Find(uint32_t id) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.lock);
  auto found = r.live.find(id);
  return found == r.live.end() ? nullptr : found->second;
}

void Remove(uint32_t id) {
  std::shared_ptr<Endpoint> last;  // destroyed outside the lock
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.lock);
  auto found = r.live.find(id);
  if (found == r.live.end()) return;
  last = std::move(found->second);
  r.live.erase(found);
}

}  // namespace endpoints

std::shared_ptr<OwnerThread> OwnerThread::Current() {
  thread_local std::shared_ptr<OwnerThread> current;
  if (current) return current;
  const NotifyClass& notify = TheNotifyClass();
  if (!notify.registered) return nullptr;
  HWND window = CreateWindowExA(0, notify.name.c_str(), "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0, notify.instance, nullptr);
  if (!window) return nullptr;
  current = std::make_shared<OwnerThread>(window, GetCurrentThreadId());
  return current;
}

bool OwnerThread::Wake(uint32_t id) { return PostMessageA(window_, kWakeMessage, id, 0) != FALSE; }

}  // namespace network
