// 32-bit ARGB images of the engine: pixels are 0xAARRGGBB words, not
// premultiplied, rows top to bottom with a row stride of their own.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <exception>

namespace engine {
class Bitmap;
}

namespace VXR {

// Thrown by the Bitmap constructors.
class BitmapException : public std::exception {
 public:
  BitmapException(const char* message, engine::Bitmap* bitmap) : message_(message), bitmap_(bitmap) {}
  const char* what() const noexcept override { return message_; }
  engine::Bitmap* bitmap() const noexcept { return bitmap_; }

 private:
  const char* message_;
  engine::Bitmap* bitmap_;
};

}  // namespace VXR

namespace engine {

inline constexpr const char* kInvalidBitmapSize = "Invalid bitmap size.";
inline constexpr const char* kBitmapNoMemory = "Can't new Alphas or new Pixels!";

// Eight words at the start of an owned pixel block.
struct BitmapBlockHeader {
  uint32_t words[8];
};
static_assert(sizeof(BitmapBlockHeader) == 32);
inline constexpr uint32_t kQmxMagic = 0x584D5189;  // 0x89 'Q' 'M' 'X' in file order
inline constexpr uint32_t kQmxVersion = 0x020004B8;

// Row length in pixels of every self-allocated Bitmap (and canvas DIB):
// the width rounded up to a multiple of 4, plus 4.
constexpr int32_t StrideForWidth(int32_t width) { return ((width + 3) / 4) * 4 + 4; }

// Whether a self-allocated Bitmap of that size may be made: both sides
// positive and its block within the limit (memory aside).
bool BitmapSizeAllowed(int32_t width, int32_t height);

// Clips x, y, w, h against a W x H area: negative starts shorten the size,
// a size of 0 reaches to the edge. False when nothing is left.
bool ClipToBounds(int32_t bounds_width, int32_t bounds_height, int32_t* x, int32_t* y, int32_t* w, int32_t* h);

class Bitmap {
 public:
  Bitmap() = default;
  // Owned pixels, all stride x height words set to `fill`. Throws
  // VXR::BitmapException.
  Bitmap(int32_t width, int32_t height, uint32_t fill);
  // Owned pixels left unwritten, for a decoder that writes every row: each
  // row it writes gets ClearStrideColumns. Untouched pages of a large block
  // cost no memory until written. Throws VXR::BitmapException.
  struct Unfilled {};
  Bitmap(int32_t width, int32_t height, Unfilled);
  // Over a block of the process's shared store (platform/kernel
  // shared_blocks.h) whose one reference it takes over and gives back when
  // released. The size comes from the block's header.
  struct SharedBlock {};
  Bitmap(BitmapBlockHeader* shared, SharedBlock);
  // Wraps caller memory (Attach).
  Bitmap(int32_t width, int32_t height, uint32_t* pixels, int32_t stride);
  // Takes over the pixels (owned or attached) of `other`, which is left
  // empty.
  Bitmap(Bitmap&& other) noexcept;
  virtual ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  // Wraps caller memory without copying; throws "Invalid bitmap size." for a
  // zero size.
  void Attach(int32_t width, int32_t height, uint32_t* pixels, int32_t stride);
  // Frees an owned block (gives back a shared one); an attached Bitmap frees
  // nothing. Idempotent.
  void Release();
  // The owned block, given up: the Bitmap is left empty. Null when the
  // pixels are attached or shared.
  BitmapBlockHeader* TakeBlock();
  // Pixels of a shared block are copied into an owned block before a writer
  // changes them, so other holders keep theirs. False when out of memory.
  bool OwnPixels();
  bool IsShared() const { return shared_; }
  // Zeroes the words of row y past the width (the stride columns), as the
  // filling constructor leaves them.
  void ClearStrideColumns(int32_t y);

  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  int32_t GetStride() const { return stride_; }
  int32_t GetStrideBytes() const { return strideBytes_; }
  uint32_t* GetPixels() const { return pixels_; }
  uint32_t* Row(int32_t y) const { return pixels_ + static_cast<intptr_t>(y) * stride_; }
  const BitmapBlockHeader* GetBlock() const { return block_; }
  bool IsAttached() const { return block_ == nullptr && pixels_ != nullptr; }

  bool ClipRect(int32_t* x, int32_t* y, int32_t* w, int32_t* h) const;

