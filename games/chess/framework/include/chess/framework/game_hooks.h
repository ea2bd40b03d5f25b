// The game's side of this generation: the eight-slot hook table the
// program entry hands to the runner, the application record it fills, and
// the runner's entry points.
#pragma once

#include <cstdint>

#include "engine/app/engine_start_info.h"
#include "platform/wintypes.h"

namespace chess::framework {

class GameArea;
class uiGameFramework;

// Filled by GetAppInfo (zeroed first).
struct GameAppInfo {
  const char* caption;
  uint32_t style;  // the shell's creation flags
  int32_t width;
  int32_t height;
  HWND parent;  // 0 for none
};

class GameHookTable {
 public:
  virtual BOOL GetEngineConfig(::engine::EngineStartInfo* info) = 0;  // 0: 0 ends the start
  virtual BOOL GetAppInfo(GameAppInfo* info) = 0;                     // 1: 0 ends the start
  virtual void OnExit() = 0;                                          // 2: after the message loop
  virtual BOOL AttachGameResources() = 0;                             // 3: 0 stops the start
  virtual const char* GetPacketKitName() = 0;                         // 4: null or empty: "PacketKit.dll"
  virtual void Reserved5() {}                                         // 5: never called
  // 6: null: "Layout.ini" of the base directory; with a length above 0 the
  // text itself, else a file name.
  virtual const char* GetLayoutSource(uint32_t* length) = 0;
  // 7: the game view, kept in `game_area` too; null stops the start.
  virtual GameArea* CreateGameArea(uint32_t a, uint32_t b, uint32_t c) = 0;

  GameArea* game_area = nullptr;

 protected:
  ~GameHookTable() = default;
};

// Runs the game client: -1 when the network library cannot be loaded, else
// 0 once the program has run.
int RunGameFramework(HINSTANCE instance, GameHookTable* hooks);

// The framework root: 0 and the pointer when it exists, else 1.
int GetGameFramework(uiGameFramework** out);

}  // namespace chess::framework
