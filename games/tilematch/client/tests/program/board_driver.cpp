#include "board_driver.h"

#include <vector>

namespace tilematch::client::test {

namespace automation = platform::automation;

namespace {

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
  const automation::Element* board = LargestBoard(description->FindAll(automation::ElementNamed("棋盘")));
  if (board == nullptr) return automation::Result<BoardView>::Fail("no own board shown");
  BoardView view;
  view.board = board->rect;
  // The cell of a tile by its place: 18 columns of 31 pixels, 10 rows of 35.
  for (const automation::Element& tile : board->children) {
    if (tile.name != "chess" || !tile.visible) continue;
    const int column = (tile.rect.left - board->rect.left) / 31, row = (tile.rect.top - board->rect.top) / 35;
    if (column >= 0 && column < 18 && row >= 0 && row < 10) view.shown[size_t(row * 18 + column)] = tile.Centre();
  }
  return view;
}

automation::Status ClickNamed(HWND window, const std::string& name) {
  // A first move the just-shown window never saw is given again.
  automation::Status hovered = automation::WaitUntil(
      [&] {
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

}  // namespace tilematch::client::test
