// Image files: decoders from memory blocks to new Bitmaps, writers from
// pixels to open files, and the choice of decoder by the first bytes.
#pragma once

#include "engine/bitmap/bitmap.h"
#include "platform/wintypes.h"

#include <cstdio>
#include <string>

namespace VXR {

// Thrown from the PNG library's error callback while writing.
class PNGException : public std::exception {
 public:
  PNGException(const void* context, const char* text) : context_(context), text_(text ? text : "") {}
  const char* what() const noexcept override { return text_.c_str(); }
  const void* context() const noexcept { return context_; }

 private:
  const void* context_;
  std::string text_;
};

}  // namespace VXR

namespace engine {

// File types of the screenshot writers; any other value means QMX.
enum ImageFileType : uint32_t {
  kImageQmx = 18,
  kImageBmp = 19,
  kImagePng = 20,
  kImageJpg = 21,
  kImageTga = 22,
};

inline constexpr uint32_t kQmxHeaderSize = 48;
// Decoders refuse images larger than this on either side.
inline constexpr int32_t kMaxImageSide = 16384;
// Whether a decoder may allocate an image of this size: both sides 1 to
// kMaxImageSide and no more pixels than the limit in force (input_limits.h).
// Checked before anything is allocated.
bool ImageSizeAllowed(uint64_t width, uint64_t height);

// What tells the QMX files of one engine generation from another's: the
// version and format words of the header, and bytes 32 and 33 (the core
// writes 4 and 32; with `pitch_byte_first` they are the low byte of the row
// length in pixels and 4). Readers look at the two words only.
struct QmxDialect {
  uint32_t version;
  uint32_t format_word;
  bool pitch_byte_first;
};
// The core's files (the format word of this generation's qmx_format.h).
QmxDialect CoreQmxDialect();

// Decoders: a new owned Bitmap, or null (null data or size 0 included). The
// block is outside input; sizes in it are checked against the block.
// LoadBmpImage reverses the rows of a bottom-up image in the caller's block.
Bitmap* LoadQmxImage(const void* data, DWORD size);
Bitmap* LoadQmxImage(const void* data, DWORD size, const QmxDialect& dialect);
Bitmap* LoadPngImage(const void* data, DWORD size);
Bitmap* LoadJpegImage(const void* data, DWORD size);
Bitmap* LoadBmpImage(void* data, DWORD size);
Bitmap* LoadTgaImage(const void* data, DWORD size);

enum class ImageFormat { kNone, kQmx, kPng, kJpeg, kBmp, kTga };
// The format named by the first bytes of a block; extensions play no part.
ImageFormat DetectImageFormat(const void* data, DWORD size);
// The decoder the first bytes choose; null for anything else.
Bitmap* DecodeImage(void* data, DWORD size);

// The 48-byte header and the pixel block (one zlib stream when compressed),
// each write flushed; false unless both were written whole.
bool WriteQmxFile(HANDLE file, const Bitmap& bitmap, bool compress, const QmxDialect& dialect);

// The 14-byte file header and 40-byte info header of an uncompressed BMP
// of top-down rows (negative height), 3780 pixels per metre, an image-size
// field of 0 and a file size of 54 + data_size.
inline constexpr size_t kBmpHeadersSize = 54;
void PutBmpHeaders(uint8_t* headers, int32_t width, int32_t height, int bit_count, uint32_t data_size);

// Writers: rows of `width` pixels out of rows of `stride` pixels.
bool WriteBmpFile(FILE* file, const uint32_t* pixels, int32_t stride, int32_t width, int32_t height);
bool WritePngFile(FILE* file, const uint32_t* pixels, int32_t stride, int32_t width, int32_t height,
                  bool with_alpha);
bool WriteJpegFile(FILE* file, const uint32_t* pixels, int32_t stride, int32_t width, int32_t height);
bool WriteTgaFile(FILE* file, const uint32_t* pixels, int32_t stride, int32_t width, int32_t height);

}  // namespace engine
