/*
 * Loads the settings file into a temporary INI document and lends it to the callback, which runs
 * only after a successful load and must not keep the reference.
 */
#include "engine/config/engine_settings.h"

#include "common/settings.h"
#include "platform/kernel/path.h"

#include <string>

namespace engine {

bool ReadSettingsFile(const std::function<void(IniFile& ini)>& read) {
  const std::string path = common::SettingsFilePath();
  if (path.empty()) return false;
  IniFile* ini = CreateIniFile();
  if (ini == nullptr) return false;
  const bool loaded = ini->LoadFile(platform::ToSystemPath(path).c_str(), FALSE);
  if (loaded) read(*ini);
  ini->Release();
  return loaded;
}

}  // namespace engine
