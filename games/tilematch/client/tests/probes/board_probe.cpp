// A board and a button under a root of their own, on the desktop the
// parent test gives through the environment; runs until its window closes.
#include <cstring>

#include "board_art.h"
#include "board_looks.h"
#include "platform/display/display.h"
#include "tilematch/client/tile_board.h"
#include "tilematch/engine/app/base_app.h"
#include "tilematch/engine/controls/controls.h"
#include "tilematch/engine/shell/ui_root.h"

int main() {
  if (!platform::display::Start()) return 2;
  tilematch::engine::BaseApp app;
  tilematch::engine::EngineStartInfo start;
  start.logOff = 1;
  if (!app.Initialize(0, &start) || !tilematch::client::test::LoadBoardLooks()) return 3;
  HWND window = app.CreateRootWindow("PairLink board", 600, 420, 0x161, 0);
  tilematch::engine::uiRoot* root = tilematch::engine::WindowMap::Find(window);
  if (root == nullptr) return 4;

  auto* board = new tilematch::client::TileBoard;
  if (!board->Create("棋盘", 37, 41, nullptr, 0) || !root->AddChild(board, 11, 10)) return 5;
  board->Layout();
  tilematch::BoardRecord record = tilematch::testing::BoardFromArt({"", ".AB.C", ".CBA", "", "..DD"});
  std::memcpy(record.tag, "probe", 6);
  board->SetBoard(record);

  auto* hint = new tilematch::engine::uiButton;
  if (!hint->Create("BtnHint", "Default.BtnHitOK", nullptr) || !root->AddChild(hint, 20, 380)) return 6;

  app.StartFrame(window, 0, 0xFF1E5A3C, 30, 10);
  app.Release();
  return 0;
}
