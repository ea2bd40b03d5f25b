/*
 * Builds whole image files in memory and returns them as byte strings. PNG and JPEG data goes
 * through libpng and libjpeg; the BMP, TGA and QMX headers are written field by field, with the
 * caller's bytes appended as given. Those three encoders do not compare header and body, so the
 * two can disagree.
 */
#include "image_fixture.h"

#include <png.h>

#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>

namespace engine::test {
namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
// A null flush function would make libpng install its default one, which treats the io pointer as
// a FILE*; here it is a std::string*.
void NoFlush(png_structp) {}
// An error function of libpng must not return, so this one throws.
void FixtureError(png_structp, png_const_charp text) { throw std::runtime_error(text); }

// Writes the low `bytes` bytes, lowest first: 0x1234 with 2 gives 34 12. Higher bits are dropped,
// and `bytes` must not exceed 8, the size of the value.
void Put(std::string* out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>(value >> (8 * i)));
}

}  // namespace

std::string EncodePng(const PngSpec& spec) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FixtureError, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendToString, NoFlush);
  png_set_IHDR(png, info, spec.width, spec.height, spec.depth, spec.colour_type,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // An incomplete last triple is left out: 7 bytes give the entries at 0 and 3, as 6 + 2 < 7
  // fails.
  for (size_t i = 0; i + 2 < spec.palette.size(); i += 3)
    palette.push_back(png_color{spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!spec.transparency.empty())
    png_set_tRNS(png, info, spec.transparency.data(), static_cast<int>(spec.transparency.size()), nullptr);
  png_write_info(png, info);
  // The row size comes from the data, so height must not be 0: 24 bytes over 2 rows give 12 each.
  size_t row_bytes = spec.pixels.size() / spec.height;
  int passes = png_set_interlace_handling(png);
  // Adam7 takes 7 passes. libpng wants every full row again in each pass and picks that pass's
  // pixels itself.
  for (int pass = 0; pass < passes; ++pass)
    for (uint32_t y = 0; y < spec.height; ++y) png_write_row(png, spec.pixels.data() + y * row_bytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string EncodeJpeg(uint32_t width, uint32_t height, int components, const std::vector<uint8_t>& samples,
                       int quality, bool progressive) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // Reads in_color_space, so that is set first; it also resets quality and scan settings, so those
  // calls follow.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < height) {
    JSAMPROW row = const_cast<JSAMPLE*>(samples.data() + size_t{info.next_scanline} * width * components);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The buffer is libjpeg's allocation and outlives the destroy call, so it is copied here and
  // then freed by hand.
  std::string out(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

std::string EncodeBmp(const BmpSpec& spec) {
  std::string out = "BM";
  uint32_t offset = static_cast<uint32_t>(spec.pixel_offset);
  Put(&out, static_cast<uint32_t>(54 + spec.rows.size()), 4);
  Put(&out, 0, 4);
  Put(&out, offset, 4);
  Put(&out, 40, 4);
  Put(&out, static_cast<uint32_t>(spec.width), 4);
  Put(&out, static_cast<uint32_t>(spec.height), 4);
  Put(&out, 1, 2);
  Put(&out, static_cast<uint32_t>(spec.bits), 2);
  Put(&out, spec.compression, 4);
  Put(&out, static_cast<uint32_t>(spec.image_size < 0 ? spec.rows.size() : spec.image_size), 4);
  Put(&out, 3780, 4);
  Put(&out, 3780, 4);
  Put(&out, 0, 4);
  Put(&out, 0, 4);
  // The rows start at byte 54 (14 bytes up to the offset field, then 40) whatever pixel_offset
  // says.
  out.append(reinterpret_cast<const char*>(spec.rows.data()), spec.rows.size());
  return out;
}

std::string EncodeTga(uint16_t width, uint16_t height, uint8_t descriptor, const std::vector<uint32_t>& stored_rows,
                      uint8_t image_type, uint8_t depth) {
  std::string out;
  out.push_back(0);
  out.push_back(0);
  out.push_back(static_cast<char>(image_type));
  Put(&out, 0, 5);
  Put(&out, 0, 4);
  Put(&out, width, 2);
  Put(&out, height, 2);
  out.push_back(static_cast<char>(depth));
  out.push_back(static_cast<char>(descriptor));
  // Each word takes 4 bytes whatever `depth` says; 0xAARRGGBB is stored as B, G, R, A.
  return out + WordBytes(stored_rows);
}

std::string EncodeQmx(uint32_t width, uint32_t height, uint32_t stride_bytes, uint8_t compression,
                      const std::string& body, int64_t data_size) {
  std::string out = "\x89QMX";
  Put(&out, 0x020004B8, 4);
  Put(&out, 16, 4);
  Put(&out, 0, 4);
  Put(&out, 48, 4);
  Put(&out, width, 4);
  Put(&out, height, 4);
  Put(&out, stride_bytes, 4);
  out.push_back(4);
  out.push_back(32);
  out.push_back(static_cast<char>(compression));
  out.push_back(0);
  // A negative data_size stands for the body's real length; other values go into the header
  // unchecked.
  Put(&out, static_cast<uint32_t>(data_size < 0 ? body.size() : data_size), 4);
  Put(&out, 0, 8);
  return out + body;
}

std::string WordBytes(const std::vector<uint32_t>& words) {
  std::string out;
  for (uint32_t w : words) Put(&out, w, 4);
  return out;
}

}  // namespace engine::test
