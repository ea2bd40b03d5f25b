#include "protocol/aes_cfb_codec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "protocol/frame.h"
#include "protocol/settings.h"
#include "protocol/testing/golden.h"
#include "protocol/v10/ids.h"
#include "settings_scope.h"

using protocol::testing::Bytes;
using protocol::testing::Hex;

namespace {

const char* kNistPlain =
    "6bc1bee22e409f96e93d7e117393172a ae2d8a571e03ac9c9eb76fac45af8e51 "
    "30c81c46a35ce411e5fbc1191a0a52ef f69f2445df4f9b17ad2b417be66c3710";

struct NistCase {
  const char* name;
  const char* key;
  const char* cipher;
} kNist[] = {
    {"F.3.13 CFB128-AES128", "2b7e151628aed2a6abf7158809cf4f3c",
     "3b3fd92eb72dad20333449f8e83cfb4a c8a64537a0b3a93fcde3cdad9f1ce58b "
     "26751f67a3cbb140b1808cf187a4f4df c04b05357c5d1c0eeac4c66f9ff7f2e6"},
    {"F.3.15 CFB128-AES192", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
     "cdc80d6fddf18cab34c25909c99a4174 67ce7f7f81173621961a2b70171d3d7a "
     "2e1e8a1dd59b88b1c8e60fed1efac4c9 c05f9f9ca9834fa042ae8fba584b09ff"},
    {"F.3.17 CFB128-AES256", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "dc7e84bfda79164b7ecd8486985d3860 39ffed143b28b1c832113c6331e5407b "
     "df10132415e54b92a13ed0a8267ae2f9 75a385741ab9cef82031623d55b1e471"},
};

}  // namespace

TEST(AesCfbCodec, NistVectorsBothDirectionsInPlace) {
  const Bytes plain = Hex(kNistPlain);
  uint8_t iv[16];
  for (int i = 0; i < 16; ++i) iv[i] = static_cast<uint8_t>(i);
  for (const NistCase& c : kNist) {
    Bytes key = Hex(c.key);
    Bytes cipher = Hex(c.cipher);
    AesCfbCodec codec;
    ASSERT_TRUE(codec.SetKey(key.data(), static_cast<uint16_t>(key.size()))) << c.name;
    for (size_t n : {size_t(64), size_t(17)}) {
      Bytes buf(plain.begin(), plain.begin() + n);
      codec.Encrypt(buf.data(), buf.data(), n, iv, 0);
      EXPECT_EQ(buf, Bytes(cipher.begin(), cipher.begin() + n)) << c.name << " encrypt " << n;
      codec.Decrypt(buf.data(), buf.data(), n, iv, 0);
      EXPECT_EQ(buf, Bytes(plain.begin(), plain.begin() + n)) << c.name << " decrypt " << n;
    }
  }
}

TEST(AesCfbCodec, VectorIsCopiedAndBodiesRestart) {
  AesCfbCodec codec;
  uint8_t iv[16];
  for (int i = 0; i < 16; ++i) iv[i] = static_cast<uint8_t>(0xA0 + i);
  uint8_t saved[16];
  std::memcpy(saved, iv, 16);
  Bytes a(37, 0x5A), b(37, 0x5A);
  codec.Encrypt(a.data(), a.data(), a.size(), iv);
  codec.Encrypt(b.data(), b.data(), b.size(), iv);
  EXPECT_EQ(a, b);
  EXPECT_EQ(0, std::memcmp(iv, saved, 16));
  EXPECT_NE(a, Bytes(37, 0x5A));
  // Separate input and output buffers give the same bytes as in place.
  Bytes in(37, 0x5A), out(37, 0);
  codec.Encrypt(in.data(), out.data(), in.size(), iv);
  EXPECT_EQ(out, a);
}

TEST(AesCfbCodec, EmptyBodyUntouched) {
  AesCfbCodec codec;
  uint8_t byte = 0x77;
  EXPECT_TRUE(codec.Encrypt(&byte, &byte, 0, AesCfbCodec::ProtocolVector()));
  EXPECT_TRUE(codec.Decrypt(&byte, &byte, 0, AesCfbCodec::ProtocolVector()));
  EXPECT_EQ(byte, 0x77);
}

