#include "mahjong/client/mahjong_hooks.h"

#include <string>

#include "engine/base/utility.h"
#include "engine/config/ini_file.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"
#include "frame/framework/game_area.h"

namespace mahjong {

namespace {

constexpr char kPackName[] = "Game.Dat";
constexpr char kPackIndex[] = "Game.xml";
constexpr char kDiskIndex[] = "resource\\Game.xml";
// The progress message of the build (no progress window is given).
constexpr UINT kBuildProgressMessage = 0x464;

std::string EnginePath(const char* name) { return engine::MakeEnginePath(name, nullptr, 0); }

// Config.ini [GAME] "DataFrom" and "ResFrom" over their defaults.
void ReadIndexNames(std::string* pack_index, std::string* disk_index) {
  engine::IniFile* ini = engine::CreateIniFile();
  if (!ini) return;
  if (ini->LoadFile(EnginePath("Config.ini").c_str(), FALSE)) {
    *pack_index = ini->GetValue("GAME", "DataFrom", kPackIndex);
    *disk_index = ini->GetValue("GAME", "ResFrom", kDiskIndex);
  }
  ini->Release();
}

}  // namespace

const char* DefaultGamePackPassword() { return engine::DefaultPackPasswordOf(engine::kMahjongPackPasswordKey); }

const char* GamePackPassword() { return engine::PackPasswordOf(engine::kMahjongPackPasswordKey); }

BOOL MahjongHooks::GetEngineConfig(engine::EngineStartInfo* info) {
  info->flags |= engine::EngineStartInfo::kEnableSound;
  // The engine's path buffer is overwritten by the next path made.
  sound_path_ = EnginePath("Sound.dll");
  info->soundModule = sound_path_.c_str();
  return 1;
}

BOOL MahjongHooks::GetAppInfo(frame::GameAppInfo* info) {
  info->caption = "二人麻将";
  info->style = 0x161;
  info->width = 800;
  info->height = 600;
  return 1;
}

BOOL MahjongHooks::AttachGameResources() {
  std::string pack_index = kPackIndex;
  std::string disk_index = kDiskIndex;
  ReadIndexNames(&pack_index, &disk_index);

  const char* password = GamePackPassword();
  if (engine::AttachPack(EnginePath(kPackName).c_str(), password, FALSE)) {
    DWORD size = 0;
    void* index = engine::LoadPackedFile(pack_index.c_str(), &size, nullptr);
    const BOOL loaded = index && engine::LoadResourceIndex(static_cast<const char*>(index), size, password, 0);
    engine::SafeFree(index);
    if (!loaded) {
      engine::WriteLog(0, "Loading resources %s failure!", kPackName);
      return 0;
    }
  } else {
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

frame::GameArea* MahjongHooks::CreateGameArea(uint32_t a, uint32_t b, uint32_t c) {
  frame::GameArea* view = make_view_ ? make_view_() : nullptr;
  game_area = view;
  if (view && view->Create("GameArea", static_cast<int32_t>(a), static_cast<int32_t>(b),
                           reinterpret_cast<engine::GUI*>(static_cast<uintptr_t>(c)), 0)) {
    return view;
  }
  delete view;
  game_area = nullptr;
  return nullptr;
}

}  // namespace mahjong
