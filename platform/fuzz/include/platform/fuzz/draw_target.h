// A small 32-bit picture with a memory DC selected into it, for the targets
// that draw what they read.
#pragma once

#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"

namespace fuzz_draw {

inline HBITMAP TopDownPicture(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  return CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0);
}

class Picture {
 public:
  Picture(int width, int height)
      : bitmap_(TopDownPicture(width, height)), dc_(CreateCompatibleDC(0)), selected_(dc_.get(), bitmap_.get()) {}
  HDC dc() const { return dc_.get(); }

 private:
  // Ends in reverse order: the selection is undone before both are deleted.
  platform::gdi::OwnedObject bitmap_;
  platform::gdi::OwnedDC dc_;
  platform::gdi::ScopedSelect selected_;
};

}  // namespace fuzz_draw
