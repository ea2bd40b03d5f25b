// The owner of a window's DC from GetDC or GetWindowDC: ReleaseDC with the
// same window when the owner goes.
#pragma once

#include "platform/user/winuser.h"

#include <utility>

namespace platform::user {

class WindowDC {
 public:
  WindowDC() = default;
  // The client-area DC of `window` (0: the screen's).
  explicit WindowDC(HWND window) : window_(window), dc_(::GetDC(window)) {}
  // Takes a DC the window handed out already.
  WindowDC(HWND window, HDC dc) : window_(window), dc_(dc) {}
  // The DC of the whole window, frame included.
  static WindowDC WholeWindow(HWND window) { return WindowDC(window, ::GetWindowDC(window)); }
  ~WindowDC() { reset(); }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  WindowDC(WindowDC&& other) noexcept : window_(other.window_), dc_(std::exchange(other.dc_, HDC{0})) {}
  WindowDC& operator=(WindowDC&& other) noexcept {
    if (this != &other) {
      reset();
      window_ = other.window_;
      dc_ = std::exchange(other.dc_, HDC{0});
    }
    return *this;
  }

  HDC get() const { return dc_; }
  HWND window() const { return window_; }
  explicit operator bool() const { return dc_ != 0; }
  // Releases the DC now.
  void reset() {
    if (const HDC dc = std::exchange(dc_, HDC{0}); dc != 0) ::ReleaseDC(window_, dc);
  }

 private:
  HWND window_ = 0;
  HDC dc_ = 0;
};

}  // namespace platform::user
