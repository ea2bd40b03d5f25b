// The loading panel on the headless desktop: the bar by state, the dots on
// the frozen clock, a second show, the cut corners of its region.
#include "loading/load_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "QrLib/Painter/SkinImage.h"
#include "platform/display/display.h"
#include "skin_support.h"

namespace TableRoomOne {
namespace {

using skin_test::Stored;

// Three distinct colours, so that one pixel tells whether panel, track or fill is on top.
constexpr uint32_t kPanel = 0x203060, kTrack = 0x808080, kFill = 0x30C030;

// Each test gets a panel at a known place, built from plain coloured cells and driven by a clock
// that moves only on Tick.
class LoadPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    skin_test::StartDesktop();
    // The image manager is shared by the whole process, so it is emptied before and after each
    // test to keep cells from leaking into the next.
    QrLib::SkinImageManager::Instance().Clear();
    skin_test::RegisterCells(dir_, "LoadPanel",
                             {{"panelBGL", kPanel, 6, 60},
                              {"panelBGM", kPanel, 4, 60},
                              {"panelBGR", kPanel, 6, 60},
                              {"bgLeft", kTrack, 3, 10},
                              {"bgMid", kTrack, 4, 10},
                              {"bgRight", kTrack, 3, 10},
                              {"bar", kFill, 4, 6}});
    // Stops here when the cells did not load; otherwise the pixel checks would fail without
    // showing why.
    ASSERT_NE(QrLib::SkinImageManager::Instance().GetImage("LoadPanel.bar"), nullptr);
    ASSERT_TRUE(panel_.Create(0));
    ::SetWindowPos(panel_.m_hWnd, 0, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  void TearDown() override {
    panel_.Show(FALSE);
    QrLib::SkinImageManager::Instance().Clear();
  }
  uint32_t Pixel(int x, int y) { return skin_test::PixelOf(panel_.m_hWnd, x, y); }

  // The folder and the clock come before the panel, so they exist when it is built and outlive it.
  skin_test::TempFolder dir_{"loadpanel"};
  skin_test::FrozenClock clock_;
  LoadPanel panel_;
};

TEST_F(LoadPanels, TheBarShowsOnlyWithATotal) {
  panel_.Show(TRUE);
  EXPECT_EQ(panel_.TextWidget().GetText(), "正在连接服务器");
  EXPECT_FALSE(panel_.Bar().IsVisible());
  panel_.SetState("正在获取玩家信息", 40, 10);
  ASSERT_TRUE(panel_.Bar().IsVisible());
  // A quarter of the 200-pixel track, 2 pixels inside.
  const RECT fill = panel_.Bar().GetFillRect();
  // Position 10 of 40 on a 200-pixel track ends at 50; the tolerance of 2 allows for the inset.
  EXPECT_NEAR(fill.right, 200 / 4, 2);
  // The track begins at (30, 42). With the fill ending near 50, x = 40 lies in the fill and x = 90
  // beyond it, both halfway down the 10-pixel height.
  EXPECT_EQ(Pixel(30 + 10, 42 + 5), Stored(kFill));
  EXPECT_EQ(Pixel(30 + fill.right + 10, 42 + 5), Stored(kTrack));
  panel_.SetState("正在进入房间", 40, 41);
  EXPECT_EQ(panel_.Bar().GetPos(), 10) << "a position outside the range is ignored";
  // A null text with a zero total must clear the text and hide the bar, and the pixel under the
  // old fill turns back to the panel's colour.
  panel_.SetState(nullptr, 0, 0);
  EXPECT_FALSE(panel_.Bar().IsVisible());
  EXPECT_EQ(panel_.BaseText(), "");
  EXPECT_EQ(Pixel(30 + 12, 42 + 5), Stored(kPanel));
}

TEST_F(LoadPanels, DotsCountUpToFiveThenStartAgain) {
  panel_.SetState("正在连接房间", 0, 0);
  panel_.Show(TRUE);
  clock_.Tick(500);
  EXPECT_EQ(panel_.TextWidget().GetText(), "正在连接房间.");
  // Showing again restarts the timers: still one dot per half second.
  panel_.Show(TRUE);
  // If the first timer were still running beside the new one, this half second would add two dots
  // and show three.
  clock_.Tick(500);
  EXPECT_EQ(panel_.TextWidget().GetText(), "正在连接房间..");
  clock_.Tick(3 * 500);
  EXPECT_EQ(panel_.Dots(), ".....");
  clock_.Tick(500);
  EXPECT_EQ(panel_.TextWidget().GetText(), "正在连接房间") << "six ticks in all: no dots again";
  clock_.Tick(500);
  panel_.Show(FALSE);
  // Four more intervals pass here; a running timer would have taken the single dot to five.
  clock_.Tick(2000);
  EXPECT_EQ(panel_.Dots(), ".") << "hidden, the dots stand still";
}

// The two opposite corner pixels lie outside the region, while (3, 3) is already inside it, so the
// cut is only a few pixels deep.
TEST_F(LoadPanels, TheRegionCutsTheCorners) {
  panel_.Show(TRUE);
  EXPECT_EQ(Pixel(LoadPanel::kWidth / 2, 5), Stored(kPanel));
  EXPECT_NE(Pixel(0, 0), Stored(kPanel));
  EXPECT_NE(Pixel(LoadPanel::kWidth - 1, LoadPanel::kHeight - 1), Stored(kPanel));
  EXPECT_EQ(Pixel(3, 3), Stored(kPanel));
  ASSERT_TRUE(platform::display::SaveWindowPng(panel_.m_hWnd, std::string(ROOM_TEST_PICTURES) + "/load_panel.png"));
}

}  // namespace
}  // namespace TableRoomOne

namespace TableRoomOne {
namespace {

TEST_F(LoadPanels, TheControllersViewShowsTheTextsAndKeepsTheDotsRunning) {
  LoadPanelView view;
  // Without an attached panel the call must do nothing, rather than reach through a null pointer.
  view.ShowText("ignored without a panel", 0, 0);
  view.Attach(&panel_);
  view.ShowText("正在获取玩家信息", 20, 0);
  EXPECT_TRUE(::IsWindowVisible(panel_.m_hWnd));
  EXPECT_TRUE(panel_.Bar().IsVisible());
  clock_.Tick(500);
  view.ShowText("正在获取玩家信息", 20, 5);  // a batch goes on: the panel stays as it is
  clock_.Tick(500);
  // Two ticks give two dots although ShowText ran between them: the second call moved the bar from
  // 0 to 5 and did not reset the count.
  EXPECT_EQ(panel_.TextWidget().GetText(), "正在获取玩家信息..");
  EXPECT_EQ(panel_.Bar().GetPos(), 5);
  view.Hide();
  EXPECT_FALSE(::IsWindowVisible(panel_.m_hWnd));
}

}  // namespace
}  // namespace TableRoomOne
