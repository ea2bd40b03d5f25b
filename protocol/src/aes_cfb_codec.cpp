/*
 * Encrypts and decrypts byte runs with AES in CFB-128 mode, and short texts with RC4 under a
 * separate text key. Reset loads both keys from the protocol settings. Run does the work for both
 * directions and keeps the expanded key in ctx_ between calls; schedule_valid_ says whether that
 * expansion still matches key_, so code that changes key_ or key_length_ must clear it.
 */
#include "protocol/aes_cfb_codec.h"

// RC4 exists only as the low-level interface in this OpenSSL generation
// (the EVP form needs the legacy provider).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/evp.h>
#include <openssl/rc4.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

#include "platform/kernel/crt.h"
#include "protocol/settings.h"

AesCfbCodec::AesCfbCodec() {
  platform::srand(static_cast<unsigned>(std::time(nullptr)));
  ctx_ = EVP_CIPHER_CTX_new();
  if (!ctx_) throw std::bad_alloc();
  Reset();
}

AesCfbCodec::~AesCfbCodec() {
  EVP_CIPHER_CTX_free(ctx_);
  // A plain memset just before the object dies may be optimised away; OPENSSL_cleanse is not, so
  // both keys are wiped.
  OPENSSL_cleanse(key_, sizeof key_);
  OPENSSL_cleanse(text_key_, sizeof text_key_);
}

AesCfbCodec::AesCfbCodec(const AesCfbCodec& other) {
  ctx_ = EVP_CIPHER_CTX_new();
  if (!ctx_) throw std::bad_alloc();
  *this = other;
}

// ctx_ is not copied: each codec owns its context, and a shared pointer would be freed twice.
// Clearing schedule_valid_ makes the next Run expand the copied key into this object's context.
AesCfbCodec& AesCfbCodec::operator=(const AesCfbCodec& other) {
  if (this == &other) return *this;
  std::memcpy(reserved_, other.reserved_, sizeof reserved_);
  std::memcpy(key_, other.key_, sizeof key_);
  std::memcpy(text_key_, other.text_key_, sizeof text_key_);
  key_length_ = other.key_length_;
  text_key_length_ = other.text_key_length_;
  schedule_valid_ = false;
  return *this;
}

void AesCfbCodec::Reset() {
  const protocol::ProtocolSettings& s = protocol::Settings();
  std::memset(reserved_, 0, sizeof reserved_);
  std::memset(key_, 0, sizeof key_);
  std::memcpy(key_, s.default_key.data(), 32);
  key_length_ = 32;
  std::memset(text_key_, 0, sizeof text_key_);
  // A longer configured text key is cut to the array; a shorter one keeps its own length, which
  // Rc4InPlace uses.
  size_t n = std::min(s.text_key.size(), sizeof text_key_);
  std::memcpy(text_key_, s.text_key.data(), n);
  text_key_length_ = static_cast<uint16_t>(n);
  schedule_valid_ = false;
}

bool AesCfbCodec::UseDefaultKey() {
  std::memcpy(key_, protocol::Settings().default_key.data(), 32);
  key_length_ = 32;
  schedule_valid_ = false;
  return true;
}

// A refused length leaves the former key in use. The array is cleared first so that a 16 byte key
// leaves no tail of a 32 byte one behind.
bool AesCfbCodec::SetKey(const void* key, uint16_t length) {
  if (length != 16 && length != 24 && length != 32) return false;
  std::memset(key_, 0, sizeof key_);
  std::memcpy(key_, key, length);
  key_length_ = length;
  schedule_valid_ = false;
  return true;
}

bool AesCfbCodec::UsesDefaultKey() const {
  return key_length_ == 32 && std::memcmp(key_, protocol::Settings().default_key.data(), 32) == 0;
}

const uint8_t* AesCfbCodec::ProtocolVector() { return protocol::Settings().init_vector.data(); }

bool AesCfbCodec::Encrypt(const void* input, void* output, size_t length, const uint8_t iv[16], int offset) {
  return Run(input, output, length, iv, offset, true);
}

bool AesCfbCodec::Decrypt(const void* input, void* output, size_t length, const uint8_t iv[16], int offset) {
  return Run(input, output, length, iv, offset, false);
}

