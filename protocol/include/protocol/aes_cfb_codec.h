// The cipher object of every server link: AES in CFB-128 mode over message
// bodies with a session key (the built-in default key until the server hands
// one out), a one-shot MD5 digest, and RC4 of a text rendered as lower-case
// hexadecimal. One object per link, used by one thread at a time.
//
// The scheme is what the servers speak: a fixed vector restarted for every
// body and a default key known to every component. It gives no
// confidentiality against anyone holding a copy of the program and no
// integrity at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

class AesCfbCodec {
 public:
  AesCfbCodec();
  ~AesCfbCodec();
  AesCfbCodec(const AesCfbCodec& other);
  AesCfbCodec& operator=(const AesCfbCodec& other);

  // Session key and text key := the default key (length 32).
  void Reset();
  // Session key := the default key (length 32). Always true.
  bool UseDefaultKey();
  // Accepts 16, 24 or 32 bytes; any other length returns false and keeps the key.
  bool SetKey(const void* key, uint16_t length);

  // CFB-128 over `length` bytes from input to output (may be the same
  // buffer), starting `offset` bytes (0..15) into the first keystream block.
  // The caller's vector is copied, never changed. Always true.
  bool Encrypt(const void* input, void* output, size_t length, const uint8_t iv[16], int offset = 0);
  bool Decrypt(const void* input, void* output, size_t length, const uint8_t iv[16], int offset = 0);
  // The protocol's own vector (the setting).
  static const uint8_t* ProtocolVector();
  // Body helpers: in place, protocol vector, offset 0.
  void EncryptBody(void* body, size_t length) { Encrypt(body, body, length, ProtocolVector(), 0); }
  void DecryptBody(void* body, size_t length) { Decrypt(body, body, length, ProtocolVector(), 0); }

  // MD5 of the bytes; independent of the object.
  static void Md5Digest(const void* data, size_t length, uint8_t out[16]);
  static void Digest(const void* data, size_t length, uint8_t out[16]) { Md5Digest(data, length, out); }

  // Two lower-case hex digits per byte; empty for null data.
  static std::string HexText(const void* bytes, size_t count);
  static std::string ToHex(const void* bytes, size_t count) { return HexText(bytes, count); }

  // RC4 of the text's bytes with the text key, as HexText (2 x length characters).
  std::string EncryptTextHex(const char* text) const;
  std::string Rc4Hex(const char* text) const { return EncryptTextHex(text); }
  // The inverse (the servers' side): the text behind such hex text; false
  // for text that is not an even number of hex digits.
  bool DecryptTextHex(const std::string& hex, std::string* text) const;

  uint16_t KeyLength() const { return key_length_; }
  // True while the session key equals the default key of the settings.
  bool UsesDefaultKey() const;

 private:
  void Rc4InPlace(std::vector<uint8_t>& buffer) const;
  bool Run(const void* input, void* output, size_t length, const uint8_t iv[16], int offset, bool encrypt);

  uint32_t reserved_[10] = {};
  uint8_t key_[32] = {};
  uint8_t text_key_[128] = {};
  uint16_t key_length_ = 32;
  uint16_t text_key_length_ = 32;
  // Key schedule kept across calls; rebuilt after every key change.
  EVP_CIPHER_CTX* ctx_ = nullptr;
  bool schedule_valid_ = false;
};

// The digest under the engine's free-function name.
inline void Md5Digest(const void* data, size_t length, uint8_t out[16]) { AesCfbCodec::Md5Digest(data, length, out); }
