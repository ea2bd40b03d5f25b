/*
 * Decodes PNG, JPEG and GIF data into one pixel format and paints the result through GDI.
 * Picture::Decode picks a decoder by the leading bytes, and each decoder fills in the size and the
 * top-down pixels. The PNG and GIF decoders also report whether any pixel is transparent, and Draw
 * uses that to choose between blending and a plain stretch. Draw builds the GDI bitmap on first
 * use and keeps it for later calls.
 */
#include "picture.h"

#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace platform::com {

namespace {

// Bounds each side before pixels are allocated: 8192 x 8192 at 4 bytes is 256 MiB.
constexpr int kMaxSide = 8192;

bool DecodePng(const std::string& bytes, int* w, int* h, std::vector<uint32_t>* pixels, bool* alpha) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  // libpng refuses an image structure whose version is not set.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    return false;
  }
  // Byte order B, G, R, A reads as 0xAARRGGBB in a little-endian uint32_t, which is why alpha is p
  // >> 24 below.
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> out(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  bool any_alpha = false;
  for (uint32_t& p : out) {
    const uint32_t a = p >> 24;
    if (a != 255) {
      any_alpha = true;
      // AlphaBlend expects colours already multiplied by alpha: red 200 at alpha 128 becomes 200 *
      // 128 / 255 = 100. Opaque pixels would not change and are skipped.
      const uint32_t b = (p & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255, r = ((p >> 16) & 0xFF) * a / 255;
      p = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  *w = static_cast<int>(image.width);
  *h = static_cast<int>(image.height);
  *pixels = std::move(out);
  *alpha = any_alpha;
  return true;
}

// manager must stay the first member, because OnJpegError casts the library's pointer to it back
// to the whole structure.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process. An error handler must not return, so
// it jumps back into DecodeJpeg.
void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

bool DecodeJpeg(const std::string& bytes, int* w, int* h, std::vector<uint32_t>* pixels) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  std::vector<uint32_t>* out = pixels;
  // Held by pointer and allocated before setjmp, because longjmp runs no destructors; each way out
  // below deletes it.
  std::vector<unsigned char>* row = new std::vector<unsigned char>;
  // Reached a second time when a libjpeg call fails. Pixels may be partly filled by then, and
  // Picture::Decode discards them on false.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    delete row;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Must come after jpeg_read_header, which sets the defaults, and before jpeg_start_decompress,
  // which uses them.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxSide ||
      info.output_height > kMaxSide || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    delete row;
    return false;
  }
  out->assign(static_cast<size_t>(info.output_width) * info.output_height, 0);
  row->resize(static_cast<size_t>(info.output_width) * 3);
  while (info.output_scanline < info.output_height) {
    unsigned char* line = row->data();
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    const unsigned y = info.output_scanline;
    jpeg_read_scanlines(&info, &line, 1);
    for (unsigned x = 0; x < info.output_width; ++x) {
      const unsigned char* p = line + x * 3;
      (*out)[static_cast<size_t>(y) * info.output_width + x] = 0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2];
    }
  }
  *w = static_cast<int>(info.output_width);
  *h = static_cast<int>(info.output_height);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  delete row;
  return true;
}

// GIF: the first frame on the logical screen, transparent where the frame
// leaves the screen uncovered or names its transparent colour.
struct GifReader {
  const std::string* bytes;
  size_t pos = 0;
};

// Returns fewer bytes than asked at the end of the data, which giflib treats as a read error. The
// limit keeps pos from passing the end of the string.
int ReadGifBytes(GifFileType* file, GifByteType* out, int count) {
  auto* reader = static_cast<GifReader*>(file->UserData);
  const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), reader->bytes->size() - reader->pos);
  std::memcpy(out, reader->bytes->data() + reader->pos, n);
  reader->pos += n;
  return static_cast<int>(n);
}

