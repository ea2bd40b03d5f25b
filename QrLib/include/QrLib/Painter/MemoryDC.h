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
  // A handle released by `Release` when the holder ends.
  template <typename Handle, BOOL (*Release)(Handle)>
  struct Owned {
    Owned() = default;
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() {
      if (handle != 0) Release(handle);
    }
    Handle handle = 0;
  };
  using OwnedDC = Owned<HDC, ::DeleteDC>;
  using OwnedBitmap = Owned<HGDIOBJ, ::DeleteObject>;

  HDC target_;
  RECT rect_;
  // Destroyed in reverse order: the bitmap leaves the DC before either goes.
  OwnedDC dc_;
  OwnedBitmap bitmap_;
  HGDIOBJ replaced_ = 0;
};

}  // namespace QrLib
