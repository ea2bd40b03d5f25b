// The runner's services beside the hook table's entry points: the
// framework's resource loading (the loader application's resource step),
// the framework root it keeps, and the level document it loaded.
#pragma once

#include <string>

#include "engine/config/xml_parser.h"
#include "platform/wintypes.h"

namespace chess::framework {

class uiGameFramework;

// The version line, the loading window, the game's resources (hook slot 3),
// then the framework's index from "Framework.Dat" (by "Config.ini"
// [FRAMEWORK] DataFrom) or, without the pack, from the disk (ResFrom), and
// the build of what it lists; 0 on failure, with its log line.
BOOL LoadGameResources();
void SetCurrentFramework(uiGameFramework* framework);
// "config\Levels.xml" as loaded at the start (empty when missing).
::engine::XmlParser* GetLevelDocument();
// Loads "config\Levels.xml" under `base` as the level document, replacing
// the one before; false (an empty document) when the file does not load.
bool LoadLevelDocument(const std::string& base);

}  // namespace chess::framework
