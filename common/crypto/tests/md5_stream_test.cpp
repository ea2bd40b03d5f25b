// MD5 in pieces: the RFC 1321 vectors, any split of the input, and the
// start over after each digest.
#include "common/aes_cfb_codec.h"
#include "common/md5_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using common::Md5Hex;
using common::Md5OfText;
using common::Md5Stream;

TEST(Md5Stream, RfcVectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : vectors) EXPECT_EQ(Md5OfText(text), digest) << text;
}

TEST(Md5Stream, PiecesGiveTheOneShotDigest) {
  std::string bytes(200, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
  uint8_t whole[16];
  AesCfbCodec::Md5Digest(bytes.data(), bytes.size(), whole);
  for (size_t cut : {size_t(0), size_t(1), size_t(55), size_t(56), size_t(63), size_t(64), size_t(65), size_t(200)}) {
    Md5Stream stream;
    stream.Update(bytes.data(), cut);
    stream.Update(bytes.data() + cut, 0);
    stream.Update(bytes.data() + cut, bytes.size() - cut);
    EXPECT_EQ(stream.FinalHex(), Md5Hex(whole)) << cut;
  }
}

TEST(Md5Stream, StartsOverAfterEachDigestAndAfterAMove) {
  Md5Stream stream;
  stream.Update("abc", 3);
  EXPECT_EQ(stream.FinalHex(), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(stream.FinalHex(), "d41d8cd98f00b204e9800998ecf8427e");
  stream.Update("ab", 2);
  Md5Stream moved = std::move(stream);
  moved.Update("c", 1);
  EXPECT_EQ(moved.FinalHex(), "900150983cd24fb0d6963f7d28e17f72");
  stream = Md5Stream();  // a fresh stream in place of a used one
  stream.Update("a", 1);
  EXPECT_EQ(stream.FinalHex(), "0cc175b9c0f1b6a831c399e269772661");
}

}  // namespace
