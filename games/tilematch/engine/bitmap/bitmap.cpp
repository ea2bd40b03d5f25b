#include "tilematch/engine/bitmap/bitmap.h"

#include "tilematch/engine/image/image_decoders.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace tilematch::engine {
namespace {

// The base constructor runs inside a try block of its own here: its
// exception becomes the integer 0 of this generation.
::engine::Bitmap MakeOwned(int32_t width, int32_t height, uint32_t colour) {
  try {
    return ::engine::Bitmap(width, height, colour);
  } catch (const VXR::BitmapException&) {
    throw 0;
  }
}

}  // namespace

Bitmap::Bitmap(int32_t width, int32_t height, uint32_t colour) : ::engine::Bitmap(MakeOwned(width, height, colour)) {}

void Bitmap::Attach(int32_t width, int32_t height, uint32_t* pixels, int32_t stride) {
  try {
    ::engine::Bitmap::Attach(width, height, pixels, stride);
  } catch (const VXR::BitmapException&) {
    throw 0;
  }
}

bool Bitmap::Blit(int32_t x, int32_t y, const Bitmap& source, int32_t sx, int32_t sy, int32_t w, int32_t h) {
  return PlainAlphaBlit(x, y, source, sx, sy, w, h);
}

bool Bitmap::CopyRect(int32_t x, int32_t y, const Bitmap& source, int32_t sx, int32_t sy, int32_t w, int32_t h) {
  return ::engine::Bitmap::Blit(x, y, source, sx, sy, w, h);
}

bool Bitmap::DrawRectOutline(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  if (GetPixels() == nullptr || !ClipRect(&x, &y, &w, &h)) return false;
  int32_t right = x + w - 1, bottom = y + h - 1;
  return DrawLine(x, y, right, y, colour) && DrawLine(right, y, right, bottom, colour) &&
         DrawLine(right, bottom, x, bottom, colour) && DrawLine(x, bottom, x, y, colour);
}

bool Bitmap::TileBlit(int32_t x, int32_t y, int32_t w, int32_t h, const Bitmap& source, uint32_t opacity, int32_t sx,
                      int32_t sy, int32_t tile_w, int32_t tile_h, const RECT* clip) {
  OpacityBlit blit = (opacity & 0xFF) == 0 ? nullptr : &::engine::Bitmap::AlphaBlit;
  ::engine::Bitmap::TileBlit(x, y, w, h, source, sx, sy, tile_w, tile_h, clip, false, blit, opacity);
  return false;
}

BOOL Bitmap::ColorKey(const void* source, int32_t source_stride_bytes, int32_t width, int32_t height, int32_t bits,
                      uint32_t key) {
  if (source == nullptr || GetPixels() == nullptr || width != GetWidth() || height != GetHeight()) return FALSE;
  return ::engine::Bitmap::ColorKey(0, 0, width, height, key, source, bits, source_stride_bytes);
}

BOOL Bitmap::CopyFromBuffer(void* source, int32_t source_stride_bytes, int32_t width, int32_t height, int32_t bits,
                            BOOL flip) {
  int32_t rows = height < 0 ? -height : height;
  if (source == nullptr || GetPixels() == nullptr || width <= 0 || rows == 0 || width > GetWidth() ||
      rows > GetHeight())
    return FALSE;
  return ::engine::Bitmap::CopyFromBuffer(0, 0, width, rows, 0, bits, source, source_stride_bytes, flip != 0);
}

BOOL Bitmap::DrawToDC(HDC dc, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h) const {
  if (GetPixels() == nullptr || !ClipRect(&sx, &sy, &w, &h) || !ClipRect(&x, &y, &w, &h)) return FALSE;
  return ::engine::Bitmap::DrawToDC(dc, x, y, w, h, sx, sy, w, h);
}

BOOL Bitmap::WriteQmx(HANDLE file, DWORD compress) const {
  return ::engine::WriteQmxFile(file, *this, (compress & 0xFF) == 1, QmxFormat());
}

Bitmap* CreateBitmap(int32_t width, int32_t height, uint32_t colour) {
  try {
    return new Bitmap(width, height, colour);
  } catch (int) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

BOOL BitmapColorKey(Bitmap* bitmap, const void* source, int32_t source_stride_bytes, int32_t width, int32_t height,
                    int32_t bits, uint32_t key) {
  return bitmap != nullptr && bitmap->ColorKey(source, source_stride_bytes, width, height, bits, key);
}

BOOL BitmapCopyRect(Bitmap* target, int32_t x, int32_t y, const Bitmap* source, int32_t sx, int32_t sy, int32_t w,
                    int32_t h) {
  return target != nullptr && source != nullptr && target->CopyRect(x, y, *source, sx, sy, w, h);
}

int32_t BitmapGetWidth(const Bitmap* bitmap, BOOL flag) {
  if (bitmap == nullptr) return 0;
  return flag == 0 ? bitmap->GetStride() : bitmap->GetWidth();
}

int32_t BitmapGetHeight(const Bitmap* bitmap) { return bitmap != nullptr ? bitmap->GetHeight() : 0; }

BOOL FreeBitmap(Bitmap* bitmap) {
  if (bitmap == nullptr) return FALSE;
  bitmap->Release();
  delete bitmap;
  return TRUE;
}

}  // namespace tilematch::engine
