// Pixel memory of bitmaps, DIB sections and window surfaces.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::gdi {

struct Rgb {
  BYTE b, g, r, a;
};

// A rectangle of pixels of 1, 4, 8, 16, 24 or 32 bits, rows top-down or
// bottom-up in memory. 32-bit pixels are B, G, R, A bytes (0xAARRGGBB as a
// little-endian word). Memory is zeroed at creation and never moves.
class PixelBuffer {
 public:
  // `stride` 0 means DIB rows (padded to 4 bytes).
  static std::shared_ptr<PixelBuffer> Create(int width, int height, int bits_per_pixel, bool top_down,
                                             int stride = 0);
  // Pixels in memory that someone else owns and keeps alive.
  static std::shared_ptr<PixelBuffer> Wrap(void* bits, int width, int height, int bits_per_pixel, bool top_down,
                                           int stride);
  // Points a buffer made by Wrap at other memory, as Wrap would make it;
  // false (and unchanged) for a buffer owning its memory or a bad format.
  bool Rewrap(void* bits, int width, int height, int bits_per_pixel, bool top_down, int stride);
  ~PixelBuffer();
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int bits_per_pixel() const { return bpp_; }
  int stride() const { return stride_; }
  bool top_down() const { return top_down_; }
  size_t size_bytes() const { return static_cast<size_t>(stride_) * static_cast<size_t>(height_); }
  uint8_t* bits() { return bits_; }
  const uint8_t* bits() const { return bits_; }

  // Row `y` counted from the top of the picture.
  uint8_t* Row(int y) { return bits_ + RowOffset(y); }
  const uint8_t* Row(int y) const { return bits_ + RowOffset(y); }
  uint32_t* Row32(int y) { return reinterpret_cast<uint32_t*>(Row(y)); }
  const uint32_t* Row32(int y) const { return reinterpret_cast<const uint32_t*>(Row(y)); }
  // Distance in 32-bit words from one picture row to the next (negative for
  // bottom-up memory); meaningful for 32-bit buffers.
  ptrdiff_t pitch32() const { return (top_down_ ? stride_ : -stride_) / 4; }

  // Colour table of 1, 4 and 8-bit buffers; 16 and 32-bit channel masks.
  std::vector<Rgb>& palette() { return palette_; }
  const std::vector<Rgb>& palette() const { return palette_; }
  DWORD masks[3] = {0, 0, 0};
  // A device-dependent monochrome bitmap takes the DC's text and background
  // colours when blitted onto colour.
  bool device_mono = false;

  bool Holds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Pixel of (x, y) as 0xAARRGGBB; 24, 16 and palette pixels read alpha 0.
  // Points outside read 0 and are not written.
  uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t argb);

  // Copies the rectangle (x, y, w, h), already inside the buffer, to or from
  // 32-bit words with `out_pitch` words per row.
  void Read32(int x, int y, int w, int h, uint32_t* out, ptrdiff_t out_pitch) const;
  void Write32(int x, int y, int w, int h, const uint32_t* in, ptrdiff_t in_pitch);

 private:
  PixelBuffer() = default;
  size_t RowOffset(int y) const {
    return static_cast<size_t>(top_down_ ? y : height_ - 1 - y) * static_cast<size_t>(stride_);
  }
  uint8_t NearestIndex(uint32_t argb) const;

  int width_ = 0;
  int height_ = 0;
  int bpp_ = 32;
  int stride_ = 0;
  bool top_down_ = true;
  bool owned_ = true;
  uint8_t* bits_ = nullptr;
  std::vector<Rgb> palette_;
};

// Blends n premultiplied pixels over dst (source scaled by constant_alpha
// first), or mixes n pixels by a constant alpha, all four channels.
void BlendPremultiplied(uint32_t* dst, const uint32_t* src, int n, BYTE constant_alpha);
void BlendConstant(uint32_t* dst, const uint32_t* src, int n, BYTE constant_alpha);
// Copies n pixels of one row (the blocks do not overlap).
void CopyPixels(uint32_t* dst, const uint32_t* src, int n);

// DIB row length in bytes.
constexpr int DibStride(int width, int bits_per_pixel) { return ((width * bits_per_pixel + 31) / 32) * 4; }

// PNG files of 32-bit pictures. `opaque` writes alpha 255 everywhere (window
// pictures, whose alpha byte carries nothing).
bool SavePng(const PixelBuffer& pixels, const std::string& linux_path, bool opaque);
// Reads an 8-bit RGB or RGBA PNG into a 32-bit top-down buffer, or null.
std::shared_ptr<PixelBuffer> LoadPng(const std::string& linux_path);

// Saves the bitmap selected into a memory DC, or the surface behind a window
// DC (the DC's visible part), as an opaque PNG.
bool SaveDCPng(HDC hdc, const std::string& linux_path);
bool SaveBitmapPng(HBITMAP bitmap, const std::string& linux_path, bool opaque);
// The pixel memory behind a bitmap handle, or null.
std::shared_ptr<PixelBuffer> BitmapPixels(HBITMAP bitmap);

}  // namespace platform::gdi
