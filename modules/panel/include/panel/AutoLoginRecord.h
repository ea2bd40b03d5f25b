// The automatic-login record the lobby builds from its command line and
// hands to the login panel (message 0x5006): 296 bytes, little-endian,
// texts GBK.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

struct AutoLoginRecord {
  uint8_t marker = 1;
  uint8_t reserved0[3] = {};
  uint32_t areaId = 0;
  uint32_t areaTypeId = 0;
  char accountName[51] = {};  // at most 50 characters
  char password[32] = {};     // 32 characters fill it; the byte after is 0
  uint8_t reserved1[99] = {};
  uint16_t proxyKind = 0;     // 0 none, 1 SOCKS5, 2 HTTP 1.1
  uint16_t proxyPort = 0;
  char proxyHost[32] = {};
  char proxyUser[32] = {};
  char proxyPassword[32] = {};
  uint8_t reserved2[2] = {};

  static constexpr size_t kSize = 296;
  static constexpr size_t kAccountLimit = 50;
  static constexpr size_t kPasswordLimit = 32;
  static constexpr size_t kProxyTextLimit = 31;

  // Cut without splitting a double-byte character; the rest zero-filled.
  void SetAccountName(std::string_view text);
  void SetPassword(std::string_view text);
  void SetProxyHost(std::string_view text);
  void SetProxyUser(std::string_view text);
  void SetProxyPassword(std::string_view text);
};

static_assert(sizeof(AutoLoginRecord) == AutoLoginRecord::kSize);
static_assert(offsetof(AutoLoginRecord, marker) == 0);
static_assert(offsetof(AutoLoginRecord, reserved0) == 1);
static_assert(offsetof(AutoLoginRecord, areaId) == 4);
static_assert(offsetof(AutoLoginRecord, areaTypeId) == 8);
static_assert(offsetof(AutoLoginRecord, accountName) == 12);
static_assert(offsetof(AutoLoginRecord, password) == 63);
static_assert(offsetof(AutoLoginRecord, reserved1) == 95);
static_assert(offsetof(AutoLoginRecord, proxyKind) == 194);
static_assert(offsetof(AutoLoginRecord, proxyPort) == 196);
static_assert(offsetof(AutoLoginRecord, proxyHost) == 198);
static_assert(offsetof(AutoLoginRecord, proxyUser) == 230);
static_assert(offsetof(AutoLoginRecord, proxyPassword) == 262);
static_assert(offsetof(AutoLoginRecord, reserved2) == 294);

using AutoLoginImage = std::array<uint8_t, AutoLoginRecord::kSize>;

AutoLoginImage EncodeAutoLoginRecord(const AutoLoginRecord& record);
// False (and the record untouched) unless exactly 296 bytes are given.
bool DecodeAutoLoginRecord(const uint8_t* data, size_t size, AutoLoginRecord* record);
