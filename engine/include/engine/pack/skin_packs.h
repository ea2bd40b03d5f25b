// The skins a panel module loads into its engine: the global skin
// (Skins\Interface) and the module's own (Skins\<name>), both under the
// engine's base directory and opened with PackPassword(). Each index comes
// from its pack, else from the loose folder; the pack is detached again
// once the resources are built.
#pragma once

#include "platform/wintypes.h"

namespace engine {

// 1 on success; failures are logged ("Can't load global resources file %s.
// #1", "Can't load global resources index file %s.", "Can't build global
// resources!").
BOOL LoadGlobalSkin();
// Rebuilds Skins\<name>.skin from Skins\<name>\Index.xml first when the
// pack is missing or BOOT.INI [INSIDE] build is 1. Log lines as above with
// "module".
BOOL LoadModuleSkin(const char* name);

}  // namespace engine