  // Drawing: false when clipping leaves nothing.
  uint32_t Clear(uint32_t color);
  bool FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color);
  bool BlendRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color);
  bool DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color);

  // Blits: the source rectangle is clipped against the source, then the
  // destination point with the shortened size against this Bitmap. Only the
  // low byte of an opacity counts.
  bool Blit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
  bool PlainAlphaBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
  bool AlphaBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                 uint32_t opacity);
  bool TintBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                uint32_t color);
  bool AddBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
               uint32_t opacity);
  bool AddTintBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                   uint32_t color);
  bool SubBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
               uint32_t opacity);
  bool SubTintBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                   uint32_t color);
  bool GreyBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                uint32_t opacity);
  bool GreyTintBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                    uint32_t color);
  bool PremultipliedCopy(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                         uint32_t opacity);
  bool ClipBlit(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h) const;

  // Tiled blits: the source rectangle repeated unscaled over the destination
  // rectangle, cut by the optional clip rectangle record.
  bool TileAlphaBlit(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap& src, int32_t sx, int32_t sy,
                     int32_t sw, int32_t sh, uint32_t opacity, const RECT* clip = nullptr);
  bool TileAddBlit(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap& src, int32_t sx, int32_t sy,
                   int32_t sw, int32_t sh, uint32_t opacity, const RECT* clip = nullptr);
  bool TileSubBlit(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap& src, int32_t sx, int32_t sy,
                   int32_t sw, int32_t sh, uint32_t opacity, const RECT* clip = nullptr);
  bool TileGreyBlit(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap& src, int32_t sx, int32_t sy,
                    int32_t sw, int32_t sh, uint32_t opacity, const RECT* clip = nullptr);
  bool TilePremultipliedCopy(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap& src, int32_t sx,
                             int32_t sy, int32_t sw, int32_t sh, uint32_t opacity, const RECT* clip = nullptr);

  // Copies the clipped rectangle from an external 24- or 32-bit buffer
  // addressed at the same x, y. With `flip` the first h rows of w pixels of
  // the buffer are reversed in place first.
  bool CopyFromBuffer(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t reserved, int32_t bits_per_pixel,
                      void* source, int32_t source_stride_bytes, bool flip);
  // Pixels whose low 24 bits equal the key's become transparent.
  bool ColorKey(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t key, const void* source, int32_t bits_per_pixel,
                int32_t source_stride_bytes);

  // Copies the clipped source rectangle to a device context.
  bool DrawToDC(HDC dc, int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t sx, int32_t sy, int32_t sw,
                int32_t sh) const;

  // Image files (the writers live with the codecs).
  bool WriteQmx(HANDLE file, bool compress) const;
  bool SaveQmx(const char* path, bool compress) const;
  bool SaveBmp(const char* path) const;
  bool SavePng(const char* path) const;
  bool SaveJpg(const char* path) const;
  bool SaveTga(const char* path) const;

 protected:
  using OpacityBlit = bool (Bitmap::*)(int32_t, int32_t, const Bitmap&, int32_t, int32_t, int32_t, int32_t,
                                       uint32_t);
  // The tiling of every mode; a null blit draws nothing and reports true.
  // Without `clip_first` the tiles are laid from (dx, dy) as given and only
  // each tile's blit clips (the later generations' tiling).
  bool TileBlit(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap& src, int32_t sx, int32_t sy,
                int32_t sw, int32_t sh, const RECT* clip, bool clip_first, OpacityBlit blit, uint32_t opacity);

 private:
  // TileBlit's bands of tile rows, each one blit from a strip of repeated
  // tile rows; false (nothing drawn) where the tiles are too few or the strip
  // too large for it to pay.
  bool TileBands(const Bitmap& src, int64_t dx, int32_t sx, int32_t sy, int32_t tile_w, int32_t tile_h,
                 int64_t reach_left, int64_t reach_right, int64_t reach_top, int64_t reach_bottom, int64_t dy,
                 int64_t first_row, int64_t last_row, int64_t columns, OpacityBlit blit, uint32_t opacity);
  using RowKernel = void (*)(uint32_t*, const uint32_t*, int32_t, uint32_t);
  // Clips, then runs the kernel over every row; false when nothing is left.
  bool BlitRows(int32_t dx, int32_t dy, const Bitmap& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                RowKernel kernel, uint32_t arg);
  // Clips both rectangles; false when nothing is left.
  bool ClipBoth(int32_t* dx, int32_t* dy, const Bitmap& src, int32_t* sx, int32_t* sy, int32_t* w,
                int32_t* h) const;
  void BlendPixelAt(int32_t x, int32_t y, uint32_t color);
  // The owned block of the constructors, its pixels unwritten or zero.
  void AllocateBlock(int32_t width, int32_t height, bool zeroed);

  BitmapBlockHeader* block_ = nullptr;
  uint32_t* pixels_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t stride_ = 0;
  int32_t strideBytes_ = 0;
  bool shared_ = false;
};

// The per-pixel colour blend of fills and lines.
uint32_t BlendPixel(uint32_t pixel, uint32_t color);

// Line clipping against a rectangle record {L, T, R, B} (right and bottom
// exclusive); the end points may come back exchanged.
bool ClipLine(int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1, const RECT& clip);
bool DrawLineClipped(Bitmap* bitmap, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color,
                     const RECT& clip);
// Edges with inclusive corners: top, right, bottom, left.
bool DrawRectClipped(Bitmap* bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color,
                     const RECT& clip);

}  // namespace engine
