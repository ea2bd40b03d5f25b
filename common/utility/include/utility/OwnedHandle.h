// Owners of the layer's kernel handles: the handle is closed when the owner
// goes (CloseHandle, or FindClose for searches).
#pragma once

#include "platform/kernel/file.h"
#include "platform/kernel/handle.h"

#include <utility>

namespace utility {

// The close function is part of the type, so an owner stores nothing but the handle, and a search
// handle's owner cannot be moved into a file handle's.
template <BOOL (*Close)(HANDLE)>
class BasicOwnedHandle {
 public:
  BasicOwnedHandle() = default;
  explicit BasicOwnedHandle(HANDLE handle) : handle_(handle) {}
  ~BasicOwnedHandle() { Reset(); }
  BasicOwnedHandle(const BasicOwnedHandle&) = delete;
  BasicOwnedHandle& operator=(const BasicOwnedHandle&) = delete;
  BasicOwnedHandle(BasicOwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  BasicOwnedHandle& operator=(BasicOwnedHandle&& other) noexcept {
    // Without this test a move onto itself would close the handle and then keep nothing.
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
  }

  HANDLE get() const { return handle_; }
  // Both values mean empty, because some system calls report failure with INVALID_HANDLE_VALUE and
  // others with null.
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != 0; }
  void Reset(HANDLE handle = INVALID_HANDLE_VALUE) {
    if (valid()) Close(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

using OwnedHandle = BasicOwnedHandle<CloseHandle>;
using OwnedFindHandle = BasicOwnedHandle<FindClose>;

}  // namespace utility
