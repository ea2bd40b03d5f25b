// INI documents (case-insensitive sections and keys) behind an interface.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>

namespace engine {

class IniFile {
 public:
  // The operations in slot order (ini_interface.h: each engine generation
  // supplies its own).
#include "engine/config/ini_interface.h"
};

// A new empty document, or null.
IniFile* CreateIniFile();

// An integer of BOOT.INI in the engine's base folder; the fallback when the
// file or the key is missing.
LONG ReadBootIniValue(const char* section, const char* key, LONG fallback);

}  // namespace engine
