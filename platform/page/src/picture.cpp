/*
 * Turns the bytes of an image file into a 32-bit DIB section and draws it with GDI. Decode picks a
 * decoder from the leading bytes; the decoder learns the size from its library, asks PictureTarget
 * for pixels and fills them in. The size check sits in that one request, so it has to come before
 * any pixel is written. Draw chooses between blending and plain copying by the alpha flag the
 * decoder left.
 */
#include "picture.h"

#include "platform/page/browser.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstring>

namespace platform::com {

namespace {

// Longest side in pixels. It also keeps the products in Allocate small: 4 * 8192 * 8192 is
// 268435456.
constexpr int kMaxSide = 8192;

std::atomic<uint64_t> g_max_pixels{PictureLimits{}.pixels};
std::atomic<uint64_t> g_max_page_bytes{PictureLimits{}.page_bytes};

}  // namespace

void SetPictureLimits(const PictureLimits& limits) {
  // A zero in either field puts that limit back to its default.
  const PictureLimits defaults;
  g_max_pixels = limits.pixels ? limits.pixels : defaults.pixels;
  g_max_page_bytes = limits.page_bytes ? limits.page_bytes : defaults.page_bytes;
}

PictureLimits CurrentPictureLimits() { return PictureLimits{g_max_pixels.load(), g_max_page_bytes.load()}; }

// The picture being decoded: its section is made once the decoder knows the
// size and the size is allowed.
class PictureTarget {
 public:
  PictureTarget(Picture* picture, uint64_t max_pixels, uint64_t max_bytes)
      : picture_(picture), max_pixels_(max_pixels), max_bytes_(max_bytes) {}
  // The picture's pixels, zeroed; null when the size is refused.
  uint32_t* Allocate(uint64_t w, uint64_t h) {
    // The sides are tested before the products, so w * h is only computed for sides up to 8192. A
    // 300 x 200 picture counts as 60000 pixels and 240000 bytes.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || w * h > max_pixels_ || 4 * w * h > max_bytes_)
      return nullptr;
    void* bits = nullptr;
    picture_->bitmap_.Reset(CreateTopDownDib(static_cast<int>(w), static_cast<int>(h), &bits));
    if (!picture_->bitmap_ || !bits) {
      picture_->bitmap_.Reset();
      return nullptr;
    }
    picture_->width_ = static_cast<int>(w);
    picture_->height_ = static_cast<int>(h);
    // The pixels belong to the DIB section, so bits_ is good only while bitmap_ holds it.
    picture_->bits_ = static_cast<uint32_t*>(bits);
    return picture_->bits_;
  }
  void SetAlpha(bool alpha) { picture_->alpha_ = alpha; }

