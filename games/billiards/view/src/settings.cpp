/*
 * Loads and saves the integer settings of the view in one section of an ini file. Both directions
 * walk the same table of key names and members, so a new setting needs one more row there. Loading
 * passes the defaults of ViewSettings as fallback values, and saving sets the keys in the loaded
 * file before writing it back.
 */
#include "billiards/view/settings.h"

#include <memory>

#include "engine/config/ini_file.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/file.h"

namespace billiards::view {

namespace {

constexpr char kSection[] = "GAME";

struct IniRelease {
  void operator()(engine::IniFile* ini) const { ini->Release(); }
};
using IniPtr = std::unique_ptr<engine::IniFile, IniRelease>;

struct Key {
  const char* name;
  int32_t ViewSettings::*value;
};
constexpr Key kKeys[] = {{"Snd", &ViewSettings::snd},           {"Bgm", &ViewSettings::bgm},
                         {"WndTop", &ViewSettings::wndTop},     {"NoShowAtStartUp", &ViewSettings::noShowAtStartUp},
                         {"WndFlash", &ViewSettings::wndFlash}, {"WndZoom", &ViewSettings::wndZoom}};

}  // namespace

std::string SettingsPath() { return engine::MakeEnginePath("Config.ini", nullptr, 0); }

ViewSettings LoadViewSettings(const std::string& path) {
  ViewSettings settings;
  IniPtr ini(engine::CreateIniFile());
  if (!ini || !ini->LoadFile(path.c_str(), FALSE)) return settings;
  for (const Key& k : kKeys)
    settings.*k.value = static_cast<int32_t>(ini->GetLongValue(kSection, k.name, settings.*k.value));
  return settings;
}

bool SaveViewSettings(const ViewSettings& settings, const std::string& path) {
  IniPtr ini(engine::CreateIniFile());
  if (!ini) return false;
  // A file that does not exist yet may be created. One that exists but cannot be read stops the
  // save, since writing would replace its other contents with these keys alone.
  if (!ini->LoadFile(path.c_str(), FALSE) && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    engine::WriteLog(0, "Can't read %s, the settings are not saved!", path.c_str());
    return false;
  }
  for (const Key& k : kKeys) ini->SetLongValue(kSection, k.name, settings.*k.value, nullptr, FALSE);
  return ini->SaveFile(path.c_str()) != 0;
}

}  // namespace billiards::view
