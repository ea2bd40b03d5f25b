#include "QrLib/Painter/MemoryDC.h"

namespace QrLib {

MemoryDC::MemoryDC(HDC target, const RECT& rect) : target_(target), rect_(rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (target != 0 && width > 0 && height > 0) {
    dc_.handle = ::CreateCompatibleDC(target);
    if (dc_.handle != 0) bitmap_.handle = ::CreateCompatibleBitmap(target, width, height);
  }
  if (bitmap_.handle == 0) {
    // Direct drawing: the target is used, never deleted here.
    m_hDC = m_hAttribDC = target;
    return;
  }
  replaced_ = ::SelectObject(dc_.handle, bitmap_.handle);
  ::SetWindowOrgEx(dc_.handle, rect.left, rect.top, nullptr);
  m_hDC = m_hAttribDC = dc_.handle;
}

MemoryDC::~MemoryDC() {
  if (IsMemory()) {
    ::BitBlt(target_, rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, dc_.handle, rect_.left,
             rect_.top, SRCCOPY);
    ::SelectObject(dc_.handle, replaced_);
  }
  // The members own the DC and the bitmap.
  Detach();
}

}  // namespace QrLib
