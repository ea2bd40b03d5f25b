// The Bitmap object: construction, clipping, fills, lines, the blit family,
// the tiled blits and the buffer conversions.
#include "engine/bitmap/bitmap.h"

#include "engine/base/utility.h"
#include "engine/bitmap/blend_kernels.h"
#include "platform/kernel/large_blocks.h"
#include "platform/kernel/shared_blocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace engine {
namespace {

// The largest block a Bitmap allocates; larger sizes fail as out of memory.
constexpr int64_t kMaxBlockBytes = int64_t{1} << 31;

// Fetched for each blit and not stored, so a blit uses whichever set is active when it is called.
const blend::KernelSet& Kernels() { return blend::ActiveKernels(); }

// Has the RowKernel signature, hence the unused last argument. memmove allows source and target to
// overlap within a row when a Bitmap is copied onto itself.
void CopyRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t) {
  std::memmove(dst, src, static_cast<size_t>(count) * 4);
}

}  // namespace

// Cuts the rectangle to the bounds and writes it back only on success; on false the arguments keep
// their values. With a width of 100, x = -10 and w = 30 become 0 and 20, and x = 90 and w = 30
// become 90 and 10.
bool ClipToBounds(int32_t bounds_width, int32_t bounds_height, int32_t* x, int32_t* y, int32_t* w, int32_t* h) {
  if (*w < 0 || *h < 0) return false;
  // Widened to 64 bits because x + w can exceed the 32-bit range.
  int64_t nx = *x, ny = *y, nw = *w, nh = *h;
  if (nx < 0) {
    nw += nx;
    if (nw <= 0) return false;
    nx = 0;
  }
  if (ny < 0) {
    nh += ny;
    if (nh <= 0) return false;
    ny = 0;
  }
  if (nx >= bounds_width || ny >= bounds_height) return false;
  if (nx + nw > bounds_width) nw = bounds_width - nx;
  if (ny + nh > bounds_height) nh = bounds_height - ny;
  // A size of 0 means as far as the edge: x = 30, w = 0 in 100 columns gives w = 70. This holds
  // only for a start that is not negative, since the steps above reject a zero size at a negative
  // start.
  if (nw == 0) nw = bounds_width - nx;
  if (nh == 0) nh = bounds_height - ny;
  *x = static_cast<int32_t>(nx);
  *y = static_cast<int32_t>(ny);
  *w = static_cast<int32_t>(nw);
  *h = static_cast<int32_t>(nh);
  return true;
}

// Mixes the three colour channels by the alpha of color and keeps the pixel's own alpha. Alpha 255
// is the exception: color replaces the whole pixel, alpha included.
uint32_t BlendPixel(uint32_t pixel, uint32_t color) {
  uint32_t ca = color >> 24;
  if (ca == 0) return pixel;
  if (ca == 255) return color;
  uint32_t out = pixel & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t c = (color >> shift) & 0xFF, d = (pixel >> shift) & 0xFF;
    // The shift divides by 256 and rounds down: 255 at alpha 128 over 0 gives 32640 >> 8 = 127.
    out |= ((c * ca + d * (255 - ca)) >> 8) << shift;
  }
  return out;
}

namespace {

// Rows are rounded up to a multiple of four pixels and get four more: width 5 makes a stride of 12
// pixels, or 48 bytes. The sum is 64-bit, so that 50000 by 50000 shows up as about 10 GB and fails
// the limit instead of wrapping to a small number. AllocateBlock repeats the stride formula; keep
// the two alike.
int64_t BlockBytes(int32_t width, int32_t height) {
  return ((int64_t{width} + 3) / 4 * 4 + 4) * 4 * height + int64_t{sizeof(BitmapBlockHeader)};
}

}  // namespace

// Makes the same size checks as AllocateBlock without the exception. A true result does not
// promise memory: the allocation itself can still fail.
bool BitmapSizeAllowed(int32_t width, int32_t height) {
  return width > 0 && height > 0 && BlockBytes(width, height) <= kMaxBlockBytes;
}

