// The chess screen on the headless desktop: the table fixture's shell with
// the chess looks, a frame screen and a game-window screen built by the
// control library from small layout files, and the game area three parents
// below the game window's holder, as in the framework's windows.
#pragma once

#include "chess/client/screen_layout.h"
#include "chess/controls/gui_host.h"
#include "table_fixture.h"

#include <memory>
#include <string>

namespace chess::client::test {

class NoMoves : public table::MoveSender {
 public:
  int SendMove(int32_t, int32_t, int32_t, int32_t) override { return 0; }
};

// The two screens by group: "GV" the game window's, "" the frame's, then the
// game window's.
class ScreenFinder : public ControlFinder {
 public:
  GUI* FindControl(const char* group, const char* key) override;
  controls::GuiHost* frame = nullptr;
  controls::GuiHost* gameView = nullptr;
};

// The frame group's and the game window group's nodes.
std::string FrameScreen();
std::string GameViewScreen();

class ScreenTest : public table::test::TableTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Both screens built; the game area added to "KW_GAME_AREA".
  void BuildScreens(const std::string& frame, const std::string& game_view);
  GUI* Frame(const char* key) { return finder_.FindControl("", key); }
  GUI* View(const char* key) { return finder_.FindControl("GV", key); }

  GUI* frameRoot_ = nullptr;  // holds the frame screen
  GUI* viewHolder_ = nullptr;  // holds the game window's screen: the area's great-grandparent
  GUI* area_ = nullptr;
  std::unique_ptr<controls::GuiHost> frameHost_;
  std::unique_ptr<controls::GuiHost> viewHost_;
  ScreenFinder finder_;
};

}  // namespace chess::client::test
