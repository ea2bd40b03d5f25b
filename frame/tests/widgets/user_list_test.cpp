// The player list in a configured panel of a headless window, over the
// core's player items: columns from a layout, cells of the column kinds,
// rows per player, the bars and the wheel, and a press choosing the chat
// target.
#include "frame/framework/user_list.h"

#include "frame/framework/column_header.h"
#include "frame/framework/config_panel.h"
#include "frame/framework/control_kinds.h"
#include "frame/framework/control_pool.h"
#include "player_list_fixture.h"
#include "solid_animation.h"
#include "engine/controls/scroll_bar_codes.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace frame {
namespace {

// No start offsets and no auto-hide are configured here, so the bars' places follow from the size
// and the gaps DisHor and DisVer alone.
const char kConfigFile[] = R"(<?xml version="1.0" encoding="GBK"?>
<Layouts>
  <GUI Type="CfgFramework" ID="0" Size="600,400">
    <GUI Type="UserList" ID="60" Caption="players" Keyword="KW_USER_LIST" Offset="10,10" Size="300,120">
      <Header ResLeft="HeadL" ResMiddle="HeadM" ResRight="HeadR" TextColor="0xFFFFFF00" BorderColor="0xFF000001"/>
      <ScrollBar ResHor="Bar13" ResVer="Bar13" DisHor="2" DisVer="3"/>
      <Item Color="0xFF00FF00" SelectColor="0xFF000000" SelectBkColor="0xFFE8BA1C"/>
    </GUI>
  </GUI>
</Layouts>
)";

class Players : public PlayerList {
 protected:
  const char* ConfigFile() const override { return kConfigFile; }
};

TEST_F(Players, ColumnsFromTheLayout) {
  uiListCtrl* list = list_->list();
  EXPECT_EQ(list->GetColumnCount(), 0);
  Columns({2, 18, 36}, {100, 40, 80});
  ASSERT_EQ(list->GetColumnCount(), 3);
  const char* names[] = {"昵称", "胜", "游戏状态"};
  // The first column takes the left look, the last one the right look and those between the middle
  // look.
  const char* looks[] = {"HeadL", "HeadM", "HeadR"};
  const int widths[] = {100, 40, 80};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    adapter::Element* header = list->GetColumnHeader(i);
    ASSERT_NE(header, nullptr);
    EXPECT_STREQ(header->GetName(), names[i]);
    EXPECT_STREQ(header->GetCreationRecord().lookName, looks[i]);
    EXPECT_EQ(list->GetColumnWidth(i), widths[i]);
    EXPECT_EQ(static_cast<ColumnHeader*>(header)->caption()->GetText(), names[i]);
  }
  uint8_t none[kMaxUserListColumns] = {};
  uint32_t zero[kMaxUserListColumns] = {};
  // A count of 0 is refused and the columns in place are kept. The arrays are valid, so the count
  // alone is the reason.
  EXPECT_EQ(list_->SetColumns(none, zero, 0), 0);
  EXPECT_EQ(list->GetColumnCount(), 3);
  // More than 64 columns are 64.
  uint8_t many[kMaxUserListColumns];
  std::fill(std::begin(many), std::end(many), 18);
  uint32_t narrow[kMaxUserListColumns];
  std::fill(std::begin(narrow), std::end(narrow), 45);
  // The arrays hold just kMaxUserListColumns entries although 200 is passed, so the count has to
  // be capped before they are read.
  EXPECT_EQ(list_->SetColumns(many, narrow, 200), 1);
  EXPECT_EQ(list->GetColumnCount(), kMaxUserListColumns);

  // The bars sit along the right and bottom, the list inside them.
  engine::uiScrollBar* h = list_->horizontal_bar();
  engine::uiScrollBar* v = list_->vertical_bar();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetX(), 300 - v->GetWidth());
  EXPECT_EQ(h->GetY(), 120 - h->GetHeight());
  // The gap lies between the list and the bar, so the list loses both the gap and the bar's width.
  EXPECT_EQ(list->GetWidth(), 300 - 3 - v->GetWidth());
  EXPECT_EQ(list->GetHeight(), 120 - 2 - h->GetHeight());
}