// Checks the size, allocates header and pixels as one block and points pixels_ just past the
// header. Each failure throws before block_ is set, so nothing is left to free.
void Bitmap::AllocateBlock(int32_t width, int32_t height, bool zeroed) {
  width_ = width;
  height_ = height;
  if (width <= 0 || height <= 0) throw VXR::BitmapException(kInvalidBitmapSize, this);
  const int64_t stride = (int64_t{width} + 3) / 4 * 4 + 4;
  const int64_t bytes = BlockBytes(width, height);
  if (bytes > kMaxBlockBytes) throw VXR::BitmapException(kBitmapNoMemory, this);
  stride_ = static_cast<int32_t>(stride);
  strideBytes_ = stride_ * 4;
  // Release gives this block to std::free, so the allocator must return memory that free accepts.
  void* memory = platform::AllocatePixelBlock(static_cast<size_t>(bytes), zeroed);
  if (memory == nullptr) throw VXR::BitmapException(kBitmapNoMemory, this);
  // The geometry goes into words 4 to 7 of the header. The constructor for shared blocks reads it
  // back from those positions, so their order is fixed.
  block_ = static_cast<BitmapBlockHeader*>(memory);
  *block_ = BitmapBlockHeader{{kQmxMagic, kQmxVersion, 32, 0, static_cast<uint32_t>(width_),
                               static_cast<uint32_t>(height_), static_cast<uint32_t>(stride_),
                               static_cast<uint32_t>(strideBytes_)}};
  pixels_ = reinterpret_cast<uint32_t*>(block_ + 1);
}

// A small block of zeros comes from calloc; a large one lies on huge pages,
// where zeroing it costs less than faulting its small pages in one by one.
Bitmap::Bitmap(int32_t width, int32_t height, uint32_t fill) {
  AllocateBlock(width, height, fill == 0);
  // Clear writes the full stride, so the padding columns of the unzeroed block are set as well.
  if (fill != 0) Clear(fill);
}

// The pixels have no defined value here; the caller must write them before reading.
Bitmap::Bitmap(int32_t width, int32_t height, Unfilled) { AllocateBlock(width, height, false); }

// Takes its geometry from the header and does not check it, so the block must have been laid out
// as AllocateBlock does. The shared_ mark sends it to ReleaseSharedBlock later instead of to free.
Bitmap::Bitmap(BitmapBlockHeader* shared, SharedBlock)
    : block_(shared),
      pixels_(reinterpret_cast<uint32_t*>(shared + 1)),
      width_(static_cast<int32_t>(shared->words[4])),
      height_(static_cast<int32_t>(shared->words[5])),
      stride_(static_cast<int32_t>(shared->words[6])),
      strideBytes_(static_cast<int32_t>(shared->words[7])),
      shared_(true) {}

// Hands the block to the caller, who must now free it, and leaves this Bitmap empty so that the
// destructor does not free it too. Attached pixels have no block and a shared block is not this
// object's to give, so both return null and change nothing.
BitmapBlockHeader* Bitmap::TakeBlock() {
  if (block_ == nullptr || shared_) return nullptr;
  BitmapBlockHeader* block = block_;
  block_ = nullptr;
  pixels_ = nullptr;
  width_ = height_ = stride_ = strideBytes_ = 0;
  return block;
}

// Replaces a shared block by a private copy, for use before writing to pixels others may see.
// Attached pixels count as owned already. Row pointers taken before the call point into the old
// block afterwards.
bool Bitmap::OwnPixels() {
  if (!shared_) return true;
  const size_t bytes = sizeof(BitmapBlockHeader) + static_cast<size_t>(strideBytes_) * static_cast<size_t>(height_);
  void* copy = std::malloc(bytes);
  // Nothing has changed yet, so after a failure the Bitmap still shows the shared pixels.
  if (copy == nullptr) return false;
  std::memcpy(copy, block_, bytes);
  // Released only after the copy, since the block may vanish with its last user.
  platform::ReleaseSharedBlock(block_);
  block_ = static_cast<BitmapBlockHeader*>(copy);
  pixels_ = reinterpret_cast<uint32_t*>(block_ + 1);
  shared_ = false;
  return true;
}

// Zeroes the padding from width_ to stride_ in one row: columns 5 to 11 for a width of 5. Rows
// outside the Bitmap are ignored.
void Bitmap::ClearStrideColumns(int32_t y) {
  if (pixels_ != nullptr && y >= 0 && y < height_) std::fill(Row(y) + width_, Row(y) + stride_, 0u);
}

