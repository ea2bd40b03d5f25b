// The small window shown while the framework and game resources load: a
// 136 x 130 bitmap of the layout's "LOADWND" "RESLOADING" (default
// "Res\Loading.bmp"), centred in the work area.
#pragma once

#include <string>

#include "platform/gdi/owned.h"
#include "platform/user/winuser.h"

namespace frame {

class LoadWnd {
 public:
  LoadWnd() = default;
  ~LoadWnd() { Destroy(); }
  LoadWnd(const LoadWnd&) = delete;
  LoadWnd& operator=(const LoadWnd&) = delete;

  // Creates the window over the bitmap file (a system path); the window,
  // or 0. A bitmap that cannot be loaded leaves the window without one.
  HWND Create(HINSTANCE instance, const std::string& bitmap_path);
  void Show(bool visible);
  void Destroy();
  HWND window() const { return window_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();

  HWND window_ = 0;
  platform::gdi::OwnedObject bitmap_;
  platform::gdi::OwnedDC dc_;
  HGDIOBJ replaced_ = 0;
};

}  // namespace frame
