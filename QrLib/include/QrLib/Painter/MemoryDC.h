// Off-screen drawing over a rectangle of a target DC: a compatible memory
// DC and bitmap of the rectangle's size whose window origin is the
// rectangle's corner, so callers draw in the target's coordinates. The
// bitmap is copied to the target (SRCCOPY) when the object ends. When no
// bitmap can be made (an empty rectangle) it draws on the target directly.
#pragma once

#include "platform/mfc/afxwin.h"

namespace QrLib {

class MemoryDC : public CDC {
 public:
  MemoryDC(HDC target, const RECT& rect);
  MemoryDC(CDC* target, const RECT& rect) : MemoryDC(target ? target->m_hDC : 0, rect) {}
  ~MemoryDC() override;

  bool IsMemory() const { return bitmap_.handle != 0; }
  const RECT& Rect() const { return rect_; }

 private:
  struct OwnedDC {
    OwnedDC() = default;
    OwnedDC(const OwnedDC&) = delete;
    OwnedDC& operator=(const OwnedDC&) = delete;
    ~OwnedDC() {
      if (handle != 0) ::DeleteDC(handle);
    }
    HDC handle = 0;
  };
  struct OwnedBitmap {
    OwnedBitmap() = default;
    OwnedBitmap(const OwnedBitmap&) = delete;
    OwnedBitmap& operator=(const OwnedBitmap&) = delete;
    ~OwnedBitmap() {
      if (handle != 0) ::DeleteObject(handle);
    }
    HBITMAP handle = 0;
  };

  HDC target_;
  RECT rect_;
  // Destroyed in reverse order: the bitmap leaves the DC before either goes.
  OwnedDC dc_;
  OwnedBitmap bitmap_;
  HGDIOBJ replaced_ = 0;
};

}  // namespace QrLib
