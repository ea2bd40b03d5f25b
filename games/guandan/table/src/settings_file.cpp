#include "guandan/table/settings_file.h"

#include "engine/config/ini_file.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/file.h"
#include "platform/user/winuser.h"

#include <memory>

namespace guandan {
namespace {

constexpr char kSection[] = "GAME";

struct IniRelease {
  void operator()(engine::IniFile* ini) const { ini->Release(); }
};
using IniPtr = std::unique_ptr<engine::IniFile, IniRelease>;

struct IntegerKey {
  const char* key;
  int32_t GuandanSettings::*value;
};
constexpr IntegerKey kIntegerKeys[] = {
    {"SOUND", &GuandanSettings::sound},     {"VOICE", &GuandanSettings::voice},
    {"WNDTOP", &GuandanSettings::windowTop}, {"WNDFLASH", &GuandanSettings::windowFlash},
    {"PATTERN", &GuandanSettings::pattern},  {"SCREEN", &GuandanSettings::screen},
};

}  // namespace

std::string SettingsPath() { return engine::MakeEnginePath("Config.ini", nullptr, 0); }

void GuandanSettings::Load(const std::string& path) {
  *this = GuandanSettings{};
  IniPtr ini(engine::CreateIniFile());
  if (!ini || !ini->LoadFile((path.empty() ? SettingsPath() : path).c_str(), FALSE)) return;
  for (const IntegerKey& k : kIntegerKeys)
    this->*k.value = static_cast<int32_t>(ini->GetLongValue(kSection, k.key, this->*k.value));
  skin = static_cast<uint8_t>(ini->GetLongValue(kSection, "SKIN", skin));
  const char* name = ini->GetValue(kSection, "Url", "");
  url = name ? name : "";
}

bool GuandanSettings::Save(const std::string& path) const {
  const std::string file = path.empty() ? SettingsPath() : path;
  IniPtr ini(engine::CreateIniFile());
  if (!ini) return false;
  // The file's other keys and sections (the start-up's "DataFrom" and
  // "ResFrom" among them) stay; one that exists but does not read is left
  // as it is.
  if (!ini->LoadFile(file.c_str(), FALSE) && GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES) {
    engine::WriteLog(0, "Can't read %s, the settings are not saved!", file.c_str());
    return false;
  }
  for (const IntegerKey& k : kIntegerKeys) ini->SetLongValue(kSection, k.key, this->*k.value, nullptr, FALSE);
  ini->SetLongValue(kSection, "SKIN", skin, nullptr, FALSE);
  ini->SetValue(kSection, "Url", pattern == 1 ? url.c_str() : "", nullptr);
  return ini->SaveFile(file.c_str()) != 0;
}

void SetTopmost(engine::GUI* view, int32_t on) {
  const HWND window = view ? view->GetShellWindow() : 0;
  if (!window) return;
  SetWindowPos(window, on == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace guandan
