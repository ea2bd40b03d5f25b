// The proxy settings file "lobby.pxy": 276 bytes, little-endian, texts GBK
// and zero-terminated, unused bytes zero. The same bytes are the in-memory
// record of the proxy settings area.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

struct ProxySettingsFile {
  uint32_t magic = 0;
  uint32_t version = 0;
  uint32_t recordSize = 0;
  uint32_t reserved0 = 0;
  uint16_t proxyKind = 0;  // 0 none, 1 SOCKS5, 2 HTTP 1.1
  char host[64] = {};
  char port[64] = {};      // decimal text
  char user[64] = {};
  char password[64] = {};  // empty: the password is in the protected store
  uint8_t reserved1[2] = {};

  static constexpr size_t kSize = 276;
  static constexpr uint32_t kMagic = 0x59585089;  // 0x89 'P' 'X' 'Y'
  static constexpr uint32_t kVersion = 0x20090615;
  static constexpr size_t kTextLimit = 63;

  // The four header words of a file being written.
  void FillHeader();
  // Magic and version of this format.
  bool HasValidHeader() const { return magic == kMagic && version == kVersion; }

  // Cut to 63 bytes without splitting a double-byte character.
  void SetHost(std::string_view text);
  void SetPort(std::string_view text);
  void SetUser(std::string_view text);
  void SetPassword(std::string_view text);
};

static_assert(sizeof(ProxySettingsFile) == ProxySettingsFile::kSize);
static_assert(offsetof(ProxySettingsFile, magic) == 0);
static_assert(offsetof(ProxySettingsFile, version) == 4);
static_assert(offsetof(ProxySettingsFile, recordSize) == 8);
static_assert(offsetof(ProxySettingsFile, reserved0) == 12);
static_assert(offsetof(ProxySettingsFile, proxyKind) == 16);
static_assert(offsetof(ProxySettingsFile, host) == 18);
static_assert(offsetof(ProxySettingsFile, port) == 82);
static_assert(offsetof(ProxySettingsFile, user) == 146);
static_assert(offsetof(ProxySettingsFile, password) == 210);
static_assert(offsetof(ProxySettingsFile, reserved1) == 274);

using ProxySettingsImage = std::array<uint8_t, ProxySettingsFile::kSize>;

ProxySettingsImage EncodeProxySettings(const ProxySettingsFile& record);
// False (and the record untouched) unless exactly 276 bytes are given; the
// header is not judged here (HasValidHeader).
bool DecodeProxySettings(const uint8_t* data, size_t size, ProxySettingsFile* record);
