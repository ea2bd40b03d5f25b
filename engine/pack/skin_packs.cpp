/*
 * Loads skins by giving LoadBuiltSkinPack or LoadSkinPack a pack path, an index path and the
 * common pack password.
 */
#include "engine/pack/skin_packs.h"

#include <string>

#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"

namespace engine {

namespace {

std::string EnginePath(const std::string& relative) {
  // Zeroed, so the result is an empty text if nothing is written.
  char out[MAX_PATH] = {};
  MakeEnginePath(relative.c_str(), out, sizeof out);
  return out;
}

}  // namespace

BOOL LoadGlobalSkin() {
  return LoadBuiltSkinPack(EnginePath("Skins\\Interface.skin").c_str(), EnginePath("Skins\\Interface\\Index.xml").c_str(),
                           PackPassword(), "global", 0, 0);
}

// The name "Menu" gives Skins\Menu.skin and Skins\Menu\Index.xml, both turned into engine paths.
BOOL LoadModuleSkin(const char* name) {
  const std::string index = EnginePath(std::string("Skins\\") + name + "\\Index.xml");
  const std::string pack = EnginePath(std::string("Skins\\") + name + ".skin");
  return LoadSkinPack(pack.c_str(), index.c_str(), PackPassword(), "module", 0, 0);
}

}  // namespace engine
