#include "common/md5_stream.h"

#include <openssl/evp.h>

#include <cstdlib>

#include "common/settings.h"

namespace common {
namespace {

void Start(EVP_MD_CTX* context) {
  if (EVP_DigestInit_ex(context, EVP_md5(), nullptr) != 1) std::abort();
}

}  // namespace

void Md5Stream::Free::operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }

Md5Stream::Md5Stream() : context_(EVP_MD_CTX_new()) {
  if (!context_) std::abort();
  Start(context_.get());
}

Md5Stream::~Md5Stream() = default;
Md5Stream::Md5Stream(Md5Stream&& other) noexcept = default;
Md5Stream& Md5Stream::operator=(Md5Stream&& other) noexcept = default;

void Md5Stream::Update(const void* data, size_t size) {
  // A moved-from stream starts a fresh digest.
  if (!context_) *this = Md5Stream();
  if (size != 0 && EVP_DigestUpdate(context_.get(), data, size) != 1) std::abort();
}

void Md5Stream::Final(uint8_t digest[16]) {
  if (!context_) *this = Md5Stream();
  unsigned int length = 16;
  if (EVP_DigestFinal_ex(context_.get(), digest, &length) != 1) std::abort();
  Start(context_.get());
}

std::string Md5Stream::FinalHex() {
  uint8_t digest[16];
  Final(digest);
  return Md5Hex(digest);
}

std::string Md5Hex(const uint8_t digest[16]) { return FormatHex(digest, 16); }

std::string Md5OfText(const std::string& text) {
  Md5Stream stream;
  stream.Update(text.data(), text.size());
  return stream.FinalHex();
}

}  // namespace common
