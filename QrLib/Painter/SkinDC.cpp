/*
 * Draws skin images, gradients and colour-keyed bitmaps on a target DC, either directly or through
 * a memory bitmap. The bitmap covers the target's clip box and reaches the target when the object
 * is destroyed, so the target must outlive it.
 */
#include "QrLib/Painter/SkinDC.h"

#include "platform/gdi/owned.h"

namespace QrLib {

SkinDC::SkinDC(HDC target, BOOL memory) : target_(target) {
  if (memory && target) {
    clip_type_ = ::GetClipBox(target, &clip_);
    platform::gdi::OwnedDC dc(::CreateCompatibleDC(target));
    const int width = clip_.right - clip_.left;
    const int height = clip_.bottom - clip_.top;
    // An empty clip box or a failed allocation falls through to direct drawing, so callers need no
    // separate error path.
    HBITMAP bitmap = dc && width > 0 && height > 0 ? ::CreateCompatibleBitmap(target, width, height) : 0;
    if (bitmap) {
      Attach(dc.Release());
      bitmap_.Reset(bitmap);
      // With the window origin moved to the clip corner, callers keep using target coordinates:
      // for a clip at (50, 20), drawing there lands on the buffer's first pixel.
      replaced_ = ::SelectObject(m_hDC, bitmap);
      ::SetWindowOrgEx(m_hDC, clip_.left, clip_.top, nullptr);
      memory_ = true;
      return;
    }
  }
  // Direct drawing: the target is used but never deleted here.
  m_hDC = m_hAttribDC = target;
}

SkinDC::~SkinDC() {
  if (memory_) {
    ::BitBlt(target_, clip_.left, clip_.top, clip_.right - clip_.left, clip_.bottom - clip_.top, m_hDC, clip_.left,
             clip_.top, SRCCOPY);
    ::SelectObject(m_hDC, replaced_);
    // The bitmap can be deleted now that the previous one is selected again; the DC was created
    // here, so it goes too.
    bitmap_.Reset();
    DeleteDC();
  } else {
    // Without this the base class would delete the borrowed target DC.
    Detach();
  }
}

BOOL SkinDC::AlphaBlendImage(const SkinImage* image, int x, int y, int width, int height, BYTE alpha) {
  if (!image || !image->sheet) return FALSE;
  blend_.SourceConstantAlpha = alpha;
  return ::AlphaBlend(m_hDC, x, y, width, height, image->sheet->MemoryDC(), image->x, image->y, image->width,
                      image->height, blend_);
}

BOOL SkinDC::DrawImageAt(const SkinImage* image, int x, int y, BYTE alpha) {
  if (!image) return FALSE;
  return AlphaBlendImage(image, x, y, image->width, image->height, alpha);
}

BOOL SkinDC::DrawImageInRect(const SkinImage* image, const RECT* rect, BYTE alpha) {
  if (!rect) return FALSE;
  // A missing image counts as success with nothing drawn, while a missing rectangle is a failure.
  if (!image || !image->sheet) return TRUE;
  return AlphaBlendImage(image, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, alpha);
}

// Copies pixels without blending, so the sheet's alpha has no effect here.
BOOL SkinDC::StretchImage(const SkinImage* image, int x, int y, int width, int height) {
  if (!image || !image->sheet) return FALSE;
  return ::StretchBlt(m_hDC, x, y, width, height, image->sheet->MemoryDC(), image->x, image->y, image->width,
                      image->height, SRCCOPY);
}

BOOL SkinDC::GradientFill(const RECT& rect, COLORREF top, COLORREF bottom) {
  TRIVERTEX vertices[2]{};
  vertices[0].x = rect.left;
  vertices[0].y = rect.top;
  // Vertex colours have 16 bits per channel, so the 8-bit value moves to the high byte: 0xFF
  // becomes 0xFF00.
  vertices[0].Red = static_cast<COLOR16>(GetRValue(top) << 8);
  vertices[0].Green = static_cast<COLOR16>(GetGValue(top) << 8);
  vertices[0].Blue = static_cast<COLOR16>(GetBValue(top) << 8);
  vertices[1].x = rect.right;
  vertices[1].y = rect.bottom;
  vertices[1].Red = static_cast<COLOR16>(GetRValue(bottom) << 8);
  vertices[1].Green = static_cast<COLOR16>(GetGValue(bottom) << 8);
  vertices[1].Blue = static_cast<COLOR16>(GetBValue(bottom) << 8);
  GRADIENT_RECT mesh{0, 1};
  return ::GradientFill(m_hDC, vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
}

BOOL SkinDC::DrawTransparent(HBITMAP bitmap, int x, int y, COLORREF key) {
  platform::gdi::OwnedDC dc(::CreateCompatibleDC(m_hDC));
  if (!dc) return FALSE;
  BITMAP info{};
  ::GetObjectA(bitmap, sizeof(info), &info);
  // Declared after dc, so it is undone before that DC is deleted. The bitmap stays the caller's.
  platform::gdi::ScopedSelect with_bitmap(dc.get(), bitmap);
  ::TransparentBlt(m_hDC, x, y, info.bmWidth, info.bmHeight, dc.get(), 0, 0, info.bmWidth, info.bmHeight, key);
  return TRUE;
}

}  // namespace QrLib
