// Uncompressed BMP and TGA images, and the stdio files of every writer.
#include "engine/image/image_codecs.h"
#include "image/decoded_bitmap.h"
#include "image/stdio_file.h"

#include "platform/kernel/path.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace engine {
namespace {

constexpr size_t kBmpFileHeaderSize = 14;
constexpr size_t kBmpInfoHeaderSize = 40;
constexpr size_t kTgaHeaderSize = 18;
constexpr uint32_t kBiRgb = 0;

// Half and Word put little-endian fields together byte by byte, so a field may lie at any address
// without an alignment demand.
uint16_t Half(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Word(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }

// Keeps only the low 16 bits of v, low byte first. PutWord relies on this when it passes its whole
// value for the lower half: 0x11223344 becomes 44 33 22 11.
void PutHalf(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutWord(uint8_t* p, uint32_t v) {
  PutHalf(p, v);
  PutHalf(p + 2, v >> 16);
}

// The stride counts pixels, not bytes. Only the first width pixels of a row are written, so the
// stride columns stay out of the file and the rows follow each other without padding.
void WriteRows(FILE* file, const uint32_t* pixels, int32_t stride, int32_t width, int32_t height) {
  for (int32_t y = 0; y < height; ++y)
    std::fwrite(pixels + static_cast<ptrdiff_t>(y) * stride, 4, static_cast<size_t>(width), file);
}

}  // namespace

// Turns both of these construction failures into null, so the decoders test a pointer and neither
// exception passes through the frames of a C image library.
Bitmap* NewUnfilledBitmap(int32_t width, int32_t height) {
  try {
    return new Bitmap(width, height, Bitmap::Unfilled{});
  } catch (const VXR::BitmapException&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

Bitmap* BitmapFromBuffer(int32_t width, int32_t height, int32_t bits, void* buffer, int32_t stride_bytes,
                         bool flip) {
  std::unique_ptr<Bitmap> bitmap(NewUnfilledBitmap(width, height));
  // When the copy refuses, the unique_ptr deletes the half-made Bitmap; release hands it to the
  // caller only on success.
  if (!bitmap || !bitmap->CopyFromBuffer(0, 0, width, height, 0, bits, buffer, stride_bytes, flip)) return nullptr;
  // The Bitmap was made unfilled and the copy covers just the picture's width, so the stride
  // columns must still be cleared before anyone reads them.
  for (int32_t y = 0; y < height; ++y) bitmap->ClearStrideColumns(y);
  return bitmap.release();
}

FILE* OpenStdioFile(const char* path, const char* mode) {
  // A null or empty path gives null here, before the path conversion sees it.
  if (path == nullptr || *path == 0) return nullptr;
  return std::fopen(platform::ToLinuxPath(path).c_str(), mode);
}

Bitmap* LoadBmpImage(void* data, DWORD size) {
  // Every header field read below lies within this size, so the one test covers them all.
  if (data == nullptr || size < kBmpHeadersSize) return nullptr;
  auto* bytes = static_cast<uint8_t*>(data);
  if (bytes[0] != 'B' || bytes[1] != 'M') return nullptr;
  const uint8_t* info = bytes + kBmpFileHeaderSize;
  uint32_t offset = Word(bytes + 10);
  // Width and height are signed 32-bit fields. They are widened to 64 bits so that the magnitude
  // of the lowest height and the row arithmetic below cannot overflow.
  int64_t width = static_cast<int32_t>(Word(info + 4));
  int64_t stored_height = static_cast<int32_t>(Word(info + 8));
  uint16_t bit_count = Half(info + 14);
  uint32_t compression = Word(info + 16), image_size = Word(info + 20);
  // Must come before the subtraction: it is unsigned, and an offset past the end would wrap to a
  // huge available size.
  if (offset > size) return nullptr;
  uint64_t available = size - offset;
  // An image size of 0 is legal for uncompressed rows: the rows define it.
  if (image_size != available && !(image_size == 0 && compression == kBiRgb)) return nullptr;
  if (bit_count != 24 && bit_count != 32) return nullptr;
  int64_t height = std::llabs(stored_height);
  if (width <= 0 || height <= 0 || !ImageSizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(height)))
    return nullptr;
  // BMP rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, rounded up to 3
  // words, so 12 bytes.
  int64_t row_bytes = ((bit_count * width + 31) / 32) * 4;
  // The rows must fit in what follows the offset; an image size of 0 has not been compared with
  // it. Bytes left over after the last row are accepted.
  if (row_bytes * height > static_cast<int64_t>(available)) return nullptr;
  // A positive stored height means that the bottom row comes first, so the rows are flipped; a
  // negative one marks rows already in top-down order.
  return BitmapFromBuffer(static_cast<int32_t>(width), static_cast<int32_t>(height), bit_count, bytes + offset,
                          static_cast<int32_t>(row_bytes), stored_height > 0);
}

Bitmap* LoadTgaImage(const void* data, DWORD size) {
  if (data == nullptr || size < kTgaHeaderSize) return nullptr;
  auto* bytes = static_cast<const uint8_t*>(data);
  // Only type 2, uncompressed true colour, with 32 bits a pixel is taken, so a stored row can be
  // copied as it is.
  if (bytes[2] != 2 || bytes[16] != 32) return nullptr;
  int32_t width = Half(bytes + 12), height = Half(bytes + 14);
  bool top_down = (bytes[17] & 0x20) != 0;
  if (!ImageSizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) return nullptr;
  size_t row_bytes = static_cast<size_t>(width) * 4;
  // Computed in 64 bits before any allocation: a picture of 2 by 2 needs 18 + 16 = 34 bytes. A
  // longer block is accepted.
  uint64_t needed = kTgaHeaderSize + uint64_t(row_bytes) * static_cast<uint64_t>(height);
  if (size < needed) return nullptr;
  std::unique_ptr<Bitmap> bitmap(NewUnfilledBitmap(width, height));
  if (!bitmap) return nullptr;
  // The pixels are taken to follow the header directly. This holds for blocks from DecodeImage,
  // since DetectImageFormat asks for a zero id length and no colour map.
  const uint8_t* stored = bytes + kTgaHeaderSize;
  for (int32_t row = 0; row < height; ++row) {
    // Without the top-down bit the first stored row is the lowest: with a height of 4, row 0 goes
    // to 3 and row 3 to 0.
    int32_t target = top_down ? row : height - 1 - row;
    std::memcpy(bitmap->Row(target), stored + static_cast<size_t>(row) * row_bytes, row_bytes);
    bitmap->ClearStrideColumns(target);
  }
  return bitmap.release();
}

void PutBmpHeaders(uint8_t* headers, int32_t width, int32_t height, int bit_count, uint32_t data_size) {
  // Fields not set below stay zero, so the caller's buffer may be uninitialised but must hold
  // kBmpHeadersSize bytes.
  std::memset(headers, 0, kBmpHeadersSize);
  headers[0] = 'B';
  headers[1] = 'M';
  PutWord(headers + 2, data_size + static_cast<uint32_t>(kBmpHeadersSize));
  PutWord(headers + 10, kBmpHeadersSize);
  uint8_t* info = headers + kBmpFileHeaderSize;
  PutWord(info, kBmpInfoHeaderSize);
  PutWord(info + 4, static_cast<uint32_t>(width));
  // The negative height declares top-down rows, which lets WriteRows write them in memory order.
  // LoadBmpImage reads the sign back and does not flip.
  PutWord(info + 8, static_cast<uint32_t>(-height));
  PutHalf(info + 12, 1);
  PutHalf(info + 14, static_cast<uint32_t>(bit_count));
  PutWord(info + 16, kBiRgb);
  PutWord(info + 20, 0);
  PutWord(info + 24, 3780);
  PutWord(info + 28, 3780);
}

bool WriteBmpFile(FILE* file, const uint32_t* pixels, int32_t stride, int32_t width, int32_t height) {
  uint8_t header[kBmpHeadersSize];
  PutBmpHeaders(header, width, height, 32, static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4);
  std::fwrite(header, 1, sizeof header, file);
  WriteRows(file, pixels, stride, width, height);
  return true;
}

bool WriteTgaFile(FILE* file, const uint32_t* pixels, int32_t stride, int32_t width, int32_t height) {
  uint8_t header[kTgaHeaderSize] = {0, 0, 2};
  PutHalf(header + 12, static_cast<uint32_t>(width));
  PutHalf(header + 14, static_cast<uint32_t>(height));
  header[16] = 32;
  // Bit 0x20 declares top-down rows, the same bit LoadTgaImage tests, and the low four bits give 8
  // alpha bits a pixel.
  header[17] = 0x28;
  std::fwrite(header, 1, sizeof header, file);
  WriteRows(file, pixels, stride, width, height);
  return true;
}

bool Bitmap::SaveBmp(const char* path) const {
  if (pixels_ == nullptr) return false;
  return SaveThroughStdio(path, [this](FILE* f) { return WriteBmpFile(f, pixels_, stride_, width_, height_); });
}

bool Bitmap::SaveTga(const char* path) const {
  if (pixels_ == nullptr) return false;
  return SaveThroughStdio(path, [this](FILE* f) { return WriteTgaFile(f, pixels_, stride_, width_, height_); });
}

}  // namespace engine
