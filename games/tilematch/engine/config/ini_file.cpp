#include "tilematch/engine/config/ini_file.h"

#include "config/simple_ini.h"  // the core's SimpleIni set-up
#include "engine/file/file_stream.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace tilematch::engine {
namespace {

constexpr size_t kPathSize = 260;

class IniDocument final : public IniFile {
 public:
  // Storage off, multi-key and multi-line on; spaces around '=' on save.
  IniDocument() : document_(false, true, true) { document_.SetSpaces(true); }

  void Release() override { delete this; }
  void Reset() override { document_.Reset(); }

  BOOL LoadFile(const char* path, int mode) override {
    DWORD size = 0;
    void* data = ReadWholeFile(path, &size);
    if (data == nullptr) return FALSE;
    BOOL loaded = LoadData(static_cast<const char*>(data), size, mode);
    if (loaded) SetFilePath(path);
    std::free(data);
    return loaded;
  }

  BOOL LoadData(const char* data, size_t size, int mode) override {
    if (data == nullptr) return FALSE;
    if (document_.IsEmpty()) document_.SetUnicode(mode == 1);
    return document_.LoadData(data, size) >= 0;
  }

  BOOL SetFilePath(const char* path) override {
    if (path == nullptr || path[0] == 0 || std::strlen(path) >= kPathSize) return FALSE;
    path_ = path;
    return TRUE;
  }

  BOOL SaveFile(const char* path) override {
    if (path == nullptr || path[0] == 0) path = path_.c_str();
    if (path[0] == 0) return FALSE;
    return ::engine::simple_ini::SaveToFile(document_, path);
  }

  BOOL Delete(const char* section, const char* key, BOOL remove_empty_section) override {
    return document_.Delete(section, key, remove_empty_section != 0);
  }

  BOOL SetLongValue(const char* section, const char* key, LONG value) override {
    char text[32];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    return SetValue(section, key, text);
  }

  LONG GetLongValue(const char* section, const char* key, LONG default_value) override {
    const char* text = document_.GetValue(section, key, nullptr);
    return text != nullptr ? static_cast<LONG>(std::atol(text)) : default_value;
  }

  BOOL SetFloatValue(const char* section, const char* key, double value) override {
    char text[512];
    std::snprintf(text, sizeof text, "%f", value);
    return SetValue(section, key, text);
  }

  double GetFloatValue(const char* section, const char* key, double default_value) override {
    const char* text = document_.GetValue(section, key, nullptr);
    return text != nullptr ? std::atof(text) : default_value;
  }

  BOOL SetValue(const char* section, const char* key, const char* value) override {
    return document_.SetValue(section, key, value, nullptr, false) >= 0;
  }

  const char* GetValue(const char* section, const char* key, const char* default_value) override {
    return document_.GetValue(section, key, default_value);
  }

  int CountSections() override { return ::engine::simple_ini::CountSections(document_); }
  int CountKeys(const char* section) override { return ::engine::simple_ini::CountKeys(document_, section); }
  int CountValues(const char* section, const char* key) override {
    return ::engine::simple_ini::CountValues(document_, section, key);
  }

 private:
  ~IniDocument() override { document_.Reset(); }

  CSimpleIniA document_;
  std::string path_;
};

}  // namespace

IniFile* CreateIniFile() { return new (std::nothrow) IniDocument; }

void* ReadWholeFile(const char* path, DWORD* out_size) {
  std::vector<uint8_t> content;
  if (path == nullptr || !::engine::ReadWholeFile(path, &content)) return nullptr;
  void* block = std::malloc(content.empty() ? 1 : content.size());
  if (block == nullptr) return nullptr;
  if (!content.empty()) std::memcpy(block, content.data(), content.size());
  if (out_size != nullptr) *out_size = static_cast<DWORD>(content.size());
  return block;
}

}  // namespace tilematch::engine