// Works on the caller's pixels, which must outlive this object; block_ stays null, so they are not
// freed here.
Bitmap::Bitmap(int32_t width, int32_t height, uint32_t* pixels, int32_t stride) {
  Attach(width, height, pixels, stride);
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : block_(other.block_),
      pixels_(other.pixels_),
      width_(other.width_),
      height_(other.height_),
      stride_(other.stride_),
      strideBytes_(other.strideBytes_),
      shared_(other.shared_) {
  // The source must let go of the block, or both destructors would release it.
  other.block_ = nullptr;
  other.shared_ = false;
  other.pixels_ = nullptr;
  other.width_ = other.height_ = other.stride_ = other.strideBytes_ = 0;
}

Bitmap::~Bitmap() { Release(); }

// Drops what was held before and borrows the given pixels; stride counts pixels, not bytes. A bad
// size throws while pixels_ is still null, so the drawing methods that test it refuse to work.
void Bitmap::Attach(int32_t width, int32_t height, uint32_t* pixels, int32_t stride) {
  Release();
  width_ = width;
  height_ = height;
  stride_ = stride;
  strideBytes_ = stride * 4;
  block_ = nullptr;
  if (width <= 0 || height <= 0) throw VXR::BitmapException(kInvalidBitmapSize, this);
  pixels_ = pixels;
}

// May be called repeatedly, as the pointers are null after the first call. The size fields are
// kept, so a null pixels_ and not a zero width marks the released state.
void Bitmap::Release() {
  if (block_ != nullptr && pixels_ != nullptr) {
    if (shared_) platform::ReleaseSharedBlock(block_);
    else std::free(block_);
  }
  shared_ = false;
  block_ = nullptr;
  pixels_ = nullptr;
}

bool Bitmap::ClipRect(int32_t* x, int32_t* y, int32_t* w, int32_t* h) const {
  return ClipToBounds(width_, height_, x, y, w, h);
}

uint32_t Bitmap::Clear(uint32_t color) {
  if (pixels_ != nullptr) {
    // Covers stride_ pixels a row, not width_, so on attached memory it also overwrites the pixels
    // between the width and the stride.
    for (int32_t y = 0; y < height_; ++y) std::fill_n(Row(y), stride_, color);
  }
  return color;
}

// Stores color as it is, alpha included, where BlendRect mixes it in. Both read a width or height
// of 0 as up to the edge.
bool Bitmap::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color) {
  if (pixels_ == nullptr || !ClipRect(&x, &y, &w, &h)) return false;
  for (int32_t row = y; row < y + h; ++row) std::fill_n(Row(row) + x, w, color);
  return true;
}

bool Bitmap::BlendRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color) {
  if (pixels_ == nullptr || !ClipRect(&x, &y, &w, &h)) return false;
  // A fully transparent colour changes nothing, yet the call succeeds because the rectangle did
  // meet the Bitmap.
  if ((color >> 24) == 0) return true;
  for (int32_t row = y; row < y + h; ++row) {
    uint32_t* p = Row(row) + x;
    for (int32_t i = 0; i < w; ++i) p[i] = BlendPixel(p[i], color);
  }
  return true;
}

// Checks the position for each pixel, which lets DrawLine walk outside the Bitmap. pixels_ is not
// tested here; the caller must have done so.
void Bitmap::BlendPixelAt(int32_t x, int32_t y, uint32_t color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint32_t* p = Row(y) + x;
  *p = BlendPixel(*p, color);
}

bool Bitmap::DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color) {
  if (pixels_ == nullptr) return false;
  // Both deltas are doubled so that half a step stays a whole number, and 64-bit because two int32
  // coordinates can lie further apart than an int32 holds.
  int64_t dx2 = std::llabs(2 * (int64_t{x1} - x0)), dy2 = std::llabs(2 * (int64_t{y1} - y0));
  int32_t sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
  int64_t x = x0, y = y0;
  if (dy2 < dx2) {
    // The line advances in x each turn and in y when the error reaches 0. From (0, 0) to (4, 2),
    // dx2 is 8, dy2 is 4 and the error starts at 0, giving (0,0), (1,1), (2,1), (3,2), (4,2). Both
    // end points are drawn.
    int64_t error = dy2 - dx2 / 2;
    for (;;) {
      BlendPixelAt(static_cast<int32_t>(x), static_cast<int32_t>(y), color);
      if (x == x1) break;
      x += sx;
      if (error >= 0) {
        y += sy;
        error -= dx2;
      }
      error += dy2;
    }
  } else {
    // Steep lines, exact diagonals and single points come here. For a single point both deltas are
    // 0, and the test after the first pixel ends the loop.
    int64_t error = dx2 - dy2 / 2;
    for (;;) {
      BlendPixelAt(static_cast<int32_t>(x), static_cast<int32_t>(y), color);
      if (y == y1) break;
      if (error >= 0) {
        x += sx;
        error -= dy2;
      }
      error += dx2;
      y += sy;
    }
  }
  return true;
}

