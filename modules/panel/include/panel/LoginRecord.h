// The result of a sign-in, handed from the login module to the lobby and on
// to the catalogue, the rooms and the lobby's server session. The image is
// exactly 732 bytes, little-endian, texts GBK and zero-terminated inside
// their fields; modules that take the record as bytes go through
// EncodeLoginRecord / DecodeLoginRecord.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

struct LoginRecord {
  int32_t areaId = 0;
  int32_t areaTypeId = 0;
  int32_t numberId = 0;
  int32_t vipLevel = 0;
  int32_t loginType = 0;
  int32_t vipTime = 0;
  char accountName[51] = {};   // as the server spells it
  char ptAccountId[51] = {};   // the {PTID} of web addresses
  char thirdText[51] = {};
  char nickname[51] = {};      // at most 20 characters
  char typedAccount[51] = {};  // as the user typed it
  char password[33] = {};      // as typed, at most 32 characters
  uint8_t sex = 0;
  uint8_t reserved0[3] = {};
  int32_t answerValue = 0;
  int32_t accountFlags = 0;    // kBoundToMachine
  uint8_t sessionId[16] = {};
  int32_t propsAttributes[3] = {};  // the second is shown as charm
  int32_t answerValues[5] = {};
  char resultWord[101] = {};
  char furtherText[255] = {};
  int32_t newPlayer = 0;

  static constexpr size_t kSize = 732;
  static constexpr int32_t kBoundToMachine = 0x10;

  static constexpr size_t kAccountLimit = 50;
  static constexpr size_t kNicknameLimit = 20;
  static constexpr size_t kPasswordLimit = 32;
  static constexpr size_t kResultWordLimit = 100;
  static constexpr size_t kFurtherTextLimit = 254;

  // Each setter cuts the text to its limit without splitting a double-byte
  // character and zero-fills the rest of the field.
  void SetAccountName(std::string_view text);
  void SetPtAccountId(std::string_view text);
  void SetThirdText(std::string_view text);
  void SetNickname(std::string_view text);
  void SetTypedAccount(std::string_view text);
  void SetPassword(std::string_view text);
  // Also sets newPlayer: 1 exactly when the word is "newplayer", ignoring case.
  void SetResultWord(std::string_view text);
  void SetFurtherText(std::string_view text);

  // The text of a field up to its terminator (never past the field).
  template <size_t N>
  static std::string_view Text(const char (&field)[N]) {
    size_t n = 0;
    while (n < N && field[n]) ++n;
    return std::string_view(field, n);
  }

  bool IsBoundToMachine() const { return (accountFlags & kBoundToMachine) != 0; }
};

static_assert(sizeof(LoginRecord) == LoginRecord::kSize);
static_assert(std::is_trivially_copyable_v<LoginRecord>);  // copies are whole copies
static_assert(offsetof(LoginRecord, areaId) == 0);
static_assert(offsetof(LoginRecord, areaTypeId) == 4);
static_assert(offsetof(LoginRecord, numberId) == 8);
static_assert(offsetof(LoginRecord, vipLevel) == 12);
static_assert(offsetof(LoginRecord, loginType) == 16);
static_assert(offsetof(LoginRecord, vipTime) == 20);
static_assert(offsetof(LoginRecord, accountName) == 24);
static_assert(offsetof(LoginRecord, ptAccountId) == 75);
static_assert(offsetof(LoginRecord, thirdText) == 126);
static_assert(offsetof(LoginRecord, nickname) == 177);
static_assert(offsetof(LoginRecord, typedAccount) == 228);
static_assert(offsetof(LoginRecord, password) == 279);
static_assert(offsetof(LoginRecord, sex) == 312);
static_assert(offsetof(LoginRecord, reserved0) == 313);
static_assert(offsetof(LoginRecord, answerValue) == 316);
static_assert(offsetof(LoginRecord, accountFlags) == 320);
static_assert(offsetof(LoginRecord, sessionId) == 324);
static_assert(offsetof(LoginRecord, propsAttributes) == 340);
static_assert(offsetof(LoginRecord, answerValues) == 352);
static_assert(offsetof(LoginRecord, resultWord) == 372);
static_assert(offsetof(LoginRecord, furtherText) == 473);
static_assert(offsetof(LoginRecord, newPlayer) == 728);

using LoginRecordImage = std::array<uint8_t, LoginRecord::kSize>;

LoginRecordImage EncodeLoginRecord(const LoginRecord& record);
void EncodeLoginRecord(const LoginRecord& record, uint8_t* out);  // 732 bytes
// False (and the record untouched) unless exactly 732 bytes are given.
bool DecodeLoginRecord(const uint8_t* data, size_t size, LoginRecord* record);
