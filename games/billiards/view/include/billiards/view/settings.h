// The view's settings in Config.ini [GAME] beside the program.
#pragma once

#include <string>

#include "billiards/view/game_area.h"

namespace billiards::view {

// "Config.ini" of the program's folder.
std::string SettingsPath();
// The defaults, then every key the file holds.
ViewSettings LoadViewSettings(const std::string& path);
// Writes the six keys into the file, keeping its other keys and sections;
// false when the file exists but does not read, or cannot be written.
bool SaveViewSettings(const ViewSettings& settings, const std::string& path);

}  // namespace billiards::view
