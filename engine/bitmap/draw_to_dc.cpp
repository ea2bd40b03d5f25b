// Copy of a Bitmap rectangle to a device context.
#include "engine/bitmap/bitmap.h"

#include "platform/gdi/wingdi.h"

namespace engine {
namespace {

// One description for every copy, rewritten before each call; callers draw
// from the user-interface thread only.
BITMAPINFO g_draw_info;

}  // namespace

bool Bitmap::DrawToDC(HDC dc, int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t sx, int32_t sy, int32_t sw,
                      int32_t sh) const {
  if (pixels_ == nullptr || !ClipRect(&sx, &sy, &sw, &sh)) return false;
  BITMAPINFOHEADER& header = g_draw_info.bmiHeader;
  header = BITMAPINFOHEADER{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = stride_;
  header.biHeight = -height_;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  // The scan lines handed over start at the source's top row.
  return SetDIBitsToDevice(dc, dx, dy, static_cast<DWORD>(dw), static_cast<DWORD>(dh), sx, sy,
                           static_cast<UINT>(sy), static_cast<UINT>(sh), Row(sy), &g_draw_info, DIB_RGB_COLORS) != 0;
}

}  // namespace engine
