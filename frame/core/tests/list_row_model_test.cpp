// The list's row model without an element: keys and the record pool, cells
// and their cuts, the selection, sort states, scroll extent and row bands.
#include "frame/core/list_row_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frame {
namespace {

using Key = ListRowModel::RowKey;

// A model with three columns and the rows given, appended in order.
struct Filled {
  explicit Filled(std::vector<std::string> texts, ListModelSettings settings = {}) : model(settings) {
    for (int i = 0; i < 3; ++i) model.AddColumn(&headers[i]);
    for (const std::string& t : texts) keys.push_back(model.AddRow(t.c_str(), true));
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    for (int32_t i = 0; i < model.RowCount(); ++i) out.push_back(model.FindCell(model.RowAt(i), 0)->text);
    return out;
  }
  int headers[3] = {};
  ListRowModel model;
  std::vector<Key> keys;
};

TEST(ListRowModel, RowsNeedColumnsAndKeepTheirPlaces) {
  ListRowModel empty;
  EXPECT_EQ(empty.AddRow("x", true), 0u) << "no columns, no row";
  EXPECT_EQ(empty.RowCount(), 0);

  Filled f({"b", "c"});
  f.model.AddRow("a", false);
  EXPECT_EQ(f.Order(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(f.model.AddColumn(nullptr), -1) << "refused while rows exist";
  EXPECT_EQ(f.model.RowAt(3), 0u);
  EXPECT_EQ(f.model.RowAt(-1), 0u);
  EXPECT_EQ(f.model.RemoveRow(12345), 3) << "an unknown key leaves the rows";
  EXPECT_EQ(f.model.RemoveRow(0), 3);
  EXPECT_EQ(f.model.RemoveRow(f.keys[0]), 2);
  EXPECT_FALSE(f.model.HasRow(f.keys[0]));
  EXPECT_FALSE(f.model.HasRow(0));
  f.model.RemoveAllRows();
  EXPECT_EQ(f.model.RowCount(), 0);
  EXPECT_EQ(f.model.AddColumn(nullptr), 3) << "allowed again without rows";
}

TEST(ListRowModel, RemovedRecordsComeBackOldestFirst) {
  struct Case {
    bool fresh;
    std::string kept;  // column 1 of the reused record
    uint32_t color;    // its colour
  };
  for (const Case& c : {Case{false, "old", 0xFF102030u}, Case{true, "", kListCellColor}}) {
    SCOPED_TRACE(c.fresh);
    ListModelSettings settings;
    settings.freshReusedCells = c.fresh;
    Filled f({"a", "b", "c"}, settings);
    f.model.SetCellText(f.keys[1], 1, "old");
    f.model.SetCellColor(f.keys[1], 1, 0xFF102030u);
    f.model.FindRow(f.keys[1])->color = 0xFF00FF00u;
    f.model.FindRow(f.keys[1])->value = 77;
    f.model.RemoveRow(f.keys[1]);
    f.model.RemoveRow(f.keys[2]);
    const Key first = f.model.AddRow("new", true);
    EXPECT_EQ(first, f.keys[1]) << "the record removed first";
    EXPECT_EQ(f.model.AddRow("newer", true), f.keys[2]);
    EXPECT_NE(f.model.AddRow("fresh", true), f.keys[0]) << "the pool is empty again";
    EXPECT_EQ(f.model.FindCell(first, 0)->text, "new");
    EXPECT_EQ(f.model.FindCell(first, 1)->text, c.kept);
    EXPECT_EQ(f.model.FindCell(first, 1)->color, c.color);
    EXPECT_EQ(f.model.FindRow(first)->color, 0u) << "a reused row has no fill";
    EXPECT_EQ(f.model.FindRow(first)->value, 0u);
  }
}

TEST(ListRowModel, ARowTakesTheColumnsOfItsTime) {
  ListRowModel model;
  int h[4] = {};
  model.AddColumn(&h[0]);
  model.AddColumn(&h[1]);
  const Key key = model.AddRow("a", true);
  model.RemoveAllRows();
  model.AddColumn(&h[2]);
  model.AddColumn(&h[3]);
  EXPECT_EQ(model.AddRow("b", true), key);
  EXPECT_EQ(model.FindRow(key)->cells.size(), 4u) << "cells added for the new columns";
  model.RemoveAllRows();
  model.RemoveColumn(0);
  model.RemoveColumn(7);
  EXPECT_EQ(model.ColumnCount(), 3);
  EXPECT_EQ(model.ColumnOf(&h[0]), -1);
  EXPECT_EQ(model.ColumnOf(&h[1]), 0);
  model.AddRow("c", true);
  EXPECT_EQ(model.FindRow(key)->cells.size(), 3u) << "cells beyond the columns dropped";
  EXPECT_EQ(model.HeaderOf<int>(2), &h[3]);
  EXPECT_EQ(model.HeaderOf<int>(3), nullptr);
}

TEST(ListRowModel, CellsExistOnlyInsideTheColumns) {
  Filled f({"a"});
  const Key row = f.keys[0];
  struct Case {
    Key key;
    int32_t column;
    bool exists;
  };
  const Case cases[] = {{row, 0, true}, {row, 2, true}, {row, 3, false}, {row, -1, false},
                        {0, 0, false},  {row + 1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(f.model.FindCell(c.key, c.column) != nullptr, c.exists);
    EXPECT_EQ(f.model.SetCellText(c.key, c.column, "xy"), c.exists ? 2 : 0);
    EXPECT_EQ(f.model.SetCellColor(c.key, c.column, 0xFF0000FFu), c.exists ? kListCellColor : 0u);
  }
  EXPECT_EQ(f.model.SetCellText(row, 1, nullptr), 0);
  EXPECT_EQ(f.model.FindCell(row, 1)->text, "");
}

TEST(ListRowModel, TextsAreCutOnCharacterBoundaries) {
  ListModelSettings settings;
  settings.maxCellText = 6;
  Filled f({"a"}, settings);
  struct Case {
    std::string text;
    std::string kept;
  };
  const Case cases[] = {
      {"abcdefgh", "abcdef"},
      {"abcde\xB0\xA1", "abcde"},          // the pair would end past the limit
      {"abcd\xB0\xA1z", "abcd\xB0\xA1"},  // the pair fits whole
      {"abc\xB0", "abc\xB0"},              // a lone lead byte at the end is one byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.model.SetCellText(f.keys[0], 1, c.text.c_str()), static_cast<int32_t>(c.kept.size()));
    EXPECT_EQ(f.model.FindCell(f.keys[0], 1)->text, c.kept);
  }
  EXPECT_EQ(f.model.FindCell(f.model.AddRow("abcde\xB0\xA1", true), 0)->text, "abcde");
}

TEST(ListRowModel, OneSelectionThatLeavesWithItsRow) {
  Filled f({"a", "b", "c"});
  EXPECT_EQ(f.model.Select(f.keys[1]), f.keys[1]);
  EXPECT_EQ(f.model.Select(999), 0u) << "an unknown key clears the selection";
  f.model.Select(f.keys[1]);
  f.model.RemoveRow(f.keys[0]);
  EXPECT_EQ(f.model.Selected(), f.keys[1]) << "another row's removal keeps it";
  f.model.RemoveRow(f.keys[1]);
  EXPECT_EQ(f.model.Selected(), 0u);
  EXPECT_EQ(f.model.Select(f.keys[1]), 0u) << "a removed key is no row";
  f.model.Select(f.keys[2]);
  f.model.RemoveAllRows();
  EXPECT_EQ(f.model.Selected(), 0u);
}

TEST(ListRowModel, SortStatesCycleOnePerColumn) {
  Filled f({});
  std::vector<int32_t> states;
  for (int i = 0; i < 4; ++i) states.push_back(f.model.CycleSort(1));
  EXPECT_EQ(states, (std::vector<int32_t>{1, 2, 1, 2}));
  EXPECT_EQ(f.model.SortState(0), 0) << "never clicked";
  EXPECT_EQ(f.model.SortState(1), 2);
  EXPECT_EQ(f.model.CycleSort(3), 0);
  EXPECT_EQ(f.model.CycleSort(-1), 0);
  EXPECT_EQ(f.model.SortState(3), 0);
}

TEST(ListRowModel, OffsetsNeverPositiveAndTheExtentNeverNegative) {
  ListRowModel model;
  EXPECT_EQ(model.ContentHeight(), 18) << "before the first row change";
  model.SetScrollOffset(10, -5);
  EXPECT_EQ(model.ScrollX(), 0);
  EXPECT_EQ(model.ScrollY(), -5);
  Filled f({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  f.model.SetContentWidth(200);
  struct Case {
    int32_t width, height;
    int32_t x, y;  // rows 10 x 18 plus the header 18
  };
  const Case cases[] = {{150, 100, 50, 98}, {200, 198, 0, 0}, {300, 500, 0, 0}, {199, 197, 1, 1}};
  for (const Case& c : cases) {
    const ListExtent e = f.model.Extent(c.width, c.height);
    EXPECT_EQ(e.x, c.x) << c.width;
    EXPECT_EQ(e.y, c.y) << c.height;
  }
  f.model.GrowHeaderHeight(30);
  f.model.GrowHeaderHeight(20);
  EXPECT_EQ(f.model.HeaderHeight(), 30) << "the tallest header stays";
  EXPECT_EQ(f.model.Extent(150, 100).y, 110);
}

TEST(ListRowModel, BandsUnderTheHeaderFindTheirRows) {
  ListModelSettings settings;
  settings.rowHeight = 20;
  settings.rowGap = 5;
  Filled f({"a", "b", "c", "d"}, settings);  // bands at 23, 43, 63, 83 under an 18 header
  struct Case {
    int32_t scroll_y;
    int32_t x, y;
    int32_t height;  // of the view, 100 wide
    int row;         // index, -1 for none
  };
  const Case cases[] = {
      {0, 0, 22, 90, -1},   {0, 0, 23, 90, 0},    {0, 99, 42, 90, 0},   {0, 100, 30, 90, -1},
      {0, -1, 30, 90, -1},  {0, 5, 63, 90, 2},    {0, 5, 85, 90, 3},
      {0, 5, 85, 82, -1},   // the last band starts below the view's bottom edge
      {0, 5, 85, 83, 3},    // a band starting on the bottom edge still counts
      {-20, 5, 23, 90, 1},  {-50, 5, 10, 90, 1},  {-90, 5, 0, 90, 3},   {-100, 5, 5, 90, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scroll_y << " " << c.x << "," << c.y << " in " << c.height);
    f.model.SetScrollOffset(0, c.scroll_y);
    EXPECT_EQ(f.model.RowAtPoint(c.x, c.y, 100, c.height), c.row < 0 ? 0u : f.keys[static_cast<size_t>(c.row)]);
  }
  f.model.SetScrollOffset(0, -30);
  std::vector<std::pair<int32_t, int32_t>> shown;  // index, band top
  f.model.ForEachShownRow(40, [&](const ListRow&, Key, int32_t index, int32_t top) { shown.emplace_back(index, top); });
  EXPECT_EQ(shown, (std::vector<std::pair<int32_t, int32_t>>{{0, -7}, {1, 13}, {2, 33}}));
}

TEST(ListRowModel, HeadersSideBySideAndTheCellsTheyShow) {
  struct Header {
    int32_t x = 0, width;
  };
  Header headers[3] = {{0, 50}, {0, 30}, {0, 40}};
  ListRowModel model;
  for (Header& h : headers) model.AddColumn(&h);
  const Key row = model.AddRow("a", true);
  auto place = [](Header& h, int32_t x) {
    h.x = x;
    return h.width;
  };
  auto span = [](Header& h) { return std::pair{h.x, h.x + h.width}; };
  struct Case {
    int32_t scroll_x;
    int32_t left, right;         // of the view
    std::vector<int32_t> xs;     // the headers' places
    std::vector<int32_t> shown;  // left edges of the cells visited
  };
  const Case cases[] = {
      {0, 0, 100, {0, 50, 80}, {0, 50, 80}},
      {0, 0, 60, {0, 50, 80}, {0, 50}},     // the third starts beyond the right edge
      {-60, 0, 100, {-60, -10, 20}, {-10, 20}},  // the first ends before the left edge
      {-60, 0, 19, {-60, -10, 20}, {-10}},
  };
  for (const Case& c : cases) {
    model.SetScrollOffset(c.scroll_x, 0);
    model.PlaceHeaders<Header>(place);
    EXPECT_EQ(model.ContentWidth(), 120);
    std::vector<int32_t> xs, shown;
    for (const Header& h : headers) xs.push_back(h.x);
    model.ForEachShownCell<Header>(*model.FindRow(row), c.left, c.right, span,
                                   [&](const ListCell&, int32_t from, int32_t) { shown.push_back(from); });
    EXPECT_EQ(xs, c.xs) << c.scroll_x;
    EXPECT_EQ(shown, c.shown) << c.scroll_x << " " << c.right;
  }
  int32_t widths[3] = {};
  auto left = [](Header& h) { return h.x; };
  auto resize = [&](Header& h, int32_t w) { widths[&h - headers] = w; };
  model.SetScrollOffset(0, 0);
  model.PlaceHeaders<Header>(place);
  EXPECT_EQ(model.DragHeader<Header>(0, 30, left, resize), 0) << "the first header stays";
  EXPECT_EQ(model.DragHeader<Header>(2, 60, left, resize), 95) << "no narrower than 45";
  EXPECT_EQ(widths[1], 45);
  EXPECT_EQ(model.DragHeader<Header>(1, 70, left, resize), 70);
  EXPECT_EQ(widths[0], 70);
}

TEST(ListRowModel, DraggedBordersKeepTheMinimumWidth) {
  ListModelSettings settings;
  settings.minColumnWidth = 2;
  const ListRowModel narrow(settings);
  const ListRowModel wide;
  EXPECT_EQ(wide.DragStop(100, 40), 100);
  EXPECT_EQ(wide.DragStop(60, 40), 85);
  EXPECT_EQ(narrow.DragStop(41, 40), 42);
  EXPECT_EQ(narrow.DragStop(43, 40), 43);
}

}  // namespace
}  // namespace frame
