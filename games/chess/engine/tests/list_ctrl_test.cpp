// The list element of this generation on a headless window: presses on rows
// and beside them in both settings, the selection's notifications, 592/7 on
// every content change, header clicks and drags with and without the
// header-click flag, the scroll distance to the selection and the fills.
#include "chess/engine/list_ctrl.h"
#include "gui_fixture.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace chess::engine {
namespace {

using platform::user::MouseButton;
using test::Note;
using test::Recorder;
using Key = uiListCtrl::RowKey;
using ::frame::kListLayout;
using ::frame::kListSortClick;

// The colour the tests expect wherever the list paints no fill, as RGB without alpha.
constexpr uint32_t kBackground = 0x203040u;

// Fixture for a list whose notifications go to target_. Build makes the list and fills keys_ in
// row order, the mouse helpers drive it through the window, and Events and Layouts read the
// recorded notes back. Build appends to keys_, so a test that builds twice clears keys_ first.
class ListCtrl : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    target_ = std::make_unique<Recorder>();
    ASSERT_TRUE(target_->Create("target", 1, 1, nullptr, 0));
    target_->answerFor = [this](const Note& n) {
      if (n.code == kNotifyList && n.wparam == kListSortClick) {
        // For a header click lparam is a pointer to two integers. A note keeps only that pointer,
        // so the values are copied out while the notification is still being handled.
        const auto* event = reinterpret_cast<const int32_t*>(n.lparam);
        clicks_.emplace_back(event[0], event[1]);
      }
      return LRESULT{0};
    };
    MakeWindow(240, 180);
    StartShell(100);
  }
  void TearDown() override {
    // A test that stopped between button down and button up may still hold the mouse capture, so
    // it is given back before the elements go.
    ReleaseCapture();
    owner_.reset();  // the elements go before the target they notify
    target_.reset();
    ShellTest::TearDown();
  }
  // A 200 x 120 list at (10, 10) with three columns of default header items
  // and the rows given: the header line 0 to 20, rows every 20 below it.
  void Build(const ListCtrlSettings& settings, int rows = 3, bool header_clicks = true) {
    list_ = new uiListCtrl(settings);
    ASSERT_TRUE(list_->Create("moves", 200, 120, target_.get(), 0));
    ASSERT_TRUE(shell()->AddChild(list_, 10, 10));
    list_->SetHeaderClicks(header_clicks ? TRUE : FALSE);
    // Columns come before rows: AddRow returns 0 while there is no column, and AddColumn returns
    // -1 once a row exists.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(list_->AddColumn(nullptr), i);
    for (int i = 0; i < rows; ++i) keys_.push_back(list_->AddRow(("第" + std::to_string(i + 1) + "步").c_str(), TRUE));
    // Building sends layout notifications of its own; they are dropped so that a test sees just
    // what it causes.
    target_->notes.clear();
  }
  // The list's notifications but its layouts: 592 by event, 36 and 37 as
  // 100 + code.
  std::vector<std::pair<uint32_t, LPARAM>> Events() const {
    std::vector<std::pair<uint32_t, LPARAM>> out;
    for (const Note& n : target_->notes) {
      if (n.sender != list_) continue;
      if (n.code == kNotifyList && n.wparam != kListLayout) out.emplace_back(n.wparam, n.lparam);
      if (n.code == kNotifyLButton || n.code == kNotifyRButton) out.emplace_back(100 + n.code, n.lparam);
    }
    return out;
  }
  // Counts the layout notifications that Events leaves out. Each comparison chain adds 0 or 1.
  size_t Layouts() const {
    size_t count = 0;
    for (const Note& n : target_->notes) count += n.sender == list_ && n.code == kNotifyList && n.wparam == kListLayout;
    return count;
  }
  // Coordinates are those of the window, so the list's own point is 10 less each way. SendMessageA
  // returns only after the tick has been handled, and the repeated move then arrives with that
  // tick done.
  void Over(int32_t x, int32_t y) {
    MoveTo(x, y);
    SendMessageA(window_, kShellTickMessage, 0, 0);
    MoveTo(x, y);
  }
  void Press(MouseButton button, int32_t x, int32_t y) {
    Over(x, y);
    Button(button, true);
    Button(button, false);
  }
  // Waits until the shell has handled n more ticks. Pixel checks need this, since changing the
  // list does not paint it at once.
  void Frames(uint32_t n = 2) {
    const uint32_t goal = shell()->ticksHandled() + n;
    ASSERT_TRUE(Pump([&] { return shell()->ticksHandled() >= goal; }));
  }
  static LPARAM L(Key key) { return static_cast<LPARAM>(key); }

  std::unique_ptr<Recorder> target_;
  uiListCtrl* list_ = nullptr;
  // Keys in the order the rows were added. An entry stays here after its row is deleted, and the
  // tests use such stale keys on purpose.
  std::vector<Key> keys_;
  std::vector<std::pair<int32_t, int32_t>> clicks_;  // {column, sort state} of each 592/6
};

