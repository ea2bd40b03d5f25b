#include "doudizhu/engine/surface/dib_section.h"

namespace doudizhu::engine {

HBITMAP CreateTopDownDibSection(HDC dc, int32_t width, int32_t height, int bits, void** pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bits);
  info.bmiHeader.biCompression = BI_RGB;
  *pixels = nullptr;
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, pixels, 0, 0);
  if (dib != 0 && *pixels == nullptr) {
    DeleteObject(dib);
    return 0;
  }
  return dib;
}

}  // namespace doudizhu::engine
