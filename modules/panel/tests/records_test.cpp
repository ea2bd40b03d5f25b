// The byte-exact records: every field lands at its offset and comes back.
#include "panel/AutoLoginRecord.h"
#include "panel/LoginRecord.h"
#include "panel/ProxySettingsFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Expected {
  size_t offset;
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Le32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}
std::vector<uint8_t> Le16(uint16_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }
std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

template <size_t N>
void ExpectAt(const std::array<uint8_t, N>& image, const std::vector<Expected>& table) {
  for (const Expected& e : table) {
    ASSERT_LE(e.offset + e.bytes.size(), N);
    std::vector<uint8_t> got(image.begin() + e.offset, image.begin() + e.offset + e.bytes.size());
    EXPECT_EQ(got, e.bytes) << "at offset " << e.offset;
  }
}

LoginRecord FullLoginRecord() {
  LoginRecord r;
  r.areaId = 0x01020304;
  r.areaTypeId = -2;
  r.numberId = 123456789;
  r.vipLevel = 7;
  r.loginType = 3;
  r.vipTime = 0x0A0B0C0D;
  r.SetAccountName("Server.Name");
  r.SetPtAccountId("pt-4711");
  r.SetThirdText("third");
  r.SetNickname("牌友");
  r.SetTypedAccount("typed.name");
  r.SetPassword("secret");
  r.sex = 1;
  r.answerValue = -7;
  r.accountFlags = 0x10;
  for (int i = 0; i < 16; ++i) r.sessionId[i] = static_cast<uint8_t>(0xA0 + i);
  r.propsAttributes[0] = 11;
  r.propsAttributes[1] = 22;
  r.propsAttributes[2] = 33;
  for (int i = 0; i < 5; ++i) r.answerValues[i] = 100 + i;
  r.SetResultWord("NewPlayer");
  r.SetFurtherText("further");
  return r;
}

TEST(LoginRecordCodec, EveryFieldAtItsOffsetAndBack) {
  const LoginRecord r = FullLoginRecord();
  const LoginRecordImage image = EncodeLoginRecord(r);
  std::vector<uint8_t> session;
  for (int i = 0; i < 16; ++i) session.push_back(static_cast<uint8_t>(0xA0 + i));
  ExpectAt(image, {{0, Le32(0x01020304)},
                   {4, Le32(0xFFFFFFFE)},
                   {8, Le32(123456789)},
                   {12, Le32(7)},
                   {16, Le32(3)},
                   {20, Le32(0x0A0B0C0D)},
                   {24, Text(std::string("Server.Name", 12))},
                   {75, Text(std::string("pt-4711", 8))},
                   {126, Text(std::string("third", 6))},
                   {177, {0xC5, 0xC6, 0xD3, 0xD1, 0}},
                   {228, Text(std::string("typed.name", 11))},
                   {279, Text(std::string("secret", 7))},
                   {312, {1, 0, 0, 0}},
                   {316, Le32(0xFFFFFFF9)},
                   {320, Le32(0x10)},
                   {324, session},
                   {340, Le32(11)},
                   {344, Le32(22)},
                   {348, Le32(33)},
                   {352, Le32(100)},
                   {368, Le32(104)},
                   {372, Text(std::string("NewPlayer", 10))},
                   {473, Text(std::string("further", 8))},
                   {728, Le32(1)}});

  LoginRecord back;
  ASSERT_TRUE(DecodeLoginRecord(image.data(), image.size(), &back));
  EXPECT_EQ(std::memcmp(&back, &r, sizeof(r)), 0);
  EXPECT_EQ(EncodeLoginRecord(back), image);
  EXPECT_TRUE(back.IsBoundToMachine());
  EXPECT_EQ(LoginRecord::Text(back.nickname), "牌友");
}

TEST(LoginRecordCodec, RefusesAnImageOfAnotherSize) {
  LoginRecord r = FullLoginRecord();
  const LoginRecordImage image = EncodeLoginRecord(LoginRecord{});
  EXPECT_FALSE(DecodeLoginRecord(image.data(), 731, &r));
  EXPECT_FALSE(DecodeLoginRecord(image.data(), 733, &r));
  EXPECT_EQ(r.numberId, 123456789);  // untouched
}

TEST(LoginRecordText, NicknameOfTwentyFillsItsFirstTwentyBytes) {
  LoginRecord r;
  r.SetNickname("ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // 26: cut to 20
  const LoginRecordImage image = EncodeLoginRecord(r);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[177]), 20), "ABCDEFGHIJKLMNOPQRST");
  for (size_t i = 197; i < 228; ++i) EXPECT_EQ(image[i], 0) << i;
}

TEST(LoginRecordText, PasswordIsCutToThirtyTwo) {
  LoginRecord r;
  r.SetPassword(std::string(40, 'p'));
  EXPECT_EQ(LoginRecord::Text(r.password), std::string(32, 'p'));
  EXPECT_EQ(EncodeLoginRecord(r)[279 + 32], 0);
}

TEST(LoginRecordText, CutsNeverSplitADoubleByteCharacter) {
  struct Case {
    void (LoginRecord::*set)(std::string_view);
    size_t limit;
    const char* (*field)(const LoginRecord&);
  };
  const Case cases[] = {
      {&LoginRecord::SetNickname, 20, [](const LoginRecord& r) { return r.nickname; }},
      {&LoginRecord::SetPassword, 32, [](const LoginRecord& r) { return r.password; }},
      {&LoginRecord::SetAccountName, 50, [](const LoginRecord& r) { return r.accountName; }},
      {&LoginRecord::SetResultWord, 100, [](const LoginRecord& r) { return r.resultWord; }},
      {&LoginRecord::SetFurtherText, 254, [](const LoginRecord& r) { return r.furtherText; }},
  };
  for (const Case& c : cases) {
    // One byte short of the limit, then a two-byte character: it does not fit.
    const std::string head(c.limit - 1, 'x');
    LoginRecord r;
    (r.*c.set)(head + "中");
    EXPECT_EQ(std::string(c.field(r)), head) << "limit " << c.limit;
    // Exactly fitting: kept whole.
    const std::string fit(c.limit - 2, 'y');
    (r.*c.set)(fit + "中");
    EXPECT_EQ(std::string(c.field(r)), fit + "中") << "limit " << c.limit;
  }
}