// Cuts to the source first and passes the reduced size on to the target, so the final w and h fit
// both. A size of 0 is first widened to the rest of the source.
bool Bitmap::ClipBoth(int32_t* dx, int32_t* dy, const Bitmap& src, int32_t* sx, int32_t* sy, int32_t* w,
                      int32_t* h) const {
  if (pixels_ == nullptr || src.pixels_ == nullptr) return false;
  if (!src.ClipRect(sx, sy, w, h)) return false;
  return ClipRect(dx, dy, w, h);
}

// Takes its coordinates by value, so it only answers whether a blit with them would meet both
// Bitmaps.
bool Bitmap::ClipBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w,
                      int32_t h) const {
  return ClipBoth(&dx, &dy, src, &sx, &sy, &w, &h);
}

bool Bitmap::BlitRows(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                      RowKernel kernel, uint32_t arg) {
  if (!ClipBoth(&dx, &dy, src, &sx, &sy, &w, &h)) return false;
  // A null kernel stands for a blit with no visible effect. It is tested after the clipping, so
  // the result still tells whether the rectangles met, not whether pixels changed.
  if (kernel == nullptr) return true;
  // Row pointers stepped by the strides, the counts in registers: the loop
  // reloads nothing the kernel call might have changed.
  uint32_t* target = Row(dy) + dx;
  const uint32_t* from = src.Row(sy) + sx;
  const ptrdiff_t target_stride = GetStride(), from_stride = src.GetStride();
  const int32_t rows = h, count = w;
  for (int32_t row = 0; row < rows; ++row, target += target_stride, from += from_stride)
    kernel(target, from, count, arg);
  return true;
}

bool Bitmap::Blit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h) {
  // Copies pixels with their alpha and without blending.
  return BlitRows(dx, dy, src, sx, sy, w, h, CopyRow, 0);
}

bool Bitmap::PlainAlphaBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w,
                            int32_t h) {
  return BlitRows(dx, dy, src, sx, sy, w, h, Kernels().alphaBlend, 0);
}

bool Bitmap::AlphaBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                       uint32_t opacity) {
  // Only the low byte counts. Full opacity takes the cheaper kernel with no scaling, and 0 takes
  // none at all.
  uint32_t o = opacity & 0xFF;
  RowKernel kernel = o == 255 ? Kernels().alphaBlend : o == 0 ? nullptr : Kernels().alphaBlendOpacity;
  return BlitRows(dx, dy, src, sx, sy, w, h, kernel, o);
}

bool Bitmap::TintBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                      uint32_t color) {
  // The alpha of color plays the part of the opacity here: 0 selects no kernel, and otherwise the
  // whole colour goes to the kernel.
  return BlitRows(dx, dy, src, sx, sy, w, h, (color >> 24) ? Kernels().tintBlend : nullptr, color);
}

bool Bitmap::AddBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                     uint32_t opacity) {
  return BlitRows(dx, dy, src, sx, sy, w, h, (opacity & 0xFF) ? Kernels().addBlend : nullptr, opacity & 0xFF);
}

bool Bitmap::AddTintBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                         uint32_t color) {
  return BlitRows(dx, dy, src, sx, sy, w, h, (color >> 24) ? Kernels().addTint : nullptr, color);
}

bool Bitmap::SubBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                     uint32_t opacity) {
  return BlitRows(dx, dy, src, sx, sy, w, h, (opacity & 0xFF) ? Kernels().subBlend : nullptr, opacity & 0xFF);
}

bool Bitmap::SubTintBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                         uint32_t color) {
  return BlitRows(dx, dy, src, sx, sy, w, h, (color >> 24) ? Kernels().subTint : nullptr, color);
}

bool Bitmap::GreyBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                      uint32_t opacity) {
  return BlitRows(dx, dy, src, sx, sy, w, h, (opacity & 0xFF) ? Kernels().greyBlend : nullptr, opacity & 0xFF);
}

