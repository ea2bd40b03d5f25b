// The player list in a real room panel: rows from the players model, header
// clicks, texts, row pictures, anonymous mode, the context menu and the
// messages to the panel window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "player_list.h"
#include "platform/display/display.h"
#include "platform/kernel/env.h"
#include "platform/user/winuser.h"
#include "side_fixture.h"

namespace room_test {
namespace {

using TableRoomOne::PlayerListCtrl;
using TableRoomOne::PlayerListView;
using TableRoomOne::PlayerRecord;
namespace col = TableRoomOne;

// A document that gives the three columns of the built-in one lacks.
constexpr char kFullDocument[] =
    "<?xml version=\"1.0\" encoding=\"gb2312\"?><columndef minwidth=\"20\">"
    "<column caption=\"\" flag=\"SI_STATE\" width=\"16\"/>"
    "<column caption=\"昵称\" flag=\"SI_NICKNAME\" width=\"60\"/>"
    "<column caption=\"盘\" flag=\"SI_GAMECOUNT\" width=\"40\"/>"
    "<column caption=\"逃\" flag=\"SI_ESCAPERATE\" width=\"40\"/>"
    "<column caption=\"座\" flag=\"SI_SEATID\" width=\"40\"/>"
    "<column caption=\"桌\" flag=\"SI_TABLEID\" width=\"40\"/>"
    "</columndef>";

// Fixture around one list view on the frame's players controller. A test calls MakeView first and
// then adds players, whose rows reach the list through the controller. The helpers turn rows and
// column identifiers into rectangles, so that clicks and pixel checks don't depend on fixed
// positions.
class PlayerList : public SideTest {
 protected:
  void SetUp() override {
    SideTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
  }
  void TearDown() override {
    delete view_;  // before the controller and its model go
    view_ = nullptr;
    SideTest::TearDown();
  }
  // The view under the controller at (10, 10), 440 x 300, showing.
  void MakeView(const char* document = nullptr) {
    // The view gets the controller itself, so rows follow from changes to the model and the tests
    // don't insert any. Another column document is loaded before Create, so the list is created
    // with those columns.
    view_ = new PlayerListView(frame_->players());
    if (document) view_->control().LoadColumns(document);
    ASSERT_TRUE(view_->Create("玩家列表控件", 440, 300, nullptr, 0));
    ASSERT_TRUE(frame_->AddChild(view_, 10, 10));
    view_->SetPosition(10, 10);
    view_->SetSize(440, 300);
    view_->Show(TRUE);
    // Number 1001 in area 3 is the own player in all tests here: its row sorts first and stays
    // readable in anonymous mode.
    view_->SetOwnPlayer(1001, 3);
    Pump();
  }
  PlayerListCtrl& List() { return view_->control(); }
  HWND ListWindow() { return List().m_hWnd; }
  std::string Cell(int row, int id) {
    const int column = List().columns().ColumnIndexOf(id);
    return column < 0 ? "<none>" : List().GetItemText(row, column);
  }
  std::vector<std::string> Nicknames() {
    std::vector<std::string> out;
    for (int row = 0; row < List().GetItemCount(); ++row) out.push_back(Cell(row, col::SI_NICKNAME));
    return out;
  }
  CRect RowRect(int row) {
    CRect r;
    List().GetItemRect(row, &r, LVIR_BOUNDS);
    return r;
  }
  CRect HeaderRect(int column) {
    CRect r;
    List().header().GetItemRect(column, &r);
    return r;
  }
  // A header click in the list's coordinates (the header sits at its top).
  void ClickHeader(int column, int nudge) {
    // The nudge moves the click sideways so that repeated clicks on one header differ in position.
    // 4 + nudge must stay below the column's width; the narrowest one clicked from kFullDocument
    // has 40 pixels.
    const CRect r = HeaderRect(column);
    Click(List().header().m_hWnd, r.left + 4 + nudge, r.top + 5);
    Pump(400);  // never a double click
  }
  // The left and right edges come from the header, top and bottom from the row. This fits as long
  // as the list isn't scrolled sideways.
  CRect CellRect(int row, int id) {
    const CRect head = HeaderRect(List().columns().ColumnIndexOf(id));
    const CRect r = RowRect(row);
    return CRect(head.left, r.top, head.right, r.bottom);
  }
  void Repaint() {
    List().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
  }
  // Columns of the cell (list coordinates) holding dark ink.
  std::vector<int> InkColumns(const CRect& cell) {
    // Reads the host window's picture, so the list must have been painted before; Repaint does
    // that. A column counts once however many dark pixels it has. All three channels must be below
    // 180, which leaves out the cell lines (205, 214, 223) and the row fills.
    const auto surface = platform::display::WindowSurface(host_.window());
    std::vector<int> out;
    for (int x = cell.left; x < cell.right; ++x) {
      for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
        const POINT p = InPicture(ListWindow(), x, y);
        const uint32_t c = surface->GetPixel(p.x, p.y) & 0xFFFFFF;
        if ((c >> 16 & 0xFF) < 180 && (c >> 8 & 0xFF) < 180 && (c & 0xFF) < 180) {
          out.push_back(x);
          break;
        }
      }
    }
    return out;
  }