 private:
  Picture* picture_;
  uint64_t max_pixels_;
  uint64_t max_bytes_;
};

namespace {

bool DecodePng(const std::string& bytes, PictureTarget* target) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  uint32_t* out = target->Allocate(image.width, image.height);
  if (!out) {
    // A successful begin leaves libpng state in image, which has to be freed when the size is
    // refused.
    png_image_free(&image);
    return false;
  }
  // The begin call fills in the file's own format, so the wanted one is set after it.
  image.format = PNG_FORMAT_BGRA;
  if (!png_image_finish_read(&image, nullptr, out, 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  bool any_alpha = false;
  const size_t count = static_cast<size_t>(image.width) * image.height;
  for (size_t i = 0; i < count; ++i) {
    uint32_t& p = out[i];
    const uint32_t a = p >> 24;
    if (a != 255) {
      any_alpha = true;
      // AlphaBlend expects colours already multiplied by alpha. For 0x80FF0000, a is 128 and r is
      // 255 * 128 / 255 = 128, so the pixel becomes 0x80800000.
      const uint32_t b = (p & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255, r = ((p >> 16) & 0xFF) * a / 255;
      p = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  target->SetAlpha(any_alpha);
  return true;
}

struct JpegError {
  // Must stay the first member: OnJpegError casts the library's pointer to it back to the whole
  // JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Rows come through the library's own row buffer (freed with the
// decompressor), so a jump out of the library leaves nothing behind.
bool DecodeJpeg(const std::string& bytes, PictureTarget* target) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  // setjmp returns 0 at first and 1 after a jump, so this block is the way out for errors raised
  // by the library calls below.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Reading the header sets a default colour space, so the choice is made after it and before
  // decompression starts.
  info.out_color_space = JCS_RGB;
  uint32_t* out = target->Allocate(info.image_width, info.image_height);
  if (!out) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  // The pixels were allocated for the image size, while the loop below steps by the output size
  // and three bytes a pixel, so these must agree.
  if (info.output_width != info.image_width || info.output_height != info.image_height ||
      info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                            info.output_width * 3, 1);
  while (info.output_scanline < info.output_height) {
    // Taken before the read, which moves output_scanline on to the next row.
    const unsigned y = info.output_scanline;
    jpeg_read_scanlines(&info, row, 1);
    const unsigned char* line = row[0];
    for (unsigned x = 0; x < info.output_width; ++x) {
      const unsigned char* p = line + x * 3;
      // Red 255, green 128, blue 0 gives 0xFFFF8000. Every pixel is opaque, so alpha_ stays false.
      out[static_cast<size_t>(y) * info.output_width + x] = 0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// GIF: the first frame on the logical screen, transparent where the frame
// leaves the screen uncovered or names its transparent colour.
struct GifReader {
  const std::string* bytes;
  size_t pos = 0;
};

int ReadGifBytes(GifFileType* file, GifByteType* out, int count) {
  auto* reader = static_cast<GifReader*>(file->UserData);
  // Fewer bytes than asked for tell giflib that the data has ended.
  const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), reader->bytes->size() - reader->pos);
  std::memcpy(out, reader->bytes->data() + reader->pos, n);
  reader->pos += n;
  return static_cast<int>(n);
}

bool DecodeGif(const std::string& bytes, PictureTarget* target) {
  GifReader reader{&bytes};
  int error = 0;
  GifFileType* file = DGifOpen(&reader, ReadGifBytes, &error);
  if (!file) return false;
  // Closes the file on every return below. The frames and colour maps belong to it, so references
  // to them last until the function ends.
  struct Closer {
    GifFileType* file;
    ~Closer() { DGifCloseFile(file, nullptr); }
  } closer{file};
  const int width = file->SWidth, height = file->SHeight;
  if (width <= 0 || height <= 0) return false;
  uint32_t* out = target->Allocate(static_cast<uint64_t>(width), static_cast<uint64_t>(height));
  if (!out || DGifSlurp(file) != GIF_OK || file->ImageCount < 1) return false;
  const SavedImage& frame = file->SavedImages[0];
  const GifImageDesc& desc = frame.ImageDesc;
  const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : file->SColorMap;
  if (!colors || !frame.RasterBits) return false;
  GraphicsControlBlock control{};
  // Stands for frames without a control block; raster indexes run from 0 to 255 and cannot match
  // it.
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  DGifSavedExtensionToGCB(file, 0, &control);
  // A 50 x 50 frame on a 100 x 100 screen leaves pixels zeroed, which is fully transparent, so the
  // picture needs blending even if the frame is opaque.
  bool any_alpha = desc.Left != 0 || desc.Top != 0 || desc.Width != width || desc.Height != height;
  for (int y = 0; y < desc.Height; ++y) {
    const int sy = desc.Top + y;
    if (sy < 0 || sy >= height) continue;
    for (int x = 0; x < desc.Width; ++x) {
      const int sx = desc.Left + x;
      if (sx < 0 || sx >= width) continue;
      const int index = frame.RasterBits[static_cast<size_t>(y) * static_cast<size_t>(desc.Width) + x];
      // An index past the colour map has no colour to look up and counts as transparent too.
      if (index == control.TransparentColor || index >= colors->ColorCount) {
        any_alpha = true;
        continue;
      }
      const GifColorType& c = colors->Colors[index];
      out[static_cast<size_t>(sy) * static_cast<size_t>(width) + sx] =
          0xFF000000u | (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue;
    }
  }
  target->SetAlpha(any_alpha);
  return true;
}

}  // namespace

HBITMAP CreateTopDownDib(int w, int h, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  // A negative height puts the top row first, so pixel (x, y) is at y * w + x.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  *bits = nullptr;
  return CreateDIBSection(0, &info, DIB_RGB_COLORS, bits, 0, 0);
}

Picture::~Picture() = default;

std::shared_ptr<Picture> Picture::Decode(const std::string& bytes, uint64_t max_pixels, uint64_t max_bytes) {
  auto picture = std::shared_ptr<Picture>(new Picture);
  PictureTarget target(picture.get(), max_pixels, max_bytes);
  bool ok = false;
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1A\n", 8) == 0) {
    ok = DecodePng(bytes, &target);
  } else if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xFF\xD8\xFF", 3) == 0) {
    ok = DecodeJpeg(bytes, &target);
  } else if (bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 ||
                                   std::memcmp(bytes.data(), "GIF89a", 6) == 0)) {
    ok = DecodeGif(bytes, &target);
  }
  // A decoder can fail after the pixels were made; the half-filled picture is dropped here.
  return ok ? picture : nullptr;
}

void Picture::Draw(HDC dc, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || !bitmap_) return;
  gdi::OwnedDC source(CreateCompatibleDC(dc));
  // Declared after source and so destroyed first, while the DC still exists.
  gdi::ScopedSelect with_bitmap(source.get(), bitmap_.get());
  if (alpha_) {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, x, y, w, h, source.get(), 0, 0, width_, height_, blend);
  } else {
    // The DC is the caller's, so its stretch mode is put back after the copy.
    const int old_mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, w, h, source.get(), 0, 0, width_, height_, SRCCOPY);
    SetStretchBltMode(dc, old_mode);
  }
}

}  // namespace platform::com
