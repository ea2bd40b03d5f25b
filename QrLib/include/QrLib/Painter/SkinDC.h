// A drawing context for skinned painting. With the memory flag it draws into
// a memory copy of the target's clip box (in the target's coordinates) and
// copies it to the target when destroyed; without it, it draws directly.
#pragma once

#include "QrLib/Painter/SkinImage.h"
#include "platform/gdi/owned.h"
#include "platform/mfc/afxwin.h"

namespace QrLib {

class SkinDC : public CDC {
 public:
  SkinDC(HDC target, BOOL memory);
  SkinDC(CDC* target, BOOL memory) : SkinDC(target ? target->m_hDC : 0, memory) {}
  ~SkinDC() override;

  // AlphaBlend of the image's rectangle stretched to the given one; 0 and
  // nothing drawn without image or sheet.
  BOOL AlphaBlendImage(const SkinImage* image, int x, int y, int width, int height, BYTE alpha);
  // The same at the image's own size; 0 for a null image.
  BOOL DrawImageAt(const SkinImage* image, int x, int y, BYTE alpha);
  // The same stretched into the rectangle; 0 for a null rectangle, 1 with
  // nothing drawn for a null image or sheet.
  BOOL DrawImageInRect(const SkinImage* image, const RECT* rect, BYTE alpha);
  // StretchBlt with SRCCOPY (no alpha); 0 without image or sheet.
  BOOL StretchImage(const SkinImage* image, int x, int y, int width, int height);
  // Vertical gradient from the top colour to the bottom colour.
  BOOL GradientFill(const RECT& rect, COLORREF top, COLORREF bottom);
  // The whole bitmap at its own size with the key colour transparent; 0 when
  // no memory DC could be made, else 1.
  BOOL DrawTransparent(HBITMAP bitmap, int x, int y, COLORREF key);

  HDC TargetDC() const { return target_; }
  bool IsMemory() const { return memory_; }
  const RECT& ClipBox() const { return clip_; }

 private:
  HDC target_ = 0;
  platform::gdi::OwnedObject bitmap_;
  HGDIOBJ replaced_ = 0;
  RECT clip_{};
  int clip_type_ = 0;
  bool memory_ = false;
  BLENDFUNCTION blend_{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
};

}  // namespace QrLib
