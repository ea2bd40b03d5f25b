// Inputs of the message handlers' targets: a run of records {id, size,
// body} (16-bit little-endian id and size), as a link hands messages over
// once they are cut. A record cut short by the input's end keeps what is
// left; each body is handed over in a block of its own, so that a read
// past it is seen.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_records {

template <class Handle>
void ForEach(const uint8_t* data, size_t size, Handle handle) {
  size_t at = 0;
  while (size - at >= 4) {
    const uint16_t id = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
    const size_t said = static_cast<size_t>(data[at + 2] | data[at + 3] << 8);
    at += 4;
    const size_t length = std::min(said, size - at);
    const std::vector<uint8_t> body(data + at, data + at + length);
    handle(id, body);
    at += length;
  }
}

inline void Append(std::string* out, uint16_t id, const void* body, size_t size) {
  *out += static_cast<char>(id & 0xFF);
  *out += static_cast<char>(id >> 8);
  *out += static_cast<char>(size & 0xFF);
  *out += static_cast<char>(size >> 8 & 0xFF);
  out->append(static_cast<const char*>(body), size);
}

template <class Bytes>
void Append(std::string* out, uint16_t id, const Bytes& body) {
  Append(out, id, body.data(), body.size());
}

}  // namespace fuzz_records