TEST(LoginRecordText, NewPlayerOnlyForTheWordIgnoringCase) {
  const struct {
    const char* word;
    int32_t flag;
  } cases[] = {{"newplayer", 1}, {"NewPlayer", 1}, {"NEWPLAYER", 1}, {"newplayerx", 0},
               {"newplaye", 0},  {" newplayer", 0}, {"", 0}};
  for (const auto& c : cases) {
    LoginRecord r;
    r.newPlayer = 5;
    r.SetResultWord(c.word);
    EXPECT_EQ(r.newPlayer, c.flag) << c.word;
  }
}

TEST(AutoLoginRecordCodec, EveryFieldAtItsOffsetAndBack) {
  AutoLoginRecord r;
  r.areaId = 0x11223344;
  r.areaTypeId = 9;
  r.SetAccountName("player.one");
  r.SetPassword(std::string(32, 'k'));  // fills the field whole
  r.proxyKind = 2;
  r.proxyPort = 0x1F90;
  r.SetProxyHost("proxy.local");
  r.SetProxyUser("puser");
  r.SetProxyPassword("ppass");
  const AutoLoginImage image = EncodeAutoLoginRecord(r);
  ExpectAt(image, {{0, {1, 0, 0, 0}},
                   {4, Le32(0x11223344)},
                   {8, Le32(9)},
                   {12, Text(std::string("player.one", 11))},
                   {63, Text(std::string(32, 'k'))},
                   {95, std::vector<uint8_t>(99, 0)},
                   {194, Le16(2)},
                   {196, Le16(0x1F90)},
                   {198, Text(std::string("proxy.local", 12))},
                   {230, Text(std::string("puser", 6))},
                   {262, Text(std::string("ppass", 6))},
                   {294, {0, 0}}});
  AutoLoginRecord back;
  ASSERT_TRUE(DecodeAutoLoginRecord(image.data(), image.size(), &back));
  EXPECT_EQ(EncodeAutoLoginRecord(back), image);
  EXPECT_EQ(back.proxyPort, 0x1F90);
  EXPECT_FALSE(DecodeAutoLoginRecord(image.data(), 295, &back));
}

TEST(AutoLoginRecordText, ProxyTextsKeepTheirTerminator) {
  AutoLoginRecord r;
  r.SetProxyHost(std::string(40, 'h'));
  r.SetAccountName(std::string(49, 'a') + "中");
  const AutoLoginImage image = EncodeAutoLoginRecord(r);
  EXPECT_EQ(image[198 + 31], 0);
  EXPECT_EQ(std::string(r.accountName), std::string(49, 'a'));
}

TEST(ProxySettingsFileCodec, EveryFieldAtItsOffsetAndBack) {
  ProxySettingsFile r;
  r.FillHeader();
  r.proxyKind = 1;
  r.SetHost("10.0.0.1");
  r.SetPort("1080");
  r.SetUser("user");
  r.SetPassword("");
  const ProxySettingsImage image = EncodeProxySettings(r);
  ExpectAt(image, {{0, {0x89, 'P', 'X', 'Y'}},
                   {4, Le32(0x20090615)},
                   {8, Le32(276)},
                   {12, Le32(0)},
                   {16, Le16(1)},
                   {18, Text(std::string("10.0.0.1", 9))},
                   {82, Text(std::string("1080", 5))},
                   {146, Text(std::string("user", 5))},
                   {210, std::vector<uint8_t>(64, 0)},
                   {274, {0, 0}}});
  ProxySettingsFile back;
  ASSERT_TRUE(DecodeProxySettings(image.data(), image.size(), &back));
  EXPECT_TRUE(back.HasValidHeader());
  EXPECT_EQ(EncodeProxySettings(back), image);
}

TEST(ProxySettingsFileCodec, SizeAndHeaderAreJudged) {
  ProxySettingsFile r;
  r.FillHeader();
  ProxySettingsImage image = EncodeProxySettings(r);
  ProxySettingsFile back;
  EXPECT_FALSE(DecodeProxySettings(image.data(), 275, &back));
  std::vector<uint8_t> longer(image.begin(), image.end());
  longer.push_back(0);
  EXPECT_FALSE(DecodeProxySettings(longer.data(), longer.size(), &back));
  image[4] ^= 1;  // another version
  ASSERT_TRUE(DecodeProxySettings(image.data(), image.size(), &back));
  EXPECT_FALSE(back.HasValidHeader());
  image[4] ^= 1;
  image[0] = 0x88;  // another magic
  ASSERT_TRUE(DecodeProxySettings(image.data(), image.size(), &back));
  EXPECT_FALSE(back.HasValidHeader());
}

TEST(ProxySettingsFileText, TextsAreCutToSixtyThree) {
  ProxySettingsFile r;
  r.SetHost(std::string(70, 'h'));
  r.SetUser(std::string(62, 'u') + "中");
  EXPECT_EQ(std::string(r.host), std::string(63, 'h'));
  EXPECT_EQ(std::string(r.user), std::string(62, 'u'));
}

}  // namespace
