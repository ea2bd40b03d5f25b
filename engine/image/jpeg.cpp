// JPEG through libjpeg: decoding from a memory block, which refuses data
// that ends before the last scan line, and the quality-80 writer.
#include "engine/image/image_codecs.h"
#include "image/decoded_bitmap.h"
#include "image/decoder_notes.h"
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

// The library's message text, through DecoderNote.
void JpegOutput(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, text);
  DecoderNote("", text);
}

// Warnings that mean the entropy data stopped before the picture did: the
// library would go on with grey blocks, the decoder refuses the picture.
void JpegMessage(j_common_ptr info, int level) {
  if (level < 0 && (info->err->msg_code == JWRN_HIT_MARKER || info->err->msg_code == JWRN_JPEG_EOF)) {
    info->err->msg_code = JERR_INPUT_EOF;
    JpegErrorExit(info);
  }
  if (level < 0) ++info->err->num_warnings;
}

struct BlockSource {
  jpeg_source_mgr manager;
  const JOCTET* data;
  size_t size;
  bool started;
  // Every scan line is out: only the end marker may still be missing.
  bool rows_done;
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
  // Past the end of the block: a picture cut short is refused; one whose
  // rows are all there, or whose single scan is in its last two rows of
  // blocks (the upsampler reads one row ahead),
  // and which only lacks its end marker is taken.
  const bool last_blocks = !info->progressive_mode && info->output_height > 0 &&
                           info->output_scanline + JDIMENSION(2 * info->max_v_samp_factor * DCTSIZE) >= info->output_height;
  if (!source->rows_done && !last_blocks) ERREXIT(info, JERR_INPUT_EOF);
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

// The library's colour spaces whose output it can give as B, G, R, A bytes
// (the Bitmap's words); others are read as three samples and packed.
bool ConvertsToBgra(J_COLOR_SPACE space) {
  return space == JCS_GRAYSCALE || space == JCS_YCbCr || space == JCS_RGB;
}

// Decodes straight into the rows of a new Bitmap: a row is written when the
// library gives it, so a picture cut short costs the rows its data held.
// Plain data only between the recovery point and the end: an error jumps
// back over no destructors.
Bitmap* DecodeJpeg(const void* data, size_t size) {
  jpeg_decompress_struct info{};
  JpegErrors errors;
  BlockSource source{};
  Bitmap* volatile target = nullptr;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegErrorExit;
  errors.manager.emit_message = JpegMessage;
  errors.manager.output_message = JpegOutput;
  if (setjmp(errors.recovery)) {
    jpeg_destroy_decompress(&info);
    delete target;
    return nullptr;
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
  const bool direct = ConvertsToBgra(info.jpeg_color_space);
  if (direct) info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  const int components = info.output_components;
  JSAMPARRAY row = direct ? nullptr
                          : (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                      info.output_width * static_cast<JDIMENSION>(components), 1);
  target = NewUnfilledBitmap(static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height));
  if (target == nullptr) ERREXIT(&info, JERR_OUT_OF_MEMORY);
  while (info.output_scanline < info.output_height) {
    const auto y = static_cast<int32_t>(info.output_scanline);
    uint32_t* pixels = target->Row(y);
    if (direct) {
      JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(pixels)};
      jpeg_read_scanlines(&info, rows, 1);
    } else {
      jpeg_read_scanlines(&info, row, 1);
      const JSAMPLE* sample = row[0];
      for (JDIMENSION x = 0; x < info.output_width; ++x, sample += components)
        pixels[x] = 0xFF000000u | uint32_t{sample[0]} << 16 | uint32_t{sample[1]} << 8 | sample[2];
    }
    target->ClearStrideColumns(y);
  }
  source.rows_done = true;
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return target;
}

}  // namespace

Bitmap* LoadJpegImage(const void* data, DWORD size) {
  if (data == nullptr || size == 0) return nullptr;
  return DecodeJpeg(data, size);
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
