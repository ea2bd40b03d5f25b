// The SimpleIni set-up every engine INI document shares: GBK texts are kept
// as they are (no code conversion in the library), and the Debian header's
// template bodies are switched on.
#pragma once

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace engine::simple_ini {

inline int CountSections(const CSimpleIniA& document) {
  CSimpleIniA::TNamesDepend names;
  document.GetAllSections(names);
  return static_cast<int>(names.size());
}

// 0 for a missing section.
inline int CountKeys(const CSimpleIniA& document, const char* section) {
  CSimpleIniA::TNamesDepend names;
  if (!document.GetAllKeys(section, names)) return 0;
  return static_cast<int>(names.size());
}

// 0 for a missing key.
inline int CountValues(const CSimpleIniA& document, const char* section, const char* key) {
  CSimpleIniA::TNamesDepend values;
  if (!document.GetAllValues(section, key, values)) return 0;
  return static_cast<int>(values.size());
}

}  // namespace engine::simple_ini
