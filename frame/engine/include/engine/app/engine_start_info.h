// The client engine line's interface version (the profile's) and start
// record, with this line's flag bits.
#pragma once

#include "engine/client_profile.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

inline constexpr DWORD kEngineInterfaceVersion = kClientEngineVersion;

// Filled by the game's engine-configuration hook, read and partly written by
// the engine start.
struct EngineStartInfo {
  enum Flags : uint8_t {
    kNoLogFile = ClientProfile::kFlagNoLogFile,
    kClearedAtStart = ClientProfile::kFlagClearedAtStart,  // cleared when the log opens
    kEnableSound = ClientProfile::kFlagSound,
    kEnableFlash = ClientProfile::kFlagFlash,  // no flash system: accepted, ignored
  };
  static constexpr uint8_t kStartBits = kNoLogFile | kClearedAtStart | kEnableSound | kEnableFlash;

  uint8_t flags = 0;
  const char* logName = nullptr;
  const char* soundModule = nullptr;  // full path of the audio library
  uint32_t reserved = 0;               // not read

  // Clears the start bits and the three words; the other bits stay.
  void Clear() {
    flags &= static_cast<uint8_t>(~kStartBits);
    logName = nullptr;
    soundModule = nullptr;
    reserved = 0;
  }
};

}  // namespace engine
