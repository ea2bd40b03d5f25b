// The board in a child process, seen and clicked through the desktop
// automation as a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "shell_fixture.h"
#include "tilematch/engine/shell/ui_root.h"

namespace tilematch::client::test {
namespace {

namespace automation = platform::automation;

// Every element of the tree, depth first.
void Flatten(const std::vector<automation::Element>& elements, std::vector<const automation::Element*>* out) {
  // The output holds pointers into the given tree, so that tree must stay alive and unchanged
  // while they are used.
  for (const automation::Element& e : elements) {
    out->push_back(&e);
    Flatten(e.children, out);
  }
}

TEST(BoardAutomation, ChildProcessBoardIsDescribedAndClickedTileSelected) {
  ::engine::test::StartHeadlessDesktop();
  // The quotes keep a path with spaces in one piece. CreateProcessA takes a writable command line,
  // which is why a string's data() is passed and not a literal.
  std::string command = std::string("\"") + TILEMATCH_BOARD_PROBE + "\"";
  STARTUPINFOA start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &info));
  CloseHandle(info.hThread);
  // Ends the child on each way out of the test, including the early return of a failed ASSERT. It
  // waits up to ten seconds for the process to go before closing the handle.
  struct Ender {
    HANDLE process;
    ~Ender() {
      TerminateProcess(process, 9);
      WaitForSingleObject(process, 10000);
      CloseHandle(process);
    }
  } ender{info.hProcess};

  // The query is tied to the child's process id, so a root window of another process with the same
  // class is not taken.
  automation::WindowQuery query = automation::WindowOfClass(engine::kRootClassName, info.dwProcessId);
  query.visible = true;
  auto window = automation::WaitForWindow(query);
  ASSERT_TRUE(window) << window.error();
  const HWND hwnd = window->hwnd;
  auto board = automation::WaitForElement(hwnd, automation::ElementNamed("棋盘"));
  ASSERT_TRUE(board) << board.error();
  EXPECT_EQ(board->kind, "TileBoard");
  EXPECT_EQ(board->rect.left, 11);
  // 558 is 18 steps of 31 pixels, the same step that places column 1 in the tile search below.
  EXPECT_EQ(board->rect.right - board->rect.left, 558);
  auto button = automation::WaitForElement(hwnd, automation::ElementNamed("BtnHint"));
  ASSERT_TRUE(button) << button.error();
  EXPECT_EQ(button->kind, "uiButton");

  std::vector<const automation::Element*> all;
  Flatten(board->children, &all);
  int shown = 0, tiles = 0;
  const automation::Element* target = nullptr;
  for (const automation::Element* e : all) {
    if (e->name != "chess") continue;
    // Hidden tiles count here as well: the board keeps 180 tile elements, of which the probe's
    // position shows 8.
    ++tiles;
    if (!e->visible) continue;
    ++shown;
    // The tile of column 1, row 1.
    if (e->rect.left == 11 + 31 && e->rect.top == 10 + 35) target = e;
  }
  EXPECT_EQ(tiles, 180);
  EXPECT_EQ(shown, 8);
  ASSERT_NE(target, nullptr);

  // The marker has to be found while it is still hidden, so this query asks for an element that is
  // not visible.
  auto marker = automation::WaitForElement(hwnd, automation::ElementQuery{"", "选中", "", false});
  ASSERT_TRUE(marker) << marker.error();
  EXPECT_FALSE(marker->visible);
  // Point at the tile as a player does, then click it. A first move the
  // just-shown window never saw is given again.
  const RECT tile_rect = target->rect;
  const POINT centre = target->Centre();
  // Each round moves the mouse again and takes a new description, because a description is a
  // snapshot and would not show a later hover. The tile is recognised by its left and top corner.
  ASSERT_DONE(automation::WaitUntil(
      [&] {
        automation::MoveMouse(hwnd, centre);
        auto now = automation::Describe(hwnd);
        if (!now) return false;
        for (const automation::Element* e : now->FindAll(automation::ElementQuery{"", "chess", "", true})) {
          if (e->rect.left == tile_rect.left && e->rect.top == tile_rect.top && e->hovered) return true;
        }
        return false;
      },
      "the tile under the mouse", 5000, hwnd));
  ASSERT_DONE(automation::Click(*target));
  auto shown_marker = automation::WaitForElement(hwnd, automation::ElementNamed("选中"));
  ASSERT_TRUE(shown_marker) << shown_marker.error();
  // The marker sits 6 to the right of and 2 below the tile's corner at (42, 45), which is (48,
  // 47).
  EXPECT_EQ(shown_marker->rect.left, 11 + 31 + 6);
  EXPECT_EQ(shown_marker->rect.top, 10 + 35 + 2);
}

}  // namespace
}  // namespace tilematch::client::test
