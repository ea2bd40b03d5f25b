/*
 * Loads the client's resources and answers the framework's start-up questions.
 * AttachChessResources takes the index names from the configuration, attaches the game pack and
 * then the sound pack, and builds the resources once both indexes are in. RiverBoardHooks supplies
 * the sound module, caption and window size and creates the game area, which it also publishes
 * through game_area.
 */
#include "chess/client/river_board_hooks.h"

#include <new>
#include <string>

#include "chess/client/river_board_game_area.h"
#include "chess/engine/gui_shell.h"
#include "chess/engine/resource_manager.h"
#include "engine/config/ini_file.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/base/utility.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resource.h"

namespace chess::client {

namespace {

std::string EnginePath(const std::string& name) {
  char path[MAX_PATH] = {};
  ::engine::MakeEnginePath(name.c_str(), path, sizeof path);
  return path;
}

// index is read when the pack could be attached, disk when it could not.
struct PackIndex {
  std::string index;
  std::string disk;
};

// Config.ini [GAME] names of both indexes, the defaults without the file.
void ReadIndexNames(PackIndex* game, PackIndex* sound) {
  *game = {kGamePack.indexName, kGamePack.diskDefault};
  *sound = {kSoundPack.indexName, kSoundPack.diskDefault};
  ::engine::IniFile* ini = ::engine::CreateIniFile();
  // The defaults are already in place, so a missing reader or an unreadable file needs no further
  // handling.
  if (ini == nullptr) return;
  if (ini->LoadFile(EnginePath("Config.ini").c_str(), FALSE)) {
    for (auto [names, source] : {std::pair{game, &kGamePack}, std::pair{sound, &kSoundPack}}) {
      names->index = ini->GetValue("GAME", source->indexKey, source->indexName);
      names->disk = ini->GetValue("GAME", source->diskKey, source->diskDefault);
    }
  }
  ini->Release();
}

// AttachPack settles the source: once it succeeds, a bad index is a failure and the disk index is
// not tried. From a pack, LoadResourceIndex receives the bytes with their size and password; from
// disk it receives a path, size 0 and no password.
bool AttachOne(const GamePackSource& source, const PackIndex& names, const char* password) {
  if (::engine::AttachPack(EnginePath(source.pack).c_str(), password, FALSE)) {
    DWORD size = 0;
    void* index = ::engine::LoadDiskFile(names.index.c_str(), &size, FALSE);
    const BOOL loaded =
        index != nullptr && ::chess::engine::LoadResourceIndex(static_cast<const char*>(index), size, password, 0);
    ::engine::SafeFree(index);
    if (!loaded) {
      ::engine::WriteLog(0, "Loading resources %s failure!", source.pack);
      return false;
    }
    return true;
  }
  const std::string disk = EnginePath(names.disk);
  if (!::chess::engine::LoadResourceIndex(disk.c_str(), 0, nullptr, 0)) {
    ::engine::WriteLog(0, "Loading resources configuration %s failure!", disk.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool AttachChessResources() {
  PackIndex game, sound;
  ReadIndexNames(&game, &sound);
  const char* password = ::engine::PackPasswordOf(::engine::kRiverBoardPackPasswordKey);
  if (!AttachOne(kGamePack, game, password) || !AttachOne(kSoundPack, sound, password)) return false;
  // Runs only after both indexes are loaded, since a failure of either pack has already returned.
  if (!::chess::engine::BuildResources(0, ::chess::engine::kShellTickMessage)) {
    ::engine::WriteLog(0, "Loading resources data failure!");
    return false;
  }
  return true;
}

BOOL RiverBoardHooks::GetEngineConfig(::engine::EngineStartInfo* info) {
  info->flags |= ::engine::EngineStartInfo::kEnableSound;
  // info receives only a pointer, so the path is kept in a member; a local string would be gone on
  // return.
  soundPath_ = EnginePath("Sound.dll");
  info->soundModule = soundPath_.c_str();
  return TRUE;
}

BOOL RiverBoardHooks::GetAppInfo(chess::framework::GameAppInfo* info) {
  // The caption buffer is a member for the same reason. LoadStringA cuts a longer text to fit it.
  LoadStringA(GetModuleHandleA(nullptr), kCaptionStringId, caption_, sizeof caption_);
  info->caption = caption_;
  info->style = kWindowStyle;
  info->width = kWindowWidth;
  info->height = kWindowHeight;
  return TRUE;
}

chess::framework::GameArea* RiverBoardHooks::CreateGameArea(uint32_t a, uint32_t b, uint32_t c) {
  auto* area = new (std::nothrow) RiverBoardGameArea;
  // Set before Create so that code running during creation can already find the area. The failure
  // path clears it again, or it would point at a deleted object. A failed allocation gives null,
  // which both the test and delete accept.
  game_area = area;
  if (area != nullptr && area->Create("GameArea", static_cast<int32_t>(a), static_cast<int32_t>(b),
                                      reinterpret_cast<GUI*>(static_cast<uintptr_t>(c)), 0)) {
    return area;
  }
  delete area;
  game_area = nullptr;
  return nullptr;
}

}  // namespace chess::client
