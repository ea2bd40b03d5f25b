// A headless root with the resources the board looks up: tile faces of 30
// kinds (large 37 x 41, small 8 x 10), the marker texture and the link
// pieces, a frozen test clock, and a board that records its sounds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board_looks.h"
#include "tilematch/client/tile_board.h"
#include "tilematch/engine/app/base_app.h"
#include "tilematch/engine/shell/ui_root.h"

namespace tilematch::client::test {

class RecordingBoard : public TileBoard {
 public:
  std::vector<std::string> sounds;

 protected:
  void PlayBoardSound(const char* name) override {
    sounds.emplace_back(name);
    TileBoard::PlayBoardSound(name);
  }
};

// The game view's stand-in for the panels: keeps their code-16 reports.
class PanelReports : public engine::GUI {
 public:
  LRESULT OnNotify(GUI*, UINT code, WPARAM wparam, LPARAM lparam) override {
    if (code == 16) seen.emplace_back(code, static_cast<uint32_t>(wparam), static_cast<int>(lparam));
    return 0;
  }
  std::vector<std::tuple<UINT, uint32_t, int>> seen;
};

struct RecordingSink : BoardEventSink {
  struct Request {
    uint32_t indexA, kindA, indexB, kindB;
  };
  void OnLinkRequest(uint32_t ia, uint32_t ka, uint32_t ib, uint32_t kb) override { requests.push_back({ia, ka, ib, kb}); }
  void OnTilesLeft(uint32_t seat, uint32_t count) override { left.emplace_back(seat, count); }
  std::vector<Request> requests;
  std::vector<std::pair<uint32_t, uint32_t>> left;
};

// The headless engine the client's tests run under: the CJK font pinned, a
// frozen test clock, a new resource manager and the engine started without
// a log file. Undone by StopTestEngine.
void StartTestEngine(engine::BaseApp& app);
void StopTestEngine(engine::BaseApp& app);
// A left click (press and release) at a client point, then a second of the clock.
void ClickWindow(HWND window, int x, int y);
// The root's picture after a full paint over `clear`, saved as a PNG.
bool SaveRootPicture(HWND window, engine::uiRoot* root, uint32_t clear, const std::string& linux_path);

class BoardFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A board created as the game view does (large: 37 x 41, small: 8 x 10),
  // laid out and added at (x, y) of the root.
  RecordingBoard* MakeBoard(bool large, int x = 0, int y = 0);
  // A press and release at a client point, then a second of the clock.
  void Click(int x, int y);
  // Frames of the loop after `ms` each.
  void Frames(int count, uint64_t ms = 40);
  // The window's picture saved in the test temporary folder; its path.
  std::string SavePicture(const std::string& name);
  // The saved picture read back, pixels 0xAARRGGBB; empty when it failed.
  std::vector<std::vector<uint32_t>> PicturePixels(const std::string& name);

  engine::BaseApp app_;
  HWND window_ = 0;
  engine::uiRoot* root_ = nullptr;
  RecordingSink sink_;
};

}  // namespace tilematch::client::test
