// The MD5 digest of RFC 1321 and the digest of a whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace update::qrlib {

class Md5Context {
 public:
  Md5Context() { Reset(); }
  void Update(const void* data, size_t size);
  // Writes the 16 digest bytes and clears the state (ready for new input).
  void Final(uint8_t digest[16]);

 private:
  void Reset();
  void Transform(const uint8_t block[64]);

  uint32_t state_[4];
  uint64_t bits_;
  uint8_t buffer_[64];
};

// 32 lower-case hexadecimal digits of an MD5 digest.
std::string Md5Hex(const uint8_t digest[16]);
std::string Md5OfText(const std::string& text);
// The MD5 of the whole file (system path); "" when it cannot be opened.
std::string FileMd5(const std::string& path);

}  // namespace update::qrlib