bool Bitmap::GreyTintBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                          uint32_t color) {
  return BlitRows(dx, dy, src, sx, sy, w, h, (color >> 24) ? Kernels().greyTint : nullptr, color);
}

bool Bitmap::PremultipliedCopy(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w,
                               int32_t h, uint32_t opacity) {
  uint32_t o = opacity & 0xFF;
  RowKernel kernel = o == 255 ? Kernels().premultiplyCopy : o == 0 ? nullptr : Kernels().premultiplyCopyOpacity;
  return BlitRows(dx, dy, src, sx, sy, w, h, kernel, o);
}

// Many narrow tiles across: each band of tile rows is drawn with one blit
// from a strip of the tile's rows repeated across the reach, in the tiles'
// phase. Every pixel gets the source pixel and the blit it gets tile by tile
// (the blits' rules are per pixel), in far fewer calls. False, drawing
// nothing, where tiles are few or the strip would be large.
bool Bitmap::TileBands(const Bitmap& src, int64_t dx, int32_t sx, int32_t sy, int32_t tile_w, int32_t tile_h,
                       int64_t reach_left, int64_t reach_right, int64_t reach_top, int64_t reach_bottom, int64_t dy,
                       int64_t first_row, int64_t last_row, int64_t columns, OpacityBlit blit, uint32_t opacity) {
  constexpr int64_t kFewestColumns = 4, kLargestStrip = int64_t{1} << 20;
  const int64_t width = reach_right - reach_left;
  // The strip limit is about a million pixels, or 4 MB. Returning here leaves the target
  // untouched, so TileBlit can go on tile by tile.
  if (columns < kFewestColumns || width * tile_h > kLargestStrip) return false;
  // Kept between calls, so that steady drawing soon stops allocating; one buffer per thread keeps
  // concurrent draws apart.
  thread_local std::vector<uint32_t> strip_pixels;
  strip_pixels.resize(static_cast<size_t>(width * tile_h));
  // The tile column that falls on the left end of the strip. With dx = 10, tiles 16 wide and
  // reach_left = 50 it is 40 % 16 = 8, so the first run copies 8 pixels and the later ones start
  // at column 0.
  const int64_t phase = (reach_left - dx) % tile_w;
  for (int32_t j = 0; j < tile_h; ++j) {
    const uint32_t* tile_row = src.Row(sy + j) + sx;
    uint32_t* out = strip_pixels.data() + j * width;
    int64_t i = 0, from = phase;
    while (i < width) {
      const int64_t run = std::min<int64_t>(tile_w - from, width - i);
      std::memcpy(out + i, tile_row + from, static_cast<size_t>(run) * 4);
      i += run;
      from = 0;
    }
  }
  // Only borrows the buffer, which must not be resized while the strip is in use.
  const Bitmap strip(static_cast<int32_t>(width), tile_h, strip_pixels.data(), static_cast<int32_t>(width));
  for (int64_t r = first_row; r < last_row; ++r) {
    const int64_t y = dy + r * tile_h;
    // A band that begins above the reach starts further down in the strip: with y = 10 and
    // reach_top = 14 drawing starts at strip row 4.
    const int64_t top = std::max(y, reach_top), bottom = std::min(y + tile_h, reach_bottom);
    if (bottom <= top) continue;
    (this->*blit)(static_cast<int32_t>(reach_left), static_cast<int32_t>(top), strip, 0,
                  static_cast<int32_t>(top - y), static_cast<int32_t>(width), static_cast<int32_t>(bottom - top),
                  opacity);
  }
  return true;
}

