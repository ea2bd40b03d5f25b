// The TributeCards program's side of the game client framework: the hook
// table its entry hands to the runner, the game pack's password and the
// factory of the game view.
#pragma once

#include <functional>
#include <string>

#include "frame/framework/game_hooks.h"

namespace guandan {

// The game view the program runs (not yet created: GUI::Create is the
// hook's).
frame::GameArea* CreateTributeCardsGameArea();

// The password of "Game.Dat": Settings.ini [Engine]
// "TributeCardsPackPassword" of the work tree, else the built-in default
// (engine/pack/pack_password.h). Never written to a log.
const char* GamePackPassword();
const char* DefaultGamePackPassword();

class TributeCardsHooks : public frame::GameHookTable {
 public:
  using ViewFactory = std::function<frame::GameArea*()>;
  explicit TributeCardsHooks(ViewFactory make_view = CreateTributeCardsGameArea)
      : make_view_(std::move(make_view)) {}

  // Sound on, the audio library "Sound.dll" beside the program.
  BOOL GetEngineConfig(engine::EngineStartInfo* info) override;
  // "掼蛋", style 0x161, 1024 x 768.
  BOOL GetAppInfo(frame::GameAppInfo* info) override;
  void OnExit() override {}
  // "Emotion.Dat" and its index "Emotion.xml", then the game pack
  // (frame/framework/game_resources.h).
  BOOL AttachGameResources() override;
  const char* GetPacketKitName() override { return "PacketKit.dll"; }
  void Reserved5() override {}
  const char* GetLayoutSource(uint32_t*) override { return nullptr; }
  // The view created as "GameUI", or null (a refused view is destroyed).
  frame::GameArea* CreateGameArea(uint32_t a, uint32_t b, uint32_t c) override;

  const std::string& SoundPath() const { return sound_path_; }

 private:
  ViewFactory make_view_;
  std::string sound_path_;
};

}  // namespace guandan
