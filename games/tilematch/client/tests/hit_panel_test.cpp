// The message panel: buttons by kind, the ten-second close on the test
// clock, OK and Cancel, and an empty text closing it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "board_fixture.h"
#include "tilematch/client/hit_panel.h"
#include "tilematch/client/outline_label.h"

namespace tilematch::client::test {
namespace {

// The panel stands under the root but reports to a separate control that records each notification
// as code, wparam and lparam.
class HitPanelTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for here
    // before root_ is used.
    if (HasFatalFailure()) return;
    reports_ = new PanelReports;
    ASSERT_TRUE(reports_->Create("reports", 1, 1, nullptr, 0));
    ASSERT_TRUE(root_->AddChild(reports_, 0, 0));
    panel_ = new HitPanel;
    // The recorder is handed over as the receiver of the panel's reports, so it has to be created
    // first.
    ASSERT_TRUE(panel_->CreateWithAnimation("提示面板", "Default.HitPanel", 0, 0, reports_, 0));
    ASSERT_TRUE(root_->AddChild(panel_, 150, 100));
  }
  PanelReports* reports_ = nullptr;
  HitPanel* panel_ = nullptr;
};

TEST_F(HitPanelTest, KindsChooseTheButtonsAndTheCountdown) {
  struct Case {
    uint32_t kind;
    bool ok, cancel, countdown;
  };
  // Kinds 1 and 4 ask a question and have both buttons, 2 and 3 only tell something and have OK,
  // and the other kinds tried have neither buttons nor countdown. Kind 7 stands last so that the
  // panel is left without a countdown for the wait after the loop.
  const Case cases[] = {{1, true, true, true},   {4, true, true, true},   {2, true, false, true},
                        {3, true, false, true},  {0, false, false, false}, {7, false, false, false}};
  for (const Case& c : cases) {
    panel_->ShowMessage("对方请求和棋", c.kind);
    EXPECT_TRUE(panel_->IsVisible()) << c.kind;
    EXPECT_EQ(panel_->okButton()->IsVisible() != 0, c.ok) << c.kind;
    EXPECT_EQ(panel_->cancelButton()->IsVisible() != 0, c.cancel) << c.kind;
    EXPECT_EQ(panel_->countdownText()->IsVisible() != 0, c.countdown) << c.kind;
    EXPECT_STREQ(panel_->messageLabel()->text(), "对方请求和棋");
  }
  // Without a count-down the panel stays.
  Frames(15, 1000);
  EXPECT_TRUE(panel_->IsVisible());
  EXPECT_TRUE(reports_->seen.empty());

  // An empty text hides the panel whatever its kind. Null does the same, even while a countdown is
  // running, and neither is reported as an answer.
  panel_->ShowMessage("", 2);
  EXPECT_FALSE(panel_->IsVisible());
  panel_->ShowMessage("x", 1);
  panel_->ShowMessage(nullptr, 1);
  EXPECT_FALSE(panel_->IsVisible());
  EXPECT_TRUE(reports_->seen.empty());
}

TEST_F(HitPanelTest, ClosesByItselfAfterTenSecondsReportingNo) {
  panel_->ShowMessage("游戏即将开始", 2);
  std::printf("picture: %s\n", SavePicture("hit-panel").c_str());
  Frames(9, 1000);
  EXPECT_TRUE(panel_->IsVisible());
  // Nine of the ten seconds are gone, so the text says that the panel closes in 1 second.
  EXPECT_EQ(panel_->countdownText()->text(), "1秒后关闭");
  int waited = 9;
  // Steps second by second to find when the panel closes. The limit of 30 keeps a panel that stays
  // open from hanging the test.
  while (panel_->IsVisible() && waited < 30) {
    Frames(1, 1000);
    ++waited;
  }
  EXPECT_FALSE(panel_->IsVisible());
  EXPECT_LE(waited, 12);
  // Running out counts as No: kind 2 with answer 0, although this kind has no Cancel button.
  EXPECT_EQ(reports_->seen, (std::vector<std::tuple<UINT, uint32_t, int>>{{16, 2, 0}}));
  Frames(15, 1000);
  // A closed panel must not report a second time.
  EXPECT_EQ(reports_->seen.size(), 1u);
}

TEST_F(HitPanelTest, OkAndCancelClicksReportAndClose) {
  struct Case {
    uint32_t kind;
    bool ok;
    int answer;
  };
  const Case cases[] = {{1, true, 1}, {4, false, 0}, {3, true, 1}};
  for (const Case& c : cases) {
    // One recorder serves all cases, so the report of the last one is dropped first.
    reports_->seen.clear();
    panel_->ShowMessage("再来一局?", c.kind);
    engine::uiButton* button = c.ok ? panel_->okButton() : panel_->cancelButton();
    // The button's position counts from the panel, which SetUp put at 150, 100 in the root; Click
    // takes root coordinates.
    const int x = 150 + button->GetX() + button->GetWidth() / 2;
    const int y = 100 + button->GetY() + button->GetHeight() / 2;
    Click(x, y);
    EXPECT_FALSE(panel_->IsVisible()) << c.kind;
    EXPECT_EQ(reports_->seen, (std::vector<std::tuple<UINT, uint32_t, int>>{{16, c.kind, c.answer}})) << c.kind;
    Frames(15, 1000);
    EXPECT_EQ(reports_->seen.size(), 1u) << "no late close after a click";
  }
}

}  // namespace
}  // namespace tilematch::client::test
