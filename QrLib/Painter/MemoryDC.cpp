#include "QrLib/Painter/MemoryDC.h"

namespace QrLib {

MemoryDC::MemoryDC(HDC target, const RECT& rect) : target_(target), rect_(rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (target != 0 && width > 0 && height > 0) {
    dc_.Reset(::CreateCompatibleDC(target));
    if (dc_) bitmap_.Reset(::CreateCompatibleBitmap(target, width, height));
  }
  if (!bitmap_) {
    // Direct drawing: the target is used, never deleted here.
    m_hDC = m_hAttribDC = target;
    return;
  }
  replaced_ = ::SelectObject(dc_.get(), bitmap_.get());
  ::SetWindowOrgEx(dc_.get(), rect.left, rect.top, nullptr);
  m_hDC = m_hAttribDC = dc_.get();
}

MemoryDC::~MemoryDC() {
  if (IsMemory()) {
    ::BitBlt(target_, rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, dc_.get(), rect_.left,
             rect_.top, SRCCOPY);
    ::SelectObject(dc_.get(), replaced_);
  }
  // The members own the DC and the bitmap.
  Detach();
}

}  // namespace QrLib
