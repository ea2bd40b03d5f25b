/*
 * Creates an uncompressed bitmap whose pixels the program can write directly, and gives the caller
 * both the handle and the pixel address, or 0 on failure.
 */
#include "doudizhu/engine/surface/dib_section.h"

#include "platform/gdi/owned.h"

namespace doudizhu::engine {

HBITMAP CreateTopDownDibSection(HDC dc, int32_t width, int32_t height, int bits, void** pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first in memory.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bits);
  info.bmiHeader.biCompression = BI_RGB;
  *pixels = nullptr;
  platform::gdi::OwnedObject dib(CreateDIBSection(dc, &info, DIB_RGB_COLORS, pixels, 0, 0));
  if (*pixels == nullptr) return 0;
  return dib.Release();  // the caller owns the section
}

}  // namespace doudizhu::engine