// Window y 35 and 55 are list y 25 and 45, the first and second row under either header height.
// Window y 115 is list y 105: below three rows, which end at 80 or 78, but still inside the list
// of 120.
TEST_F(ListCtrl, PressesSelectRowsAndBesideThemAsSet) {
  struct Case {
    const char* name;
    ListCtrlSettings settings;
    bool besideClears;
  };
  const Case cases[] = {{"move list", MoveListSettings(), false}, {"list view grid", ListViewGridSettings(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys_.clear();
    Build(c.settings);
    Press(MouseButton::Left, 20, 35);  // the first row
    Press(MouseButton::Right, 20, 55);
    using E = std::vector<std::pair<uint32_t, LPARAM>>;
    // The order matters. A left press on an unselected row sends 4 (selected), 1 (left press) and
    // then code 36 with the row's key. The right press first sends 5 for the row losing the
    // selection, then 4, 2 and code 37.
    EXPECT_EQ(Events(), (E{{4, L(keys_[0])}, {1, L(keys_[0])}, {136, L(keys_[0])},
                           {5, L(keys_[0])}, {4, L(keys_[1])}, {2, L(keys_[1])}, {137, L(keys_[1])}}));
    target_->notes.clear();
    Press(MouseButton::Left, 20, 115);  // below the rows
    // With the grid's settings a press beside the rows deselects and still sends code 36, with key
    // 0. With the move list's settings it sends nothing and the selection stays.
    const E beside = c.besideClears ? E{{5, L(keys_[1])}, {136, 0}} : E{};
    EXPECT_EQ(Events(), beside);
    EXPECT_EQ(list_->GetSelected(), c.besideClears ? 0u : keys_[1]);
    target_->notes.clear();
    list_->SelectRow(keys_[2]);
    // Height 50 belongs to the second row, yet event 3 carries the key of the selected third row:
    // the double click reports the selection. It neither selects again nor sends code 36.
    list_->OnLButton(5, 50, kButtonDoubleClick);
    // The 5 for the second row comes from SelectRow, and only where the press beside the rows left
    // that row selected.
    E again = c.besideClears ? E{} : E{{5, L(keys_[1])}};
    again.insert(again.end(), {{4, L(keys_[2])}, {3, L(keys_[2])}});
    EXPECT_EQ(Events(), again);
    // The old list leaves the shell, and a tick passes, before the next case puts its own at the
    // same place.
    list_->RemoveFromParent(TRUE);
    Frames(1);
  }
}

// An unknown key counts as a request for no selection: the old row gets its 5, no 4 follows and
// the result is 0. A second call finds nothing selected and stays silent.
TEST_F(ListCtrl, SelectingAKeyThatIsNoRowOnlyDeselects) {
  Build(MoveListSettings());
  list_->SelectRow(keys_[1]);
  target_->notes.clear();
  EXPECT_EQ(list_->SelectRow(12345), 0u);
  EXPECT_EQ(Events(), (std::vector<std::pair<uint32_t, LPARAM>>{{5, L(keys_[1])}}));
  target_->notes.clear();
  EXPECT_EQ(list_->SelectRow(12345), 0u);
  EXPECT_TRUE(Events().empty()) << "nothing was selected";
  list_->SelectRow(keys_[1]);
  EXPECT_EQ(list_->DeleteRow(keys_[1]), 2);
  EXPECT_EQ(list_->GetSelected(), 0u) << "the deleted row's selection goes with it";
}

TEST_F(ListCtrl, EveryContentChangeTellsTheLayout) {
  Build(MoveListSettings());
  struct Case {
    const char* name;
    std::function<void()> change;
    bool tells;
  };
  // The cases share one list and depend on their order. The first row is deleted early, so the
  // colour cases use the second. Clearing the rows is what allows the new column, and the cell
  // text case adds the row that the last cases find at index 0. A new case has to fit the state
  // left by those before it.
  const Case cases[] = {
      {"add", [&] { list_->AddRow("x", FALSE); }, true},
      {"delete", [&] { list_->DeleteRow(keys_[0]); }, true},
      {"row colour", [&] { list_->SetRowColor(keys_[1], 0xFF102030u); }, true},
      {"row text colour", [&] { list_->SetRowTextColor(keys_[1], 0xFF102030u); }, true},
      {"size", [&] { list_->SetSize(180, 100); }, true},
      {"offset", [&] { list_->SetScrollOffset(0, -10); }, true},
      {"column width", [&] { list_->SetColumnWidth(1, 60); }, true},
      {"clear", [&] { list_->ClearRows(); }, true},
      {"column", [&] { list_->AddColumn(nullptr); }, true},
      {"cell text", [&] { list_->SetCellText(list_->AddRow("y", TRUE), 0, "z"); }, true},  // the add tells
      {"cell colour", [&] { list_->SetItemValue(list_->GetRowAt(0), 0, 0xFF00FF00u); }, false},
      {"select", [&] { list_->SelectRow(list_->GetRowAt(0)); }, false},
      {"unknown row colour", [&] { list_->SetRowColor(12345, 0xFF102030u); }, false},
  };
  for (const Case& c : cases) {
    target_->notes.clear();
    c.change();
    // Checks that at least one layout notification came, not exactly one.
    EXPECT_EQ(Layouts() > 0, c.tells) << c.name;
  }
}

TEST_F(ListCtrl, HeaderItemsClickAndDragOnlyWhenTheFlagIsSet) {
  // Both passes append to the same vectors, so keys and clicks are emptied before each Build.
  for (bool flag : {true, false}) {
    SCOPED_TRACE(flag);
    keys_.clear();
    clicks_.clear();
    Build(MoveListSettings(), 3, flag);
    // Presses apart, so that none is a double click.
    for (int x : {14, 26, 38}) Press(MouseButton::Left, x, 15);
    // Grab the second header item near its left edge and pull it left,
    // beyond the narrowest width of the first column.
    Over(57, 15);
    Button(MouseButton::Left, true);
    // The drag starts at 57, two pixels inside the second header item, whose left edge is at 45.
    // Pulled to 30, that edge would land at 45 - 27 = 18, so the first column stops at its
    // narrowest width of 45.
    for (int x : {90, 60, 30}) MoveTo(x, 15);
    Button(MouseButton::Left, false);
    if (flag) {
      // All three presses fall on the first column, at list x 4, 16 and 28. The sort state goes
      // from 0 to 1, then 2, then back to 1: clicking never returns it to 0.
      EXPECT_EQ(clicks_, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {0, 2}, {0, 1}}));
      EXPECT_EQ(list_->GetColumnWidth(0), 45) << "the narrowest width";
      EXPECT_EQ(list_->GetColumnHeader(1)->GetX(), 45);
      EXPECT_EQ(list_->GetColumnHeader(2)->GetX(), 90) << "side by side again";
      EXPECT_EQ(list_->GetSortState(1), 0) << "a drag is no click";
    } else {
      EXPECT_TRUE(clicks_.empty());
      EXPECT_EQ(list_->GetSortState(0), 0);
      EXPECT_FALSE(list_->GetColumnHeader(1)->IsDraggable());
      EXPECT_EQ(list_->GetColumnHeader(1)->GetX(), 45) << "not moved";
      EXPECT_TRUE(Events().empty()) << "the header line is beside the rows";
    }
    // Dragging it right widens the first column.
    if (flag) {
      Over(62, 15);
      Button(MouseButton::Left, true);
      // The move is 25 to the right and 3 down. The width becomes 45 + 25 = 70, and the 3 pixels
      // down are ignored.
      MoveTo(87, 18);
      Button(MouseButton::Left, false);
      EXPECT_EQ(list_->GetColumnWidth(0), 70);
      EXPECT_EQ(list_->GetColumnHeader(1)->GetY(), 0) << "header items move sideways only";
    }
    list_->RemoveFromParent(TRUE);
    Frames(1);
  }
}

