/*
 * Checks DES encryption, MD5 digests and zlib decompression against published values and against
 * what OpenSSL and zlib compute themselves, so the results do not rest on round trips alone. Hex
 * turns the written test data into bytes, and ToHexText turns results back for comparing and for
 * readable failures. The file digest test also sets the engine's base directory, which is shared
 * state and is reset at its end.
 */
#include "engine/base/engine_globals.h"
#include "engine/crypto/crypto.h"
#include "engine/file/paths.h"
#include "engine/pack/resource_packs.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// Takes two digits at a time and drops an odd last one. Written as i + 1 < size, the condition
// also holds up for empty text, where size - 1 would wrap round.
Bytes Hex(const std::string& text) {
  Bytes out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}

std::string ToHexText(const uint8_t* bytes, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += digits[bytes[i] >> 4];
    s += digits[bytes[i] & 15];
  }
  return s;
}

TEST(DesCrypt, PublishedSingleDesVectors) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  } cases[] = {
      {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
      {"0123456789abcdef", "4e6f772069732074", "3fa40e8a984d4815"},  // "Now is t"
  };
  for (const auto& c : cases) {
    Bytes key = Hex(c.key), plain = Hex(c.plain), out(8);
    ASSERT_TRUE(DesCrypt(out.data(), out.size(), plain.data(), 8, key.data(), 8, FALSE));
    EXPECT_EQ(ToHexText(out.data(), 8), c.cipher);
    Bytes back(8);
    ASSERT_TRUE(DesDecrypt(back.data(), back.size(), out.data(), 8, key.data(), 8));
    EXPECT_EQ(back, plain);
  }
}

// Two-key triple DES encrypts with the first half of the key, decrypts with the second and
// encrypts with the first again. With equal halves the first two stages cancel out and a single
// DES is left.
TEST(DesCrypt, TwoKeyTripleDesMatchesEdeAndEqualHalvesMatchSingleDes) {
  Bytes key = Hex("0123456789abcdeffedcba9876543210");
  Bytes plain = Hex("0123456789abcdef0011223344556677");
  Bytes out(16);
  ASSERT_TRUE(DesCrypt(out.data(), out.size(), plain.data(), 16, key.data(), 16, FALSE));
  // Two-key triple DES of the library's high-level interface.
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ASSERT_EQ(EVP_EncryptInit_ex(ctx, EVP_des_ede_ecb(), nullptr, key.data(), nullptr), 1);
  // Without padding, 16 bytes in are exactly 16 bytes out, and no final call is needed to fetch a
  // last block.
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  Bytes expected(16);
  int n = 0;
  ASSERT_EQ(EVP_EncryptUpdate(ctx, expected.data(), &n, plain.data(), 16), 1);
  EVP_CIPHER_CTX_free(ctx);
  EXPECT_EQ(out, expected);
  Bytes back(16);
  ASSERT_TRUE(DesDecrypt(back.data(), back.size(), out.data(), 16, key.data(), 16));
  EXPECT_EQ(back, plain);

  Bytes doubled = Hex("133457799bbcdff1133457799bbcdff1");
  Bytes single(8), triple(8), p = Hex("0123456789abcdef");
  // The same doubled key is passed with length 8 and then 16: the length selects single or two-key
  // triple DES.
  ASSERT_TRUE(DesCrypt(single.data(), 8, p.data(), 8, doubled.data(), 8, FALSE));
  ASSERT_TRUE(DesCrypt(triple.data(), 8, p.data(), 8, doubled.data(), 16, FALSE));
  EXPECT_EQ(single, triple);
  EXPECT_EQ(ToHexText(triple.data(), 8), "85e813540f0ab405");
}