// Repeats the source rectangle across the target area, starting at (dx, dy), and cuts the tiles at
// the area's edges. False means that clipping left no area; true can also mean that there was
// nothing to draw.
bool Bitmap::TileBlit(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap& src, int32_t sx, int32_t sy,
                      int32_t sw, int32_t sh, const RECT* clip, bool clip_first, OpacityBlit blit, uint32_t opacity) {
  // With clip_first a size of 0 reaches to the edge, and a target starting at a negative position
  // has its pattern begin at 0. Without it the sizes are taken as given and 0 fails on the next
  // line.
  if (clip_first && (!ClipRect(&dx, &dy, &dw, &dh) || !src.ClipRect(&sx, &sy, &sw, &sh))) return false;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return false;
  RECT area{dx, dy, static_cast<LONG>(std::min<int64_t>(int64_t{dx} + dw, std::numeric_limits<LONG>::max())),
            static_cast<LONG>(std::min<int64_t>(int64_t{dy} + dh, std::numeric_limits<LONG>::max()))};
  if (clip != nullptr && !RectIntersect(&area, &area, clip)) return false;
  if (blit == nullptr) return true;
  // A source larger than the area makes one tile of the area's size. Otherwise the count rounds
  // up: 100 pixels with tiles of 32 need 4 columns, the last cut to 4 pixels.
  int32_t tile_w = dw < sw ? dw : sw, tile_h = dh < sh ? dh : sh;
  int64_t columns = dw < sw ? 1 : (int64_t{dw} + sw - 1) / sw;
  int64_t rows = dh < sh ? 1 : (int64_t{dh} + sh - 1) / sh;
  // Only the tiles that meet both the area and this Bitmap can draw anything.
  int64_t reach_left = std::max<int64_t>(area.left, 0), reach_right = std::min<int64_t>(area.right, width_);
  int64_t reach_top = std::max<int64_t>(area.top, 0), reach_bottom = std::min<int64_t>(area.bottom, height_);
  if (reach_right <= reach_left || reach_bottom <= reach_top) return true;
  // Skips the tiles outside the reach: with dx = 0, tiles of 32 and a reach from 40 to 90 only
  // columns 1 and 2 are visited. last_col and last_row are one past the end.
  int64_t first_col = (reach_left - dx) / tile_w;
  int64_t last_col = std::min<int64_t>(columns, (reach_right - dx + tile_w - 1) / tile_w);
  int64_t first_row = (reach_top - dy) / tile_h;
  int64_t last_row = std::min<int64_t>(rows, (reach_bottom - dy + tile_h - 1) / tile_h);
  // TileBands reads source rows directly, so the source rectangle must already be clipped. A
  // Bitmap tiled onto itself is excluded because the strip is copied beforehand, while single
  // tiles can read pixels that earlier tiles have drawn.
  if (clip_first && &src != this &&
      TileBands(src, dx, sx, sy, tile_w, tile_h, reach_left, reach_right, reach_top, reach_bottom, dy, first_row,
                last_row, last_col - first_col, blit, opacity))
    return true;
  for (int64_t r = first_row; r < last_row; ++r) {
    int64_t y = dy + r * tile_h;
    for (int64_t c = first_col; c < last_col; ++c) {
      int64_t x = dx + c * tile_w;
      int64_t left = std::max<int64_t>(x, area.left), top = std::max<int64_t>(y, area.top);
      int64_t right = std::min<int64_t>(x + tile_w, area.right), bottom = std::min<int64_t>(y + tile_h, area.bottom);
      if (right <= left || bottom <= top) continue;
      // A tile cut at the left or top starts as far into the source: x = 0 with area.left = 10
      // reads from sx + 10.
      int64_t from_x = sx + (x < area.left ? area.left - x : 0);
      int64_t from_y = sy + (y < area.top ? area.top - y : 0);
      (this->*blit)(static_cast<int32_t>(left), static_cast<int32_t>(top), src, static_cast<int32_t>(from_x),
                    static_cast<int32_t>(from_y), static_cast<int32_t>(right - left),
                    static_cast<int32_t>(bottom - top), opacity);
    }
  }
  return true;
}

bool Bitmap::TileAlphaBlit(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap& src, int32_t sx,
                           int32_t sy, int32_t sw, int32_t sh, uint32_t opacity, const RECT* clip) {
  // Opacity 255 is the plain alpha blit; 0 draws nothing at all.
  OpacityBlit blit = (opacity & 0xFF) == 0 ? nullptr : &Bitmap::AlphaBlit;
  return TileBlit(dx, dy, dw, dh, src, sx, sy, sw, sh, clip, true, blit, opacity);
}

bool Bitmap::TileAddBlit(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap& src, int32_t sx, int32_t sy,
                         int32_t sw, int32_t sh, uint32_t opacity, const RECT* clip) {
  // Needs no test for opacity 0, since AddBlit then picks no kernel itself; the subtracting and
  // grey versions below work the same way.
  return TileBlit(dx, dy, dw, dh, src, sx, sy, sw, sh, clip, true, &Bitmap::AddBlit, opacity);
}

