// This generation's 32-bit ARGB image: the core's Bitmap (stride rule,
// fills, lines, the clipping blit wrappers over the core's six blend
// kernels) with the operations this generation names differently or has
// alone. Sizes of 0 (and failed allocations) throw the integer 0.
#pragma once

#include "engine/bitmap/bitmap.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <utility>

namespace tilematch::engine {

using ::engine::BlendPixel;
using ::engine::ClipToBounds;
using ::engine::StrideForWidth;

class Bitmap : public ::engine::Bitmap {
 public:
  // Every pixel of every row, padding included, set to `colour`.
  Bitmap(int32_t width, int32_t height, uint32_t colour);
  // Takes over a decoded core image.
  explicit Bitmap(::engine::Bitmap&& decoded) noexcept : ::engine::Bitmap(std::move(decoded)) {}

  // Wraps caller pixels (stride in pixels) without copying.
  void Attach(int32_t width, int32_t height, uint32_t* pixels, int32_t stride);

  // Blends every source pixel by its own alpha (alpha 0 skipped, 255 copied
  // whole); false when clipping leaves nothing.
  bool Blit(int32_t x, int32_t y, const Bitmap& source, int32_t sx, int32_t sy, int32_t w, int32_t h);
  // Copies the clipped rectangle's pixels unchanged.
  bool CopyRect(int32_t x, int32_t y, const Bitmap& source, int32_t sx, int32_t sy, int32_t w, int32_t h);
  // DrawLine around the clipped rectangle; false when nothing is left.
  bool DrawRectOutline(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);

  // `source` tiles of tile_w x tile_h laid from (x, y) over w x h (cut by
  // `clip` when given), each drawn with AlphaBlit at `opacity` (0 draws
  // nothing). Always false, as the engine has it.
  bool TileBlit(int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& source, uint32_t opacity, int32_t sx,
                int32_t sy, int32_t tile_w, int32_t tile_h, const RECT* clip);

  // An outside 24- or 32-bit buffer of exactly the bitmap's size: pixels of
  // the key's colour become that colour with alpha 0, others keep their
  // alpha (32-bit) or get 255 (24-bit). 0 for another size or depth.
  BOOL ColorKey(const void* source, int32_t source_stride_bytes, int32_t width, int32_t height, int32_t bits,
                uint32_t key);
  // Copies width x |height| pixels of a 24- or 32-bit buffer to the top
  // left, its rows first reversed in place with `flip`. 0 without pixels,
  // for another depth, or a buffer wider or taller than the bitmap.
  BOOL CopyFromBuffer(void* source, int32_t source_stride_bytes, int32_t width, int32_t height, int32_t bits,
                      BOOL flip);

  // The source rectangle clipped to the bitmap, the destination position
  // clipped against the bitmap's size too, then SetDIBitsToDevice.
  BOOL DrawToDC(HDC dc, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h) const;

  // The QMX file of this generation (format word 1): the 48-byte header and
  // the pixel rows, zlib-compressed when the flag's low byte is 1.
  BOOL WriteQmx(HANDLE file, DWORD compress) const;
};

// Handle functions: each takes none (null) and answers 0 for it.
Bitmap* CreateBitmap(int32_t width, int32_t height, uint32_t colour);
BOOL BitmapColorKey(Bitmap* bitmap, const void* source, int32_t source_stride_bytes, int32_t width, int32_t height,
                    int32_t bits, uint32_t key);
BOOL BitmapCopyRect(Bitmap* target, int32_t x, int32_t y, const Bitmap* source, int32_t sx, int32_t sy, int32_t w,
                    int32_t h);
// The stride with flag 0, else the width.
int32_t BitmapGetWidth(const Bitmap* bitmap, BOOL flag);
int32_t BitmapGetHeight(const Bitmap* bitmap);
BOOL FreeBitmap(Bitmap* bitmap);

}  // namespace tilematch::engine