bool DecodeGif(const std::string& bytes, int* w, int* h, std::vector<uint32_t>* pixels, bool* alpha) {
  GifReader reader{&bytes};
  int error = 0;
  GifFileType* file = DGifOpen(&reader, ReadGifBytes, &error);
  if (!file) return false;
  // Closes the file on every return below. The frame, its colours and its raster belong to the
  // file, so they are usable only until then.
  struct Closer {
    GifFileType* file;
    ~Closer() { DGifCloseFile(file, nullptr); }
  } closer{file};
  if (DGifSlurp(file) != GIF_OK || file->ImageCount < 1) return false;
  const int width = file->SWidth, height = file->SHeight;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  const SavedImage& frame = file->SavedImages[0];
  const GifImageDesc& desc = frame.ImageDesc;
  // A frame's own colour table takes precedence over the one for the whole screen.
  const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : file->SColorMap;
  if (!colors || !frame.RasterBits) return false;
  GraphicsControlBlock control{};
  // Preset because a frame without a graphics control block leaves it unchanged; the value matches
  // no colour index.
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  DGifSavedExtensionToGCB(file, 0, &control);
  std::vector<uint32_t> out(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // A frame that does not match the screen exactly may leave pixels at 0, which is fully
  // transparent.
  bool any_alpha = desc.Left != 0 || desc.Top != 0 || desc.Width != width || desc.Height != height;
  for (int y = 0; y < desc.Height; ++y) {
    const int sy = desc.Top + y;
    if (sy < 0 || sy >= height) continue;
    for (int x = 0; x < desc.Width; ++x) {
      const int sx = desc.Left + x;
      // Frames may reach beyond the screen; those pixels are dropped, as they would land outside
      // out.
      if (sx < 0 || sx >= width) continue;
      const int index = frame.RasterBits[static_cast<size_t>(y) * static_cast<size_t>(desc.Width) + x];
      if (index == control.TransparentColor || index >= colors->ColorCount) {
        any_alpha = true;
        continue;
      }
      const GifColorType& c = colors->Colors[index];
      out[static_cast<size_t>(sy) * static_cast<size_t>(width) + sx] =
          0xFF000000u | (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue;
    }
  }
  *w = width;
  *h = height;
  *pixels = std::move(out);
  *alpha = any_alpha;
  return true;
}

}  // namespace

HBITMAP CreateTopDownDib(int w, int h, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  // A negative height puts the top row first, the order the decoders write.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  *bits = nullptr;
  return CreateDIBSection(0, &info, DIB_RGB_COLORS, bits, 0, 0);
}

Picture::~Picture() = default;

std::shared_ptr<Picture> Picture::Decode(const std::string& bytes) {
  auto picture = std::shared_ptr<Picture>(new Picture);
  bool ok = false;
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1A\n", 8) == 0) {
    ok = DecodePng(bytes, &picture->width_, &picture->height_, &picture->pixels_, &picture->alpha_);
  } else if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xFF\xD8\xFF", 3) == 0) {
    ok = DecodeJpeg(bytes, &picture->width_, &picture->height_, &picture->pixels_);
  } else if (bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 ||
                                   std::memcmp(bytes.data(), "GIF89a", 6) == 0)) {
    ok = DecodeGif(bytes, &picture->width_, &picture->height_, &picture->pixels_, &picture->alpha_);
  }
  // A failed decode drops the half-filled picture, so callers see null or a complete one.
  return ok ? picture : nullptr;
}

void Picture::Draw(HDC dc, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (!bitmap_) {
    void* bits = nullptr;
    bitmap_.Reset(CreateTopDownDib(width_, height_, &bits));
    if (!bitmap_ || !bits) return;
    // One copy is enough: 32-bit DIB rows carry no padding, so both layouts match.
    std::memcpy(bits, pixels_.data(), pixels_.size() * sizeof(uint32_t));
  }
  gdi::OwnedDC source(CreateCompatibleDC(dc));
  // Declared after source, so the selection ends before the DC is deleted.
  gdi::ScopedSelect with_bitmap(source.get(), bitmap_.get());
  if (alpha_) {
    // A constant alpha of 255 adds no fading; only the pixels' own alpha counts.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, x, y, w, h, source.get(), 0, 0, width_, height_, blend);
  } else {
    // Drops surplus rows and columns when shrinking; the default mode would combine them with AND
    // and darken the picture.
    const int old_mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, w, h, source.get(), 0, 0, width_, height_, SRCCOPY);
    SetStretchBltMode(dc, old_mode);
  }
}

}  // namespace platform::com
