// A top-down 32-bit DIB section with a memory DC that holds it for its whole
// life. Pixels are premultiplied blue, green, red, alpha words.
#pragma once

#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"

#include <cstdint>

namespace QrLib {

class DibSection {
 public:
  DibSection() = default;
  ~DibSection();
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;

  // Creates the bitmap and its memory DC; on failure the object stays empty.
  bool Create(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }
  uint8_t* Bits() const { return bits_; }
  uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(bits_ + static_cast<ptrdiff_t>(y) * stride_); }
  HBITMAP Bitmap() const { return bitmap_.get(); }
  HDC MemoryDC() const { return dc_.get(); }
  const BITMAPINFOHEADER& Header() const { return header_; }
  bool IsEmpty() const { return !bitmap_; }

 private:
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  uint8_t* bits_ = nullptr;
  // Destroyed in reverse order: the DC goes before the bitmap.
  platform::gdi::OwnedObject bitmap_;
  HGDIOBJ previous_ = 0;
  platform::gdi::OwnedDC dc_;
  BITMAPINFOHEADER header_{};
};

}  // namespace QrLib
