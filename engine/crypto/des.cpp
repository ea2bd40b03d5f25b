// Single DES and two-key triple DES exist only as OpenSSL's low-level calls
// in this OpenSSL generation; they are kept to this file.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include "engine/crypto/crypto.h"

#include <cstring>

namespace engine {

BOOL DesCrypt(void* out, size_t out_capacity, const void* in, size_t length, const void* key, size_t key_length,
              BOOL decrypt) {
  if (out == nullptr || in == nullptr || key == nullptr) return FALSE;
  size_t rounded = (length + 7) / 8 * 8;
  if (rounded == 0 || out_capacity < rounded) return FALSE;

  unsigned char key_bytes[16] = {};
  std::memcpy(key_bytes, key, key_length < 16 ? key_length : 16);
  DES_cblock k1, k2;
  std::memcpy(k1, key_bytes, 8);
  std::memcpy(k2, key_bytes + 8, 8);
  DES_key_schedule s1, s2;
  DES_set_key_unchecked(&k1, &s1);
  DES_set_key_unchecked(&k2, &s2);
  const bool triple = key_length > 8;
  const int direction = decrypt ? DES_DECRYPT : DES_ENCRYPT;

  const auto* src = static_cast<const unsigned char*>(in);
  auto* dst = static_cast<unsigned char*>(out);
  for (size_t at = 0; at < rounded; at += 8) {
    DES_cblock block = {};
    std::memcpy(block, src + at, length - at < 8 ? length - at : 8);
    DES_cblock result;
    if (triple) DES_ecb3_encrypt(&block, &result, &s1, &s2, &s1, direction);
    else DES_ecb_encrypt(&block, &result, &s1, direction);
    std::memcpy(dst + at, result, 8);
  }
  return TRUE;
}

BOOL DesDecrypt(void* out, size_t out_capacity, const void* in, size_t length, const void* key, size_t key_length) {
  return DesCrypt(out, out_capacity, in, length, key, key_length, TRUE);
}

}  // namespace engine