bool AesCfbCodec::Run(const void* input, void* output, size_t length, const uint8_t iv[16], int offset,
                      bool encrypt) {
  if (length == 0) return true;
  const uint8_t* in = static_cast<const uint8_t*>(input);
  uint8_t* out = static_cast<uint8_t*>(output);
  // The local shift register: the caller's vector is never changed.
  uint8_t reg[16];
  std::memcpy(reg, iv, 16);
  // A start offset uses the register itself as the rest of the first
  // keystream block, as the CFB-128 primitive does with a non-zero position.
  size_t pos = static_cast<size_t>(offset) & 15;
  size_t done = 0;
  if (pos) {
    for (; pos < 16 && done < length; ++pos, ++done) {
      // The input byte is saved before the output is written, so both may be the same buffer. CFB
      // feeds the ciphertext back: the output when encrypting, the input when decrypting. With
      // offset 5 and length 20 this loop handles 11 bytes, reg[5] to reg[15], and leaves 9 for
      // EVP.
      uint8_t c = in[done];
      out[done] = reg[pos] ^ c;
      reg[pos] = encrypt ? out[done] : c;
    }
    if (done == length) return true;
  }
  const EVP_CIPHER* cipher = key_length_ == 16 ? EVP_aes_128_cfb128()
                             : key_length_ == 24 ? EVP_aes_192_cfb128()
                                                 : EVP_aes_256_cfb128();
  // With a valid schedule only the register and the direction are set. A change of direction needs
  // no new expansion because CFB uses the cipher's forward transform both ways.
  if (!schedule_valid_) {
    EVP_CIPHER_CTX_reset(ctx_);
    if (EVP_CipherInit_ex(ctx_, cipher, nullptr, key_, reg, encrypt ? 1 : 0) != 1) std::abort();
    schedule_valid_ = true;
  } else if (EVP_CipherInit_ex(ctx_, nullptr, nullptr, nullptr, reg, encrypt ? 1 : 0) != 1) {
    std::abort();
  }
  // EVP takes int lengths; bodies are at most 16 KiB, larger runs go in slices.
  while (done < length) {
    size_t slice = std::min<size_t>(length - done, 1u << 30);
    int written = 0;
    if (EVP_CipherUpdate(ctx_, out + done, &written, in + done, static_cast<int>(slice)) != 1) std::abort();
    done += slice;
  }
  return true;
}

void AesCfbCodec::Md5Digest(const void* data, size_t length, uint8_t out[16]) {
  unsigned int n = 16;
  if (EVP_Digest(data, length, out, &n, EVP_md5(), nullptr) != 1) std::abort();
}

std::string AesCfbCodec::HexText(const void* bytes, size_t count) {
  if (!bytes) return std::string();
  return protocol::FormatHex(static_cast<const uint8_t*>(bytes), count);
}

// The RC4 state is rebuilt per call, so each text starts at the beginning of the keystream. RC4
// only XORs, so the same call encrypts and decrypts.
void AesCfbCodec::Rc4InPlace(std::vector<uint8_t>& buffer) const {
  RC4_KEY state;
  RC4_set_key(&state, text_key_length_, text_key_);
  RC4(&state, buffer.size(), buffer.data(), buffer.data());
  OPENSSL_cleanse(&state, sizeof state);
}

std::string AesCfbCodec::EncryptTextHex(const char* text) const {
  size_t n = text ? std::strlen(text) : 0;
  if (n == 0) return std::string();
  std::vector<uint8_t> buffer(text, text + n);
  Rc4InPlace(buffer);
  return HexText(buffer.data(), n);
}

bool AesCfbCodec::DecryptTextHex(const std::string& hex, std::string* text) const {
  std::vector<uint8_t> buffer;
  // Each byte takes two hex digits, so a parse that yields 3 bytes from 7 characters is refused;
  // *text is written only on success.
  if (!protocol::ParseHex(hex, &buffer) || buffer.size() * 2 != hex.size()) return false;
  Rc4InPlace(buffer);
  text->assign(buffer.begin(), buffer.end());
  return true;
}
