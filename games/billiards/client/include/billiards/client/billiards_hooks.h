// The Billiards program's side of the game client framework: the hook table
// its entry hands to the runner, the game pack's password and the factory
// of the game view.
#pragma once

#include <functional>
#include <string>

#include "frame/framework/game_hooks.h"

namespace billiards {

// The game view the program runs (not yet created).
frame::GameArea* CreateBilliardsGameArea();

// The password of "Game.Dat": Settings.ini [Engine] "BilliardsPackPassword"
// of the work tree, else the built-in default. Never written to a log.
const char* GamePackPassword();

// The x87 control word of the whole process: exceptions masked, single
// precision, round to nearest.
inline constexpr unsigned kFloatingPointMode = 0x007F;

class BilliardsHooks : public frame::GameHookTable {
 public:
  using ViewFactory = std::function<frame::GameArea*()>;
  explicit BilliardsHooks(ViewFactory make_view = CreateBilliardsGameArea) : make_view_(std::move(make_view)) {}

  // Sound on, the audio library "Sound.dll" beside the program.
  BOOL GetEngineConfig(engine::EngineStartInfo* info) override;
  // "16球", style 0x161, 800 x 600.
  BOOL GetAppInfo(frame::GameAppInfo* info) override;
  void OnExit() override {}
  // Config.ini [GAME] "DataFrom" from "Game.Dat", or the disk index
  // "ResFrom" (default "resource\Game.xml") when the pack does not attach.
  BOOL AttachGameResources() override;
  const char* GetPacketKitName() override { return "PacketKit.dll"; }
  void Reserved5() override {}
  const char* GetLayoutSource(uint32_t*) override { return nullptr; }
  // The view created as "GameArea", or null (a refused view is destroyed).
  frame::GameArea* CreateGameArea(uint32_t width, uint32_t height, uint32_t target) override;

  const std::string& SoundPath() const { return sound_path_; }

 private:
  ViewFactory make_view_;
  std::string sound_path_;
};

}  // namespace billiards
