// The MahjongPair program's side of the game client framework: the hook
// table its entry hands to the runner, the game pack's password and the
// factory of the game view.
#pragma once

#include <functional>
#include <string>

#include "frame/framework/game_hooks.h"

namespace mahjong {

// The game view the program runs (not yet created: GUI::Create is the
// hook's).
frame::GameArea* CreateMahjongGameArea();

// The password of "Game.Dat": Settings.ini [Engine] "MahjongPackPassword" of
// the work tree, else the built-in default (engine/pack/pack_password.h).
// Never written to a log.
const char* GamePackPassword();
const char* DefaultGamePackPassword();

class MahjongHooks : public frame::GameHookTable {
 public:
  using ViewFactory = std::function<frame::GameArea*()>;
  explicit MahjongHooks(ViewFactory make_view = CreateMahjongGameArea) : make_view_(std::move(make_view)) {}

  // Sound on, the audio library "Sound.dll" beside the program.
  BOOL GetEngineConfig(engine::EngineStartInfo* info) override;
  // "二人麻将", style 0x161, 800 x 600.
  BOOL GetAppInfo(frame::GameAppInfo* info) override;
  void OnExit() override {}
  // The index of "Game.Dat" (Config.ini [GAME] "DataFrom"), or the disk
  // index ("ResFrom") when the pack cannot be attached; then the build.
  BOOL AttachGameResources() override;
  const char* GetPacketKitName() override { return "PacketKit.dll"; }
  const char* GetLayoutSource(uint32_t*) override { return nullptr; }
  // The view created as "GameArea", or null (a refused view is destroyed).
  frame::GameArea* CreateGameArea(uint32_t a, uint32_t b, uint32_t c) override;

 private:
  ViewFactory make_view_;
  std::string sound_path_;
};

}  // namespace mahjong
