// The list view over the grid and the scroll bars of this engine line, its
// column descriptions, keyed rows and string helpers, on a headless shell.
#include "chess/controls/control_bindings.h"
#include "chess/controls/list_view.h"
#include "gui_fixture.h"
#include "looks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace chess::controls {
namespace {

using ::chess::engine::kButtonDown;

// Stands in as the owner of a list and logs presses in order, each with its row key and 0 for the
// left or 1 for the right button.
class RecordingList : public uiListView {
 public:
  void OnRowPressed(const ListRowEntry& entry) override { presses.emplace_back(entry.key, 0); }
  void OnRowRightPressed(const ListRowEntry& entry) override { presses.emplace_back(entry.key, 1); }
  std::vector<std::pair<std::string, int>> presses;
};

class ListViews : public ::chess::engine::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakeWindow(560, 360);
    // Bars are given a 12-pixel look, the thickness the width checks subtract when a bar shows.
    // The three header looks differ in name, which lets a test tell which one a column received.
    test::LoadSolidLook("Framework.ScrollBarMaxH", 12, 12, 12, 0x707070);
    test::LoadSolidLook("Framework.ScrollBarMaxV", 12, 12, 12, 0x707070);
    test::LoadSolidLook("Framework.UserListHeaderL", 10, 18, 1, 0x405060);
    test::LoadSolidLook("Framework.UserListHeaderM", 10, 18, 1, 0x506070);
    test::LoadSolidLook("Framework.UserListHeaderR", 10, 18, 1, 0x607080);
  }
  // The style is set before Create, so the columns and bar settings are already known when the
  // list is built.
  RecordingList* Make(const ListViewStyle& style) {
    auto* list = new RecordingList;
    EXPECT_TRUE(list->SetStyle(&style));
    EXPECT_TRUE(list->Create("list", 0, 0, nullptr, 0));
    EXPECT_TRUE(shell()->AddChild(list, 10, 10));
    return list;
  }
  static ListViewStyle Style(const std::string& columns, bool auto_hide = false) {
    ListViewFields fields;
    fields.headCols = columns;
    fields.autoHideHor = fields.autoHideVer = auto_hide;
    return ListViewStyleOf(fields);
  }
  // Collects the look name each column header was created with, from left to right.
  static std::vector<std::string> Looks(const uiListView& list) {
    std::vector<std::string> looks;
    for (int32_t i = 0; i < list.GetGrid()->GetColumnCount(); ++i)
      looks.push_back(list.GetGrid()->GetColumnHeader(i)->GetCreationRecord().lookName);
    return looks;
  }
};

// A column is written as key'title'width, with commas between columns. Each header starts where
// the widths before it end: 60, 40 and 50 give 0, 60 and 100. The outer columns take the left and
// right looks, those between them the middle one.
TEST_F(ListViews, ColumnDescriptionsMakeHeaders) {
  RecordingList* list = Make(Style("a'甲'60,b'乙'40,c'丙'50"));
  ::chess::engine::uiListCtrl* grid = list->GetGrid();
  ASSERT_EQ(grid->GetColumnCount(), 3);
  std::vector<int32_t> xs;
  for (int i = 0; i < 3; ++i) xs.push_back(grid->GetColumnHeader(i)->GetX());
  EXPECT_EQ(xs, (std::vector<int32_t>{0, 60, 100}));
  const std::vector<std::string> three = Looks(*list);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_NE(three[0].find("UserListHeaderL"), std::string::npos);
  EXPECT_NE(three[1].find("UserListHeaderM"), std::string::npos);
  EXPECT_NE(three[2].find("UserListHeaderR"), std::string::npos);
  EXPECT_STREQ(grid->GetColumnHeader(1)->GetName(), "乙");
  shell()->Render();
  SavePicture("list_view_headers.png");

  struct Case {
    const char* description;
    int32_t columns;
    std::vector<int32_t> widths;
  };
  const Case cases[] = {
      {"a'A'60", 1, {60}},
      {"a'A'60,b'B,c'C'50", 2, {60, 50}},  // a piece of two fields adds nothing
      {"a'A'60,a'X'30", 2, {60, 60}},      // the first spec of a key wins, the key counts twice
      {"", 0, {}},
  };
  // The same list is reused, so each description must fully replace the columns of the previous
  // one; the empty description leaves none.
  for (const Case& c : cases) {
    ASSERT_TRUE(list->SetColumns(c.description)) << c.description;
    EXPECT_EQ(grid->GetColumnCount(), c.columns) << c.description;
    std::vector<int32_t> widths;
    for (int32_t i = 0; i < grid->GetColumnCount(); ++i) widths.push_back(grid->GetColumnWidth(i));
    EXPECT_EQ(widths, c.widths) << c.description;
  }
  list->SetColumns("a'A'60");
  EXPECT_NE(Looks(*list).at(0).find("UserListHeaderL"), std::string::npos) << "a single column: the left look";
  list->SetColumns("a'A'60,a'X'30");
  // The second column repeats the title A as well as the width 60; its own X and 30 are ignored.
  EXPECT_STREQ(grid->GetColumnHeader(1)->GetName(), "A");
  ASSERT_TRUE(list->SetCell("r", {"a", "先手", "", 0}));
  EXPECT_STREQ(grid->GetCellText(list->RowOf("r"), 0), "先手") << "cells of a twice-listed key go to the first";
  EXPECT_STREQ(grid->GetCellText(list->RowOf("r"), 1), "");
  // Seventy letters go in and 63 come out; the rest is cut without the call failing.
  list->SetColumns((std::string("k'") + std::string(70, 't') + "'20").c_str());
  EXPECT_EQ(std::string(grid->GetColumnHeader(0)->GetName()), std::string(63, 't')) << "titles keep 63 bytes";
}