TEST_F(Players, CellsOfTheColumnKinds) {
  Columns({36, 35, 2, 8, 5, 25, 3}, {50, 50, 50, 50, 50, 50, 50});
  // The cells follow the order of the kinds above. Kind 35 sums three counts, 3 + 4 + 5 = 12,
  // without the 9 after them. The bank value 0x123456789 is 4886718345, more than 32 bits hold, so
  // it must not be narrowed on its way to the cell. The address is written in hexadecimal without
  // padding, and 0 gives "0".
  const struct {
    PlayerSpec spec;
    const char* cells[7];
  } cases[] = {
      {{2002, "ready", 2, 1, 3, 4, 5, 9, 0x1'2345'6789ull, 0xC0A80001u, '1'},
       {"准备", "12", "ready", "", "4886718345", "C0A80001", "女"}},
      {{2003, "looker", 0, 5, 0, 0, 0, 0, 0, 0x7F000001u, '0'}, {"旁观", "0", "looker", "", "0", "7F000001", "男"}},
      {{2004, "idle", 0, 1, 1, 0, 0, 0, 5, 0, '0'}, {"", "1", "idle", "", "5", "0", "男"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec.name);
    Join(c.spec);
    for (int column = 0; column < 7; ++column) EXPECT_EQ(Cell(c.spec.low, column), c.cells[column]) << column;
    // The value set is the colour the cell is expected to have already, so this check leaves the
    // row unchanged.
    EXPECT_EQ(list_->list()->SetItemValue(list_->RowOf(c.spec.low, 3), 0, 0xFF00FF00u), 0xFF00FF00u);
  }
  EXPECT_EQ(list_->RowCount(), 3u);
  // Twice: one row, written again.
  PlayerSpec again = cases[0].spec;
  again.name = "renamed";
  Join(again);
  EXPECT_EQ(list_->RowCount(), 3u);
  // The list's own count and the control's rows are separate and have to agree after each change.
  EXPECT_EQ(list_->list()->GetRowCount(), 3);
  EXPECT_EQ(Cell(2002, 2), "renamed");

  // A null player removes the row; an id that is not listed answers 0 and changes nothing.
  EXPECT_EQ(list_->UpdatePlayerRow(777, 3, nullptr), 0);
  EXPECT_EQ(list_->UpdatePlayerRow(2003, 3, nullptr), 1);
  EXPECT_EQ(list_->RowCount(), 2u);
  EXPECT_EQ(list_->list()->GetRowCount(), 2);

  // A new layout while players are listed: new columns, rows written again.
  Columns({2, 18}, {80, 40});
  EXPECT_EQ(list_->list()->GetColumnCount(), 2);
  EXPECT_EQ(list_->RowCount(), 2u);
  EXPECT_EQ(Cell(2002, 0), "renamed");
  // Kind 18 is the wins, the first of the counts: 3 for this player.
  EXPECT_EQ(Cell(2002, 1), "3");
  EXPECT_EQ(Cell(2004, 0), "idle");
}

TEST_F(Players, BarsWheelAndPresses) {
  // The widths add up to 400 in a list less than 300 wide, and twelve rows are more than its
  // height holds, so there is something to scroll both ways.
  Columns({2, 35, 36}, {200, 100, 100});
  for (uint32_t i = 0; i < 12; ++i) Join(PlayerSpec{5000 + i, "p", 1, 1, i, 0, 0, 0, 0, 0, '0'});
  uiListCtrl* list = list_->list();
  engine::uiScrollBar* h = list_->horizontal_bar();
  engine::uiScrollBar* v = list_->vertical_bar();
  const POINT extent = list->GetScrollExtent();
  EXPECT_GT(extent.y, 0);
  EXPECT_GT(extent.x, 0);
  EXPECT_EQ(v->GetRange(), extent.y);
  EXPECT_EQ(h->GetRange(), extent.x);

  list_->OnMouseWheel(5, 5, TRUE);
  // At the top a turn upwards changes nothing; the position does not go below 0.
  EXPECT_EQ(v->GetPos(), 0);
  list_->OnMouseWheel(5, 5, FALSE);
  // One turn of the wheel moves by 10, so the turn upwards from 25 further down ends at 15.
  EXPECT_EQ(v->GetPos(), 10);
  // The vertical bar's own notification moves the list too.
  v->SetPos(25);
  // SetPos places the bar; the notification is what tells the list about it, as when a user drags
  // the bar.
  v->Notify(engine::kNotifyVScroll, 25, 0);
  h->SetPos(7);
  h->Notify(engine::kNotifyHScroll, 7, 0);
  list_->OnMouseWheel(5, 5, TRUE);
  EXPECT_EQ(v->GetPos(), 15);
  // The presses below count pixels from the top row, so the list has to be back at its start.
  v->SetPos(0);
  h->SetPos(0);
  list_->OnMouseWheel(5, 5, TRUE);

  // A press on the second row chooses its player; below the rows (0, 0).
  const int row_top = 18;  // below the header line
  // Rows are 18 high: the first covers 18 to 35 and the second 36 to 53, so 18 + 18 + 5 = 41 is
  // inside the second.
  list->OnLButton(20, row_top + 18 + 5, 1);
  ASSERT_EQ(targets_.size(), 1u);
  EXPECT_EQ(targets_[0], (std::pair<uint32_t, uint32_t>{5001, 3}));
  list_->UpdatePlayerRow(5002, 3, nullptr);
  // Only 5000 and 5001 remain, and their rows end at 18 + 2 * 18 = 54, which leaves the bottom of
  // the list empty for the next press.
  for (uint32_t i = 3; i < 12; ++i) list_->UpdatePlayerRow(5000 + i, 3, nullptr);
  list->OnLButton(20, list->GetHeight() - 2, 1);
  ASSERT_EQ(targets_.size(), 2u);
  // A press on empty space is still reported, with both id words 0, and is not dropped.
  EXPECT_EQ(targets_[1], (std::pair<uint32_t, uint32_t>{0, 0}));
}

}  // namespace
}  // namespace frame
