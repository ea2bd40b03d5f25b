// Little-endian field access and GBK-safe text fields for the byte-exact
// records of this folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "panel/TextField.h"

namespace panel_bytes {

using panel::SetTextField;

// Each record describes its layout once as a walk over (offset, field);
// the Encoder writes the fields into an image, the Decoder reads them back.
class Encoder {
 public:
  explicit Encoder(uint8_t* out) : out_(out) {}
  void U8(size_t at, uint8_t v) { out_[at] = v; }
  void U16(size_t at, uint16_t v) {
    out_[at] = static_cast<uint8_t>(v);
    out_[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  void U32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  void I32(size_t at, int32_t v) { U32(at, static_cast<uint32_t>(v)); }
  template <class T, size_t N>
  void Raw(size_t at, const T (&field)[N]) {
    static_assert(sizeof(T) == 1);
    std::memcpy(out_ + at, field, N);
  }

 private:
  uint8_t* out_;
};

class Decoder {
 public:
  explicit Decoder(const uint8_t* in) : in_(in) {}
  void U8(size_t at, uint8_t& v) const { v = in_[at]; }
  void U16(size_t at, uint16_t& v) const { v = static_cast<uint16_t>(in_[at] | in_[at + 1] << 8); }
  void U32(size_t at, uint32_t& v) const {
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in_[at + i]) << (8 * i);
  }
  void I32(size_t at, int32_t& v) const {
    uint32_t u;
    U32(at, u);
    v = static_cast<int32_t>(u);
  }
  template <class T, size_t N>
  void Raw(size_t at, T (&field)[N]) const {
    static_assert(sizeof(T) == 1);
    std::memcpy(field, in_ + at, N);
  }

 private:
  const uint8_t* in_;
};

}  // namespace panel_bytes
