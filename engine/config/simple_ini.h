// The SimpleIni set-up every engine INI document shares: GBK texts are kept
// as they are (no code conversion in the library), and the Debian header's
// template bodies are switched on.
#pragma once

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "engine/file/file_stream.h"

#include <string>

namespace engine::simple_ini {

inline int CountSections(const CSimpleIniA& document) {
  CSimpleIniA::TNamesDepend names;
  document.GetAllSections(names);
  return static_cast<int>(names.size());
}

// Writes the document (the UTF-8 signature in UTF-8 storage only) to a new
// file at `path` through the layer; false when anything fails.
inline bool SaveToFile(const CSimpleIniA& document, const char* path) {
  std::string text;
  if (document.Save(text, document.IsUnicode()) < 0) return false;
  Win32File file;
  if (!file.Open(path, kFileWrite | kFileCreate | kFileShareExclusive)) return false;
  DWORD size = static_cast<DWORD>(text.size());
  bool written = size == 0 || file.Write(text.data(), size) == size;
  return file.Close() && written;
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