TEST(AesCfbCodec, StartOffsetContinuesTheKeystream) {
  // Offset k uses the vector itself for the rest of the first block: the
  // result equals enciphering from a register that already held it.
  AesCfbCodec codec;
  uint8_t iv[16] = {};
  for (int i = 0; i < 16; ++i) iv[i] = static_cast<uint8_t>(i * 7);
  Bytes plain(40);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i);
  Bytes enc = plain;
  codec.Encrypt(enc.data(), enc.data(), enc.size(), iv, 5);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(enc[i], plain[i] ^ iv[5 + i]);
  Bytes dec = enc;
  codec.Decrypt(dec.data(), dec.data(), dec.size(), iv, 5);
  EXPECT_EQ(dec, plain);
}

TEST(AesCfbCodec, KeyChangesAndDefaults) {
  AesCfbCodec codec;
  EXPECT_TRUE(codec.UsesDefaultKey());
  Bytes body(20, 0x11);
  Bytes under_default = body;
  codec.EncryptBody(under_default.data(), under_default.size());

  // 20 bytes are refused and the next frame keeps the previous key.
  uint8_t twenty[20] = {1};
  EXPECT_FALSE(codec.SetKey(twenty, 20));
  EXPECT_EQ(codec.KeyLength(), 32);
  Bytes again = body;
  codec.EncryptBody(again.data(), again.size());
  EXPECT_EQ(again, under_default);

  for (uint16_t length : {16, 24, 32}) {
    Bytes key(length, static_cast<uint8_t>(length));
    ASSERT_TRUE(codec.SetKey(key.data(), length));
    EXPECT_EQ(codec.KeyLength(), length);
    EXPECT_FALSE(codec.UsesDefaultKey());
    Bytes session = body;
    codec.EncryptBody(session.data(), session.size());
    EXPECT_NE(session, under_default) << length;
    // A refused key keeps the session key too.
    EXPECT_FALSE(codec.SetKey(twenty, 20));
    Bytes kept = body;
    codec.EncryptBody(kept.data(), kept.size());
    EXPECT_EQ(kept, session) << length;
  }
  EXPECT_TRUE(codec.UseDefaultKey());
  EXPECT_TRUE(codec.UsesDefaultKey());
  Bytes back = body;
  codec.EncryptBody(back.data(), back.size());
  EXPECT_EQ(back, under_default);

  uint8_t key16[16] = {9};
  codec.SetKey(key16, 16);
  codec.Reset();
  EXPECT_TRUE(codec.UsesDefaultKey());
  // A copy carries the key.
  codec.SetKey(key16, 16);
  AesCfbCodec copy(codec);
  Bytes x = body, y = body;
  codec.EncryptBody(x.data(), x.size());
  copy.EncryptBody(y.data(), y.size());
  EXPECT_EQ(x, y);
}

TEST(AesCfbCodec, Md5UnderEveryName) {
  struct Case {
    const char* text;
    const char* digest;
  } cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"}, {"abc", "900150983cd24fb0d6963f7d28e17f72"}};
  for (const Case& c : cases) {
    uint8_t a[16], b[16], d[16];
    AesCfbCodec::Md5Digest(c.text, std::strlen(c.text), a);
    AesCfbCodec::Digest(c.text, std::strlen(c.text), b);
    Md5Digest(c.text, std::strlen(c.text), d);
    EXPECT_EQ(AesCfbCodec::HexText(a, 16), c.digest);
    EXPECT_EQ(AesCfbCodec::ToHex(b, 16), c.digest);
    EXPECT_EQ(AesCfbCodec::HexText(d, 16), c.digest);
  }
}

TEST(AesCfbCodec, HexText) {
  const uint8_t bytes[] = {0x00, 0xAB, 0x10};
  EXPECT_EQ(AesCfbCodec::HexText(bytes, 3), "00ab10");
  EXPECT_EQ(AesCfbCodec::ToHex(nullptr, 3), "");
  EXPECT_EQ(AesCfbCodec::HexText(bytes, 0), "");
}

