// The end-of-game panel: rows by placing, signed scores, rows hidden for
// placings outside 1 to 4, and the won or lost title.
#include <gtest/gtest.h>

#include <string>

#include "board_fixture.h"
#include "tilematch/client/outline_label.h"
#include "tilematch/client/result_panel.h"

namespace tilematch::client::test {
namespace {

// Each test gets a fresh panel at (90, 60) and four hidden level labels. The labels are children
// of root_, not of the panel, which receives them through levels_ as a source of text.
class ResultPanelTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so this check keeps the
    // lines below from using a root_ that was not set up.
    if (HasFatalFailure()) return;
    panel_ = new ResultPanel;
    ASSERT_TRUE(panel_->Create("结束面板", 420, 300, nullptr, 0));
    ASSERT_TRUE(root_->AddChild(panel_, 90, 60));
    for (int i = 0; i < 4; ++i) {
      auto* level = new OutlineLabel;
      ASSERT_TRUE(level->Create("等级", 50, 20, nullptr, 0));
      ASSERT_TRUE(root_->AddChild(level, 0, 380));
      level->Show(FALSE);
      level->SetText(("等级" + std::to_string(i + 1)).c_str());
      levels_[i] = level;
    }
  }
  void Show(const int32_t (&scores)[4], const int32_t (&placings)[4]) {
    const char names[4][32] = {"青龙", "白虎", "朱雀", "玄武"};
    const uint32_t combos[4] = {3, 0, 12, 1};
    panel_->ShowResults(names, scores, combos, placings, levels_);
  }
  ResultPanel* panel_ = nullptr;
  const OutlineLabel* levels_[4] = {};
};

// Rows are indexed by player and the placing picks the height: placing p sits at y = 73 + 20 * (p
// - 1), so placings 2, 0, 1, 3 give 93, hidden, 73 and 113. A positive score gets a plus sign,
// while 0 stays bare.
TEST_F(ResultPanelTest, RowsFollowThePlacingsWithSignedScores) {
  panel_->SetWon(true);
  Show({5, 9, -3, 0}, {2, 0, 1, 3});
  EXPECT_TRUE(panel_->scorePanel()->IsVisible());
  EXPECT_EQ(panel_->scorePanel()->GetX(), 30);  // centred: (420 - 360) / 2
  struct Expected {
    int row;
    bool shown;
    int y;
    const char* score;
    const char* combo;
  };
  const Expected expected[] = {
      {0, true, 93, "+5 分", "3 次"}, {1, false, 0, "", ""}, {2, true, 73, "-3 分", "12 次"}, {3, true, 113, "0 分", "1 次"}};
  for (const Expected& e : expected) {
    const ResultPanel::Row& row = panel_->row(e.row);
    EXPECT_EQ(row.name->IsVisible() != 0, e.shown) << e.row;
    EXPECT_EQ(row.score->IsVisible() != 0, e.shown) << e.row;
    EXPECT_FALSE(row.placing->IsVisible());
    // A hidden row is checked for visibility alone; its y and texts in the table are not compared.
    if (!e.shown) continue;
    EXPECT_EQ(row.name->GetY(), e.y) << e.row;
    EXPECT_EQ(row.name->GetX(), 80);
    EXPECT_STREQ(row.score->text(), e.score) << e.row;
    EXPECT_STREQ(row.combo->text(), e.combo) << e.row;
    // The level text follows the row index, not the placing.
    EXPECT_EQ(std::string(row.level->text()), "等级" + std::to_string(e.row + 1));
  }
  // Medal 1 beside the top row, 2 and 3 below; 4 unused.
  EXPECT_EQ(panel_->placeIcon(0)->GetY(), 73);
  EXPECT_EQ(panel_->placeIcon(1)->GetY(), 93);
  EXPECT_TRUE(panel_->placeIcon(2)->IsVisible());
  EXPECT_FALSE(panel_->placeIcon(3)->IsVisible());
  EXPECT_TRUE(panel_->title(true)->IsVisible());
  EXPECT_FALSE(panel_->title(false)->IsVisible());
  EXPECT_EQ(panel_->titleAnimation(true)->GetX(), panel_->title(true)->GetX() + 133);
  std::printf("picture: %s\n", SavePicture("result-panel").c_str());
}

TEST_F(ResultPanelTest, PlacingsOutsideOneToFourShowNoRow) {
  panel_->SetWon(false);
  // 0 and 5 lie just outside the accepted range, -1 covers the negative side and 1000 a value far
  // beyond it.
  Show({1, 2, 3, 4}, {0, 5, -1, 1000});
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(panel_->row(i).name->IsVisible()) << i;
    EXPECT_FALSE(panel_->placeIcon(i)->IsVisible()) << i;
  }
  EXPECT_TRUE(panel_->title(false)->IsVisible());
  EXPECT_FALSE(panel_->title(true)->IsVisible());
}

}  // namespace
}  // namespace tilematch::client::test
