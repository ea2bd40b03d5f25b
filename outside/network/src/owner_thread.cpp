#include "owner_thread.h"

#include <mutex>
#include <unordered_map>

#include "platform/kernel/module.h"
#include "platform/kernel/thread.h"
#include "platform/user/winuser.h"

namespace network {
namespace {

constexpr UINT kWakeMessage = WM_USER + 0x2A1;
constexpr const char* kWindowClass = "TransportNotifyWindow";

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

bool RegisterNotifyClass() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = NotifyWindowProc;
    wc.hInstance = platform::ThisModule();
    wc.lpszClassName = kWindowClass;
    return RegisterClassA(&wc) != 0;
  }();
  return registered;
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
  if (!RegisterNotifyClass()) return nullptr;
  HWND window = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0, platform::ThisModule(), nullptr);
  if (!window) return nullptr;
  current = std::make_shared<OwnerThread>(window, GetCurrentThreadId());
  return current;
}

bool OwnerThread::Wake(uint32_t id) { return PostMessageA(window_, kWakeMessage, id, 0) != FALSE; }

}  // namespace network