// Rows are addressed by a string key: the first SetCell with a key makes the row and later ones
// fill it. RowOf turns the key into the grid's row and gives 0 when there is none.
TEST_F(ListViews, KeyedRowsAndTheirPresses) {
  RecordingList* list = Make(Style("name'名字'80,score'积分'60"));
  ::chess::engine::uiListCtrl* grid = list->GetGrid();
  ASSERT_TRUE(list->SetCell("p1", {"name", "甲", "", 0}));
  EXPECT_EQ(grid->RowCount(), 1);
  ASSERT_TRUE(list->SetCell("p1", {"score", "1200", "", 0}));
  EXPECT_EQ(grid->RowCount(), 1) << "the same key fills the same row";
  EXPECT_STREQ(grid->GetCellText(list->RowOf("p1"), 1), "1200");
  // Writes 0 and gets back the value that was stored, which is how the colour given to the new
  // cell is read.
  EXPECT_EQ(grid->SetItemValue(list->RowOf("p1"), 0, 0), 0xFFFFFFFFu) << "the first colour of colour list 2";
  // The row is made even though no cell is filled, which is why the count reaches 3 after the next
  // call.
  ASSERT_TRUE(list->SetCell("p2", {"nothing", "x", "", 0})) << "an unknown column changes no cell";
  ASSERT_TRUE(list->SetCell("p3", {"name", "丙", "", 0}));
  EXPECT_EQ(grid->RowCount(), 3);

  // Presses on the second row: the grid's own events, then the owner's.
  grid->OnLButton(5, 20 + 20 + 5, kButtonDown);
  grid->OnRButton(5, 20 + 20 + 5, kButtonDown);
  grid->OnLButton(5, 250, kButtonDown);
  EXPECT_EQ(list->presses, (std::vector<std::pair<std::string, int>>{{"p2", 0}, {"p2", 1}})) << "none beside the rows";

  // Several keys are joined with semicolons. An empty string, used next, is no key at all but
  // removes every row.
  list->RemoveRows("p1;p3");
  EXPECT_EQ(grid->RowCount(), 1);
  EXPECT_NE(list->RowOf("p2"), 0u);
  list->RemoveRows("");
  EXPECT_EQ(grid->RowCount(), 0);
  EXPECT_EQ(list->RowOf("p2"), 0u);

  ASSERT_TRUE(list->SetCell("old", {"name", "旧", "", 0}));
  ASSERT_TRUE(list->SetColumns("name'名字'80"));
  EXPECT_EQ(grid->RowCount(), 0) << "new columns remove every row";
  ASSERT_TRUE(list->SetCell("new", {"name", "新", "", 0}));
  // SetColumns drops the rows but the list still remembers their keys, so "old" counts as known
  // while its row is gone. The cell is refused instead of a new row being made, until RemoveRows
  // forgets the key.
  EXPECT_FALSE(list->SetCell("old", {"name", "旧", "", 0})) << "an old key reaches no row";
  EXPECT_EQ(grid->RowCount(), 1);
  list->RemoveRows("old");
  EXPECT_EQ(grid->RowCount(), 1) << "the new row stays";
  EXPECT_TRUE(list->SetCell("old", {"name", "旧", "", 0})) << "once removed the key makes a row again";
  EXPECT_EQ(grid->RowCount(), 2);
}

