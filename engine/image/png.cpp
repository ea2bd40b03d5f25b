// PNG through libpng: decoding from a memory block (not interlaced) into
// the Bitmap's B, G, R, A bytes, and the writer of screenshots.
#include "engine/image/image_codecs.h"
#include "image/decoded_bitmap.h"
#include "image/decoder_notes.h"
#include "image/stdio_file.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>

namespace engine {
namespace {

struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t position;
};

void ReadFromBlock(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > reader->size - reader->position) png_error(png, "read past the end of the image block");
  std::memcpy(out, reader->data + reader->position, count);
  reader->position += count;
}

// The library's own texts and recovery, through DecoderNote.
void PngReadError(png_structp png, png_const_charp text) {
  DecoderNote("libpng error: ", text != nullptr ? text : "undefined");
  png_longjmp(png, 1);
}

void PngReadWarning(png_structp, png_const_charp text) { DecoderNote("libpng warning: ", text); }

// Decodes straight into the rows of a new Bitmap, one row at a time, so a
// picture cut short costs the rows its data held. Everything between the
// library's recovery point and its end lives in plain data: a library error
// jumps back here over no destructors.
Bitmap* DecodePng(MemoryReader* reader) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngReadError, PngReadWarning);
  if (png == nullptr) return nullptr;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return nullptr;
  }
  Bitmap* volatile target = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    delete target;
    return nullptr;
  }
  png_set_read_fn(png, reader, ReadFromBlock);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
  if (!ImageSizeAllowed(width, height) || interlace != PNG_INTERLACE_NONE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return nullptr;
  }
  png_set_strip_16(png);
  png_set_packing(png);
  if (colour == PNG_COLOR_TYPE_PALETTE && depth <= 8) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected row layout");
  target = NewUnfilledBitmap(static_cast<int32_t>(width), static_cast<int32_t>(height));
  if (target == nullptr) png_error(png, "no memory for the picture");
  for (png_uint_32 y = 0; y < height; ++y) {
    png_read_row(png, reinterpret_cast<png_bytep>(target->Row(static_cast<int32_t>(y))), nullptr);
    target->ClearStrideColumns(static_cast<int32_t>(y));
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return target;
}

void ThrowPngError(png_structp png, png_const_charp text) { throw VXR::PNGException(png, text); }
void IgnorePngWarning(png_structp, png_const_charp) {}

}  // namespace

Bitmap* LoadPngImage(const void* data, DWORD size) {
  if (data == nullptr || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0) return nullptr;
  MemoryReader reader{static_cast<const uint8_t*>(data), size, 0};
  return DecodePng(&reader);
}

// The error callback throws out of the library; the library is built to
// let exceptions pass (its frames hold no state of ours to unwind).
bool WritePngFile(FILE* file, const uint32_t* pixels, int32_t stride, int32_t width, int32_t height,
                  bool with_alpha) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ThrowPngError, IgnorePngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  try {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 with_alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (!with_alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_bgr(png);
    for (int32_t y = 0; y < height; ++y)
      png_write_row(png, reinterpret_cast<png_const_bytep>(pixels + static_cast<ptrdiff_t>(y) * stride));
    png_write_end(png, info);
  } catch (const VXR::PNGException&) {
    png_destroy_write_struct(&png, &info);
    throw;
  }
  png_destroy_write_struct(&png, &info);
  return true;
}

bool Bitmap::SavePng(const char* path) const {
  if (pixels_ == nullptr) return false;
  return SaveThroughStdio(path, [this](FILE* f) {
    try {
      return WritePngFile(f, pixels_, stride_, width_, height_, true);
    } catch (const VXR::PNGException&) {
      return false;
    }
  });
}

}  // namespace engine
