// Plays the own board of a running PairLink through the desktop automation:
// the tiles' places come from the window's description (the large "棋盘",
// its 180 "chess" tiles in cell order), and a pair is linked by clicking
// both tiles as a player does. Each tile describes its kind as its text, so
// the driver finds the next pair with the board's own link search.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/automation/automation.h"

namespace tilematch::client::test {

struct BoardView {
  RECT board{};
  std::array<std::optional<POINT>, 180> shown;  // the centre of each shown tile
  std::array<uint8_t, 180> kinds{};             // each shown tile's kind, 255 elsewhere
  int linkPieces = 0;                           // shown pieces of link paths
  int otherTiles = 0;                           // shown tiles of the other seats' boards
  int stateMarks = 0;                           // shown seat state marks
  int itemCounts = 0;                           // shown item count labels
  int ShownCount() const;
};

// The own board as the window describes it; an error when there is none.
platform::automation::Result<BoardView> DescribeOwnBoard(HWND window);
// Points at the shown element of that name until it is hovered, then clicks it.
platform::automation::Status ClickNamed(HWND window, const std::string& name);
// Clicks the tiles of two cells; an error when one is not shown.
platform::automation::Status ClickPair(HWND window, int cellA, int cellB);
// The centres of the first pair the link search finds on the shown board;
// an error when no shown pair links.
platform::automation::Result<std::array<POINT, 2>> FindLinkablePair(const BoardView& view);
// Clicks that pair.
platform::automation::Status ClickLinkablePair(HWND window);

}  // namespace tilematch::client::test
