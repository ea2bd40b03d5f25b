// This generation's INI document (over SimpleIni): several values per key,
// multi-line values, numbers read with atol/atof, a remembered file path.
// Made by CreateIniFile, used through the interface, freed by Release.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>

namespace tilematch::engine {

class IniFile {
 public:
  virtual void Release() = 0;
  virtual void Reset() = 0;
  // ReadWholeFile, then LoadData; the path is remembered on success.
  virtual BOOL LoadFile(const char* path, int mode) = 0;
  // Parses and adds to what is loaded (loading twice merges). On an empty
  // document mode 1 switches UTF-8 storage on, anything else off; once the
  // document holds data the storage stays as it is.
  virtual BOOL LoadData(const char* data, size_t size, int mode) = 0;
  // 0 for a null or empty path (or one of 260 characters or more).
  virtual BOOL SetFilePath(const char* path) = 0;
  // To `path`, or to the remembered path when it is null or empty; 0 when
  // both are empty.
  virtual BOOL SaveFile(const char* path) = 0;
  // Every value of `key`, or the whole section without a key.
  virtual BOOL Delete(const char* section, const char* key, BOOL remove_empty_section) = 0;
  virtual BOOL SetLongValue(const char* section, const char* key, LONG value) = 0;
  virtual LONG GetLongValue(const char* section, const char* key, LONG default_value) = 0;
  virtual BOOL SetFloatValue(const char* section, const char* key, double value) = 0;
  virtual double GetFloatValue(const char* section, const char* key, double default_value) = 0;
  // Adds a further value when the key has one already.
  virtual BOOL SetValue(const char* section, const char* key, const char* value) = 0;
  // The key's first value.
  virtual const char* GetValue(const char* section, const char* key, const char* default_value) = 0;
  virtual int CountSections() = 0;
  virtual int CountKeys(const char* section) = 0;
  virtual int CountValues(const char* section, const char* key) = 0;

 protected:
  virtual ~IniFile() = default;
};

// A new empty document with an empty path, or null.
IniFile* CreateIniFile();

// The whole file at exactly `path` in a new malloc block (free with
// std::free) and its size, or null; no packs, no log line.
void* ReadWholeFile(const char* path, DWORD* out_size);

}  // namespace tilematch::engine