TEST_F(ListViews, BarsFollowTheRowsAndTheWheel) {
  RecordingList* list = Make(Style("a'A'100,b'B'100", true));
  ::chess::engine::uiListCtrl* grid = list->GetGrid();
  list->SetCell("one", {"a", "1", "", 0});
  EXPECT_FALSE(list->VerticalBar()->IsVisible()) << "rows that fit: no vertical bar";
  EXPECT_FALSE(list->HorizontalBar()->IsVisible());
  // The list is 500 by 300. With both bars hidden the grid gets all but one pixel each way, 499 by
  // 299.
  EXPECT_EQ(grid->GetWidth(), 500 - 1) << "a one-pixel strip where the bar was";
  EXPECT_EQ(grid->GetHeight(), 300 - 1);

  for (int i = 0; i < 30; ++i) list->SetCell("r" + std::to_string(i), {"b", std::to_string(i), "", 0});
  ASSERT_TRUE(list->VerticalBar()->IsVisible());
  EXPECT_EQ(grid->GetWidth(), 500 - 12);
  EXPECT_EQ(list->VerticalBar()->GetX(), 500 - 12);
  // With "one" there are 31 rows of 20 pixels plus the header, 640 in all. The grid shows 299
  // because the horizontal bar is still hidden, which leaves 341 to scroll.
  EXPECT_EQ(list->VerticalBar()->GetRange(), 31 * 20 + 20 - (300 - 1));
  // Keeps the range and sets a page of 40, so the wheel step checked below is a known number.
  list->VerticalBar()->SetRange(list->VerticalBar()->GetRange(), 40, 20);
  // The last argument gives the direction: TRUE scrolls up, FALSE down.
  list->OnMouseWheel(0, 0, TRUE);
  EXPECT_EQ(list->VerticalBar()->GetPos(), 0) << "up at the top stays";
  list->OnMouseWheel(0, 0, FALSE);
  EXPECT_EQ(list->VerticalBar()->GetPos(), 40) << "one page down";
  // The offset is the bar's position with its sign turned, as the content moves up when the bar
  // moves down.
  EXPECT_EQ(grid->GetScrollOffset().y, -40);
  list->VerticalBar()->SetPos(10);
  EXPECT_EQ(grid->GetScrollOffset().y, -10) << "the grid follows the bar";
  shell()->Render();
  SavePicture("list_view_scrolled.png");
}

// The outputs start with stale content throughout, so a helper that appended instead of replacing
// would fail, also for empty input.
TEST(ListViewText, SplitJoinAndNumbers) {
  struct Split {
    std::string text, separator;
    std::vector<std::string> pieces;
  };
  // Every separator ends a piece, so "a,b," has an empty third one and neighbouring separators
  // give an empty piece between them. An empty text or an empty separator gives no pieces at all.
  const Split splits[] = {
      {"a,b,", ",", {"a", "b", ""}},
      {"a,,b", ",", {"a", "", "b"}},
      {"", ",", {}},
      {"abc", "", {}},
      {"x'y'10", "'", {"x", "y", "10"}},
  };
  for (const Split& s : splits) {
    std::vector<std::string> out{"stale"};
    SplitString(s.text, s.separator, &out);
    EXPECT_EQ(out, s.pieces) << s.text;
  }
  std::string joined = "stale";
  JoinStrings({"a", "b", "c"}, ",", &joined);
  EXPECT_EQ(joined, "a,b,c");
  JoinStrings({}, ",", &joined);
  EXPECT_EQ(joined, "");
  // Leading blanks and one sign are accepted and reading stops at the first character that is no
  // digit: "  -12ab" gives -12. A text without leading digits gives 0.
  const std::pair<std::string, int32_t> numbers[] = {{"  -12ab", -12}, {"+7", 7}, {"", 0}, {"x1", 0}, {"60", 60}};
  for (const auto& [text, value] : numbers) EXPECT_EQ(StringToInt(text), value) << text;

  struct Lists {
    std::string text;
    std::vector<uint32_t> first, second;
  };
  // A semicolon parts the two lists and an apostrophe the colours within one. Without a semicolon
  // everything goes to the second list and the first stays empty. A third part is ignored, as in
  // "1;2;3", and a piece that is no number becomes 0.
  const Lists lists[] = {
      {"0xFF112233'0xFF445566;0xFF778899", {0xFF112233u, 0xFF445566u}, {0xFF778899u}},
      {"0xFF112233'0xFF445566", {}, {0xFF112233u, 0xFF445566u}},
      {"", {}, {}},
      {"1;2;3", {1}, {2}},
      {"12'x", {}, {12, 0}},
  };
  for (const Lists& l : lists) {
    std::vector<uint32_t> first{9}, second{9};
    ParseColourLists(l.text, &first, &second);
    EXPECT_EQ(first, l.first) << l.text;
    EXPECT_EQ(second, l.second) << l.text;
  }
}

}  // namespace
}  // namespace chess::controls
