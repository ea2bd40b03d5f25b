// A test game of this framework generation: a hook table with a small game
// area that writes its game slots to the record file named by
// CHESS_TEST_RECORD, one line each.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "chess/framework/game_area.h"
#include "chess/framework/game_framework.h"
#include "chess/framework/game_hooks.h"
#include "platform/display/display.h"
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

class TestHooks : public chess::framework::GameHookTable {
 public:
  BOOL GetEngineConfig(::engine::EngineStartInfo*) override { return TRUE; }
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
  BOOL AttachGameResources() override { return TRUE; }
  const char* GetPacketKitName() override { return ""; }
  const char* GetLayoutSource(uint32_t*) override { return nullptr; }
  GameArea* CreateGameArea(uint32_t, uint32_t, uint32_t) override {
    auto* area = new TestArea;
    if (!area->CreateWithAnimation("GameArea", "AreaBack", 0, 0, nullptr, 0)) {
      delete area;
      return nullptr;
    }
    return game_area = area;
  }
};

}  // namespace

int main() {
  platform::display::Start();
  TestHooks hooks;
  const int result = chess::framework::RunGameFramework(GetModuleHandleA(nullptr), &hooks);
  Record("run " + std::to_string(result));
  return result;
}
