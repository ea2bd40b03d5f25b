// An owned COM reference, released when it goes.
#pragma once

#include "platform/com/objbase.h"

namespace TLN {

template <class T>
class ComRef {
 public:
  ComRef() = default;
  explicit ComRef(T* adopted) : p_(adopted) {}
  ~ComRef() { Reset(); }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For calls that hand out a reference.
  void** Out() {
    Reset();
    return reinterpret_cast<void**>(&p_);
  }
  T** OutTyped() {
    Reset();
    return &p_;
  }
  void Reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }

 private:
  T* p_ = nullptr;
};

// source->QueryInterface(iid) into `out`.
template <class T, class S>
HRESULT QueryInto(S* source, REFIID iid, ComRef<T>* out) {
  if (!source) return E_POINTER;
  HRESULT hr = source->QueryInterface(iid, out->Out());
  if (SUCCEEDED(hr) && !*out) hr = E_NOINTERFACE;
  return hr;
}

}  // namespace TLN
