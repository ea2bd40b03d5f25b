// A test game of this framework generation: a hook table with a small game
// area that writes its game slots to the record file named by
// CHESS_TEST_RECORD, one line each.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "chess/engine/resource_manager.h"
#include "chess/framework/game_area.h"
#include "chess/framework/game_framework.h"
#include "chess/framework/game_hooks.h"
#include "platform/com/objbase.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/file.h"
#include "engine/file/paths.h"
#include "platform/kernel/module.h"

namespace {

using chess::framework::GameAppInfo;
using chess::framework::GameArea;

void Record(const std::string& line) {
  const char* path = std::getenv("CHESS_TEST_RECORD");
  if (path == nullptr) return;
  std::ofstream(path, std::ios::app) << line << "\n";
}

class TestArea : public GameArea {
 public:
  int OnGamePacket(uint16_t id, const void* data, uint16_t size) override {
    std::string line = "packet " + std::to_string(id) + " " + std::to_string(size);
    for (uint16_t i = 0; i < size; ++i) line += " " + std::to_string(static_cast<const uint8_t*>(data)[i]);
    Record(line);
    // The first game packet is answered with game data 257 (the peer
    // records it).
    chess::framework::uiGameFramework* framework = nullptr;
    if (id == 256 && chess::framework::GetGameFramework(&framework) == 0) {
      const uint8_t answer[2] = {0x57, 0x01};
      Record("sent " + std::to_string(framework->SendGameData(257, answer, sizeof answer)));
    }
    return 0;
  }
  int OnFrameworkControlEvent(uint32_t code, uint32_t, uint32_t, const char* name) override {
    Record("control " + std::to_string(code) + " " + (name != nullptr ? name : ""));
    return 0;
  }
  int GetGameVersion(uint32_t* version) override {
    *version = 100000601;
    return 0;
  }
  int OnFrameworkPlaced() override {
    Record("placed");
    return 0;
  }
  int OnFrameworkClosing() override {
    Record("closing");
    return 0;
  }
  int GetSeatOfPosition(int32_t position) override { return position; }
  int16_t GetViewPosition(int32_t seat) override { return static_cast<int16_t>(seat); }
};

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

class TestHooks : public chess::framework::GameHookTable {
 public:
  BOOL GetEngineConfig(::engine::EngineStartInfo*) override {
    Record("engine config");
    return Env("CHESS_TEST_NO_ENGINE").empty() ? TRUE : FALSE;
  }
  BOOL GetAppInfo(GameAppInfo* info) override {
    const char* size = std::getenv("CHESS_TEST_SIZE");
    int width = 800, height = 600;
    if (size != nullptr) std::sscanf(size, "%dx%d", &width, &height);
    info->caption = "ChessTest";
    info->style = 0x0001;  // popup
    info->width = width;
    info->height = height;
    return TRUE;
  }
  void OnExit() override { Record("exit"); }
  BOOL AttachGameResources() override {
    Record("attach");
    // The game's looks the shipped screens use, from the disk index when
    // the game folder holds one.
    char path[MAX_PATH];
    ::engine::MakeEnginePath("resource\\Game.xml", path, sizeof path);
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
      return chess::engine::LoadResourceIndex(path, 0, nullptr, 0);
    return TRUE;
  }
  const char* GetPacketKitName() override {
    packetKit_ = Env("CHESS_TEST_PACKETKIT");
    return packetKit_.c_str();
  }
  const char* GetLayoutSource(uint32_t*) override { return nullptr; }
  GameArea* CreateGameArea(uint32_t, uint32_t, uint32_t) override {
    // A start that takes this long between the load and show callbacks.
    if (const std::string delay = Env("CHESS_TEST_AREA_DELAY"); !delay.empty()) Sleep(std::atoi(delay.c_str()));
    auto* area = new TestArea;
    // CHESS_TEST_PLAIN_AREA: an area without a look.
    const BOOL made = Env("CHESS_TEST_PLAIN_AREA").empty()
                          ? area->CreateWithAnimation("GameArea", "AreaBack", 0, 0, nullptr, 0)
                          : area->Create("GameArea", 10, 10, nullptr, 0);
    if (!made) {
      delete area;
      return nullptr;
    }
    return game_area = area;
  }

 private:
  std::string packetKit_;
};

}  // namespace

int main() {
  platform::display::Start();
  platform::CaptureDebugOutput(true);
  TestHooks hooks;
  const int result = chess::framework::RunGameFramework(GetModuleHandleA(nullptr), &hooks);
  Record("run " + std::to_string(result));
  // COM was left as the runner found it.
  const HRESULT com = CoInitialize(nullptr);
  Record(com == S_OK ? "com free" : "com held");
  std::istringstream debug(platform::TakeDebugOutput());
  for (std::string line; std::getline(debug, line);) Record("debug " + line);
  return result;
}
