// The constants of the client profile this library is built for. Every
// profile header (add_client_engine's HEADER) defines
//   struct ClientProfile : ClientProfileDefaults { ... };
// and sets there what its build has of its own; what it leaves out is the
// line's default below. Code of the line branches on ClientProfile only.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

struct ClientProfileDefaults {
  // EngineStartInfo flag bits.
  static constexpr uint8_t kFlagNoLogFile = 0x01;
  static constexpr uint8_t kFlagClearedAtStart = 0x02;
  static constexpr uint8_t kFlagSound = 0x04;
  static constexpr uint8_t kFlagFlash = 0x08;  // accepted and ignored
  static constexpr DWORD kSoundFrequency = 44100;
};

}  // namespace engine

#ifndef CLIENT_ENGINE_PROFILE_HEADER
#error "a client engine library is built by add_client_engine, which names the profile header"
#endif
#include CLIENT_ENGINE_PROFILE_HEADER

namespace engine {

// The version word: major (top byte), minor (next byte), build (low 16 bits).
inline constexpr DWORD kClientEngineVersion = ClientProfile::kVersionWord;
inline constexpr int kClientEngineMajor = static_cast<int>(kClientEngineVersion >> 24);
inline constexpr int kClientEngineMinor = static_cast<int>((kClientEngineVersion >> 16) & 0xFF);
inline constexpr int kClientEngineBuild = static_cast<int>(kClientEngineVersion & 0xFFFF);

}  // namespace engine
