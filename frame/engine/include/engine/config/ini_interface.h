// The virtual interface of this line's IniFile in slot order (18
// operations, the file loaded before memory), included inside the class. No
// include guard: it is part of the class body.

  virtual ~IniFile() = default;
  virtual void Release() = 0;
  // Drops every section and value.
  virtual void Reset() = 0;
  // 3: read through LoadData; the path is not remembered.
  virtual BOOL LoadFile(const char* path, BOOL utf8) = 0;
  // 4: parses and adds to what is loaded. `utf8` sets UTF-8 mode only while
  // the document is still empty; the mode then stays.
  virtual BOOL LoadData(const char* text, size_t length, BOOL utf8) = 0;
  // 5: the path (at most 259 characters) SaveFile takes when it is given
  // none; 0 for a null or empty path.
  virtual BOOL SetFilePath(const char* path) = 0;
  // 6: null or empty path: the one of SetFilePath, else 0. Writes the UTF-8
  // signature in UTF-8 mode only.
  virtual BOOL SaveFile(const char* path) = 0;
#include "engine/config/ini_slots_values.h"
