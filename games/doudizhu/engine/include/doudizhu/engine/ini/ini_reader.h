// IniReader: a whole INI text loaded into a list of entries keyed
// "section:key" (a section line makes an entry keyed by the section alone,
// valued "undef"), keys compared without regard to ASCII case, and the
// changed entries written back through the layer's private-profile writer.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace doudizhu::engine {

enum class IniLineClass { kMalformed = 1, kBlank = 2, kComment = 3, kSection = 4, kKeyValue = 5 };

// Classifies one line (at most kIniLineBuffer characters; leading and
// trailing white space are ignored). Sections give their trimmed name in
// `name`; key lines the trimmed key in `name` and the value in `value`.
IniLineClass ClassifyIniLine(std::string_view line, std::string* name, std::string* value);

// Lines are read into a buffer of this size: a longer line is cut and the
// rest is read as the next line; continued lines are joined within it.
inline constexpr size_t kIniLineBuffer = 1024;

// First character an ASCII letter or '_', the others letters, digits, '_' or '.'.
bool IsValidIniName(const char* name);

class IniReader {
 public:
  virtual void Release() = 0;                                   // 0
  virtual void Clear() = 0;                                     // 1
  virtual BOOL LoadFile(const char* path) = 0;                  // 2
  virtual BOOL LoadText(const char* text, size_t length) = 0;   // 3: 1 when entries are held afterwards
  virtual BOOL SetPath(const char* path) = 0;                   // 4
  virtual BOOL Save(const char* path) = 0;                      // 5: null or "" is the stored path
  virtual BOOL SetInt(const char* section, const char* key, int value) = 0;             // 6
  virtual LONG GetInt(const char* section, const char* key, LONG defaultValue) = 0;      // 7
  virtual BOOL SetFloat(const char* section, const char* key, float value) = 0;         // 8
  virtual float GetFloat(const char* section, const char* key, float defaultValue) = 0;  // 9
  virtual BOOL SetString(const char* section, const char* key, const char* value) = 0;  // 10
  virtual const char* GetString(const char* section, const char* key, const char* defaultValue) = 0;  // 11
  virtual ~IniReader() = default;  // 12

 protected:
  IniReader() = default;
};

// A new reader, or null when out of memory. Released with Release().
IniReader* CreateIniReader();

}  // namespace doudizhu::engine
