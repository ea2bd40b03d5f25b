#include "lobby/UrlTemplates.h"

#include "catalog/CatalogPanel.h"
#include "engine/base/text.h"
#include "engine/config/ini_file.h"
#include "platform/kernel/env.h"
#include "platform/kernel/profile.h"

#include <cstdarg>
#include <optional>
#include <cstdio>
#include <cstring>
#include <vector>

namespace lobby {

namespace {

constexpr size_t kWebUrlLimit = 511;
constexpr size_t kFormattedLimit = 1023;
constexpr size_t kIniValueLimit = 4095;

bool RemovePrefix(std::string& text, std::string_view prefix) {
  if (text.compare(0, prefix.size(), prefix) != 0) return false;
  text.erase(0, prefix.size());
  return true;
}

}  // namespace

std::string GetWebUrlText(CatalogPanelInterface* catalog, int32_t number) {
  GameCatalogObject* object = catalog != nullptr ? catalog->GetGameCatalog() : nullptr;
  if (object == nullptr) return {};
  char buffer[kWebUrlLimit + 1] = {};
  if (!object->GetWebUrl(number, buffer, sizeof buffer)) return {};
  return buffer;
}

int GetWebUrlRecord(CatalogPanelInterface* catalog, int32_t number, WebUrlEntry* record) {
  if (record == nullptr) return 0;
  *record = WebUrlEntry{};
  GameCatalogObject* object = catalog != nullptr ? catalog->GetGameCatalog() : nullptr;
  if (object == nullptr) return 0;
  return object->GetWebUrlEntry(number, *record) ? 1 : 0;
}

int ExpandUrlTemplate(std::string& text, std::string& post_data, uint32_t& flags) {
  bool profile = false;
  if (!RemovePrefix(text, "$POST$")) {
    if (!RemovePrefix(text, "$PROFILE$")) return 0;
    profile = true;
  }
  static constexpr std::pair<std::string_view, std::string_view> kEscapes[] = {
      {"%CR%", "\r"}, {"%LF%", "\n"}, {"%CRLF%", "\r\n"}, {"$CRLF$", "\r\n"}};
  for (const auto& [escape, replacement] : kEscapes) {
    while (ReplaceAll(text, escape, replacement) > 0) {
    }
  }
  engine::IniFile* ini = engine::CreateIniFile();
  if (ini == nullptr) return 0;
  if (!ini->LoadData(text.data(), text.size(), FALSE)) {
    ini->Release();
    return 0;
  }
  text = ini->GetValue("", "URL", "");
  post_data = ini->GetValue("", "POSTDATA", "");
  if (profile && ini->GetLongValue("", "POPUP", 0) != 0) flags |= kOpenInNewWindow;
  ini->Release();
  return 0;
}

std::string FillAreaPlaceholders(std::string text) {
  auto valueOrZero = [](const char* name) {
    const std::optional<std::string> value = platform::env::Get(name);
    return value && !value->empty() ? *value : std::string("0");
  };
  ReplaceAll(text, "{AREAID}", valueOrZero("ZK_ENVAR_AREAID"));
  ReplaceAll(text, "{AREATYPEID}", valueOrZero("ZK_ENVAR_AREATYPEID"));
  return text;
}

int ReplaceAll(std::string& target, std::string_view pattern, std::string_view replacement) {
  return engine::ReplaceAll(target, pattern, replacement);
}

int ReplaceAllFormatted(std::string& target, std::string_view pattern, const char* format, ...) {
  char value[kFormattedLimit + 1] = {};
  va_list args;
  va_start(args, format);
  std::vsnprintf(value, sizeof value, format, args);
  va_end(args);
  return ReplaceAll(target, pattern, value);
}

std::string GetEnvironmentText(std::string_view separator) {
  std::string text;
  for (const std::string& entry : platform::env::Entries()) {
    text += entry;
    text += separator;
  }
  return text;
}

std::string GetEnvironmentBlockText(int wanted) { return wanted != 0 ? GetEnvironmentText("\n") : std::string(); }

std::string ReadIniString(const char* file, const char* section, const char* key, const char* default_value) {
  std::vector<char> buffer(kIniValueLimit + 1);
  GetPrivateProfileStringA(section, key, "", buffer.data(), static_cast<DWORD>(buffer.size()), file);
  if (buffer[0] == 0) return default_value != nullptr ? default_value : "";
  return buffer.data();
}

BOOL WriteIniString(const char* file, const char* section, const char* key, const char* value) {
  return WritePrivateProfileStringA(section, key, value, file);
}

}  // namespace lobby
