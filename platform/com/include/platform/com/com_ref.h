// One counted reference to a COM interface, released when the owner ends.
#pragma once

#include "platform/com/objbase.h"

#include <utility>

namespace platform::com {

template <class T>
class ComRef {
 public:
  ComRef() = default;
  // Takes over a reference the caller holds.
  explicit ComRef(T* adopted) : pointer_(adopted) {}
  ~ComRef() { Reset(); }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ComRef(ComRef&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComRef& operator=(ComRef&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.pointer_, nullptr));
    return *this;
  }

  T* get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // Releases the held reference and takes `adopted`.
  void Reset(T* adopted = nullptr) {
    if (pointer_ != nullptr) pointer_->Release();
    pointer_ = adopted;
  }
  // The slot a creating call fills (the old reference released first).
  void** Receive() {
    Reset();
    return reinterpret_cast<void**>(&pointer_);
  }
  // Asks the held object for another interface; an empty ref on failure.
  template <class U>
  ComRef<U> Query(REFIID iid) const {
    ComRef<U> other;
    if (pointer_ != nullptr) pointer_->QueryInterface(iid, other.Receive());
    return other;
  }

 private:
  T* pointer_ = nullptr;
};

}  // namespace platform::com
