// The login server of the last successful login, handed out by the login
// panel (slot 14) and read by the lobby: 92 bytes, zero until the first
// login.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct LoginServerRecord {
  uint32_t reserved = 0;  // always 0
  uint32_t areaId = 0;
  uint32_t areaTypeId = 0;
  uint32_t loginType = 0;
  uint32_t networkType = 0;
  uint32_t port = 0;
  char host[65] = {};  // at most 64 characters
  uint8_t padding[3] = {};

  static constexpr size_t kSize = 92;
};

static_assert(sizeof(LoginServerRecord) == LoginServerRecord::kSize);
static_assert(std::is_trivially_copyable_v<LoginServerRecord>);
static_assert(offsetof(LoginServerRecord, reserved) == 0);
static_assert(offsetof(LoginServerRecord, areaId) == 4);
static_assert(offsetof(LoginServerRecord, areaTypeId) == 8);
static_assert(offsetof(LoginServerRecord, loginType) == 12);
static_assert(offsetof(LoginServerRecord, networkType) == 16);
static_assert(offsetof(LoginServerRecord, port) == 20);
static_assert(offsetof(LoginServerRecord, host) == 24);
static_assert(offsetof(LoginServerRecord, padding) == 89);
