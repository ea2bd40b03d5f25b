#include "engine/pack/skin_packs.h"

#include <string>

#include "engine/config/ini_file.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"
#include "platform/kernel/file.h"

namespace engine {

namespace {

std::string EnginePath(const std::string& relative) {
  char out[MAX_PATH] = {};
  MakeEnginePath(relative.c_str(), out, sizeof out);
  return out;
}

LONG ReadBuildFlag() {
  LONG build = 0;
  if (IniFile* ini = CreateIniFile()) {
    if (ini->LoadFile(EnginePath("BOOT.INI").c_str(), FALSE)) build = ini->GetLongValue("INSIDE", "build", 0);
    ini->Release();
  }
  return build;
}

BOOL LoadSkin(const std::string& pack, const std::string& index, const char* kind) {
  if (!LoadSkinIndex(pack.c_str(), index.c_str(), PackPassword(), kind)) return 0;
  if (!BuildResources(0, 0)) {
    WriteLog(1, "Can't build %s resources!", kind);
    return 0;
  }
  DetachPack(pack.c_str(), FALSE);
  return 1;
}

}  // namespace

BOOL LoadGlobalSkin() {
  return LoadSkin(EnginePath("Skins\\Interface.skin"), EnginePath("Skins\\Interface\\Index.xml"), "global");
}

BOOL LoadModuleSkin(const char* name) {
  const std::string index = EnginePath(std::string("Skins\\") + name + "\\Index.xml");
  const std::string pack = EnginePath(std::string("Skins\\") + name + ".skin");
  if (GetFileAttributesA(pack.c_str()) == INVALID_FILE_ATTRIBUTES || ReadBuildFlag() == 1) {
    BuildResourcePack(pack.c_str(), PackPassword(), index.c_str());
  }
  return LoadSkin(pack, index, "module");
}

}  // namespace engine