  PlayerListView* view_ = nullptr;
};

TEST_F(PlayerList, OneRowPerPlayerWithTheRecordAsItemData) {
  MakeView();
  PlayerRecord* self = AddPlayer("self", 1001);
  PlayerRecord* other = AddPlayer("other", 1002);
  ASSERT_EQ(List().GetItemCount(), 2);
  EXPECT_EQ(List().GetItemData(0), reinterpret_cast<DWORD_PTR>(self));
  EXPECT_EQ(List().GetItemData(1), reinterpret_cast<DWORD_PTR>(other));
  EXPECT_EQ(Cell(1, col::SI_NICKNAME), "other");
  EXPECT_EQ(Cell(1, col::SI_NUMBERID), "1002");
  // The record is changed in place, and Update then tells the list about it. The amount doesn't
  // fit in 32 bits, so a narrowed value would show up in the text.
  other->info.money = -5000000000LL;
  frame_->players().Update(1002, 3, other, 1);
  EXPECT_EQ(Cell(1, col::SI_MONEY), "-5000000000");
  EXPECT_EQ(frame_->players().Remove(1001, 3, 1), 1);
  // The remaining row moves up to index 0 and keeps its own record as item data, so rows must be
  // found by record and not by a remembered index.
  ASSERT_EQ(List().GetItemCount(), 1);
  EXPECT_EQ(List().GetItemData(0), reinterpret_cast<DWORD_PTR>(other));
  // A record without a row changes nothing.
  PlayerRecord stranger{};
  view_->PlayerRemoved(&stranger, 1);
  view_->PlayerRemoved(nullptr, 1);
  view_->PlayerUpdated(&stranger, 1);
  EXPECT_EQ(List().GetItemCount(), 1);
  EXPECT_EQ(Cell(0, col::SI_NICKNAME), "other");
  frame_->players().Clear();
  EXPECT_EQ(List().GetItemCount(), 0);
}

TEST_F(PlayerList, HeaderClicksSortDescendingThenAscendingWithTheOwnPlayerFirst) {
  MakeView();
  // The amounts are set after the rows exist and without an Update, so the sort has to read the
  // records at the time of the click.
  AddPlayer("b-mid", 500)->info.money = 50;
  AddPlayer("a-low", 400)->info.money = 10;
  AddPlayer("self", 1001)->info.money = 20;
  AddPlayer("c-high", 300)->info.money = 90;
  const int money = List().columns().ColumnIndexOf(col::SI_MONEY);
  // The first click on a column sorts descending, the next one on the same column ascending. The
  // own player isn't part of this: with 20 it would be third going down and second going up, yet
  // it stays on top both times.
  ClickHeader(money, 0);
  EXPECT_TRUE(List().Descending());
  EXPECT_EQ(Nicknames(), (std::vector<std::string>{"self", "c-high", "b-mid", "a-low"}));
  ClickHeader(money, 10);
  EXPECT_FALSE(List().Descending());
  EXPECT_EQ(Nicknames(), (std::vector<std::string>{"self", "a-low", "b-mid", "c-high"}));
  const int nickname = List().columns().ColumnIndexOf(col::SI_NICKNAME);
  // A different column starts descending again, although the last sort was ascending.
  ClickHeader(nickname, 0);
  EXPECT_EQ(List().SortColumn(), nickname);
  EXPECT_EQ(Nicknames(), (std::vector<std::string>{"self", "c-high", "b-mid", "a-low"}));
}

TEST_F(PlayerList, ColumnsThatDoNotSortKeepEveryPairEqual) {
  MakeView(kFullDocument);
  const char* names[] = {"p1", "p2", "p3", "p4"};
  for (int i = 0; i < 4; ++i) {
    PlayerRecord* r = AddPlayer(names[i], 2000 + i);
    // All values differ between the rows: wins 10, 9, 8, 7, escapes 0 to 3 and seats 3 to 0. Equal
    // results below therefore come from the column and not from equal data.
    r->info.wins = 10 - i, r->info.escapes = i, r->info.seat = static_cast<uint8_t>(3 - i);
    frame_->players().Update(2000 + i, 3, r, 0);
  }
  for (int id : {col::SI_GAMECOUNT, col::SI_ESCAPERATE, col::SI_SEATID}) {
    SCOPED_TRACE(id);
    // All 16 pairs are compared in both directions, including each row with itself.
    for (int row = 0; row < 4; ++row)
      for (int other = 0; other < 4; ++other)
        EXPECT_EQ(col::ComparePlayers(id, *List().RowRecord(row), *List().RowRecord(other)), 0);
    // The nudge is 0, 4 or 8 pixels, depending on the identifier.
    ClickHeader(List().columns().ColumnIndexOf(id), id % 3 * 4);
    // As all pairs compare equal, the sort must keep the rows in the order they were added.
    EXPECT_EQ(Nicknames(), (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
  }
  EXPECT_EQ(Cell(0, col::SI_SEATID), "3");
  EXPECT_EQ(Cell(0, col::SI_GAMECOUNT), "10");
  // The second player has 1 escape and 9 wins: 1 * 100 / 9 = 11.
  EXPECT_EQ(Cell(1, col::SI_ESCAPERATE), "11");  // 1 of 9, truncated
}

TEST_F(PlayerList, RowTextsOfTheIdentifierTable) {
  MakeView(kFullDocument);
  PlayerRecord* r = AddPlayer("none", 2000);
  EXPECT_EQ(Cell(0, col::SI_TABLEID), "-");
  EXPECT_EQ(Cell(0, col::SI_SEATID), "-");
  EXPECT_EQ(Cell(0, col::SI_GAMECOUNT), "0");
  EXPECT_EQ(col::PlayerColumnText(col::SI_WINRATE, *r), "0");
  // 65534 and 254 are one below the "not seated" values 0xFFFF and 0xFF, so they must still print
  // as numbers. 3 wins of 4 games give 75, here without a percent sign.
  r->info.table = 65534, r->info.seat = 254, r->info.wins = 3, r->info.losses = 1, r->info.net_speed = -7;
  frame_->players().Update(2000, 3, r, 0);
  EXPECT_EQ(Cell(0, col::SI_TABLEID), "65534");
  EXPECT_EQ(Cell(0, col::SI_SEATID), "254");
  EXPECT_EQ(col::PlayerColumnText(col::SI_WINRATE, *r), "75");
  EXPECT_EQ(col::PlayerColumnText(col::SI_NETSPEED, *r), "-7");
  // The member column has no text; membership shows as a picture in the cell.
  EXPECT_EQ(col::PlayerColumnText(col::SI_MEMBER, *r), "");
  // The built-in document: 15 columns, without the three.
  col::ColumnDefinitions built_in;
  ASSERT_TRUE(built_in.Load(col::kPlayerColumnDocument));
  ASSERT_EQ(built_in.columns().size(), 15u);
  EXPECT_EQ(built_in.columns()[3].caption, "玩家昵称");
  EXPECT_EQ(built_in.columns()[5].flag, "SI_TABLEID");
  EXPECT_EQ(built_in.columns()[6].width, 70);
  // A known identifier that the document leaves out gives -1, just like 18 and -1 below, which no
  // column has. Callers must check the result before using it as an index.
  for (int id : {col::SI_GAMECOUNT, col::SI_ESCAPERATE, col::SI_SEATID}) EXPECT_EQ(built_in.ColumnIndexOf(id), -1);
  EXPECT_EQ(built_in.ColumnIndexOf(col::SI_NETSPEED), 14);
  EXPECT_EQ(built_in.ColumnIndexOf(18), -1);
  EXPECT_EQ(built_in.ColumnIndexOf(-1), -1);
}

TEST_F(PlayerList, AnAmpersandIsDrawnLiterallyAndALongNicknameEndsInAnEllipsis) {
  MakeView();
  AddPlayer("&&&&", 2000);
  AddPlayer("WWWWWWWWWWWWWWWWWWWW", 2001);
  AddPlayer("&&", 2002);
  Repaint();
  // Four glyphs, twice as wide as the two of "&&" (a prefix pass would
  // leave two and one).
  const CRect first = CellRect(0, col::SI_NICKNAME);
  const std::vector<int> four = InkColumns(first), two = InkColumns(CellRect(2, col::SI_NICKNAME));
  ASSERT_FALSE(four.empty());
  ASSERT_FALSE(two.empty());
  const int four_width = four.back() - four.front() + 1, two_width = two.back() - two.front() + 1;
  // The widths are compared without fractions: four * 10 > two * 17 asks for more than 1.7 times
  // the width. With 40 and 20 pixels that is 400 > 340.
  EXPECT_GT(four_width * 10, two_width * 17) << four_width << " vs " << two_width;
  // The text keeps at least 5 pixels of space from the left edge of its cell.
  EXPECT_GE(four.front(), first.left + 5);
  // The long one stops inside its cell with dots.
  ASSERT_TRUE(platform::display::SaveWindowPng(host_.window(), std::string(ROOM_TEST_PICTURES) + "/player_list_texts.png"));
  const CRect second = CellRect(1, col::SI_NICKNAME);
  const std::vector<int> cut = InkColumns(second);
  ASSERT_FALSE(cut.empty());
  // The last pixel column of a cell belongs to its edge line, so the text has to end before it.
  EXPECT_LT(cut.back(), second.right - 1);
  const auto surface = platform::display::WindowSurface(host_.window());
  int tallest = 0;  // of the last three inked columns: dots are short
  // The size is checked first because cut.size() - 3 is unsigned and would wrap around with fewer
  // than three columns.
  for (size_t i = cut.size() >= 3 ? cut.size() - 3 : 0; i < cut.size(); ++i) {
    int height = 0;
    for (int y = second.top; y < second.bottom - 1; ++y) {
      const POINT p = InPicture(ListWindow(), cut[i], y);
      const uint32_t c = surface->GetPixel(p.x, p.y) & 0xFFFFFF;
      // The comparison adds 1 for each dark pixel, so height is the amount of ink in this column.
      height += (c >> 16 & 0xFF) < 180 && (c & 0xFF) < 180;
    }
    tallest = std::max(tallest, height);
  }
  // The strokes of a W are far taller than 3 pixels, so a text cut off without dots would fail
  // here.
  EXPECT_LE(tallest, 3);
}

TEST_F(PlayerList, APictureOfASelectedAndAHotRowWithAMember) {
  MakeView();
  AddPlayer("selected", 2000);
  PlayerRecord* member = AddPlayer("member", 2001);
  // Member type 2 turns the row's texts red. Update passes the change on to the list after the row
  // was added.
  member->info.member_type = 2;
  frame_->players().Update(2001, 3, member, 0);
  AddPlayer("plain", 2002);
  // The click selects row 0, and the pointer then moves on to row 1. Both states are thus in one
  // picture; with the pointer still on row 0 there would be no separate hot row.
  Click(ListWindow(), 60, RowRect(0).top + 5);
  MoveTo(ListWindow(), 60, RowRect(1).top + 5);  // hot
  ASSERT_EQ(List().HotRow(), 1);
  ASSERT_EQ(List().SelectedRow(), 0);
  Repaint();
  ASSERT_TRUE(platform::display::SaveWindowPng(host_.window(), std::string(ROOM_TEST_PICTURES) + "/player_list_rows.png"));
  const CRect selected = RowRect(0), hot = RowRect(1), plain = RowRect(2);
  const CRect cell = CellRect(0, col::SI_NUMBERID);
  // The samples are taken 2 pixels inside the cell, where the fill shows and the text hasn't begun
  // yet. Values read from the picture are 0xRRGGBB, not COLORREFs.
  EXPECT_EQ(PixelAt(ListWindow(), cell.left + 2, selected.top + 2), 0xFFE7A5u);  // RGB(255, 231, 165)
  EXPECT_EQ(PixelAt(ListWindow(), cell.left + 2, hot.top + 2), 0xEBEEF1u);       // RGB(235, 238, 241)
  EXPECT_EQ(PixelAt(ListWindow(), cell.right - 1, plain.top + 4), 0xCDD6DFu);     // the cell's right edge
  EXPECT_EQ(PixelAt(ListWindow(), cell.left + 10, plain.bottom - 1), 0xCDD6DFu);  // the row's bottom line
  // The member's texts are red, the others' black.
  auto reddish = [&](const CRect& box) {
    const auto surface = platform::display::WindowSurface(host_.window());
    // Counts clearly red and clearly dark pixels; blended pixels at the edges of the glyphs may be
    // neither. The box leaves out the right edge and the bottom line, so they can't count as ink.
    int red = 0, dark = 0;
    for (int y = box.top; y < box.bottom - 1; ++y)
      for (int x = box.left + 5; x < box.right - 1; ++x) {
        const POINT p = InPicture(ListWindow(), x, y);
        const uint32_t c = surface->GetPixel(p.x, p.y) & 0xFFFFFF;
        const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
        red += r > 160 && g < 110 && b < 110;
        dark += r < 100 && g < 100 && b < 100;
      }
    return std::pair{red, dark};
  };
  const auto [member_red, member_dark] = reddish(CellRect(1, col::SI_NICKNAME));
  EXPECT_GT(member_red, 5);
  // Not a single dark pixel is allowed: a text drawn in black first or on top would show here.
  EXPECT_EQ(member_dark, 0);
  const auto [plain_red, plain_dark] = reddish(CellRect(2, col::SI_NICKNAME));
  EXPECT_EQ(plain_red, 0);
  EXPECT_GT(plain_dark, 5);
}

TEST_F(PlayerList, AnonymousModeHidesOtherPlayersAndSwitchesSortingMenuAndTipOff) {
  MakeView();
  view_->SetAnonymous(true);
  view_->SetIconMask(true);
  // Every column except the state gets the mask "-". The state has no text to hide; its picture is
  // covered by the icon mask.
  for (int id = 0; id < col::kPlayerColumnIds; ++id)
    if (id != col::SI_STATE) view_->SetColumnMask(id, "-");
  PlayerRecord* self = AddPlayer("self", 1001);
  self->info.table = 4, self->info.member_type = 2;
  frame_->players().Update(1001, 3, self, 0);
  PlayerRecord* other = AddPlayer("other", 2000);
  other->info.table = 5, other->info.money = 77;
  frame_->players().Update(2000, 3, other, 0);
  AddPlayer("another", 1500);
  for (int id = col::SI_NICKNAME; id < col::kPlayerColumnIds; ++id) {
    if (List().columns().ColumnIndexOf(id) < 0) continue;
    EXPECT_EQ(Cell(1, id), "-") << id;
  }
  EXPECT_EQ(Cell(0, col::SI_NICKNAME), "self");
  EXPECT_EQ(Cell(0, col::SI_TABLEID), "-");  // the table is hidden for everyone
  // Icons: the own player's only; others get the blank state and sex icons.
  Repaint();
  const CRect member_self = CellRect(0, col::SI_MEMBER), member_other = CellRect(1, col::SI_MEMBER);
  const CRect state_other = CellRect(1, col::SI_STATE);
  // Both samples are taken at the same place within the member cell, so the difference comes from
  // the own player's icon.
  EXPECT_NE(PixelAt(ListWindow(), member_self.left + 8, member_self.top + 8), PixelAt(ListWindow(), member_other.left + 8, member_other.top + 8));
  // The blank image leaves the row's background.
  EXPECT_EQ(PixelAt(ListWindow(), state_other.left + 8, state_other.top + 8),
            PixelAt(ListWindow(), state_other.left + 8, state_other.bottom - 2));
  // Header clicks keep the order but remember the column and direction.
  const std::vector<std::string> before = Nicknames();
  const int money = List().columns().ColumnIndexOf(col::SI_MONEY);
  ClickHeader(money, 0);
  EXPECT_EQ(List().SortColumn(), money);
  EXPECT_TRUE(List().Descending());
  ClickHeader(money, 8);
  EXPECT_FALSE(List().Descending());
  EXPECT_EQ(Nicknames(), before);
  // No menu, no tip.
  MoveTo(ListWindow(), 60, RowRect(1).top + 5);
  Click(ListWindow(), 60, RowRect(1).top + 5, true);
  // The wait gives a delayed tip or menu time to appear before its absence is checked.
  Pump(600);
  EXPECT_FALSE(List().menu().IsWindowVisible());
  // The tip wasn't even given a record, so nothing is left that could show up later.
  EXPECT_EQ(List().tip().Item(), nullptr);
  EXPECT_FALSE(List().tip().IsVisible());
}

TEST_F(PlayerList, TheHoverTipShowsTheRowsPlayer) {
  MakeView();
  AddPlayer("first", 2000);
  PlayerRecord* second = AddPlayer("second", 2001);
  MoveTo(ListWindow(), 60, RowRect(1).top + 5);
  EXPECT_EQ(List().tip().Item(), second);
  // The tip opens after a delay that may or may not have passed by now, so a running timer is as
  // good as a visible tip.
  EXPECT_TRUE(List().tip().TimerRunning() || List().tip().IsVisible());
}

TEST_F(PlayerList, TheContextMenuOffersContactItemsOnlyWhenTheServiceSaysNo) {
  MakeView();
  AddPlayer("first", 2000);
  PlayerRecord* second = AddPlayer("second", 2001);
  auto commands = [&] {
    std::vector<UINT> out;
    for (int i = 0; i < List().menu().ItemCount(); ++i) out.push_back(List().menu().Item(i)->commandId);
    return out;
  };
  // 259, 261 and 264 are in each menu. 265 is added when IsFriend answers 0, and 266 when the
  // player isn't blacklisted, so the two answers work independently: {1, 0} drops 265 and keeps
  // 266.
  struct Case {
    int is_friend, blacklisted;
    std::vector<UINT> expected;
  } cases[] = {{0, 0, {259, 261, 264, 265, 266}}, {1, 0, {259, 261, 264, 266}}, {0, 1, {259, 261, 264, 265}},
               {1, 1, {259, 261, 264}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.is_friend * 2 + c.blacklisted);
    contacts_.is_friend = c.is_friend, contacts_.blacklisted = c.blacklisted;
    contacts_.calls.clear();
    Click(ListWindow(), 60, RowRect(1).top + 5, true);
    ASSERT_TRUE(List().menu().IsWindowVisible());
    EXPECT_EQ(commands(), c.expected);
    // The service is asked anew each time the menu opens, once for each of the two questions, with
    // the area and number of the clicked row. The list of calls is cleared per case so that this
    // count holds.
    ASSERT_EQ(contacts_.calls.size(), 2u);
    EXPECT_EQ(contacts_.calls[0].what, "IsFriend");
    EXPECT_EQ(contacts_.calls[0].area, 3u);
    EXPECT_EQ(contacts_.calls[0].number, 2001u);
    List().menu().HideAll();
    Pump(600);  // the next press is no double click
  }
  // The menu's colours follow SKIN_INDEX.
  platform::env::Set("SKIN_INDEX", "1");
  Click(ListWindow(), 120, RowRect(1).top + 5, true);
  EXPECT_EQ(List().menu().m_hotTop, RGB(156, 156, 156));
  EXPECT_EQ(List().menu().m_hotBottom, RGB(128, 128, 128));
  EXPECT_EQ(List().menu().m_band, RGB(106, 198, 244));
  EXPECT_EQ(List().menu().m_border, RGB(128, 128, 128));
  List().menu().HideAll();
  Pump(600);
  // Removing the variable brings back the default colours. It also matters for the other tests,
  // since the environment belongs to the whole process.
  platform::env::Set("SKIN_INDEX", std::nullopt);
  Click(ListWindow(), 150, RowRect(1).top + 5, true);
  EXPECT_EQ(List().menu().m_hotTop, RGB(241, 167, 44));
  EXPECT_EQ(List().menu().m_band, RGB(240, 187, 75));
  EXPECT_EQ(List().menu().m_border, RGB(242, 191, 84));
  List().menu().HideAll();
  Pump(600);
  // Without a contact service there are no contact items.
  panel_->OnHostNotify(host_.window(), room_host_code::kContacts, 0, nullptr);
  Click(ListWindow(), 90, RowRect(1).top + 5, true);
  EXPECT_EQ(commands(), (std::vector<UINT>{259, 261, 264}));
  // Choosing 261 sends 0x84C with the record to the panel window.
  Notes().clear();
  QrLib::QrSkinMenu& menu = List().menu();
  // Item 1 is command 261, the second entry of the list just checked. Its rectangle is in the menu
  // window's own coordinates, so the click goes to that window.
  const CRect item = menu.Item(1)->rect;
  Click(menu.m_hWnd, item.left + 10, item.top + item.Height() / 2);
  Pump(100);
  const std::vector<WindowNote> sent = NotesOf(0x84C);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].wparam, 261u);
  // The message carries the model's own record, not a copy as a left click does, so the pointer is
  // valid only while the player is in the model.
  EXPECT_EQ(sent[0].lparam, reinterpret_cast<LPARAM>(second));
  EXPECT_FALSE(menu.IsWindowVisible());
}

TEST_F(PlayerList, ALeftClickSendsTheAddressOfARecordCopy) {
  MakeView();
  AddPlayer("first", 2000);
  PlayerRecord* second = AddPlayer("second", 2001);
  second->info.money = 123456789;
  Notes().clear();
  Click(ListWindow(), 60, RowRect(1).top + 5);
  std::vector<WindowNote> commands;
  // Other WM_COMMAND messages may reach the panel as well; the left click is recognised by its
  // wparam of 1025.
  for (const WindowNote& n : NotesOf(WM_COMMAND))
    if (n.wparam == 1025) commands.push_back(n);
  ASSERT_EQ(commands.size(), 1u);
  const auto* copy = reinterpret_cast<const Protocol::V10::PlayerInfoRecord*>(commands[0].lparam);
  // The address is that of a member of the list, so the receiver reads a copy that doesn't change
  // when the player's record does. It must not outlive the list.
  EXPECT_EQ(copy, &List().clicked_copy());
  EXPECT_NE(static_cast<const void*>(copy), static_cast<const void*>(second));
  // The copy covers the whole info part byte for byte. The static_assert ties the 248 to the type,
  // so a changed record layout stops the build instead of comparing too little.
  EXPECT_EQ(std::memcmp(copy, &second->info, 248), 0);
  static_assert(sizeof(Protocol::V10::PlayerInfoRecord) == 248);
}

TEST_F(PlayerList, TheScrollBarSkinFollowsSkinIndex) {
  MakeView();
  ASSERT_NE(view_->scroll_skin(), HBITMAP{});
  const HBITMAP normal = view_->scroll_skin();
  platform::env::Set("SKIN_INDEX", "1");
  // Changing the variable alone does nothing to an existing view; ApplySkinIndex has to be called
  // to read it.
  view_->ApplySkinIndex();
  EXPECT_NE(view_->scroll_skin(), normal);
  EXPECT_NE(view_->scroll_skin(), HBITMAP{});
  platform::env::Set("SKIN_INDEX", "0");
  view_->ApplySkinIndex();
  // Index 0 gives the very handle used when the variable isn't set, so that bitmap must still
  // exist after the switch to the other skin and back.
  EXPECT_EQ(view_->scroll_skin(), normal);
  platform::env::Set("SKIN_INDEX", std::nullopt);
}

TEST_F(PlayerList, MasksKeepSixtyThreeCharacters) {
  MakeView();
  // A mask longer than 63 characters is cut silently: 80 go in and 63 come back.
  view_->SetColumnMask(col::SI_MONEY, std::string(80, 'x').c_str());
  EXPECT_EQ(std::string(view_->ColumnMask(col::SI_MONEY)), std::string(63, 'x'));
  // An empty mask removes the earlier one completely, with no rest of the longer text left behind.
  view_->SetColumnMask(col::SI_MONEY, "");
  EXPECT_STREQ(view_->ColumnMask(col::SI_MONEY), "");
  view_->SetColumnMask(col::SI_EXP, "?");
  view_->ClearColumnMasks();
  EXPECT_STREQ(view_->ColumnMask(col::SI_EXP), "");
  // An identifier outside the table reads as an empty mask, so callers needn't check the range
  // first.
  EXPECT_STREQ(view_->ColumnMask(99), "");
}

}  // namespace
}  // namespace room_test
