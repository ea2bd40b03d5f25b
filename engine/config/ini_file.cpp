/*
 * Implements the engine's INI interface on top of SimpleIni, and offers a one-shot reader for a
 * number in BOOT.INI. A caller gets a document from CreateIniFile, loads text or a file into it,
 * reads or changes values, may save it, and ends with Release. LoadFile only fetches the bytes and
 * leaves the parsing to LoadData, so both routes follow the same parsing rules.
 */
#include "engine/config/ini_file.h"

#include "engine/file/file_stream.h"
#include "engine/file/paths.h"

#include "config/simple_ini.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace engine {
namespace {

class IniDocument final : public IniFile {
 public:
  // The arguments select non-UTF-8 storage, a single value per key and multi-line values;
  // SetSpaces puts spaces around the equals sign on saving.
  IniDocument() : document_(false, false, true) { document_.SetSpaces(true); }

  // The object deletes itself, so it must come from `new` and must not be used after this call.
  void Release() override { delete this; }
  void Reset() override { document_.Reset(); }

  BOOL LoadData(const char* text, size_t length, BOOL utf8) override {
    if (text == nullptr) return FALSE;
    // The encoding can be chosen only while the document is empty. Further loads add to what is
    // there under the first encoding; Reset starts afresh.
    if (document_.IsEmpty()) document_.SetUnicode(utf8 == 1);
    document_.SetMultiLine(true);
    document_.SetSpaces(true);
    document_.SetMultiKey(false);
    // SimpleIni reports errors as negative numbers, while its success codes are zero or positive.
    // The setters below test their results in the same way.
    return document_.LoadData(text, length) >= 0;
  }

  BOOL LoadFile(const char* path, BOOL utf8) override {
    std::vector<uint8_t> content;
    if (path == nullptr || !ReadWholeFile(path, &content)) {
      error_text_ = std::string("cannot open file ") + (path ? path : "");
      return FALSE;
    }
    return LoadData(reinterpret_cast<const char*>(content.data()), content.size(), utf8);
  }

  // Of the client engine line's interface only; the core's never sets one.
  BOOL SetFilePath(const char* path) {
    if (path == nullptr || path[0] == 0) return FALSE;
    // Longer paths are cut to kMaxPath bytes. SaveFile falls back to this path when it is given
    // none.
    path_.assign(path, std::min<size_t>(std::strlen(path), kMaxPath));
    return TRUE;
  }

  BOOL SaveFile(const char* path) override {
    if (path == nullptr || path[0] == 0) path = path_.c_str();
    // With neither an argument nor a stored path, the save fails before any file is opened.
    if (path[0] == 0) return FALSE;
    return simple_ini::SaveToFile(document_, path);
  }

  BOOL Delete(const char* section, const char* key, BOOL remove_empty) override {
    return document_.Delete(section, key, remove_empty != 0);
  }

  BOOL SetValue(const char* section, const char* key, const char* value, const char* comment) override {
    return document_.SetValue(section, key, value, comment, true) >= 0;
  }

  const char* GetValue(const char* section, const char* key, const char* default_value) override {
    // A found text belongs to the document, so the pointer must not outlive a change to that
    // value, a Reset or a Release. When the key is missing the caller's own default pointer comes
    // back.
    return document_.GetValue(section, key, default_value);
  }

  BOOL SetLongValue(const char* section, const char* key, LONG value, const char* comment, BOOL hex) override {
    return document_.SetLongValue(section, key, value, comment, hex != 0, true) >= 0;
  }

  LONG GetLongValue(const char* section, const char* key, LONG default_value) override {
    return static_cast<LONG>(document_.GetLongValue(section, key, default_value));
  }

  BOOL SetBoolValue(const char* section, const char* key, BOOL value, const char* comment) override {
    return document_.SetBoolValue(section, key, value != 0, comment, true) >= 0;
  }

  BOOL GetBoolValue(const char* section, const char* key, BOOL default_value) override {
    return document_.GetBoolValue(section, key, default_value != 0) ? TRUE : FALSE;
  }

  int CountSections() override { return simple_ini::CountSections(document_); }
  int CountKeys(const char* section) override { return simple_ini::CountKeys(document_, section); }
  int CountValues(const char* section, const char* key) override {
    return simple_ini::CountValues(document_, section, key);
  }

  const char* GetErrorText() override { return ""; }

 private:
  static constexpr size_t kMaxPath = 259;
  std::string error_text_;
  std::string path_;  // SetFilePath's
  CSimpleIniA document_;
};

}  // namespace

// Returns null when memory runs out, so callers test the result before using it.
IniFile* CreateIniFile() { return new (std::nothrow) IniDocument; }

LONG ReadBootIniValue(const char* section, const char* key, LONG fallback) {
  // The fallback survives each failure: no document, no readable file, or no such key.
  LONG value = fallback;
  if (IniFile* ini = CreateIniFile()) {
    char boot[MAX_PATH] = {};
    if (ini->LoadFile(MakeEnginePath("BOOT.INI", boot, sizeof boot), FALSE)) value = ini->GetLongValue(section, key, fallback);
    ini->Release();
  }
  return value;
}

}  // namespace engine
