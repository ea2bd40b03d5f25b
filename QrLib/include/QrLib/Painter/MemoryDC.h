// Off-screen drawing over a rectangle of a target DC: a compatible memory
// DC and bitmap of the rectangle's size whose window origin is the
// rectangle's corner, so callers draw in the target's coordinates. The
// bitmap is copied to the target (SRCCOPY) when the object ends. When no
// bitmap can be made (an empty rectangle) it draws on the target directly.
#pragma once

#include "platform/gdi/owned.h"
#include "platform/mfc/afxwin.h"

namespace QrLib {

class MemoryDC : public CDC {
 public:
  MemoryDC(HDC target, const RECT& rect);
  MemoryDC(CDC* target, const RECT& rect) : MemoryDC(target ? target->m_hDC : 0, rect) {}
  ~MemoryDC() override;

  bool IsMemory() const { return static_cast<bool>(bitmap_); }
  const RECT& Rect() const { return rect_; }

 private:
  HDC target_;
  RECT rect_;
  // Destroyed in reverse order: the bitmap leaves the DC before either goes.
  platform::gdi::OwnedDC dc_;
  platform::gdi::OwnedObject bitmap_;
  HGDIOBJ replaced_ = 0;
};

}  // namespace QrLib
