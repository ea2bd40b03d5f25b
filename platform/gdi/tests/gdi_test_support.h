// Small canvases and picture fixtures for the drawing tests.
#pragma once

#include "platform/gdi/pixels.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace gdi_test {

// A 32-bit top-down DIB section selected into a memory DC.
class Canvas {
 public:
  Canvas(int width, int height, int bits_per_pixel = 32, bool top_down = true) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // In a DIB header a negative height means that the top row comes first in memory; a positive
    // one means bottom-up.
    info.bmiHeader.biHeight = top_down ? -height : height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bits_per_pixel);
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, 0, 0);
    // The bitmap that the DC started with is kept, because the destructor has to select it again.
    old_ = SelectObject(dc_, bitmap_);
  }
  // The order matters: a bitmap cannot be deleted while a DC holds it, so the old one goes back in
  // first.
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // A copy would own the same DC and bitmap, and both destructors would delete them.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  void* bits() const { return bits_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // 0xAARRGGBB of a pixel.
  uint32_t At(int x, int y) const { return platform::gdi::BitmapPixels(bitmap_)->GetPixel(x, y); }
  uint32_t Rgb(int x, int y) const { return At(x, y) & 0xFFFFFF; }
  // Sets each pixel directly, top byte included, whatever clip or origins the DC has.
  void Fill(uint32_t argb) {
    auto px = platform::gdi::BitmapPixels(bitmap_);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) px->SetPixel(x, y, argb);
    }
  }
  // Bounding box of pixels whose colour differs from `background`.
  RECT InkBox(uint32_t background) const {
    // The box starts inside out, so the first differing pixel sets all four sides. Without one it
    // stays that way: a 4x4 canvas gives (4, 4, 0, 0).
    RECT box{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (Rgb(x, y) == (background & 0xFFFFFF)) continue;
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        // Right and bottom are exclusive, as usual for a RECT: a single pixel at (3, 4) gives (3,
        // 4, 4, 5).
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
    }
    return box;
  }

 private:
  int width_, height_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  // Points into the memory of bitmap_ and is valid just as long as that bitmap exists.
  void* bits_ = nullptr;
};

inline std::string FixturePath(const std::string& name) { return std::string(GDI_FIXTURE_DIR) + "/" + name; }

// Compares the pixels (colour channels) with a stored PNG. With
// GDI_UPDATE_FIXTURES=1 the fixture is (re)written instead.
inline ::testing::AssertionResult MatchesFixture(const platform::gdi::PixelBuffer& pixels, const std::string& name) {
  std::string path = FixturePath(name);
  if (const char* update = std::getenv("GDI_UPDATE_FIXTURES"); update && std::string(update) == "1") {
    // There is no early return, so a rewritten fixture is loaded and compared like any other. A
    // failed write or a lossy round trip then shows up as a failure.
    platform::gdi::SavePng(pixels, path, true);
  }
  auto expected = platform::gdi::LoadPng(path);
  if (!expected) return ::testing::AssertionFailure() << "missing fixture " << path;
  // Sizes are compared first, because the loops below use one pair of coordinates for both
  // pictures.
  if (expected->width() != pixels.width() || expected->height() != pixels.height()) {
    return ::testing::AssertionFailure() << "size differs from " << path;
  }
  int differing = 0;
  std::string first;
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      uint32_t a = pixels.GetPixel(x, y) & 0xFFFFFF, b = expected->GetPixel(x, y) & 0xFFFFFF;
      // The counter goes up just for pixels that differ, since && skips the right side otherwise.
      // Its old value is 0 once, so the message keeps the first difference in row order.
      if (a != b && differing++ == 0) {
        char buf[96];
        std::snprintf(buf, sizeof(buf), " first at (%d, %d): %06X, fixture %06X", x, y, a, b);
        first = buf;
      }
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  std::string actual = "/tmp/" + name;
  // The actual picture is saved on failure, so that it can be looked at beside the fixture.
  platform::gdi::SavePng(pixels, actual, true);
  return ::testing::AssertionFailure() << differing << " pixels differ from " << path << first << "; picture in "
                                       << actual;
}

}  // namespace gdi_test
