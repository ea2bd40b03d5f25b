// The table's elements on the headless desktop: a shell window of this
// engine generation with the chess skin of assets/chess loaded, the
// recording audio library with an effect for every sound the table plays,
// and helpers to press and move the mouse over client points.
#pragma once

#include "chess/engine/gui.h"
#include "gui_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chess::table::test {

using chess::engine::test::Note;
using chess::engine::test::Recorder;

// Every look listed in assets/chess/looks.txt into the resource manager.
void LoadChessLooks();

class TableTest : public chess::engine::test::ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A window of the size, started, the mouse inside it.
  void OpenWindow(int32_t width, int32_t height);
  // The mouse over a client point, the shell's mouse state updated.
  void Over(int32_t x, int32_t y);
  void Press(bool left = true);
  void Tick();
  // The whole window drawn now.
  void Draw();
  // The effects played since the last look, by resource name.
  std::vector<std::string> TakeSounds();

 private:
  std::string calls_;
};

}  // namespace chess::table::test
