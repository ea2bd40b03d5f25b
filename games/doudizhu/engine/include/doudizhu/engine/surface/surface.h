// The engine's 32-bit 0xAARRGGBB images: textures, glyphs and the back
// buffer. Storage, clipping, fills and device output are the core engine's
// bitmap; the blend arithmetic is this engine's own: products are divided by
// 256 with a shift, and opacities scale alpha as (alpha x o) >> 8.
#pragma once

#include "engine/bitmap/bitmap.h"
#include "platform/gdi/wingdi.h"

#include <cstdint>
#include <memory>

namespace engine::blend {
struct KernelSet;
}

namespace doudizhu::engine {

// Clips (x, y, w, h) to an area: negative starts shorten the size, a size
// of 0 reaches to the edge. False when nothing is left (a negative size
// never leaves anything).
bool ClipToSurface(int32_t area_w, int32_t area_h, int32_t* x, int32_t* y, int32_t* w, int32_t* h);

class Surface {
 public:
  // Owned pixels, stride (width + 3) / 4 x 4 + 4, every word set to `fill`;
  // null for a zero size or without memory.
  static std::unique_ptr<Surface> Create(int32_t width, int32_t height, uint32_t fill);
  // Over memory the caller keeps; null for a zero size or null pixels.
  static std::unique_ptr<Surface> Wrap(int32_t width, int32_t height, uint32_t* pixels, int32_t stride_pixels);

  int32_t width() const { return bitmap_.GetWidth(); }
  int32_t height() const { return bitmap_.GetHeight(); }
  int32_t stride_pixels() const { return bitmap_.GetStride(); }
  int32_t stride_bytes() const { return bitmap_.GetStrideBytes(); }
  uint32_t* pixels() const { return bitmap_.GetPixels(); }
  uint32_t* Row(int32_t y) const { return bitmap_.Row(y); }
  uint32_t Pixel(int32_t x, int32_t y) const { return Row(y)[x]; }

  // Every word of the stride x height block, padding included.
  void Clear(uint32_t colour) { bitmap_.Clear(colour); }
  bool BlendPixel(int32_t x, int32_t y, uint32_t colour);
  // Both end points drawn; points off the surface skipped. Always true.
  bool DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);
  bool DrawRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
  bool FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    return bitmap_.FillRect(x, y, w, h, colour);
  }

  // Blits of the source rectangle to (dx, dy); false when clipping leaves
  // nothing. A zero opacity (or tint alpha) draws nothing but answers true.
  bool AlphaBlit(int32_t dx, int32_t dy, const Surface& source, int32_t sx, int32_t sy, int32_t w, int32_t h);
  bool OpacityBlit(int32_t dx, int32_t dy, const Surface& source, int32_t sx, int32_t sy, int32_t w, int32_t h,
                   uint8_t opacity);
  bool TintBlit(int32_t dx, int32_t dy, const Surface& source, int32_t sx, int32_t sy, int32_t w, int32_t h,
                uint32_t tint);
  bool AddBlit(int32_t dx, int32_t dy, const Surface& source, int32_t sx, int32_t sy, int32_t w, int32_t h,
               uint8_t opacity);
  bool SubtractBlit(int32_t dx, int32_t dy, const Surface& source, int32_t sx, int32_t sy, int32_t w, int32_t h,
                    uint8_t opacity);
  bool CopyBlit(int32_t dx, int32_t dy, const Surface& source, int32_t sx, int32_t sy, int32_t w, int32_t h);
  // The source rectangle repeated unscaled over (dx, dy, dw, dh), cut by
  // `clip` when given; opacity 255 alpha-blits, others opacity-blit.
  bool TileBlit(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Surface& source, uint8_t opacity,
                int32_t sx, int32_t sy, int32_t sw, int32_t sh, const RECT* clip);

  // The source rectangle to the device context; a zero size reaches the edge.
  bool DrawToDC(HDC dc, int32_t dx, int32_t dy, int32_t sx, int32_t sy, int32_t w, int32_t h) const;

  // Packed rows of 32 or 24 bits (24-bit rows padded to 4 bytes, alpha 255).
  // `flip` reverses the buffer's rows in place first (bottom-up images).
  bool ImportPixels(void* buffer, int32_t width, int32_t height, int32_t bits_per_pixel, bool flip);
  // As ImportPixels without flipping; pixels of the key's RGB get alpha 0.
  bool ImportKeyedPixels(const void* buffer, int32_t width, int32_t height, int32_t bits_per_pixel, uint32_t key);

  // A surface of the bitmap's size holding a copy of its pixels; null
  // without memory.
  static std::unique_ptr<Surface> CopyOf(const ::engine::Bitmap& bitmap);

  // This engine's QMX file (version 0x00010001, kind 1): the header and the
  // pixel block, zlib-compressed with `compress`; each write flushed.
  bool WriteQmx(HANDLE file, bool compress) const;
  // Creates the file anew (read and write, no sharing); false when it cannot.
  bool SaveQmx(const char* path, bool compress) const;
  // Draws into a top-down DIB section of 24 or 16 bits (any other count: 32)
  // on a memory DC compatible with `reference_dc` and writes the two BMP
  // headers and its rows. False only when the DIB section cannot be made; a
  // file that cannot be opened is skipped.
  bool SaveBmp(HDC reference_dc, const char* path, int bit_count) const;

  const ::engine::Bitmap& bitmap() const { return bitmap_; }

 private:
  Surface() = default;
  Surface(int32_t width, int32_t height, uint32_t fill) : bitmap_(width, height, fill) {}
  template <typename RowKernel>
  bool BlitRows(int32_t dx, int32_t dy, const Surface& source, int32_t sx, int32_t sy, int32_t w, int32_t h,
                RowKernel kernel);

  ::engine::Bitmap bitmap_;
};

// Row kernels of the blits: n pixels of `source` onto `target`, the core's
// kernels with the effective alpha (A x O) >> 8 (a copy only where A and the
// opacity or tint alpha are both 255).
void AlphaRow(uint32_t* target, const uint32_t* source, int32_t n);
void OpacityRow(uint32_t* target, const uint32_t* source, int32_t n, uint32_t opacity);
void TintRow(uint32_t* target, const uint32_t* source, int32_t n, uint32_t tint);
void AddRow(uint32_t* target, const uint32_t* source, int32_t n, uint32_t opacity);
void SubtractRow(uint32_t* target, const uint32_t* source, int32_t n, uint32_t opacity);
// The set of those kernels, for a blit to look its kernel up once.
const ::engine::blend::KernelSet& RowKernels();

}  // namespace doudizhu::engine