TEST_F(ListCtrl, HeaderItemsOfBothSettings) {
  struct Case {
    const char* name;
    ListCtrlSettings settings;
    int32_t width, height;
  };
  // The settings decide the size of a default header item: 45 x 20 for the move list, 2 x 18 for
  // the grid. These lists are never added to the shell, so columns and rows work without a window.
  for (const Case& c : {Case{"move list", MoveListSettings(), 45, 20}, Case{"grid", ListViewGridSettings(), 2, 18}}) {
    uiListCtrl list(c.settings);
    ASSERT_TRUE(list.Create("list", 100, 100, nullptr, 0));
    ASSERT_EQ(list.AddColumn(nullptr), 0);
    EXPECT_STREQ(list.GetColumnHeader(0)->GetName(), "LISTHEADITEM") << c.name;
    EXPECT_EQ(list.GetColumnWidth(0), c.width) << c.name;
    EXPECT_EQ(list.GetColumnHeader(0)->GetHeight(), c.height) << c.name;
    EXPECT_NE(list.AddRow("a", TRUE), 0u);
    EXPECT_EQ(list.AddColumn(nullptr), -1) << "refused while rows exist";
    EXPECT_EQ(list.SetColumnWidth(3, 10), 0) << "no such column";
  }
  uiListCtrl empty;
  ASSERT_TRUE(empty.Create("empty", 100, 100, nullptr, 0));
  EXPECT_EQ(empty.AddRow("a", TRUE), 0u) << "no columns, no row";
  GUI* tall = test::NewElement("tall", 60, 30, nullptr);
  ASSERT_EQ(empty.AddColumn(tall), 0);
  EXPECT_EQ(empty.AddColumn(nullptr), 1);
  for (int i = 0; i < 10; ++i) empty.AddRow("a", TRUE);
  // Ten rows of 20 under a header of 30 make 330, which is 230 more than the list's height of 100.
  // Across, 60 for the given header and 45 for the default one make 105, hence 5.
  EXPECT_EQ(empty.GetScrollExtent().y, 10 * 20 + 30 - 100) << "rows under the tallest header";
  EXPECT_EQ(empty.GetScrollExtent().x, 5);
}

