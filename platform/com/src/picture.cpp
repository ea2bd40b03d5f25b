#include "picture.h"

#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

namespace platform::com {

namespace {

constexpr int kMaxSide = 8192;

bool DecodePng(const std::string& bytes, int* w, int* h, std::vector<uint32_t>* pixels, bool* alpha) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    return false;
  }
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

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

bool DecodeJpeg(const std::string& bytes, int* w, int* h, std::vector<uint32_t>* pixels) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  std::vector<uint32_t>* out = pixels;
  std::vector<unsigned char>* row = new std::vector<unsigned char>;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    delete row;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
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

}  // namespace

Picture::~Picture() = default;

std::shared_ptr<Picture> Picture::Decode(const std::string& bytes) {
  auto picture = std::shared_ptr<Picture>(new Picture);
  bool ok = false;
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1A\n", 8) == 0) {
    ok = DecodePng(bytes, &picture->width_, &picture->height_, &picture->pixels_, &picture->alpha_);
  } else if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xFF\xD8\xFF", 3) == 0) {
    ok = DecodeJpeg(bytes, &picture->width_, &picture->height_, &picture->pixels_);
  }
  return ok ? picture : nullptr;
}

void Picture::Draw(HDC dc, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (!bitmap_) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0));
    if (!bitmap_ || !bits) return;
    std::memcpy(bits, pixels_.data(), pixels_.size() * sizeof(uint32_t));
  }
  gdi::OwnedDC source(CreateCompatibleDC(dc));
  gdi::ScopedSelect with_bitmap(source.get(), bitmap_.get());
  if (alpha_) {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, x, y, w, h, source.get(), 0, 0, width_, height_, blend);
  } else {
    const int old_mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, w, h, source.get(), 0, 0, width_, height_, SRCCOPY);
    SetStretchBltMode(dc, old_mode);
  }
}

}  // namespace platform::com
