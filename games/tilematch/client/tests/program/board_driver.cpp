/*
 * Turns a window's automation description into an 18 by 10 grid of tiles and clicks tiles through
 * it. The description is read afresh for each call that takes a window, so no state is kept
 * between calls and a view goes stale as soon as the board changes. Clicking a linkable pair runs
 * in three stages: read the board, let the link search choose two cells, then move to and click
 * their centres. Failures come back as error results for the caller to report.
 */
#include "board_driver.h"

#include <cstdlib>
#include <vector>

#include "tilematch/board/board_record.h"
#include "tilematch/board/link_grid.h"

namespace tilematch::client::test {

namespace automation = platform::automation;

namespace {

// Compares widths only; of equally wide boards the first one stays. Null when no visible TileBoard
// is in the list.
const automation::Element* LargestBoard(const std::vector<const automation::Element*>& boards) {
  const automation::Element* best = nullptr;
  for (const automation::Element* b : boards) {
    if (b->kind != "TileBoard" || !b->visible) continue;
    if (!best || b->rect.right - b->rect.left > best->rect.right - best->rect.left) best = b;
  }
  return best;
}

}  // namespace

int BoardView::ShownCount() const {
  int n = 0;
  for (const auto& p : shown) n += p.has_value();
  return n;
}

automation::Result<BoardView> DescribeOwnBoard(HWND window) {
  auto description = automation::Describe(window);
  if (!description) return automation::Result<BoardView>::Fail(description.error());
  const auto boards = description->FindAll(automation::ElementNamed("棋盘"));
  const automation::Element* board = LargestBoard(boards);
  if (board == nullptr) return automation::Result<BoardView>::Fail("no own board shown");
  BoardView view;
  // Runs over everything sharing the board's name, so tiles of each board but the chosen one are
  // counted, direct children only.
  for (const automation::Element* other : boards) {
    if (other == board) continue;
    for (const automation::Element& tile : other->children) view.otherTiles += tile.visible && tile.name == "smallchess";
  }
  view.stateMarks = int(description->FindAll(automation::ElementNamed("playerstate")).size());
  view.itemCounts = int(description->FindAll(automation::ElementNamed("道具数量")).size());
  view.board = board->rect;
  // 255 stays for cells without a shown tile, and also for a shown tile that carries no text.
  view.kinds.fill(255);
  // The cell of a tile by its place: 18 columns of 31 pixels, 10 rows of 35.
  for (const automation::Element& tile : board->children) {
    if (tile.visible && tile.name.rfind("ANI_", 0) == 0) ++view.linkPieces;
    if (tile.name != "chess" || !tile.visible) continue;
    // A tile 62 pixels right of and 35 below the board's corner is column 2, row 1, so cell 20.
    // The division drops remainders, so an offset of a few pixels still falls in the same cell.
    const int column = (tile.rect.left - board->rect.left) / 31, row = (tile.rect.top - board->rect.top) / 35;
    if (column < 0 || column >= 18 || row < 0 || row >= 10) continue;
    view.shown[size_t(row * 18 + column)] = tile.Centre();
    if (tile.has_text) view.kinds[size_t(row * 18 + column)] = uint8_t(std::atoi(tile.text.c_str()));
  }
  return view;
}

automation::Status ClickNamed(HWND window, const std::string& name) {
  // A first move the just-shown window never saw is given again.
  automation::Status hovered = automation::WaitUntil(
      [&] {
        // Described again on each try, so the mouse follows an element that moves or appears late.
        auto now = automation::Describe(window);
        if (!now) return false;
        const automation::Element* e = now->Find(automation::ElementQuery{"", name, "", true});
        if (e == nullptr) return false;
        automation::MoveMouse(window, e->Centre());
        return e->hovered;
      },
      "the mouse over " + name, 10000);
  if (!hovered) return hovered;
  auto element = automation::WaitForElement(window, automation::ElementQuery{"", name, "", true});
  if (!element) return automation::Status::Fail(element.error());
  return automation::Click(*element);
}

// Cells must be 0 to 179. One description serves both clicks, so the second point is where that
// tile stood before the first click.
automation::Status ClickPair(HWND window, int cellA, int cellB) {
  auto view = DescribeOwnBoard(window);
  if (!view) return automation::Status::Fail(view.error());
  for (int cell : {cellA, cellB}) {
    const auto& at = view->shown[size_t(cell)];
    if (!at) return automation::Status::Fail("tile " + std::to_string(cell) + " is not shown");
    automation::MoveMouse(window, *at);
    if (auto clicked = automation::Click(window, *at); !clicked) return clicked;
  }
  return automation::Status();
}

automation::Result<std::array<POINT, 2>> FindLinkablePair(const BoardView& view) {
  BoardRecord record;
  // Hidden cells go in as 255, like empty ones, because the return below dereferences the centres
  // of both cells found and only shown cells have one.
  for (size_t cell = 0; cell < 180; ++cell) record.kinds[cell] = view.shown[cell] ? view.kinds[cell] : 255;
  LinkGrid grid;
  grid.SetKinds(record);
  GridCell* a = nullptr;
  GridCell* b = nullptr;
  if (!grid.FindLinkablePair(a, b))
    return automation::Result<std::array<POINT, 2>>::Fail("no linkable pair among " +
                                                          std::to_string(view.ShownCount()) + " shown tiles");
  return std::array<POINT, 2>{*view.shown[size_t(a->index())], *view.shown[size_t(b->index())]};
}

automation::Status ClickLinkablePair(HWND window) {
  auto view = DescribeOwnBoard(window);
  if (!view) return automation::Status::Fail(view.error());
  auto pair = FindLinkablePair(*view);
  if (!pair) return automation::Status::Fail(pair.error());
  // Both points come from the view read above; a caller that clicks pair after pair has to wait
  // until this one is gone, or the next view may still show it.
  for (const POINT& at : *pair) {
    automation::MoveMouse(window, at);
    if (auto clicked = automation::Click(window, at); !clicked) return clicked;
  }
  return automation::Status();
}

}  // namespace tilematch::client::test
