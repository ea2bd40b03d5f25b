/*
 * Supplies the framework's start with the engine settings, the window record, the resource packs
 * and the table view. The emotion pack and its index go in first; the game pack is tried only once
 * both have succeeded. The sound path lives in a member because the engine's record holds a bare
 * pointer into it, so the hooks object must outlive the use of that record. A view is handed out
 * only after its Create succeeded, and the caller then owns it.
 */
#include "guandan/client/tribute_cards_hooks.h"

#include <string>

#include "engine/base/utility.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"
#include "frame/framework/game_area.h"
#include "frame/framework/game_resources.h"

namespace guandan {

namespace {

std::string EnginePath(const char* name) { return engine::MakeEnginePath(name, nullptr, 0); }

// The framework's emotion looks: "Emotion.Dat" without a password and its
// index "Emotion.xml" (the disk first, then the packs).
BOOL AttachEmotionLooks() {
  const std::string pack = EnginePath("Emotion.Dat");
  if (!engine::AttachPack(pack.c_str(), nullptr, FALSE)) {
    engine::WriteLog(0, "Can't find framework resources! Source: %s", pack.c_str());
    return 0;
  }
  DWORD size = 0;
  void* index = engine::LoadDiskFile("Emotion.xml", &size, FALSE);
  const BOOL loaded = index && engine::LoadResourceIndex(static_cast<const char*>(index), size, nullptr, 0);
  // Freed before the result is looked at, so the refusal below and the success share one release.
  engine::SafeFree(index);
  if (!loaded) {
    engine::WriteLog(0, "Loading resources %s failure!", pack.c_str());
    return 0;
  }
  return 1;
}

}  // namespace

const char* DefaultGamePackPassword() {
  return engine::DefaultPackPasswordOf(engine::kTributeCardsPackPasswordKey);
}

const char* GamePackPassword() { return engine::PackPasswordOf(engine::kTributeCardsPackPasswordKey); }

BOOL TributeCardsHooks::GetEngineConfig(engine::EngineStartInfo* info) {
  // Or-ed in, so flags the caller has already set stay.
  info->flags |= engine::EngineStartInfo::kEnableSound;
  // The engine's path buffer is overwritten by the next path made.
  sound_path_ = EnginePath("Sound.dll");
  info->soundModule = sound_path_.c_str();
  return 1;
}

BOOL TributeCardsHooks::GetAppInfo(frame::GameAppInfo* info) {
  info->caption = "掼蛋";
  info->style = 0x161;
  info->width = 1024;
  info->height = 768;
  return 1;
}

BOOL TributeCardsHooks::AttachGameResources() {
  if (!AttachEmotionLooks()) return 0;
  return frame::AttachGamePack(GamePackPassword(), {"Game.Dat", "Game.xml", "Resource\\Game.xml"});
}

frame::GameArea* TributeCardsHooks::CreateGameArea(uint32_t a, uint32_t b, uint32_t c) {
  frame::GameArea* view = make_view_ ? make_view_() : nullptr;
  // Set before Create runs, so code that reads game_area during creation already finds the view; a
  // refusal clears it again below.
  game_area = view;
  if (view && view->Create("GameUI", static_cast<int32_t>(a), static_cast<int32_t>(b),
                           reinterpret_cast<engine::GUI*>(static_cast<uintptr_t>(c)), 0)) {
    return view;
  }
  delete view;
  game_area = nullptr;
  return nullptr;
}

}  // namespace guandan
