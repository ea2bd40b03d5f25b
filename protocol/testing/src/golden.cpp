#include "protocol/testing/golden.h"

#include <cstdio>
#include <cstdlib>

#include "common/aes_cfb_codec.h"
#include "common/settings.h"

namespace protocol::testing {

Bytes Hex(const std::string& text) {
  Bytes out;
  if (!common::ParseHex(text, &out)) {
    std::fprintf(stderr, "malformed hex in a test: %s\n", text.c_str());
    std::abort();
  }
  return out;
}

Golden& Golden::Little(uint64_t v, int n) {
  for (int i = 0; i < n; ++i) data_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return *this;
}

Golden& Golden::raw(const Bytes& b) {
  data_.insert(data_.end(), b.begin(), b.end());
  return *this;
}

Golden& Golden::raw(const std::string& s) {
  data_.insert(data_.end(), s.begin(), s.end());
  return *this;
}

Golden& Golden::zeros(size_t n) { return fill(n, 0); }

Golden& Golden::fill(size_t n, uint8_t value) {
  data_.insert(data_.end(), n, value);
  return *this;
}

Golden& Golden::text(const std::string& s) {
  size_t n = s.size();
  if (n < 255) {
    u8(n);
  } else if (n <= 65533) {
    u8(0xFF).u16(n);
  } else {
    u8(0xFF).u16(0xFFFF).u32(n);
  }
  return raw(s);
}

Bytes Frame(uint16_t id, const Bytes& body, AesCfbCodec* codec) {
  Bytes frame = Header(static_cast<uint32_t>(body.size()), id);
  Bytes b = body;
  if (codec && !b.empty()) codec->EncryptBody(b.data(), b.size());
  frame.insert(frame.end(), b.begin(), b.end());
  return frame;
}

Bytes Header(uint32_t announced_length, uint16_t id) {
  return Bytes{static_cast<uint8_t>(announced_length), static_cast<uint8_t>(announced_length >> 8),
               static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
}

}  // namespace protocol::testing
