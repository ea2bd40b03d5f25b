// Hand builders of golden bodies and frames: fields appended byte by byte,
// little-endian, without the stream writer, so tests compare the writer
// and the readers against an independent image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AesCfbCodec;

namespace protocol::testing {

using Bytes = std::vector<uint8_t>;

// "01 ff 2a" or "01ff2a"; aborts the test program on malformed text.
Bytes Hex(const std::string& text);

class Golden {
 public:
  Golden& u8(uint64_t v) { return Little(v, 1); }
  Golden& u16(uint64_t v) { return Little(v, 2); }
  Golden& u32(uint64_t v) { return Little(v, 4); }
  Golden& u64(uint64_t v) { return Little(v, 8); }
  Golden& raw(const Bytes& b);
  Golden& raw(const std::string& s);
  Golden& zeros(size_t n);
  Golden& fill(size_t n, uint8_t value);
  // Length prefix by hand: below 255 one byte; up to 65533 FF + u16; else FF FFFF + u32.
  Golden& text(const std::string& s);
  const Bytes& bytes() const { return data_; }
  operator const Bytes&() const { return data_; }

 private:
  Golden& Little(uint64_t v, int n);
  Bytes data_;
};

// A frame: u16 length, u16 identifier, the body enciphered with the codec
// and the protocol vector when a codec is given.
Bytes Frame(uint16_t id, const Bytes& body, AesCfbCodec* codec = nullptr);
// Header only, with any announced length.
Bytes Header(uint32_t announced_length, uint16_t id);

}  // namespace protocol::testing
