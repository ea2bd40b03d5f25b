// MD5 (RFC 1321) of data that comes in pieces: downloads, archive members
// and files checked against a list. A one-shot digest is
// AesCfbCodec::Md5Digest; both are OpenSSL's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

typedef struct evp_md_ctx_st EVP_MD_CTX;

namespace common {

class Md5Stream {
 public:
  Md5Stream();
  ~Md5Stream();
  Md5Stream(Md5Stream&& other) noexcept;
  Md5Stream& operator=(Md5Stream&& other) noexcept;
  Md5Stream(const Md5Stream&) = delete;
  Md5Stream& operator=(const Md5Stream&) = delete;

  void Update(const void* data, size_t size);
  // Writes the 16 digest bytes and starts over (ready for new input).
  void Final(uint8_t digest[16]);
  // The digest as 32 lower-case hexadecimal digits; starts over too.
  std::string FinalHex();

 private:
  struct Free {
    void operator()(EVP_MD_CTX* context) const;
  };
  std::unique_ptr<EVP_MD_CTX, Free> context_;
};

// 32 lower-case hexadecimal digits of an MD5 digest.
std::string Md5Hex(const uint8_t digest[16]);
// The digest of a text's bytes, as Md5Hex.
std::string Md5OfText(const std::string& text);

}  // namespace common