TEST_F(ListCtrl, TheDistanceThatShowsTheSelection) {
  Build(MoveListSettings(), 10);  // five rows show under the header line
  struct Case {
    int32_t offset;
    int selected;  // -1 for none
    int32_t distance;
  };
  // The distance is what to add to the offset so that the row fits into the 100 pixels below the
  // header. At offset -30 row 7 covers 110 to 130, so -30 brings it up to the lower edge; row 1
  // covers -10 to 10 and needs +10. A row fully in view gives 0, as does no selection.
  const Case cases[] = {{0, -1, 0}, {0, 0, 0}, {0, 4, 0}, {0, 6, -40}, {-40, 6, 0}, {-40, 0, 40}, {-30, 1, 10},
                        {-30, 7, -30}, {-5, 5, -15}};
  for (const Case& c : cases) {
    list_->SetScrollOffset(0, c.offset);
    // Key 0 belongs to no row, so passing it clears the selection left by the case before.
    list_->SelectRow(c.selected < 0 ? 0 : keys_[static_cast<size_t>(c.selected)]);
    EXPECT_EQ(list_->ScrollIntoViewDistance(), c.distance) << c.offset << " " << c.selected;
  }
}

TEST_F(ListCtrl, RowAndSelectionFills) {
  Build(MoveListSettings(), 4);
  list_->SetColumnWidth(0, 80);
  list_->SetTextOffset(4, 3);
  list_->SetRowColor(keys_[0], 0xFF3060A0u);
  list_->SetRowColor(keys_[1], 0x00FF0000u);  // alpha 0: no fill
  // The setters return the colour they replace, so these two lines also pin the defaults.
  EXPECT_EQ(list_->SetSelectedFillColor(0xFFC04020u), 0xFFFF00FFu);
  EXPECT_EQ(list_->SetSelectedTextColor(0xFFFFFFFFu), 0xFF000000u);
  list_->SetRowTextColor(keys_[0], 0xFFFFFF00u);
  list_->SelectRow(keys_[2]);
  Frames();
  SavePicture("list_fills.png");
  struct Probe {
    const char* what;
    int32_t x, y;
    uint32_t rgb;
  };
  // x 190 is list x 180, to the right of the columns, which end at 80 + 45 + 45 = 170. The probes
  // therefore miss the cell texts and show that a fill runs over the list's whole width. x 225 is
  // outside the list, whose right edge is at 210.
  const Probe probes[] = {{"row colour", 190, 35, 0x3060A0u},
                          {"alpha 0", 190, 55, kBackground},
                          {"selection", 190, 75, 0xC04020u},
                          {"plain row", 190, 95, kBackground},
                          {"beside the list", 225, 75, kBackground}};
  for (const Probe& p : probes) EXPECT_EQ(::engine::test::WindowPixel(window_, p.x, p.y), p.rgb) << p.what;
  list_->SetSelectedFillColor(0x00C04020u);
  Frames();
  EXPECT_EQ(::engine::test::WindowPixel(window_, 190, 75), kBackground) << "a selection fill of alpha 0";
}

