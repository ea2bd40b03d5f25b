/*
 * Loads the resource index and then builds the resources from it. Config.ini may first replace the
 * index names given by the caller. The pack is tried next, and the index on disk is used only when
 * the pack can't be attached. A failed index load or build is logged and returns 0.
 */
#include "frame/framework/game_resources.h"

#include <string>

#include "engine/base/utility.h"
#include "engine/config/ini_file.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"

namespace frame {

namespace {

// The progress message of the build (no progress window is given).
constexpr UINT kBuildProgressMessage = 0x464;

std::string EnginePath(const char* name) { return engine::MakeEnginePath(name, nullptr, 0); }

void ReadIndexNames(std::string* pack_index, std::string* disk_index) {
  engine::IniFile* ini = engine::CreateIniFile();
  if (!ini) return;
  // The current names go in as the defaults, so an unreadable Config.ini or a missing key leaves
  // the caller's names in force.
  if (ini->LoadFile(EnginePath("Config.ini").c_str(), FALSE)) {
    *pack_index = ini->GetValue("GAME", "DataFrom", pack_index->c_str());
    *disk_index = ini->GetValue("GAME", "ResFrom", disk_index->c_str());
  }
  ini->Release();
}

}  // namespace

BOOL AttachGamePack(const char* password, const GamePackNames& names) {
  std::string pack_index = names.packIndex;
  std::string disk_index = names.diskIndex;
  ReadIndexNames(&pack_index, &disk_index);

  if (engine::AttachPack(EnginePath(names.pack).c_str(), password, FALSE)) {
    DWORD size = 0;
    void* index = engine::LoadPackedFile(pack_index.c_str(), &size, nullptr);
    const BOOL loaded = index && engine::LoadResourceIndex(static_cast<const char*>(index), size, password, 0);
    // Freed before the result is looked at, so neither outcome keeps the buffer.
    engine::SafeFree(index);
    if (!loaded) {
      engine::WriteLog(0, "Loading resources %s failure!", names.pack);
      return 0;
    }
  } else {
    // Here the index is given as a path with size 0; the pack branch hands over the bytes and
    // their size.
    const std::string path = EnginePath(disk_index.c_str());
    if (!engine::LoadResourceIndex(path.c_str(), 0, nullptr, 0)) {
      engine::WriteLog(0, "Loading resources configuration %s failure!", path.c_str());
      return 0;
    }
  }
  if (!engine::BuildResources(0, kBuildProgressMessage)) {
    engine::WriteLog(0, "Loading resources data failure!");
    return 0;
  }
  return 1;
}

}  // namespace frame
