// Owners of the kernel layer's handles: each closes its handle when it goes.
// `release()` hands the handle on without closing it (a documented
// hand-over), `reset(h)` closes the held one and takes `h`.
#pragma once

#include "platform/kernel/file.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/process.h"
#include "platform/kernel/registry.h"

#include <utility>

namespace platform {

// A handle of the shared table closed by `Close`. Both 0 and
// INVALID_HANDLE_VALUE mean "none": creation functions fail with either.
template <BOOL (*Close)(HANDLE)>
class BasicOwnedHandle {
 public:
  BasicOwnedHandle() = default;
  explicit BasicOwnedHandle(HANDLE handle) : handle_(handle) {}
  ~BasicOwnedHandle() { reset(); }
  BasicOwnedHandle(const BasicOwnedHandle&) = delete;
  BasicOwnedHandle& operator=(const BasicOwnedHandle&) = delete;
  BasicOwnedHandle(BasicOwnedHandle&& other) noexcept : handle_(other.release()) {}
  BasicOwnedHandle& operator=(BasicOwnedHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != 0; }
  explicit operator bool() const { return valid(); }
  // Gives the handle up without closing it.
  [[nodiscard]] HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
  void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
    const HANDLE old = std::exchange(handle_, handle);
    if (old != handle && old != INVALID_HANDLE_VALUE && old != 0) Close(old);
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Processes, threads, events, mutexes, semaphores, files, pipes, mappings.
using OwnedHandle = BasicOwnedHandle<&::CloseHandle>;
// A search of FindFirstFileA.
using OwnedFindHandle = BasicOwnedHandle<&::FindClose>;

// The two handles CreateProcessA gives, each closed when the owner goes.
struct OwnedProcess {
  OwnedProcess() = default;
  // Takes both handles of `info` (its ids stay there).
  explicit OwnedProcess(const PROCESS_INFORMATION& info) : process(info.hProcess), thread(info.hThread) {}

  OwnedHandle process;
  OwnedHandle thread;
};

// A registry key of RegOpenKeyExA or RegCreateKeyExA, closed by RegCloseKey
// (which leaves the predefined roots open).
class OwnedKey {
 public:
  OwnedKey() = default;
  explicit OwnedKey(HKEY key) : key_(key) {}
  ~OwnedKey() { reset(); }
  OwnedKey(const OwnedKey&) = delete;
  OwnedKey& operator=(const OwnedKey&) = delete;
  OwnedKey(OwnedKey&& other) noexcept : key_(other.release()) {}
  OwnedKey& operator=(OwnedKey&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  HKEY get() const { return key_; }
  // For the functions that write the opened key: closes the held one first.
  HKEY* put() {
    reset();
    return &key_;
  }
  explicit operator bool() const { return key_ != 0; }
  [[nodiscard]] HKEY release() { return std::exchange(key_, HKEY{0}); }
  void reset(HKEY key = 0) {
    const HKEY old = std::exchange(key_, key);
    if (old != key && old != 0) ::RegCloseKey(old);
  }

 private:
  HKEY key_ = 0;
};

}  // namespace platform
