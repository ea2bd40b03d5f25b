// The player list of the 1.0.928.0 build: the win-rate column and this
// build's titles, member rows in red, the masking of other players, the
// scroll bars' start offsets and auto-hide, and the row hooks.
#include "player_list_fixture.h"

#include "engine/controls/scroll_bar_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace frame {
namespace {

// The geometry checks below work from these numbers: the 300 by 120 size, the gaps DisHor 2 and
// DisVer 3, and the start offsets 20 and 6. Auto-hide is set for the vertical bar alone.
const char kTableConfig[] = R"(<?xml version="1.0" encoding="GBK"?>
<Layouts>
  <GUI Type="CfgFramework" ID="0" Size="600,400">
    <GUI Type="UserList" ID="60" Caption="players" Keyword="KW_USER_LIST" Offset="10,10" Size="300,120">
      <Header ResLeft="HeadL" ResMiddle="HeadM" ResRight="HeadR" TextColor="0xFFFFFF00" BorderColor="0xFF000001"/>
      <ScrollBar ResHor="Bar13" ResVer="Bar13" DisHor="2" DisVer="3" StartXHor="20" StartYVer="6" AutoHideVer="1"/>
      <Item Color="0xFF00FF00" SelectColor="0xFF000000" SelectBkColor="0xFFE8BA1C"/>
    </GUI>
  </GUI>
</Layouts>
)";

class TablePlayers : public PlayerList {
 protected:
  const char* ConfigFile() const override { return kTableConfig; }
};

