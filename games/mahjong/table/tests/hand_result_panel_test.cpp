// The result panel of the end of a hand: its fan lines, the texts it fills
// and where it lays them out; a picture of a filled panel.
#include "mahjong/table/hand_result_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/display.h"
#include "table_window.h"

namespace mahjong {
namespace {

using Fan = messages::FanEntry;
using Lines = std::vector<std::string>;

// The braced list is copied into a vector so FanLines can take a pointer and a count.
Lines LinesOf(std::initializer_list<Fan> fans) {
  const std::vector<Fan> list(fans);
  return FanLines(list.data(), static_cast<int>(list.size()));
}

// An entry is an id and a count. Ids 73 and 66 together become one line worth 6, which stands
// ahead of id 67 even though 67 came first in the list; the others keep their order.
TEST(FanLines, FanEntriesBecomeLines) {
  struct Case {
    std::vector<Fan> fans;
    Lines lines;
  };
  // A count of 0 or 1 prints the bare points, while a count of 3 for id 68 prints "1*3". Ids 0 and
  // 48 show no factor even with counts of 5 and 2. Ids from 81 upwards give no line, so of four
  // entries only id 80 is left.
  const Case cases[] = {
      {{{73, 1}}, {"明杠         1"}},
      {{{66, 1}}, {"暗杠         2"}},
      {{{67, 1}, {73, 1}, {79, 1}, {66, 1}}, {"明杠暗杠      6", "断幺九       2", "自摸         1"}},
      {{{68, 1}}, {"一般高       1"}},
      {{{68, 0}}, {"一般高       1"}},
      {{{68, 3}}, {"一般高     1*3"}},
      {{{63, 2}, {64, 4}, {70, 2}, {72, 9}}, {"四归一     2*2", "双同刻     2*4", "连六       1*2", "幺九刻     1*9"}},
      {{{0, 5}, {48, 2}}, {"四风会      88", "碰碰胡       6"}},
      {{{81, 1}, {1000, 1}, {0xFFFFFFFFu, 1}, {80, 1}}, {"花牌         1"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    const Lines lines = FanLines(c.fans.data(), static_cast<int>(c.fans.size()));
    // A failing case is named by the id of its first fan, or 0 for the empty list, whose first
    // element must not be read.
    EXPECT_EQ(lines, c.lines) << (c.fans.empty() ? 0u : c.fans[0].id);
  }
}

// Every label as the panel shows it: the names padded to 12 bytes with
// the points in two, id 26 with its tab.
TEST(FanLines, EveryFanHasItsLabel) {
  const char* const labels[81] = {
      "四风会      88", "大三元      88", "绿一色      88", "九莲宝灯    88", "四杠        88", "七连对      88",
      "十三幺      88", "清幺九      64", "小四风会    64", "小三元      64", "字一色      64", "四暗刻      64",
      "一色双龙会  64", "一色四同顺  48", "一色四节高  48", "一色四步高  32", "三杠        32", "混幺九      32",
      "七对        24", "七星不靠    24", "全双刻      24", "清一色      24", "一色三同顺  24", "一色三节高  24",
      "全大        24", "全中        24", "全小  \t  24",   "青龙        16", "三色双龙会  16", "一色三步高  16",
      "全带五      16", "三色同刻    16", "三暗刻      16", "全不靠      12", "组合龙      12", "大于五      12",
      "小于五      12", "三风刻      12", "花龙         8", "推不倒       8", "三色三同顺   8", "三色三节高   8",
      "无番胡       8", "妙手回春     8", "海底捞月     8", "杠上开花     8", "抢杠胡       8", "双暗杠       8",
      "碰碰胡       6", "混一色       6", "三色三步高   6", "五门齐       6", "全求人       6", "双箭刻       6",
      "全带幺       4", "不求人       4", "双明杠       4", "胡绝张       4", "箭刻         2", "圈风刻       2",
      "门风刻       2", "门前清       2", "平胡         2", "四归一       2", "双同刻       2", "双暗刻       2",
      "暗杠         2", "断幺九       2", "一般高       1", "喜相逢       1", "连六         1", "老少副       1",
      "幺九刻       1", "明杠         1", "缺一门       1", "无字         1", "边张         1", "坎张         1",
      "单钓将       1", "自摸         1", "花牌         1"};
  // The id is the index into the labels, so the order of the array is part of what is checked.
  // With a count of 1 no label carries a factor.
  for (uint32_t id = 0; id < 81; ++id) EXPECT_EQ(FanLine(id, 1), labels[id]) << id;
  // 81 is the first id past the table and gives an empty text rather than a read beyond it.
  EXPECT_EQ(FanLine(81, 1), "");
}

// What follows a line depends on its place: six spaces, or an empty line after every third. The
// last line gets its filler too, so four lines end in six spaces and three lines end in two line
// breaks.
TEST(FanLines, ThreeLinesMakeATextLine) {
  EXPECT_EQ(JoinFanLines({}), "");
  EXPECT_EQ(JoinFanLines({"a", "b", "c", "d"}), "a      b      c\n\nd      ");
  EXPECT_EQ(JoinFanLines({"a", "b", "c"}), "a      b      c\n\n");
  // Five entries make four lines because 73 and 66 merge, so the break falls after id 67 and id 79
  // starts the second row.
  const Lines lines = LinesOf({{73, 1}, {66, 1}, {68, 3}, {67, 1}, {79, 1}});
  EXPECT_EQ(JoinFanLines(lines),
            "明杠暗杠      6      一般高     1*3      断幺九       2\n\n自摸         1      ");
}

// Equal entries are not merged, so 200 copies would make 200 lines; the list stops at 81. A null
// list gives no lines even when its count says 5.
TEST(FanLines, NoMoreThanTheRoomOfLines) {
  std::vector<Fan> fans(200, Fan{79, 1});
  EXPECT_EQ(FanLines(fans.data(), 200).size(), 81u);
  EXPECT_TRUE(FanLines(nullptr, 5).empty());
}

std::vector<TileWord> Words(std::initializer_list<MahjongTile> codes) {
  std::vector<TileWord> words;
  for (MahjongTile code : codes) words.push_back({code, 0, 0, 0});
  return words;
}

// A count of 4 makes four equal tiles of kind 3, any other count a run of kind 1. All four slots
// are filled either way: Meld(0x21, 3) holds 0x21 to 0x24, and only the count of 3 keeps the last
// one out of the row.
MeldDisplayRecord Meld(MahjongTile first, uint8_t count) {
  MeldDisplayRecord record;
  record.kind = count == 4 ? 3 : 1;
  record.count = count;
  for (int i = 0; i < 4; ++i) record.tiles[i] = {static_cast<MahjongTile>(count == 4 ? first : first + i), 0, 0, 0};
  return record;
}

class ResultPanel : public test::TableWindow {
 protected:
  // The window leaves 20 pixels on each side of the panel placed at (20, 20): 20 + 480 + 20 = 520
  // and 20 + 340 + 20 = 380. The constructor runs before SetUp, so the size is known by then.
  ResultPanel() {
    width_ = 520;
    height_ = 380;
  }
  void SetUp() override {
    TableWindow::SetUp();
    // The pictures have to be loaded before the panel is added, because it is built on them.
    test::MakePanelLooks();
    panel_ = Add<HandResultPanel>(20, 20);
  }
  // A result with the melds given, five concealed tiles and the winning tile.
  void Fill(const std::vector<MeldDisplayRecord>& melds, int32_t points0, int64_t total0, uint8_t selfDrawn = 1,
            std::vector<Fan> fans = {{73, 1}, {66, 1}, {68, 3}, {67, 1}, {79, 1}}) {
    // The concealed tiles are a run of three and a pair; the winning tile has the pair's code but
    // goes in separately, so the concealed row holds five tiles and not six.
    const std::vector<TileWord> concealed = Words({0x11, 0x12, 0x13, 0x35, 0x35});
    const TileWord winning{0x35, 0, 0, 0};
    const std::string names[2] = {"东家", "西家"};
    // The second player gets the first one's numbers negated, so one pair of arguments tests both
    // signs at once.
    const int32_t points[2] = {points0, -points0};
    const int64_t totals[2] = {total0, -total0};
    panel_->SetResult(melds.data(), static_cast<int>(melds.size()), concealed.data(),
                      static_cast<int>(concealed.size()), &winning, 1, "东家", selfDrawn, 20, fans.data(),
                      static_cast<int>(fans.size()), names, points, totals);
    panel_->Show();
  }
  HandResultPanel* panel_ = nullptr;
};

// Before any result is set the texts hold their default wording, and a row without tiles is
// hidden.
TEST_F(ResultPanel, IsBuiltHiddenOnItsPicture) {
  EXPECT_EQ(panel_->GetWidth(), 480);
  EXPECT_EQ(panel_->GetHeight(), 340);
  EXPECT_STREQ(panel_->NameText(0)->GetText(), "玩家");
  EXPECT_STREQ(panel_->PointsText(1)->GetText(), "胡牌");
  EXPECT_STREQ(panel_->TotalText(0)->GetText(), "总计");
  EXPECT_EQ(panel_->PlayerPicture()->GetWidth(), 40);
  EXPECT_EQ(panel_->PlayerPicture()->GetHeight(), 15);
  EXPECT_FALSE(panel_->ConcealedRow()->IsVisible());
}

TEST_F(ResultPanel, TheTextsAreFilled) {
  // The total lies outside the 32-bit range, so the test fails if it is narrowed anywhere on its
  // way to the text.
  Fill({}, 5, -5000000000LL);
  EXPECT_STREQ(panel_->WinnerText()->GetText(), "赢家:   东家");
  EXPECT_STREQ(panel_->BaseText()->GetText(), "底 :  20");
  EXPECT_STREQ(panel_->NameText(1)->GetText(), "西家");
  EXPECT_STREQ(panel_->PointsText(0)->GetText(), "5");
  EXPECT_STREQ(panel_->PointsText(1)->GetText(), "-5");
  EXPECT_STREQ(panel_->TotalText(0)->GetText(), "-5000000000");
  EXPECT_STREQ(panel_->TotalText(1)->GetText(), "5000000000");
  EXPECT_STREQ(panel_->FanText()->GetText(),
               "明杠暗杠      6      一般高     1*3      断幺九       2\n\n自摸         1      ");
  EXPECT_TRUE(panel_->IsVisible());
  EXPECT_TRUE(panel_->SelfDrawnPicture()->IsVisible());
  EXPECT_FALSE(panel_->OnDiscardPicture()->IsVisible());
  // The winner's text is not printed over the "玩家：" picture at the same place.
  EXPECT_TRUE(panel_->WinnerText()->IsVisible());
  EXPECT_FALSE(panel_->PlayerPicture()->IsVisible());
  // The same panel is filled again, so the picture shown by the first result must also be taken
  // away by the second.
  Fill({}, 5, 5, 0);
  EXPECT_FALSE(panel_->SelfDrawnPicture()->IsVisible());
  EXPECT_TRUE(panel_->OnDiscardPicture()->IsVisible());
}

TEST_F(ResultPanel, TheRowsAreLaidOutByTheMelds) {
  struct Case {
    std::vector<MeldDisplayRecord> melds;
    int32_t handY;
  };
  // Both cases use one panel. Without melds the hand stands at y 70; with them it moves down to
  // 95, clear of the meld rows at 48.
  for (const Case& c : {Case{{}, 70}, Case{{Meld(0x21, 3), Meld(0x44, 4)}, 95}}) {
    Fill(c.melds, 5, 5);
    HandRow* hand = panel_->ConcealedRow();
    HandRow* winning = panel_->WinningRow();
    EXPECT_EQ(hand->GetPosition().y, c.handY);
    EXPECT_EQ(winning->GetPosition().y, c.handY);
    EXPECT_EQ(hand->TileCount(), 5);
    EXPECT_EQ(winning->TileCount(), 1);
    // The two rows are centred as one block. The concealed row then stands 4 pixels left of that
    // start and the winning row 1 pixel left of its place, which leaves 3 pixels between them.
    const int32_t x0 = (480 - hand->GetWidth() - winning->GetWidth()) / 2;
    EXPECT_EQ(hand->GetPosition().x, x0 - 4);
    EXPECT_EQ(winning->GetPosition().x, x0 + hand->GetWidth() - 1);
    int32_t total = 0;
    // Each meld counts with a gap of 3 pixels behind it, the last one included, so the centred
    // strip is 3 pixels wider than what is seen.
    for (size_t i = 0; i < c.melds.size(); ++i) total += panel_->MeldRow(static_cast<int>(i))->GetWidth() + 3;
    int32_t x = (480 - total) / 2;
    for (size_t i = 0; i < c.melds.size(); ++i) {
      HandRow* row = panel_->MeldRow(static_cast<int>(i));
      EXPECT_TRUE(row->IsVisible());
      EXPECT_EQ(row->TileCount(), c.melds[i].count);
      EXPECT_EQ(row->GetPosition().x, x);
      EXPECT_EQ(row->GetPosition().y, 48);
      x += row->GetWidth() + 3;
    }
    // Rows beyond the number of melds must be hidden; with two melds that is index 2 and up.
    for (size_t i = c.melds.size(); i < HandResultPanel::kMeldRows; ++i)
      EXPECT_FALSE(panel_->MeldRow(static_cast<int>(i))->IsVisible());
  }
}

TEST_F(ResultPanel, NegativeNumbersStandSixPixelsLeft) {
  struct Case {
    int32_t points;
    int64_t total;
    int32_t pointsX, totalX;
  };
  // The two cases differ only in sign: 226 becomes 220 for the points and 359 becomes 353 for the
  // total. The second player's line stands 18 pixels below the first, at 308 against 290.
  for (const Case& c : {Case{5, 5, 226, 359}, Case{-5, -5, 220, 353}}) {
    Fill({}, c.points, c.total);
    EXPECT_EQ(panel_->PointsText(0)->GetPosition().x, c.pointsX) << c.points;
    EXPECT_EQ(panel_->TotalText(0)->GetPosition().x, c.totalX) << c.total;
    EXPECT_EQ(panel_->PointsText(0)->GetPosition().y, 290);
    EXPECT_EQ(panel_->TotalText(1)->GetPosition().y, 308);
    EXPECT_EQ(panel_->NameText(1)->GetPosition().x, 69);
  }
  EXPECT_EQ(panel_->WinnerText()->GetPosition().x, 36);
  EXPECT_EQ(panel_->BaseText()->GetPosition().x, 320);
  EXPECT_EQ(panel_->FanText()->GetPosition().y, 162);
}

TEST_F(ResultPanel, ThePanelIsSavedAsAPicture) {
  Fill({Meld(0x21, 3), Meld(0x44, 4)}, 24, 480);
  ASSERT_TRUE(RunSteps({[&] {
    // ASSERT_TRUE returns from the lambda only, so a failed save is recorded while the test body
    // goes on from RunSteps.
    ASSERT_TRUE(platform::display::SaveWindowPng(window_, std::string(MAHJONG_TABLE_PICTURES) + "/result_panel.png"));
  }}));
  // The picture itself is not compared with anything; it is there to be looked at.
  EXPECT_TRUE(panel_->FanText()->IsVisible());
}

}  // namespace
}  // namespace mahjong
