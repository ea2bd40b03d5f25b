// The main window on outside inner messages, through the entry the server
// link hands them to (framework messages 1 to 7, game messages 9 to 22):
// the engine, the root window and the skin's resources made once, then per
// input a main window with the own player (1, 7) and no link, and the
// input's records delivered one by one. A record of id 0 is no message: it
// runs a frame of the tree, updated and painted (the clock 200 ms on). A
// crash or a read past a body is a finding.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/records.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/desktop.h"
#include "tilematch/client/main_wnd.h"
#include "tilematch/engine/app/base_app.h"
#include "tilematch/engine/gui/adopt_child.h"
#include "tilematch/engine/resource/resource_manager.h"
#include "tilematch/engine/shell/ui_root.h"
#include "tilematch/engine/surface/surface.h"
#include "tilematch/game/inner_messages.h"

namespace tilematch::client {
namespace {

using Bytes = std::vector<uint8_t>;

class QuietMainWnd : public MainWnd {
 public:
  QuietMainWnd() : MainWnd(nullptr) {}
  BOOL LoadLaunchData() override {
    protocol::LaunchBlock block;
    block.area_id = 1;
    block.number_id = 7;
    SetLaunchBlock(block);
    return TRUE;
  }

 protected:
  int SendInner(uint16_t, const std::vector<uint8_t>& body) override { return int(body.size()); }
  void PlayGameSound(const char*) override {}
  void ShowLoginFailure() override {}
  void PostClose() override {}
  uint32_t Now() override { return uint32_t(platform::clock::NowMs()); }
};

struct Screen {
  engine::BaseApp app;
  HWND window = 0;
  engine::uiRoot* root = nullptr;

  Screen() {
    char folder[] = "/tmp/pairlink-fuzz-XXXXXX";
    if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    if (!platform::display::Start()) std::abort();
    platform::gdi::UseBoxGlyphs(true);
    platform::clock::SetTestClock(100000, 0);
    engine::EngineStartInfo start;
    start.logOff = 1;
    if (!app.Initialize(0, &start)) std::abort();
    if (!engine::LoadResourceIndex(TILEMATCH_SKIN_INDEX, 0, nullptr, 1) || !engine::BuildResources(0, 1124)) std::abort();
    window = app.CreateRootWindow("连连看", 800, 570, 353, 0);
    root = engine::WindowMap::Find(window);
    if (root == nullptr) std::abort();
  }
};

void Run(const uint8_t* data, size_t size) {
  // Kept to the process's end: the leak checker finds nothing of it
  // unreachable then.
  static Screen& screen = *new Screen;
  QuietMainWnd* wnd = engine::AdoptChild(
      screen.root, std::make_unique<QuietMainWnd>(),
      [](QuietMainWnd& w) { return w.GUI::Create("主游戏框架", 800, 570, nullptr, 0) != FALSE; }, 0, 0);
  if (wnd == nullptr) std::abort();
  fuzz_records::ForEach(data, size, [&](uint16_t id, const Bytes& body) {
    if (id == 0) {
      platform::clock::Advance(200);
      screen.root->UpdateTree(0.2f);
      engine::ISurface* surface = screen.root->surface();
      surface->BeginScene(nullptr);
      screen.root->PaintTree();
      surface->EndScene(TRUE);
      return;
    }
    wnd->HandleInnerMessage(id, body.data(), body.size());
  });
  // Released as the root releases an element: its roles cleared, deleted
  // where the root's frame ends.
  screen.root->RemoveChild(wnd, TRUE);
  screen.root->FreeDeferred();
}

void Put(Bytes& b, size_t at, uint32_t v, int width) {
  for (int i = 0; i < width; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

Bytes Player(uint32_t low, int seat) {
  Bytes b(game::kPlayerRecordSize, 0);
  b[2] = 1;
  Put(b, 3, 1, 4);
  Put(b, 7, low, 4);
  std::strcpy(reinterpret_cast<char*>(b.data() + 11), seat == 0 ? "Demo" : "East");
  Put(b, 98, 500 * uint32_t(seat + 1), 4);
  Put(b, 112, uint32_t(seat), 2);
  return b;
}

}  // namespace
}  // namespace tilematch::client

std::vector<std::string> FuzzSeeds() {
  using namespace tilematch::client;
  namespace game = tilematch::game;
  // Two seated, both boards dealt, the game started, a hint used, a link
  // of the other seat, frames between.
  std::string game_on;
  fuzz_records::Append(&game_on, game::kPlayerInfo, Player(7, 0));
  fuzz_records::Append(&game_on, game::kPlayerInfo, Player(21, 1));
  for (uint8_t seat : {0, 1}) {
    Bytes board(181);
    board[0] = seat;
    for (int cell = 0; cell < 180; ++cell) board[size_t(cell + 1)] = uint8_t((cell / 2) % 30);
    fuzz_records::Append(&game_on, game::kSeatBoard, board);
  }
  fuzz_records::Append(&game_on, game::kGameStart, Bytes(4, 0));
  fuzz_records::Append(&game_on, 0, Bytes());
  Bytes use(23, 0);
  use[0] = 1, use[4] = 1;
  std::memcpy(use.data() + 5, "OK", 2);
  fuzz_records::Append(&game_on, game::kItemUse, use);
  Bytes link(19, 0);
  link[0] = 1, link[5] = 1;
  fuzz_records::Append(&game_on, game::kLink, link);
  fuzz_records::Append(&game_on, 0, Bytes());
  fuzz_records::Append(&game_on, game::kGameEnd, Bytes(196, 0));
  fuzz_records::Append(&game_on, 0, Bytes());
  // Every id at its exact size, zero-filled.
  std::string each;
  for (uint16_t id = 1; id <= 22; ++id)
    if (const int size = game::InnerBodySize(id); size >= 0) fuzz_records::Append(&each, id, Bytes(size_t(size)));
  return {game_on, each};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tilematch::client::Run(data, size);
  return 0;
}
