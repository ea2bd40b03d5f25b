// Image files made by the tests: PNG and JPEG through the libraries, BMP,
// TGA and QMX with byte writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

struct PngSpec {
  uint32_t width = 0, height = 0;
  int colour_type = 2;  // PNG_COLOR_TYPE_*
  int depth = 8;
  bool interlaced = false;
  std::vector<uint8_t> pixels;        // packed rows as the format stores them
  std::vector<uint8_t> palette = {};       // R, G, B triples
  std::vector<uint8_t> transparency = {};  // tRNS alphas of the palette entries
};
std::string EncodePng(const PngSpec& spec);

// components 1 (grey) or 3 (R, G, B), rows packed.
std::string EncodeJpeg(uint32_t width, uint32_t height, int components, const std::vector<uint8_t>& samples,
                       int quality = 90);

struct BmpSpec {
  int32_t width = 0, height = 0;  // height > 0: rows stored bottom-up
  int bits = 24;
  uint32_t compression = 0;
  int64_t image_size = -1;         // -1: the true size of the rows
  int64_t pixel_offset = 54;
  std::vector<uint8_t> rows;       // stored rows, padded to 4 bytes
};
std::string EncodeBmp(const BmpSpec& spec);

// Uncompressed true-colour TGA with 32-bit B, G, R, A pixels.
std::string EncodeTga(uint16_t width, uint16_t height, uint8_t descriptor, const std::vector<uint32_t>& stored_rows,
                      uint8_t image_type = 2, uint8_t depth = 32);

// A 48-byte QMX header in front of `body`.
std::string EncodeQmx(uint32_t width, uint32_t height, uint32_t stride_bytes, uint8_t compression,
                      const std::string& body, int64_t data_size = -1);

// Little-endian byte string of words.
std::string WordBytes(const std::vector<uint32_t>& words);

}  // namespace engine::test