TEST(DesCrypt, LengthsAndCapacity) {
  Bytes key = Hex("133457799bbcdff1");
  const uint8_t five[5] = {1, 2, 3, 4, 5};
  Bytes out(8, 0xEE);
  // Five bytes are rounded up to one block of 8, so a capacity of 7 is too small even though it
  // exceeds the input.
  EXPECT_FALSE(DesCrypt(out.data(), 7, five, 5, key.data(), 8, FALSE));  // below the rounded length
  ASSERT_TRUE(DesCrypt(out.data(), 8, five, 5, key.data(), 8, FALSE));
  const uint8_t padded[8] = {1, 2, 3, 4, 5, 0, 0, 0};
  Bytes same(8);
  ASSERT_TRUE(DesCrypt(same.data(), 8, padded, 8, key.data(), 8, FALSE));
  EXPECT_EQ(out, same);  // the last block is read zero-padded
  EXPECT_FALSE(DesCrypt(out.data(), 8, five, 0, key.data(), 8, FALSE));
  EXPECT_FALSE(DesCrypt(nullptr, 8, five, 5, key.data(), 8, FALSE));
  EXPECT_FALSE(DesCrypt(out.data(), 8, nullptr, 5, key.data(), 8, FALSE));
  EXPECT_FALSE(DesCrypt(out.data(), 8, five, 5, nullptr, 8, FALSE));
  // A short key is zero-padded.
  const uint8_t short_key[3] = {0x13, 0x34, 0x57};
  const uint8_t short_padded[8] = {0x13, 0x34, 0x57, 0, 0, 0, 0, 0};
  Bytes a(8), b(8);
  ASSERT_TRUE(DesCrypt(a.data(), 8, padded, 8, short_key, 3, FALSE));
  ASSERT_TRUE(DesCrypt(b.data(), 8, padded, 8, short_padded, 8, FALSE));
  EXPECT_EQ(a, b);
}

TEST(ComputeMD5, Rfc1321Suite) {
  struct Case {
    std::string text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    uint8_t digest[16];
    ASSERT_TRUE(ComputeMD5(digest, c.text.data(), c.text.size()));
    EXPECT_EQ(ToHexText(digest, 16), c.digest) << c.text;
  }
}

// The third argument decides what the second one is: with 0 it names a file, otherwise it points
// to that many bytes of content. For files, the last argument chooses between mapping and loading.
TEST(ComputeFileMD5, MappedLoadedAndInMemoryAgree) {
  EngineGlobals::Initialize(0);
  std::string folder = test::TempFolder("md5");
  ASSERT_TRUE(SetBaseDirectory(folder.c_str()));
  const std::string content = "message digest";
  test::WriteBytes(folder + "\\Data.bin", content);
  test::WriteBytes(folder + "\\Empty.bin", "");
  uint8_t mapped[16], loaded[16], memory[16];
  // The name differs from the written one in case and must still be found.
  ASSERT_TRUE(ComputeFileMD5(mapped, (folder + "\\data.BIN").c_str(), 0, TRUE));
  // A bare name is looked up in the base directory set above.
  ASSERT_TRUE(ComputeFileMD5(loaded, "Data.bin", 0, FALSE));
  ASSERT_TRUE(ComputeFileMD5(memory, content.data(), content.size(), TRUE));
  EXPECT_EQ(ToHexText(mapped, 16), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(ToHexText(loaded, 16), ToHexText(mapped, 16));
  EXPECT_EQ(ToHexText(memory, 16), ToHexText(mapped, 16));
  uint8_t unused[16];
  EXPECT_FALSE(ComputeFileMD5(unused, (folder + "\\Missing.bin").c_str(), 0, TRUE));
  EXPECT_FALSE(ComputeFileMD5(unused, "Missing.bin", 0, FALSE));
  // An empty file is refused both ways, although ComputeMD5 does give a digest for empty data.
  EXPECT_FALSE(ComputeFileMD5(unused, (folder + "\\Empty.bin").c_str(), 0, TRUE));
  EXPECT_FALSE(ComputeFileMD5(unused, "Empty.bin", 0, FALSE));
  // Resets the shared base directory, so that later tests do not look up names in this folder.
  SetBaseDirectory(nullptr);
}

TEST(UncompressData, RoundTripAndFailure) {
  const std::string text(1000, 'z');
  // compressBound gives the worst-case size; compress then replaces it with the size really
  // written, which is what UncompressData must be given.
  uLongf packed_size = compressBound(text.size());
  Bytes packed(packed_size);
  ASSERT_EQ(compress(packed.data(), &packed_size, reinterpret_cast<const Bytef*>(text.data()), text.size()), Z_OK);
  Bytes out(2000);
  // Goes in as the capacity of the output and comes back as the number of bytes produced.
  DWORD length = static_cast<DWORD>(out.size());
  EXPECT_EQ(UncompressData(out.data(), &length, packed.data(), static_cast<DWORD>(packed_size)), 1000u);
  EXPECT_EQ(length, 1000u);
  // Ten bytes cannot hold the 1000 of the result; the failure is reported as 0.
  DWORD small = 10;
  EXPECT_EQ(UncompressData(out.data(), &small, packed.data(), static_cast<DWORD>(packed_size)), 0u);
  DWORD any = 2000;
  // Plain text is no zlib stream: the low four bits of z (0x7A) are 10, where deflate needs 8.
  EXPECT_EQ(UncompressData(out.data(), &any, text.data(), 100), 0u);
}

}  // namespace
}  // namespace engine
