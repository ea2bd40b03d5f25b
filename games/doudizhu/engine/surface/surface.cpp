/*
 * Implements the 32-bit pixel surface: creating it, drawing lines, blitting with several blends
 * and importing raw pixels. The blits pass through BlitRows, which clips both surfaces and then
 * runs one row kernel per line; the kernels come from RowKernels, so all blends round alike. Lines
 * go pixel by pixel through BlendPixel, which drops what lies outside. A false result from a blit
 * means that nothing overlapped, whereas a blend that could have no effect answers true without
 * clipping.
 */
#include "doudizhu/engine/surface/surface.h"

#include "engine/bitmap/blend_kernels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace doudizhu::engine {

bool ClipToSurface(int32_t area_w, int32_t area_h, int32_t* x, int32_t* y, int32_t* w, int32_t* h) {
  return ::engine::ClipToBounds(area_w, area_h, x, y, w, h);
}

// Null stands for a size that is not positive as well as for a failed allocation, so no standard
// exception reaches the caller.
std::unique_ptr<Surface> Surface::Create(int32_t width, int32_t height, uint32_t fill) {
  if (width <= 0 || height <= 0) return nullptr;
  try {
    return std::unique_ptr<Surface>(new Surface(width, height, fill));
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The stride counts pixels, not bytes, and may exceed the width when rows are padded; a smaller
// one would make rows overlap and is refused.
std::unique_ptr<Surface> Surface::Wrap(int32_t width, int32_t height, uint32_t* pixels, int32_t stride_pixels) {
  if (width <= 0 || height <= 0 || pixels == nullptr || stride_pixels < width) return nullptr;
  std::unique_ptr<Surface> surface(new (std::nothrow) Surface());
  if (!surface) return nullptr;
  try {
    surface->bitmap_.Attach(width, height, pixels, stride_pixels);
  } catch (const std::exception&) {
    return nullptr;
  }
  return surface;
}

std::unique_ptr<Surface> Surface::CopyOf(const ::engine::Bitmap& bitmap) {
  std::unique_ptr<Surface> surface = Create(bitmap.GetWidth(), bitmap.GetHeight(), 0);
  if (!surface || bitmap.GetPixels() == nullptr) return nullptr;
  size_t row = static_cast<size_t>(bitmap.GetWidth()) * 4;
  // Row by row, because the two bitmaps may have different strides. Width times four covers the
  // visible pixels and leaves out any padding.
  for (int32_t y = 0; y < bitmap.GetHeight(); ++y) std::memcpy(surface->Row(y), bitmap.Row(y), row);
  return surface;
}

bool Surface::BlendPixel(int32_t x, int32_t y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return false;
  AlphaRow(Row(y) + x, &colour, 1);
  return true;
}

// Steps along the longer axis and moves on the other when the error reaches 0. From (0,0) to
// (4,2), ax is 8, ay is 4 and the error starts at 0, giving (0,0), (1,1), (2,1), (3,2), (4,2).
// Both ends are drawn. The differences are 64-bit so that far-apart ends don't overflow.
bool Surface::DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  int64_t ax = std::llabs(2 * (int64_t{x1} - x0)), ay = std::llabs(2 * (int64_t{y1} - y0));
  int32_t sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  int32_t x = x0, y = y0;
  // A line of one point has both lengths 0 and takes the other branch, which draws it once and
  // stops.
  if (ax > ay) {
    for (int64_t err = ay - ax / 2;; x += sx, err += ay) {
      BlendPixel(x, y, colour);
      if (x == x1) break;
      if (err >= 0) {
        y += sy;
        err -= ax;
      }
    }
  } else {
    for (int64_t err = ax - ay / 2;; y += sy, err += ax) {
      BlendPixel(x, y, colour);
      if (y == y1) break;
      if (err >= 0) {
        x += sx;
        err -= ay;
      }
    }
  }
  return true;
}

bool Surface::DrawRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  // Clipped before drawing, so a rectangle that hangs over gets its side drawn along the surface's
  // edge instead of left open.
  if (!ClipToSurface(width(), height(), &x, &y, &w, &h)) return false;
  // The last column and row are inside the rectangle: x 2 with width 5 ends at 6.
  int32_t right = x + w - 1, bottom = y + h - 1;
  DrawLine(x, y, right, y, colour);
  DrawLine(right, y, right, bottom, colour);
  DrawLine(right, bottom, x, bottom, colour);
  DrawLine(x, bottom, x, y, colour);
  return true;
}

