// Seeds of the zip readers' targets: a stored (uncompressed) archive of the
// given entries, with its central directory.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fuzz_seed {

// Builds a zip in memory in one pass: local headers, names and bytes go to one string while
// directory records gather in a second, appended after the last entry. The CRC, computed bit by
// bit without a table, goes into both headers of an entry.
inline uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    // The subtraction gives all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Entries {name, bytes}; a name ending in '/' is a folder.
inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  auto put16 = [](std::string* out, uint32_t v) { *out += char(v & 0xFF), *out += char(v >> 8 & 0xFF); };
  auto put32 = [&](std::string* out, uint32_t v) { put16(out, v & 0xFFFF), put16(out, v >> 16); };
  std::string out, central;
  for (const auto& [name, bytes] : entries) {
    // The offset is taken before the header is appended: after a first entry {"a", 3 bytes} it is
    // 30 + 1 + 3 = 34.
    const uint32_t crc = Crc32(bytes), size = uint32_t(bytes.size()), offset = uint32_t(out.size());
    put32(&out, 0x04034b50), put16(&out, 20), put16(&out, 0), put16(&out, 0), put32(&out, 0);
    put32(&out, crc), put32(&out, size), put32(&out, size), put16(&out, uint16_t(name.size())), put16(&out, 0);
    out += name + bytes;
    put32(&central, 0x02014b50), put16(&central, 20), put16(&central, 20), put16(&central, 0), put16(&central, 0);
    put32(&central, 0), put32(&central, crc), put32(&central, size), put32(&central, size);
    put16(&central, uint16_t(name.size())), put16(&central, 0), put16(&central, 0), put16(&central, 0);
    put16(&central, 0), put32(&central, 0), put32(&central, offset);
    central += name;
  }
  // Read before the directory is appended, since the end record needs where it starts.
  const uint32_t at = uint32_t(out.size());
  out += central;
  put32(&out, 0x06054b50), put16(&out, 0), put16(&out, 0), put16(&out, uint16_t(entries.size()));
  put16(&out, uint16_t(entries.size())), put32(&out, uint32_t(central.size())), put32(&out, at), put16(&out, 0);
  return out;
}

}  // namespace fuzz_seed
