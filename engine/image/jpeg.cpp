// JPEG through libjpeg: decoding from a memory block whose missing tail
// reads as an end-of-image marker, and the quality-80 writer.
#include "engine/image/grow_buffer.h"
#include "engine/image/image_codecs.h"
#include "image/decoded_bitmap.h"
#include "image/stdio_file.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <memory>

namespace engine {
namespace {

struct JpegErrors {
  jpeg_error_mgr manager;
  jmp_buf recovery;
};

void JpegErrorExit(j_common_ptr info) {
  (*info->err->output_message)(info);
  longjmp(reinterpret_cast<JpegErrors*>(info->err)->recovery, 1);
}

struct BlockSource {
  jpeg_source_mgr manager;
  const JOCTET* data;
  size_t size;
  bool started;
};

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void JpegInitSource(j_decompress_ptr info) { reinterpret_cast<BlockSource*>(info->src)->started = true; }

boolean JpegFillInputBuffer(j_decompress_ptr info) {
  auto* source = reinterpret_cast<BlockSource*>(info->src);
  if (source->started && source->data != nullptr) {
    source->started = false;
    if (source->size == 0) ERREXIT(info, JERR_INPUT_EMPTY);
    source->manager.next_input_byte = source->data;
    source->manager.bytes_in_buffer = source->size;
    source->data = nullptr;
    return TRUE;
  }
  // Past the end of the block: the data is cut short.
  WARNMS(info, JWRN_JPEG_EOF);
  source->manager.next_input_byte = kEndOfImage;
  source->manager.bytes_in_buffer = sizeof kEndOfImage;
  return TRUE;
}

void JpegSkipInputData(j_decompress_ptr info, long count) {
  auto* source = reinterpret_cast<BlockSource*>(info->src);
  if (count <= 0) return;
  while (count > static_cast<long>(source->manager.bytes_in_buffer)) {
    count -= static_cast<long>(source->manager.bytes_in_buffer);
    JpegFillInputBuffer(info);
  }
  source->manager.next_input_byte += count;
  source->manager.bytes_in_buffer -= static_cast<size_t>(count);
}

void JpegTermSource(j_decompress_ptr) {}

struct DecodedJpeg {
  JDIMENSION width = 0;
  JDIMENSION height = 0;
  uint32_t* pixels = nullptr;
};

// Plain data only between the recovery point and the end: an error jumps
// back over no destructors.
bool DecodeJpeg(const void* data, size_t size, DecodedJpeg* out) {
  jpeg_decompress_struct info{};
  JpegErrors errors;
  BlockSource source{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegErrorExit;
  if (setjmp(errors.recovery)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info);
  source.manager.init_source = JpegInitSource;
  source.manager.fill_input_buffer = JpegFillInputBuffer;
  source.manager.skip_input_data = JpegSkipInputData;
  source.manager.resync_to_restart = jpeg_resync_to_restart;
  source.manager.term_source = JpegTermSource;
  source.data = static_cast<const JOCTET*>(data);
  source.size = size;
  info.src = &source.manager;
  jpeg_read_header(&info, TRUE);
  if (!ImageSizeAllowed(info.image_width, info.image_height)) ERREXIT(&info, JERR_IMAGE_TOO_BIG);
  jpeg_start_decompress(&info);
  int components = info.output_components;
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                            info.output_width * static_cast<JDIMENSION>(components), 1);
  uint8_t* buffer = nullptr;
  try {
    buffer = SharedDecodeBuffer().Reserve(size_t{info.output_width} * info.output_height * 4);
  } catch (const std::exception&) {
  }
  if (buffer == nullptr) ERREXIT(&info, JERR_OUT_OF_MEMORY);
  auto* pixels = reinterpret_cast<uint32_t*>(buffer);
  while (info.output_scanline < info.output_height) {
    uint32_t* target = pixels + size_t{info.output_scanline} * info.output_width;
    jpeg_read_scanlines(&info, row, 1);
    const JSAMPLE* sample = row[0];
    for (JDIMENSION x = 0; x < info.output_width; ++x, sample += components) {
      target[x] = components == 1 ? 0xFF000000u | sample[0] * 0x010101u
                                  : 0xFF000000u | uint32_t{sample[0]} << 16 | uint32_t{sample[1]} << 8 | sample[2];
    }
  }
  out->width = info.output_width;
  out->height = info.output_height;
  out->pixels = pixels;
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

Bitmap* LoadJpegImage(const void* data, DWORD size) {
  if (data == nullptr || size == 0) return nullptr;
  SharedDecodeScope scope;
  DecodedJpeg decoded;
  if (!DecodeJpeg(data, size, &decoded)) return nullptr;
  return BitmapFromBuffer(static_cast<int32_t>(decoded.width), static_cast<int32_t>(decoded.height), 32,
                          decoded.pixels, static_cast<int32_t>(decoded.width * 4), false);
}

namespace {

bool EncodeJpeg(FILE* file, const uint32_t* pixels, int32_t stride, int32_t width, int32_t height, JSAMPLE* row) {
  jpeg_compress_struct info{};
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegErrorExit;
  if (setjmp(errors.recovery)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 80, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const uint32_t* source = pixels + static_cast<ptrdiff_t>(info.next_scanline) * stride;
    for (int32_t x = 0; x < width; ++x) {
      row[3 * x] = static_cast<JSAMPLE>(source[x] >> 16);
      row[3 * x + 1] = static_cast<JSAMPLE>(source[x] >> 8);
      row[3 * x + 2] = static_cast<JSAMPLE>(source[x]);
    }
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

bool WriteJpegFile(FILE* file, const uint32_t* pixels, int32_t stride, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return false;
  std::unique_ptr<JSAMPLE[]> row(new (std::nothrow) JSAMPLE[static_cast<size_t>(width) * 3]);
  if (!row) return false;
  return EncodeJpeg(file, pixels, stride, width, height, row.get());
}

bool Bitmap::SaveJpg(const char* path) const {
  if (pixels_ == nullptr) return false;
  return SaveThroughStdio(path, [this](FILE* f) { return WriteJpegFile(f, pixels_, stride_, width_, height_); });
}

}  // namespace engine
