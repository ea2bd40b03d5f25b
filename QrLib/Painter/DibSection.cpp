/*
 * Creates a 32-bit bitmap with directly writable pixels and keeps it selected in its own memory
 * DC.
 */
#include "QrLib/Painter/DibSection.h"

#include "platform/gdi/owned.h"

#include <utility>

namespace QrLib {

bool DibSection::Create(int width, int height) {
  if (bitmap_) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  platform::gdi::OwnedObject bitmap(CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0));
  if (!bitmap || !bits) return false;
  platform::gdi::OwnedDC dc(CreateCompatibleDC(0));
  if (!dc) return false;
  // Members change only once both handles exist, so a failed Create leaves the object empty.
  header_ = info.bmiHeader;
  width_ = width;
  height_ = height;
  stride_ = width * 4;
  bits_ = static_cast<uint8_t*>(bits);
  bitmap_ = std::move(bitmap);
  dc_ = std::move(dc);
  previous_ = SelectObject(dc_.get(), bitmap_.get());
  return true;
}

DibSection::~DibSection() {
  // GDI can't delete a selected bitmap, so the previous one goes back first.
  if (dc_) SelectObject(dc_.get(), previous_);
}

}  // namespace QrLib