bool Bitmap::TileSubBlit(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap& src, int32_t sx, int32_t sy,
                         int32_t sw, int32_t sh, uint32_t opacity, const RECT* clip) {
  return TileBlit(dx, dy, dw, dh, src, sx, sy, sw, sh, clip, true, &Bitmap::SubBlit, opacity);
}

bool Bitmap::TileGreyBlit(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap& src, int32_t sx,
                          int32_t sy, int32_t sw, int32_t sh, uint32_t opacity, const RECT* clip) {
  return TileBlit(dx, dy, dw, dh, src, sx, sy, sw, sh, clip, true, &Bitmap::GreyBlit, opacity);
}

bool Bitmap::TilePremultipliedCopy(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap& src, int32_t sx,
                                   int32_t sy, int32_t sw, int32_t sh, uint32_t opacity, const RECT* clip) {
  // Each tile's own blit clips.
  return TileBlit(dx, dy, dw, dh, src, sx, sy, sw, sh, clip, false, &Bitmap::PremultipliedCopy, opacity);
}

// Copies the part of a 24- or 32-bit buffer that lies at the same coordinates as the target:
// buffer pixel (x, y) lands on (x, y). source_stride_bytes counts bytes, unlike the stride of a
// Bitmap.
bool Bitmap::CopyFromBuffer(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t, int32_t bits_per_pixel,
                            void* source, int32_t source_stride_bytes, bool flip) {
  if (bits_per_pixel != 24 && bits_per_pixel != 32) return false;
  if (pixels_ == nullptr || source == nullptr || !ClipRect(&x, &y, &w, &h)) return false;
  auto* bytes = static_cast<uint8_t*>(source);
  size_t pixel_bytes = static_cast<size_t>(bits_per_pixel / 8);
  // The rows are swapped in the caller's own buffer, which must be writable and stays flipped
  // after the call. With five rows, 0 and 4 then 1 and 3 change places and the middle one stays.
  if (flip) {
    size_t row_bytes = static_cast<size_t>(w) * pixel_bytes;
    for (int32_t top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
      uint8_t* a = bytes + static_cast<ptrdiff_t>(top) * source_stride_bytes;
      uint8_t* b = bytes + static_cast<ptrdiff_t>(bottom) * source_stride_bytes;
      std::swap_ranges(a, a + row_bytes, b);
    }
  }
  for (int32_t row = 0; row < h; ++row) {
    const uint8_t* from = bytes + static_cast<ptrdiff_t>(y + row) * source_stride_bytes + x * pixel_bytes;
    uint32_t* to = Row(y + row) + x;
    if (bits_per_pixel == 32) {
      // The alpha of a 32-bit source is kept as stored.
      std::memcpy(to, from, static_cast<size_t>(w) * 4);
    } else {
      // The bytes come in the order blue, green, red, and the pixel is made opaque: 0x10, 0x20,
      // 0x30 become 0xFF302010.
      for (int32_t i = 0; i < w; ++i, from += 3)
        to[i] = 0xFF000000u | (uint32_t{from[2]} << 16) | (uint32_t{from[1]} << 8) | from[0];
    }
  }
  return true;
}

bool Bitmap::ColorKey(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t key, const void* source,
                      int32_t bits_per_pixel, int32_t source_stride_bytes) {
  if (bits_per_pixel != 24 && bits_per_pixel != 32) return false;
  if (pixels_ == nullptr || !ClipRect(&x, &y, &w, &h)) return false;
  // The key is compared by colour alone; its alpha and that of the pixel do not matter.
  uint32_t key_colour = key & 0x00FFFFFFu;
  // Without a source the Bitmap's own pixels are keyed in place. They are 32-bit, so a request for
  // 24 bits succeeds without changing anything.
  if (source == nullptr) {
    if (bits_per_pixel == 24) return true;
    for (int32_t row = y; row < y + h; ++row) {
      uint32_t* p = Row(row) + x;
      for (int32_t i = 0; i < w; ++i) {
        uint32_t colour = p[i] & 0x00FFFFFFu;
        // A match keeps its colour with alpha 0 and everything else turns opaque: with key
        // 0xFF00FF, 0x80FF00FF becomes 0x00FF00FF and 0x80123456 becomes 0xFF123456.
        p[i] = colour == key_colour ? colour : colour | 0xFF000000u;
      }
    }
    return true;
  }
  auto* bytes = static_cast<const uint8_t*>(source);
  size_t pixel_bytes = static_cast<size_t>(bits_per_pixel / 8);
  for (int32_t row = 0; row < h; ++row) {
    const uint8_t* from = bytes + static_cast<ptrdiff_t>(y + row) * source_stride_bytes + x * pixel_bytes;
    uint32_t* to = Row(y + row) + x;
    for (int32_t i = 0; i < w; ++i, from += pixel_bytes) {
      uint32_t pixel = uint32_t{from[0]} | (uint32_t{from[1]} << 8) | (uint32_t{from[2]} << 16);
      if (bits_per_pixel == 32) pixel |= uint32_t{from[3]} << 24;
      uint32_t colour = pixel & 0x00FFFFFFu;
      // From a 32-bit source a pixel that misses the key keeps its own alpha, unlike in the pass
      // in place above; a 24-bit one has none and is made opaque.
      if (colour == key_colour)
        to[i] = colour;
      else
        to[i] = bits_per_pixel == 32 ? pixel : colour | 0xFF000000u;
    }
  }
  return true;
}