TEST(AesCfbCodec, Rc4TextKeyFromTheSetting) {
  protocol::ProtocolSettings s = protocol::DefaultSettings();
  s.text_key.clear();
  for (int i = 1; i <= 0x20; ++i) s.text_key.push_back(static_cast<uint8_t>(i));
  SettingsScope scope(s);
  AesCfbCodec codec;
  std::string text(57, 'M');
  std::string hex = codec.EncryptTextHex(text.c_str());
  ASSERT_EQ(hex.size(), 114u);
  EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(codec.Rc4Hex(text.c_str()), hex);  // each call restarts the keystream
  Bytes keystream = Hex("eaa6bd25880bf93d3f5d1e4ca2611d91");
  Bytes expected;
  for (size_t i = 0; i < keystream.size(); ++i) expected.push_back(static_cast<uint8_t>('M' ^ keystream[i]));
  EXPECT_EQ(hex.substr(0, 32), AesCfbCodec::HexText(expected.data(), expected.size()));
  EXPECT_EQ(codec.EncryptTextHex(""), "");
  // The servers' side gives the text back; malformed hex is refused.
  std::string back;
  ASSERT_TRUE(codec.DecryptTextHex(hex, &back));
  EXPECT_EQ(back, text);
  EXPECT_FALSE(codec.DecryptTextHex(hex.substr(1), &back));
  EXPECT_FALSE(codec.DecryptTextHex("zz", &back));
  EXPECT_FALSE(codec.DecryptTextHex("ab cd", &back));
}

TEST(ProtocolSettings, FileOverridesAndRefusesMalformedValues) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("protocol-settings-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / "Settings.ini";
  {
    std::ofstream f(file);
    f << "[Protocol]\nInitVector=000102030405060708090a0b0c0d0e0f\nTextKey=0102\n";
  }
  protocol::ProtocolSettings s = protocol::DefaultSettings();
  std::string error;
  ASSERT_TRUE(protocol::LoadSettingsFile(file.string(), &s, &error)) << error;
  EXPECT_EQ(s.init_vector[15], 0x0f);
  EXPECT_EQ(s.text_key, Bytes({1, 2}));
  EXPECT_EQ(s.default_key, protocol::DefaultSettings().default_key);  // absent key keeps its value

  {
    std::ofstream f(file);
    f << "[Protocol]\nDefaultKey=00112233\n";
  }
  protocol::ProtocolSettings t = protocol::DefaultSettings();
  EXPECT_FALSE(protocol::LoadSettingsFile(file.string(), &t, &error));
  EXPECT_NE(error.find("DefaultKey"), std::string::npos);
  EXPECT_EQ(error.find("00112233"), std::string::npos) << "values are never reported";
  EXPECT_EQ(t.default_key, protocol::DefaultSettings().default_key);
  EXPECT_FALSE(protocol::LoadSettingsFile((dir / "missing.ini").string(), &t, &error));

  // The signing text: six printable characters, never reported.
  EXPECT_EQ(protocol::DefaultSettings().signing_text.size(), 6u);
  for (const char* value : {"Ab3$x9", "short", "seven77", "ab cde"}) {
    {
      std::ofstream f(file);
      f << "[Protocol]\nSigningText=" << value << "\n";
    }
    protocol::ProtocolSettings u = protocol::DefaultSettings();
    const bool ok = std::string(value) == "Ab3$x9";
    EXPECT_EQ(protocol::LoadSettingsFile(file.string(), &u, &error), ok) << value;
    EXPECT_EQ(u.signing_text, ok ? std::string(value) : protocol::DefaultSettings().signing_text);
    if (!ok) {
      EXPECT_EQ(error.find(value), std::string::npos) << "values are never reported";
    }
  }
  fs::remove_all(dir);
}

TEST(GoldenFrames, EncryptVerAndReqKeyUnderTheNistKey) {
  SettingsScope scope(NistVectorSettings());
  AesCfbCodec codec;
  Bytes key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
  ASSERT_TRUE(codec.SetKey(key.data(), 16));
  uint8_t frame[protocol::kMaxFrameSize];
  size_t n = protocol::BuildFrame(frame, 4, Protocol::V10::EncryptVer, &codec,
                                  [](PacketStream& out) { out.WriteU32(1); });
  EXPECT_EQ(Bytes(frame, frame + n), Hex("04 00 01 00 51 fe 67 cc"));
  n = protocol::BuildFrame(frame, 0, Protocol::V10::Encrypt::ReqKey, &codec, [](PacketStream&) {});
  EXPECT_EQ(Bytes(frame, frame + n), Hex("00 00 0b 00"));
  // A body beyond the frame's capacity throws before anything is built.
  EXPECT_THROW(protocol::BuildFrame(frame, 3, 1, &codec, [](PacketStream& out) { out.WriteU32(1); }),
               biosexception);
}
