// PNG pictures of bitmaps, DCs and window surfaces.
#include "gdi_internal.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace platform::gdi {

namespace {

// Closes the stream on each return path of its user. A failed open leaves f null, which callers
// must test before handing it on.
struct File {
  explicit File(const std::string& path, const char* mode) : f(std::fopen(path.c_str(), mode)) {}
  ~File() {
    if (f) std::fclose(f);
  }
  FILE* f;
};

// Writes the rows; false when libpng fails. `row` holds one row.
bool WritePng(FILE* f, const PixelBuffer& pixels, const RECT& area, bool opaque, uint32_t* row) {
  // libpng reports errors by jumping back to the setjmp below, which skips C++ destructors in
  // between. The row buffer and the stream therefore belong to the callers, and this function
  // keeps just plain values.
  int w = area.right - area.left, h = area.bottom - area.top;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    // Reached both when the info structure could not be made and when a later libpng call fails,
    // hence the test of info.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // A 32-bit pixel lies in memory as blue, green, red, alpha, while PNG wants red first. The swap
  // is requested after the header is written and applies to the rows that follow.
  png_set_bgr(png);
  for (int y = 0; y < h; ++y) {
    // Converts one row at a time, so a source of any supported depth needs just a single row of
    // extra memory.
    pixels.Read32(area.left, area.top + y, w, 1, row, 0);
    if (opaque) {
      // Drawing with raster operations leaves the top byte at 0, which a PNG reader would show as
      // fully transparent.
      for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
    }
    png_write_row(png, reinterpret_cast<png_const_bytep>(row));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WriteRegion(const PixelBuffer& pixels, const RECT& area, const std::string& path, bool opaque) {
  int w = area.right - area.left, h = area.bottom - area.top;
  // Tested before the file is opened, so an empty area neither creates a file nor truncates an
  // existing one.
  if (w <= 0 || h <= 0) return false;
  File file(path, "wb");
  if (!file.f) return false;
  std::vector<uint32_t> row(static_cast<size_t>(w));
  return WritePng(file.f, pixels, area, opaque, row.data());
}

// Reads into `out` once the size is known; false when libpng fails.
bool ReadPng(FILE* f, std::shared_ptr<PixelBuffer>* out, std::vector<png_bytep>* rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  // These requests turn the possible PNG layouts into four bytes per pixel: palettes and low grey
  // depths are expanded, 16-bit samples cut to 8, grey spread to three channels. The filler of
  // 0xFF is added where the picture has no alpha. Alpha from the file is kept as stored, without
  // premultiplying the colours.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_read_update_info(png, info);
  int w = static_cast<int>(png_get_image_width(png, info));
  int h = static_cast<int>(png_get_image_height(png, info));
  *out = PixelBuffer::Create(w, h, 32, true);
  // png_read_image writes this many bytes into each row, so the size must match the buffer's
  // before decoding starts.
  if (!*out || png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  rows->resize(static_cast<size_t>(h));
  // The row pointers lead straight into the pixel buffer, so decoding needs no second copy. The
  // full list is required because interlaced pictures visit rows more than once.
  for (int y = 0; y < h; ++y) (*rows)[static_cast<size_t>(y)] = (*out)->Row(y);
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool SavePng(const PixelBuffer& pixels, const std::string& linux_path, bool opaque) {
  return WriteRegion(pixels, RECT{0, 0, pixels.width(), pixels.height()}, linux_path, opaque);
}

std::shared_ptr<PixelBuffer> LoadPng(const std::string& linux_path) {
  File file(linux_path, "rb");
  if (!file.f) return nullptr;
  std::shared_ptr<PixelBuffer> result;
  std::vector<png_bytep> rows;
  // After a failure the buffer may exist but be partly filled; returning null drops it.
  if (!ReadPng(file.f, &result, &rows)) return nullptr;
  return result;
}

bool SaveBitmapPng(HBITMAP bitmap, const std::string& linux_path, bool opaque) {
  auto pixels = BitmapPixels(bitmap);
  return pixels && SavePng(*pixels, linux_path, opaque);
}

// The lock covers just the lookup of the surface and area. The shared pointer then keeps the
// pixels alive while the slower encoding runs without it.
bool SaveDCPng(HDC hdc, const std::string& linux_path) {
  std::shared_ptr<PixelBuffer> pixels;
  RECT area{0, 0, 0, 0};
  {
    std::lock_guard<std::recursive_mutex> lock(Lock());
    auto dc = FindDc(hdc);
    Paint paint;
    if (!dc || !Resolve(*dc, &paint)) return false;
    pixels = paint.pixels;
    if (dc->memory) {
      area = RECT{0, 0, pixels->width(), pixels->height()};
    } else {
      // Limits the picture to the visible part that lies on the surface. It is the bounding box,
      // so an irregular visible region brings in pixels around it. With nothing visible the box is
      // empty and WriteRegion returns false.
      area = dc->target->Visible().Intersect(RECT{0, 0, pixels->width(), pixels->height()}).bounds();
    }
  }
  return WriteRegion(*pixels, area, linux_path, true);
}

}  // namespace platform::gdi
