/*
 * Supplies what the framework runner needs to start this game: engine settings, window
 * description, resource pack and game view. The first two hooks fill a struct the caller owns, and
 * the view comes from the factory given to the constructor. The hook object keeps the sound path
 * and the current view pointer between calls.
 */
#include "billiards/client/billiards_hooks.h"

#include "billiards/view/game_area.h"
#include "engine/file/paths.h"
#include "engine/pack/pack_password.h"
#include "frame/framework/game_area.h"
#include "frame/framework/game_resources.h"

namespace billiards {

frame::GameArea* CreateBilliardsGameArea() { return new view::BilliardsGameArea; }

const char* GamePackPassword() { return engine::PackPasswordOf(engine::kBilliardsPackPasswordKey); }

BOOL BilliardsHooks::GetEngineConfig(engine::EngineStartInfo* info) {
  info->flags |= engine::EngineStartInfo::kEnableSound;
  // The engine's path buffer is overwritten by the next path made.
  sound_path_ = engine::MakeEnginePath("Sound.dll", nullptr, 0);
  // Borrows the member string's buffer, so this object must outlive every use of info, and a
  // second call may invalidate the earlier pointer.
  info->soundModule = sound_path_.c_str();
  return 1;
}

BOOL BilliardsHooks::GetAppInfo(frame::GameAppInfo* info) {
  info->caption = "16球";
  info->style = 0x161;
  info->width = 800;
  info->height = 600;
  return 1;
}

BOOL BilliardsHooks::AttachGameResources() {
  return frame::AttachGamePack(GamePackPassword(), {"Game.Dat", "Game.xml", "resource\\Game.xml"});
}

frame::GameArea* BilliardsHooks::CreateGameArea(uint32_t width, uint32_t height, uint32_t target) {
  frame::GameArea* view = make_view_ ? make_view_() : nullptr;
  // Set before Create runs, so code reached from Create can already find the view here.
  game_area = view;
  if (view && view->Create("GameArea", static_cast<int32_t>(width), static_cast<int32_t>(height),
                           reinterpret_cast<engine::GUI*>(static_cast<uintptr_t>(target)), 0)) {
    return view;
  }
  // Also reached with a null view, from an empty factory or one that returned null; deleting null
  // does nothing.
  delete view;
  game_area = nullptr;
  return nullptr;
}

}  // namespace billiards