TEST_F(TablePlayers, WinRateAndTitlesOfThisBuild) {
  Columns({32, 33, 36, 37}, {50, 50, 50, 50});
  const char* titles[] = {"等级", "等级", "状态", "胜率"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(list_->list()->GetColumnHeader(i)->GetName(), titles[i]) << i;
  // Kind 38 has no title, and the answer is null rather than an empty string.
  EXPECT_EQ(UserListHeaderText(38), nullptr);
  Columns({37}, {50});
  // The rate is wins over the sum of the first three counts: 3 / (3 + 4 + 1) is 37.5%, and the 9
  // after them stays out of it. With no games there is nothing to divide by, and the text is "0%"
  // without a decimal, unlike "100.0%".
  const struct {
    PlayerSpec spec;
    const char* rate;
  } cases[] = {
      {{2002, "three of eight", 0, 1, 3, 4, 1, 9, 0, 0, '0'}, "37.5%"},  // escapes are no games
      {{2003, "none", 0, 1, 0, 0, 0, 0, 0, 0, '0'}, "0%"},
      {{2004, "all", 0, 1, 2, 0, 0, 0, 0, 0, '0'}, "100.0%"},
      {{2005, "thirds", 0, 1, 1, 2, 0, 0, 0, 0, '0'}, "33.3%"},
  };
  for (const auto& c : cases) {
    Join(c.spec);
    EXPECT_EQ(Cell(c.spec.low, 0), c.rate) << c.spec.name;
  }
}

TEST_F(TablePlayers, MembersAreRedAndTheHideModeMasksOthers) {
  // Nickname, number id, sex, member, bank, address text, seat, win rate.
  Columns({2, 1, 3, 4, 5, 26, 23, 37}, {50, 50, 50, 50, 50, 50, 50, 50});
  PlayerSpec own{1001, "own", 0, 1, 1, 1, 0, 0, 7, 0, '0'};
  PlayerSpec member{2002, "member", 0, 1, 0, 0, 0, 0, 8, 0, '1', 1};
  struct Case {
    const char* what;
    bool masking;
    uint32_t owner_low;  // the mask owner's low id word
  };
  // The last case gives the owner a low word of 0 with masking on: the flag alone decides whether
  // others are masked, and the owner's row must still be recognised.
  for (const Case& c : {Case{"shown", false, 1001}, Case{"masked", true, 1001}, Case{"owner low word 0", true, 0}}) {
    SCOPED_TRACE(c.what);
    // Set before the joins, so that the rows are written with the mask already in force.
    list_->SetMaskOwner(c.masking, c.owner_low, 3);
    own.low = c.owner_low == 0 ? 0 : 1001;
    Join(own);
    Join(member);
    const std::vector<std::string> own_cells{"own", std::to_string(own.low), "男", "", "7", "", "0", "50.0%"};
    // Masking turns the nickname into six stars and the other cells into one, even the empty
    // address text. The bank cell alone keeps its value, 8.
    const std::vector<std::string> member_cells =
        c.masking ? std::vector<std::string>{"******", "*", "*", "*", "8", "*", "*", "*"}
                  : std::vector<std::string>{"member", "2002", "女", "会员", "8", "", "0", "0%"};
    for (int column = 0; column < 8; ++column) {
      EXPECT_EQ(Cell(own.low, column), own_cells[column]) << column;
      EXPECT_EQ(Cell(member.low, column), member_cells[column]) << column;
      // SetItemValue answers the colour the cell had.
      EXPECT_EQ(list_->list()->SetItemValue(list_->RowOf(member.low, 3), column, 0), 0xFFFF0000u) << "member red";
      // Asking this way also overwrites the colour with 0, so a cell can be asked just once per
      // case. The colours are the same masked or not.
      EXPECT_EQ(list_->list()->SetItemValue(list_->RowOf(own.low, 3), column, 0), 0xFF000000u) << "others black";
    }
    // The rows and the roster both have to be emptied, or the next case would meet players left
    // from this one. own.low must still hold the id that was joined, as the next pass changes it.
    list_->ClearRows();
    roster_.Remove(own.low, 3, 0, 0, [](uint32_t, uint32_t) {});
    roster_.Remove(member.low, 3, 0, 0, [](uint32_t, uint32_t) {});
  }
}

TEST_F(TablePlayers, BarsStartWhereConfiguredAndHideWhenNotNeeded) {
  Columns({2, 18}, {80, 40});
  engine::uiScrollBar* h = list_->horizontal_bar();
  engine::uiScrollBar* v = list_->vertical_bar();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(h->GetX(), 20);
  // The start offset shortens the bar instead of shifting its right end, which still meets the
  // vertical bar.
  EXPECT_EQ(h->GetWidth(), 300 - 20 - v->GetWidth()) << "20 shorter";
  EXPECT_EQ(v->GetY(), 6);
  EXPECT_EQ(v->GetHeight(), 120 - 6 - h->GetHeight());
  EXPECT_EQ(list_->list()->GetWidth(), 300 - 3 - v->GetWidth()) << "the list keeps its size";
  // Two rows fit: the vertical bar hides; ten do not: it shows. The
  // horizontal bar has no auto-hide and stays.
  Join({2002, "a", 0, 1, 0, 0, 0, 0, 0, 0, '0'});
  Join({2003, "b", 0, 1, 0, 0, 0, 0, 0, 0, '0'});
  EXPECT_FALSE(v->IsVisible());
  EXPECT_TRUE(h->IsVisible());
  // Ids 2004 to 2011 add eight rows to the two above.
  for (uint32_t low = 2004; low < 2012; ++low) Join({low, "more", 0, 1, 0, 0, 0, 0, 0, 0, '0'});
  EXPECT_TRUE(v->IsVisible());
}

TEST_F(TablePlayers, SelectionAndActivationReachTheRowHook) {
  Columns({2}, {80});
  Join({2002, "a", 0, 1, 0, 0, 0, 0, 0, 0, '0'});
  std::vector<std::vector<uint32_t>> hooked;
  list_->SetRowHook([&](uint32_t event, uint32_t low, uint32_t high) { hooked.push_back({event, low, high}); });
  const LPARAM row = static_cast<LPARAM>(list_->RowOf(2002, 3));
  list_->OnNotify(list_->list(), kListEventCode, kListLeftSelect, row);
  list_->OnNotify(list_->list(), kListEventCode, kListRightSelect, row);
  // Row 0 stands for no row here, so the value RowOf gives for a listed player cannot be 0.
  list_->OnNotify(list_->list(), kListEventCode, kListLeftSelect, 0);  // no row: nothing
  // The hook's event is 1 for a left and 2 for a right selection. Exactly two entries also prove
  // that row 0 did not reach it.
  EXPECT_EQ(hooked, (std::vector<std::vector<uint32_t>>{{1, 2002, 3}, {2, 2002, 3}}));
}

}  // namespace
}  // namespace frame
