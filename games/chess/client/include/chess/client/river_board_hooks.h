// The chess client's hook table: the sound library, the window's caption
// and size, the game and sound packs and the game view.
#pragma once

#include <string>

#include "chess/framework/game_hooks.h"

namespace chess::client {

// Window of the program: its caption string resource, creation flags and size.
inline constexpr unsigned kCaptionStringId = 104;
inline constexpr uint32_t kWindowStyle = 5633;
inline constexpr int32_t kWindowWidth = 800;
inline constexpr int32_t kWindowHeight = 570;

// A pack of the game with the keys of its index in Config.ini [GAME].
struct GamePackSource {
  const char* pack;         // in the base directory
  const char* indexKey;     // the index inside the pack
  const char* indexName;    // its default
  const char* diskKey;      // the index on disk when the pack is missing
  const char* diskDefault;  // its default
};
inline constexpr GamePackSource kGamePack = {"Game.Dat", "DataFrom", "Game.xml", "ResFrom", "resource\\Game.xml"};
inline constexpr GamePackSource kSoundPack = {"Sound.dat", "SoundDataFrom", "Sound.xml", "SoundResFrom",
                                              "resource\\Sound.xml"};

// Loads both packs' indexes (or their disk indexes) and builds what they
// list; false with the reason in the engine log.
bool AttachChessResources();

class RiverBoardHooks : public chess::framework::GameHookTable {
 public:
  BOOL GetEngineConfig(::engine::EngineStartInfo* info) override;
  BOOL GetAppInfo(chess::framework::GameAppInfo* info) override;
  void OnExit() override {}
  BOOL AttachGameResources() override { return AttachChessResources() ? TRUE : FALSE; }
  const char* GetPacketKitName() override { return "PacketKit.dll"; }
  const char* GetLayoutSource(uint32_t*) override { return nullptr; }
  chess::framework::GameArea* CreateGameArea(uint32_t a, uint32_t b, uint32_t c) override;

 private:
  std::string soundPath_;
  char caption_[64] = {};
};

}  // namespace chess::client
