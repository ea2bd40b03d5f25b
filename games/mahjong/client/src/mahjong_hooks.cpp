/*
 * Gives the framework the mahjong program's sound setting, window data, game pack and view. The
 * pack is attached with the password from GamePackPassword, and views come from the factory stored
 * in the hooks object.
 */
#include "mahjong/client/mahjong_hooks.h"

#include <string>

#include "engine/file/paths.h"
#include "engine/pack/pack_password.h"
#include "frame/framework/game_area.h"
#include "frame/framework/game_resources.h"

namespace mahjong {

namespace {

std::string EnginePath(const char* name) { return engine::MakeEnginePath(name, nullptr, 0); }

}  // namespace

const char* DefaultGamePackPassword() { return engine::DefaultPackPasswordOf(engine::kMahjongPackPasswordKey); }

const char* GamePackPassword() { return engine::PackPasswordOf(engine::kMahjongPackPasswordKey); }

BOOL MahjongHooks::GetEngineConfig(engine::EngineStartInfo* info) {
  info->flags |= engine::EngineStartInfo::kEnableSound;
  // The engine's path buffer is overwritten by the next path made.
  sound_path_ = EnginePath("Sound.dll");
  // Only a pointer is handed over, so the hooks object must outlive its use.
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
  return frame::AttachGamePack(GamePackPassword(), {"Game.Dat", "Game.xml", "resource\\Game.xml"});
}

frame::GameArea* MahjongHooks::CreateGameArea(uint32_t a, uint32_t b, uint32_t c) {
  frame::GameArea* view = make_view_ ? make_view_() : nullptr;
  // Published before Create runs, so code reached from there can already find the view; a failure
  // clears it again.
  game_area = view;
  if (view && view->Create("GameArea", static_cast<int32_t>(a), static_cast<int32_t>(b),
                           reinterpret_cast<engine::GUI*>(static_cast<uintptr_t>(c)), 0)) {
    return view;
  }
  // Deleting null is harmless, so a missing view and a refused one share this path.
  delete view;
  game_area = nullptr;
  return nullptr;
}

}  // namespace mahjong
