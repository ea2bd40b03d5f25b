// The virtual interface of the core's IniFile in slot order, included inside
// the class. No include guard: it is part of the class body.

  virtual ~IniFile() = default;
  virtual void Release() = 0;
  // Drops every section and value.
  virtual void Reset() = 0;
  // Parses and adds to what is loaded. `utf8` sets UTF-8 mode only while the
  // document is still empty; the mode then stays.
  virtual BOOL LoadData(const char* text, size_t length, BOOL utf8) = 0;
  virtual BOOL LoadFile(const char* path, BOOL utf8) = 0;
  // Null or empty path: 0. Writes the UTF-8 signature in UTF-8 mode only.
  virtual BOOL SaveFile(const char* path) = 0;
#include "engine/config/ini_slots_values.h"