// Clips against the source first and then against this surface, each time moving the other corner
// by the same amount so pixels stay paired. With dx -2, sx 0 and w 6, the second clip gives dx 0,
// w 4 and sx 2. The second clip can only shrink the area, so the source stays in range.
template <typename RowKernel>
bool Surface::BlitRows(int32_t dx, int32_t dy, const Surface& source, int32_t sx, int32_t sy, int32_t w, int32_t h,
                       RowKernel kernel) {
  int32_t before_x = sx, before_y = sy;
  if (!ClipToSurface(source.width(), source.height(), &sx, &sy, &w, &h)) return false;
  dx += sx - before_x;
  dy += sy - before_y;
  before_x = dx;
  before_y = dy;
  if (!ClipToSurface(width(), height(), &dx, &dy, &w, &h)) return false;
  sx += dx - before_x;
  sy += dy - before_y;
  // Row pointers stepped by the strides, the counts in registers: the loop
  // reloads nothing the kernel call might have changed.
  uint32_t* target = Row(dy) + dx;
  const uint32_t* from = source.Row(sy) + sx;
  const ptrdiff_t target_stride = stride_pixels(), from_stride = source.stride_pixels();
  const int32_t rows = h, count = w;
  for (int32_t row = 0; row < rows; ++row, target += target_stride, from += from_stride) kernel(target, from, count);
  return true;
}

bool Surface::AlphaBlit(int32_t dx, int32_t dy, const Surface& source, int32_t sx, int32_t sy, int32_t w,
                        int32_t h) {
  // Looked up once for the whole blit, not for each row.
  const auto kernel = RowKernels().alphaBlend;
  return BlitRows(dx, dy, source, sx, sy, w, h,
                  [kernel](uint32_t* d, const uint32_t* s, int32_t n) { kernel(d, s, n, 0); });
}

bool Surface::OpacityBlit(int32_t dx, int32_t dy, const Surface& source, int32_t sx, int32_t sy, int32_t w,
                          int32_t h, uint8_t opacity) {
  // Full opacity needs no scaling of the source alpha, so the plain kernel does.
  if (opacity == 255) return AlphaBlit(dx, dy, source, sx, sy, w, h);
  if (opacity == 0) return true;
  const auto kernel = RowKernels().alphaBlendOpacity;
  return BlitRows(dx, dy, source, sx, sy, w, h,
                  [kernel, opacity](uint32_t* d, const uint32_t* s, int32_t n) { kernel(d, s, n, opacity); });
}

bool Surface::TintBlit(int32_t dx, int32_t dy, const Surface& source, int32_t sx, int32_t sy, int32_t w,
                       int32_t h, uint32_t tint) {
  // The tint's top byte is its strength; at 0 there is nothing to mix in.
  if ((tint >> 24) == 0) return true;
  const auto kernel = RowKernels().tintBlend;
  return BlitRows(dx, dy, source, sx, sy, w, h,
                  [kernel, tint](uint32_t* d, const uint32_t* s, int32_t n) { kernel(d, s, n, tint); });
}

bool Surface::AddBlit(int32_t dx, int32_t dy, const Surface& source, int32_t sx, int32_t sy, int32_t w, int32_t h,
                      uint8_t opacity) {
  if (opacity == 0) return true;
  const auto kernel = RowKernels().addBlend;
  return BlitRows(dx, dy, source, sx, sy, w, h,
                  [kernel, opacity](uint32_t* d, const uint32_t* s, int32_t n) { kernel(d, s, n, opacity); });
}

bool Surface::SubtractBlit(int32_t dx, int32_t dy, const Surface& source, int32_t sx, int32_t sy, int32_t w,
                           int32_t h, uint8_t opacity) {
  if (opacity == 0) return true;
  const auto kernel = RowKernels().subBlend;
  return BlitRows(dx, dy, source, sx, sy, w, h,
                  [kernel, opacity](uint32_t* d, const uint32_t* s, int32_t n) { kernel(d, s, n, opacity); });
}

bool Surface::CopyBlit(int32_t dx, int32_t dy, const Surface& source, int32_t sx, int32_t sy, int32_t w,
                       int32_t h) {
  return BlitRows(dx, dy, source, sx, sy, w, h, [](uint32_t* d, const uint32_t* s, int32_t n) {
    // Source and target may share memory within a row, which memmove allows and memcpy does not.
    std::memmove(d, s, static_cast<size_t>(n) * 4);
  });
}

