// Plays the own board of a running PairLink through the desktop automation:
// the tiles' places come from the window's description (the large "棋盘",
// its 180 "chess" tiles in cell order), and a pair is linked by clicking
// both tiles as a player does.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/automation/automation.h"

namespace tilematch::client::test {

struct BoardView {
  RECT board{};
  std::array<std::optional<POINT>, 180> shown;  // the centre of each shown tile
  int ShownCount() const;
};

// The own board as the window describes it; an error when there is none.
platform::automation::Result<BoardView> DescribeOwnBoard(HWND window);
// Points at the shown element of that name until it is hovered, then clicks it.
platform::automation::Status ClickNamed(HWND window, const std::string& name);
// Clicks the tiles of two cells; an error when one is not shown.
platform::automation::Status ClickPair(HWND window, int cellA, int cellB);

}  // namespace tilematch::client::test