namespace {

// Exchanges the end points when `a` comes after `b`.
void Order(double* a0, double* a1, double* b0, double* b1) {
  // The other coordinate moves along, so that each point stays a pair.
  if (*a0 > *a1) {
    std::swap(*a0, *a1);
    std::swap(*b0, *b1);
  }
}

}  // namespace

// Shortens the line to the clip, whose right and bottom are exclusive. (0, 0) to (100, 50) in
// columns 20 to 60 becomes (20, 10) to (59, 29). On false the arguments are unchanged.
bool ClipLine(int32_t* px0, int32_t* py0, int32_t* px1, int32_t* py1, const RECT& clip) {
  double x0 = *px0, y0 = *py0, x1 = *px1, y1 = *py1;
  double left = clip.left, top = clip.top, right = clip.right, bottom = clip.bottom;
  // Sorted by x, only the first point can need the left cut and only the second the right one. The
  // points are not put back afterwards, so a caller may find the ends exchanged.
  Order(&x0, &x1, &y0, &y1);
  if (x0 < left) {
    if (left > x1) return false;
    // No division by zero: x0 lies left of the edge and x1 does not, so they differ. The other
    // three cuts are guarded likewise.
    y0 += (y1 - y0) / (x1 - x0) * (left - x0);
    x0 = left;
  }
  if (x1 >= right) {
    if (right <= x0) return false;
    y1 += (y1 - y0) / (x1 - x0) * ((right - 1) - x1);
    x1 = right - 1;
  }
  // The top and bottom cuts need the points sorted by y, which may exchange them again.
  Order(&y0, &y1, &x0, &x1);
  if (y0 < top) {
    if (top > y1) return false;
    x0 += (x1 - x0) / (y1 - y0) * (top - y0);
    y0 = top;
  }
  if (y1 >= bottom) {
    if (bottom <= y0) return false;
    x1 += (x1 - x0) / (y1 - y0) * ((bottom - 1) - y1);
    y1 = bottom - 1;
  }
  *px0 = static_cast<int32_t>(x0);
  *py0 = static_cast<int32_t>(y0);
  *px1 = static_cast<int32_t>(x1);
  *py1 = static_cast<int32_t>(y1);
  return true;
}

bool DrawLineClipped(Bitmap* bitmap, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color,
                     const RECT& clip) {
  // Clipping first keeps the number of steps within the clip, where DrawLine alone would walk the
  // full length. As the new ends are whole pixels, the line may differ slightly from the same line
  // drawn whole.
  if (bitmap == nullptr || !ClipLine(&x0, &y0, &x1, &y1, clip)) return false;
  return bitmap->DrawLine(x0, y0, x1, y1, color);
}

bool DrawRectClipped(Bitmap* bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color,
                     const RECT& clip) {
  bool drawn = DrawLineClipped(bitmap, left, top, right, top, color, clip);
  // The call stands before the || so that it runs even when an earlier side was drawn. The right
  // column and bottom row are included, so 0, 0, 10, 5 covers 11 by 6 pixels, and sides share
  // their corners, where a translucent colour blends twice.
  drawn = DrawLineClipped(bitmap, right, top, right, bottom, color, clip) || drawn;
  drawn = DrawLineClipped(bitmap, right, bottom, left, bottom, color, clip) || drawn;
  drawn = DrawLineClipped(bitmap, left, bottom, left, top, color, clip) || drawn;
  return drawn;
}

}  // namespace engine