// Repeats the source area from the top left of the target, cutting the last column and row. A clip
// hides part of the pattern without shifting it, because each tile's place is worked out from dx
// and dy, not from the clip.
bool Surface::TileBlit(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Surface& source, uint8_t opacity,
                       int32_t sx, int32_t sy, int32_t sw, int32_t sh, const RECT* clip) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return false;
  // Held in 64 bits, as a corner plus a size can pass the 32-bit range.
  int64_t left = dx, top = dy, right = int64_t{dx} + dw, bottom = int64_t{dy} + dh;
  if (clip != nullptr) {
    left = std::max<int64_t>(left, clip->left);
    top = std::max<int64_t>(top, clip->top);
    right = std::min<int64_t>(right, clip->right);
    bottom = std::min<int64_t>(bottom, clip->bottom);
    if (left >= right || top >= bottom) return false;
  }
  if (opacity == 0) return true;
  int32_t tile_w = dw >= sw ? sw : dw, tile_h = dh >= sh ? sh : dh;
  // Rounded up so that a part tile counts: a width of 25 with tiles of 10 needs 3 columns, the
  // last 5 wide.
  int32_t columns = (dw + tile_w - 1) / tile_w, rows = (dh + tile_h - 1) / tile_h;
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      int64_t x0 = int64_t{dx} + int64_t{c} * tile_w, y0 = int64_t{dy} + int64_t{r} * tile_h;
      int64_t x1 = std::min(x0 + tile_w, right), y1 = std::min(y0 + tile_h, bottom);
      // What the clip takes off the tile's left and top is skipped in the source too. With dx 0,
      // tiles of 10 and a clip from 13, column 0 gets width -3 and is passed over, while column 1
      // starts 3 pixels in and is 7 wide.
      int64_t cut_x = std::max<int64_t>(0, left - x0), cut_y = std::max<int64_t>(0, top - y0);
      int64_t w = x1 - x0 - cut_x, h = y1 - y0 - cut_y;
      if (w <= 0 || h <= 0) continue;
      int32_t tx = static_cast<int32_t>(x0 + cut_x), ty = static_cast<int32_t>(y0 + cut_y);
      int32_t fx = static_cast<int32_t>(sx + cut_x), fy = static_cast<int32_t>(sy + cut_y);
      if (opacity == 255) AlphaBlit(tx, ty, source, fx, fy, static_cast<int32_t>(w), static_cast<int32_t>(h));
      else OpacityBlit(tx, ty, source, fx, fy, static_cast<int32_t>(w), static_cast<int32_t>(h), opacity);
    }
  }
  return true;
}

bool Surface::DrawToDC(HDC dc, int32_t dx, int32_t dy, int32_t sx, int32_t sy, int32_t w, int32_t h) const {
  if (!ClipToSurface(width(), height(), &sx, &sy, &w, &h)) return false;
  if (!ClipToSurface(width(), height(), &dx, &dy, &w, &h)) return false;
  return bitmap_.DrawToDC(dc, dx, dy, w, h, sx, sy, w, h);
}

bool Surface::ImportPixels(void* buffer, int32_t width, int32_t height, int32_t bits_per_pixel, bool flip) {
  if (buffer == nullptr || width <= 0 || height == 0 || (bits_per_pixel != 32 && bits_per_pixel != 24)) return false;
  // A negative height gives the same number of rows as a positive one; whether the rows are turned
  // over is decided by flip alone.
  int32_t rows = height < 0 ? -height : height;
  if (this->width() < width || this->height() < rows) return false;
  // Rows of 24 bits are padded to a multiple of four bytes: width 5 needs 15 and takes 16.
  int32_t row_bytes = bits_per_pixel == 32 ? width * 4 : (width * 3 + 3) / 4 * 4;
  return bitmap_.CopyFromBuffer(0, 0, width, rows, 0, bits_per_pixel, buffer, row_bytes, flip);
}

// Colours are compared without their alpha, and a match is stored with alpha 0 so it vanishes in
// alpha blits. With key 0xFFFF00FF, a pixel 0xFFFF00FF is stored as 0x00FF00FF. Other 32-bit
// pixels keep their own alpha.
bool Surface::ImportKeyedPixels(const void* buffer, int32_t width, int32_t height, int32_t bits_per_pixel,
                                uint32_t key) {
  if (buffer == nullptr || width <= 0 || height <= 0 || (bits_per_pixel != 32 && bits_per_pixel != 24)) return false;
  if (this->width() < width || this->height() < height) return false;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  size_t row_bytes = bits_per_pixel == 32 ? size_t(width) * 4 : (size_t(width) * 3 + 3) / 4 * 4;
  uint32_t key_rgb = key & 0x00FFFFFFu;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* from = bytes + row_bytes * y;
    uint32_t* to = Row(y);
    for (int32_t x = 0; x < width; ++x) {
      uint32_t pixel;
      // Copied bytewise because the buffer need not be aligned for 32-bit reads.
      if (bits_per_pixel == 32) std::memcpy(&pixel, from + 4 * x, 4);
      else pixel = 0xFF000000u | (uint32_t{from[3 * x + 2]} << 16) | (uint32_t{from[3 * x + 1]} << 8) | from[3 * x];
      to[x] = (pixel & 0x00FFFFFFu) == key_rgb ? key_rgb : pixel;
    }
  }
  return true;
}

}  // namespace doudizhu::engine
