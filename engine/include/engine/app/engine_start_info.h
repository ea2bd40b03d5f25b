// The engine's interface version and start record. Each engine generation
// that compiles the core's application sources supplies its own header of
// this name (frame/engine), with its version word and flag bits; the
// version word and line are in engine_version.h.
#pragma once

#include "engine/app/engine_version.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

// Filled by the caller, read and partly written by the engine.
struct EngineStartInfo {
  enum Flags : uint8_t {
    kNoLogFile = 0x01,
    kLogConsole = 0x02,  // cleared by the start before the log opens
    kNoVersionLine = 0x04,
    kEnableSound = 0x10,
    kEnableFlash = 0x20,
  };

  uint8_t flags = 0;
  const char* logName = nullptr;      // null or empty: the module's file name
  const char* soundModule = nullptr;  // null or empty: "BASS.DLL"
  uint32_t flashParam = 0;

  // Keeps only bits 3, 6 and 7 of the flags and zeroes the three words.
  void Clear() {
    flags &= 0xC8;
    logName = nullptr;
    soundModule = nullptr;
    flashParam = 0;
  }
};

}  // namespace engine
