// Delivery on the thread that made an object. Each such thread gets a
// hidden message window; a wake-up is a message posted to it, so an
// object's events run inside that thread's message loop, never on an inner
// thread of the library.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/wintypes.h"

namespace network {

// An object whose pending events run on its owner thread.
class Endpoint {
 public:
  virtual ~Endpoint() = default;
  // On the owner thread, when woken.
  virtual void RunPending() = 0;
};

// The live objects by id (the id travels in the wake-up message, so a
// message for an object released meanwhile finds nothing).
namespace endpoints {
uint32_t Add(std::shared_ptr<Endpoint> endpoint);
std::shared_ptr<Endpoint> Find(uint32_t id);
void Remove(uint32_t id);
}  // namespace endpoints

class OwnerThread {
 public:
  // The calling thread's, made with its window on first use; null when no
  // window can be made.
  static std::shared_ptr<OwnerThread> Current();

  // From any thread: has `RunPending` of the object `id` called on the owner
  // thread. False when the owner thread's window is gone.
  bool Wake(uint32_t id);
  DWORD thread_id() const { return thread_id_; }

  explicit OwnerThread(HWND window, DWORD thread_id) : window_(window), thread_id_(thread_id) {}

 private:
  HWND window_;
  DWORD thread_id_;
};

}  // namespace network