TEST_F(ListCtrl, TheGridsRowColourListsPicturesAndLongTexts) {
  Build(ListViewGridSettings(), 4);
  list_->SetColumnWidth(0, 60);
  // The first list colours the top rows once, then the repeating list takes over. Row 0 gets the
  // blue, row 1 the green, row 2 the colour with alpha 0 and so no fill, and row 3 the green
  // again.
  list_->SetBackColorsFirst({0xFF3060A0u});
  list_->SetBackColorsRepeat({0xFF00A000u, 0x00FF0000u});
  list_->SetTextColorsRepeat({0xFFFFFF00u});
  Frames();
  // Rows 20 high under the 18-pixel header line at (10, 10).
  const uint32_t fills[] = {0x3060A0u, 0x00A000u, kBackground, 0x00A000u};
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(::engine::test::WindowPixel(window_, 190, 38 + 20 * r), fills[r]) << "row " << r;

  // A picture widens its narrow column and sits in its row, under the headers.
  Write("face.png", ::engine::test::SolidPng(30, 16, 200, 60, 60));
  ASSERT_TRUE(LoadResource(1, "face", "face.png", 0));
  const std::string xml = R"(<animation><aniframe texture="face" rectangle="0, 0, 30, 16" alpha="255"/></animation>)";
  ASSERT_TRUE(LoadResource(2, "Faces", xml.data(), static_cast<DWORD>(xml.size())));
  EXPECT_EQ(list_->GetColumnWidth(1), 2);
  EXPECT_FALSE(list_->SetCellPicture(keys_[1], 5, "Faces", 0)) << "no such cell";
  // Frame 7 does not exist in a look of one frame, yet the call succeeds and shows frame 0. A
  // missing column, as in the call before, is refused.
  ASSERT_TRUE(list_->SetCellPicture(keys_[1], 1, "Faces", 7));
  GUI* picture = list_->GetCellPicture(keys_[1], 1);
  ASSERT_NE(picture, nullptr);
  EXPECT_STREQ(picture->GetName(), "ItemGui");
  EXPECT_EQ(picture->GetAnimationState()->current, 0) << "a frame beyond the look's is frame 0";
  EXPECT_EQ(list_->GetColumnWidth(1), 30) << "widened to the picture";
  // The second column starts where the first ends, at its width of 60.
  EXPECT_EQ(picture->GetX(), 60);
  EXPECT_EQ(picture->GetY(), 20 + 20 + 2) << "centred in its row under the header line";
  EXPECT_GT(list_->IndexOfChild(list_->GetColumnHeader(1)), list_->IndexOfChild(picture)) << "headers in front";
  list_->SetScrollOffset(0, -10);
  EXPECT_EQ(picture->GetY(), 20 + 20 + 2 - 10);
  list_->SetScrollOffset(0, -30);
  Frames();
  SavePicture("grid_picture_under_header.png");
  // At offset -30 the picture's top is at 42 - 30 = 12. List row 14 is inside it and row 9 above
  // it, while x 75 lies in its span from 60 to 90.
  EXPECT_EQ(::engine::test::WindowPixel(window_, 10 + 75, 10 + 14), 0xC83C3Cu) << "scrolled, clipped to the list";
  EXPECT_NE(::engine::test::WindowPixel(window_, 10 + 75, 10 + 9), 0xC83C3Cu);
  list_->DeleteRow(keys_[1]);
  // The lookup goes by key, since the pointer taken earlier belongs to a row that is gone.
  EXPECT_EQ(list_->GetCellPicture(keys_[1], 1), nullptr) << "gone with its row";

  // A cell keeps 259 bytes, never half a double-byte character.
  std::string text(258, 'x');
  // The double-byte character would take bytes 259 and 260. Only its first half fits, so the text
  // is cut to 258. The 300 single bytes further down fill all 259.
  text += "\xBA\xBA" + std::string(40, 'y');
  EXPECT_EQ(list_->SetCellText(keys_[0], 0, text.c_str()), 258);
  EXPECT_EQ(std::string(list_->GetCellText(keys_[0], 0)), std::string(258, 'x'));
  EXPECT_EQ(list_->SetCellText(keys_[0], 0, std::string(300, 'z').c_str()), 259);
}

}  // namespace
}  // namespace chess::engine
