// The name box with its card count and the end-of-game panel.
#include "doudizhu/table/table_panels.h"

#include <gtest/gtest.h>

#include "table_looks.h"
#include "widget_fixture.h"

namespace doudizhu {
namespace {

// Checks where the parts of the name box and the end panel stand and what they show once values
// are set. Each test builds its element with new, hangs it under the fixture's root and reads
// positions, texts and frame indexes back. Several expected positions follow from the sizes of the
// looks loaded for the suite, so those sizes and the numbers in the tests must change together.
class TablePanelsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::LoadTexture(kTableImage, 544, 400);
    test::LoadTexture(kEndPanel, 600, 244);
    test::LoadFrames(kCardCountDigits, 10, 12, 16);
    test::LoadFrames(kEndSignTop, 2, 48, 20);
    test::LoadFrames(kEndSignString, 2, 100, 20);
    test::LoadFrames(kShowCardSign, 1, 40, 20);
    test::LoadFrames(kEndSignName, 2, 20, 20);
  }
  void SetUp() override {
    engine::GetUiState() = engine::UiState{};
    ASSERT_TRUE(root_.Create("root", 800, 600, nullptr, nullptr));
    engine::SetRootElement(&root_);
  }
  void TearDown() override {
    root_.RemoveAllChildren(1);
    engine::FlushDeletedElements();
    engine::GetUiState() = engine::UiState{};
  }
  engine::test::Listener root_;
};

TEST_F(TablePanelsTest, TheCardCountStandsBesideTheNameBox) {
  for (uint8_t position : {0, 1, 2}) {
    auto* info = new PlayerInfo;
    ASSERT_EQ(info->Create(position, &root_), 1);
    ASSERT_TRUE(root_.AddChild(info, 0, 0));
    EXPECT_EQ(info->GetWidth(), 133);
    EXPECT_EQ(info->GetHeight(), 24);
    // For positions 0 and 1 the count begins at 133, the width of the box, and so touches its
    // right edge. For position 2 it stands to the left, at -30.
    EXPECT_EQ(info->count()->GetPosition().x, position == 2 ? -30 : 133) << int{position};
    EXPECT_EQ(info->count()->GetPosition().y, 5);
    EXPECT_FALSE(info->count()->IsVisible());
    info->SetPlayer("玩家乙");
    info->SetNameColour(0xFFC6CFAD);
    // The number is split into two digit frames: 17 puts frame 1 on the left and frame 7 on the
    // right.
    info->SetCount(17, true);
    EXPECT_STREQ(info->name()->GetText(), "玩家乙");
    EXPECT_EQ(info->name()->GetTextColor(), 0xFFC6CFADu);
    EXPECT_TRUE(info->count()->IsVisible());
    EXPECT_EQ(info->count()->left()->GetFrameIndex(), 1);
    EXPECT_EQ(info->count()->right()->GetFrameIndex(), 7);
  }
}

TEST_F(TablePanelsTest, TheEndPanelShowsRowsAndTheResult) {
  auto* panel = new EndPanel;
  ASSERT_EQ(panel->Create(kEndPanel, &root_), 1);
  ASSERT_TRUE(root_.AddChild(panel, 0, 0));
  panel->Hide();
  EXPECT_EQ(panel->GetWidth(), 307);
  EXPECT_EQ(panel->top_sign()->GetPosition().x, 131);
  // The sign is centred by its own width, 100 as loaded above: (307 - 100) / 2 is 103 in whole
  // numbers.
  EXPECT_EQ(panel->result_sign()->GetPosition().x, (307 - 100) / 2);
  EXPECT_EQ(panel->result_sign()->GetPosition().y, 92);
  EXPECT_EQ(panel->shown_mark()->GetPosition().x, 225);
  EXPECT_EQ(panel->row(2).score->GetPosition().y, 155 + 46);
  EXPECT_EQ(panel->row(1).doubles->GetPosition().x, 167);
  panel->SetRow(0, "甲", 2, -300, false);
  panel->SetRow(1, "乙", 4, 600, true);
  panel->SetRow(3, "none", 0, 0, true);  // no such row
  EXPECT_STREQ(panel->row(0).score->GetText(), "-300");
  EXPECT_STREQ(panel->row(1).doubles->GetText(), "4");
  EXPECT_EQ(panel->row(0).mark->GetFrameIndex(), 0);
  EXPECT_EQ(panel->row(1).mark->GetFrameIndex(), 1);
  // This sibling is added after the panel and so lies in front of it. Without it the panel would
  // already be the last child, and the check for being in front would prove nothing.
  auto* later = new engine::GUI;
  ASSERT_TRUE(later->Create("later", 10, 10, nullptr, nullptr));
  ASSERT_TRUE(root_.AddChild(later, 0, 0));
  struct Case {
    bool shown, own, landlord;
  };
  // The two cases differ in every flag, so the mark and both signs must change on the second call.
  for (const Case& c : {Case{true, true, false}, Case{false, false, true}}) {
    panel->ShowResult(c.shown, c.own, c.landlord);
    EXPECT_TRUE(panel->IsVisible());
    // The panel is centred in the 800 x 600 root: 246 from the left and 179 from the top.
    EXPECT_EQ(panel->GetPosition().x, (800 - 307) / 2);
    EXPECT_EQ(panel->GetPosition().y, (600 - 241) / 2);
    EXPECT_EQ(root_.GetChild(root_.GetChildCount() - 1), panel) << "in front";
    EXPECT_EQ(panel->shown_mark()->IsVisible() != 0, c.shown);
    EXPECT_EQ(panel->top_sign()->GetFrameIndex(), c.own ? 1 : 0);
    EXPECT_EQ(panel->result_sign()->GetFrameIndex(), c.landlord ? 1 : 0);
  }
}

}  // namespace
}  // namespace doudizhu
