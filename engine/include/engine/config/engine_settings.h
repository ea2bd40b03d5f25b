// The engine's reading of the work tree's settings file (Settings.ini,
// common::SettingsFilePath()).
#pragma once

#include "engine/config/ini_file.h"

#include <functional>

namespace engine {

// Calls `read` with the settings file loaded; false (and no call) when the
// tree has none or it cannot be read.
bool ReadSettingsFile(const std::function<void(IniFile& ini)>& read);

}  // namespace engine
