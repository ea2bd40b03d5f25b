// The game's side of a game client: the hook table the program entry hands
// to RunGameFramework, the application record and the entry points.
#pragma once

#include <cstdint>

#include "engine/app/engine_start_info.h"
#include "platform/wintypes.h"

namespace frame {

class GameArea;
class GameFramework;

// Filled by GetAppInfo.
struct GameAppInfo {
  const char* caption;
  uint32_t style;   // engine main-window style flags
  int32_t width;
  int32_t height;
  uint32_t extra;   // handed to the main window's creation as its last argument
};

// The game's hook object: eight operations in binding order, then the slot
// in which the game keeps its game view (the framework keeps its own copy).
class GameHookTable {
 public:
  virtual BOOL GetEngineConfig(engine::EngineStartInfo* info) = 0;
  virtual BOOL GetAppInfo(GameAppInfo* info) = 0;
  virtual void OnExit() = 0;
  virtual BOOL AttachGameResources() = 0;
  // Null or empty: "PacketKit.dll".
  virtual const char* GetPacketKitName() = 0;
  virtual void Reserved5() {}
  // Null: "Layout.ini" of the base directory; a text and length 0: a layout
  // file's path; a length above 0: the layout's text.
  virtual const char* GetLayoutSource(uint32_t* length) = 0;
  // The game view (control name "GameArea"), or null.
  virtual GameArea* CreateGameArea(uint32_t a, uint32_t b, uint32_t c) = 0;

  GameArea* game_area = nullptr;

 protected:
  ~GameHookTable() = default;
};

// Runs the game client: -1 when the network library cannot be loaded (or
// lacks an entry point), else 0 once the program has run.
int RunGameFramework(HINSTANCE instance, GameHookTable* hooks);

// The running framework, or null: 0 when it exists, 1 when not.
int GetGameFramework(GameFramework** out);

// The game view the hook table made (the configured panels' kind 9), or null.
GameArea* GetCurrentGameArea();

}  // namespace frame
