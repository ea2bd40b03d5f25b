// The room toolbar: its command list, the layout from the right edge and
// clicks turned into command notifications, with mouse input injected into
// the room window.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "controls/room_toolbar.h"
#include "engine/controls/edit_ctrl.h"
#include "platform/user/input.h"
#include "mode_room.h"

namespace room_test {
namespace {

using namespace TableRoomOne;
using outside_test::PumpFor;

class RoomToolBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel_ = host_.Open();
    ASSERT_NE(panel_, nullptr);
    frame_ = host_.Attach(panel_);
    ASSERT_NE(frame_, nullptr);
    bar_ = frame_->toolbar();
    ASSERT_NE(bar_, nullptr);
    panel_->Show(TRUE);
    // Wide enough that the side panel lies right of the toolbar's 600 pixels.
    panel_->Move(0, 0, 900, 560);
    frame_->SetSize(900, 560);  // the room's layout is not the toolbar's
    bar_->BringToFront();
    bar_->SetSize(600, 30);
    bar_->SetEventTarget(&recorder_);
  }
  void TearDown() override {
    if (bar_) bar_->SetEventTarget(frame_);
  }
  void Enable(std::initializer_list<uint32_t> commands) {
    for (uint32_t c : commands) {
      bar_->AddCommand(c);
      bar_->SetCommandVisible(c, 1, 0);
    }
    bar_->SetCommandVisible(kCommandExit, 1, 1);
  }
  int X(uint32_t command) { return bar_->GetCommandButton(command)->GetX(); }
  // A left click at a point of the toolbar, through the desktop's input.
  void ClickAt(int x, int y) {
    POINT p{bar_->GetScreenX() + x, bar_->GetScreenY() + y};
    ClientToScreen(panel_->GetWindow(), &p);
    platform::user::InjectMouseMove(p.x, p.y);
    PumpFor(20);
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
    PumpFor(20);
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
    PumpFor(40);
  }

  RoomHost host_;
  TableRoomPanelInterface* panel_ = nullptr;
  MainFrame* frame_ = nullptr;
  RoomToolBar* bar_ = nullptr;
  NotifyRecorder recorder_;
};

TEST_F(RoomToolBarTest, CreatesTheTitleAndTheButtonsWithOnlyTheExitShown) {
  ASSERT_NE(bar_->title(), nullptr);
  EXPECT_STREQ(bar_->title()->GetName(), "房间标题");
  EXPECT_STREQ(bar_->title()->GetText(), " ");
  ASSERT_NE(bar_->join_button(), nullptr);
  EXPECT_STREQ(bar_->join_button()->GetName(), "下拉按钮");
  EXPECT_EQ(bar_->join_button()->arrow_width(), 16);
  // Nothing is enabled yet: no command has a button to hand out.
  EXPECT_EQ(bar_->GetCommandButton(kCommandExit), nullptr);
  bar_->AddCommand(kCommandExit);
  ASSERT_NE(bar_->GetCommandButton(kCommandExit), nullptr);
  EXPECT_TRUE(bar_->GetCommandButton(kCommandExit)->IsVisible());
  bar_->AddCommand(kCommandBank);
  EXPECT_FALSE(bar_->GetCommandButton(kCommandBank)->IsVisible());
  bar_->SetTitle("新手房");
  EXPECT_STREQ(bar_->title()->GetText(), "新手房");
}

TEST_F(RoomToolBarTest, TheCommandListTakesEachKnownCommandOnce) {
  bar_->AddCommand(kCommandFind);
  bar_->AddCommand(kCommandFind);
  bar_->AddCommand(1038);
  bar_->AddCommand(1024);
  bar_->AddCommand(1025);  // accepted, though it has no button
  EXPECT_EQ(bar_->commands(), (std::vector<uint32_t>{kCommandFind, 1025}));
  EXPECT_EQ(bar_->GetCommandButton(1025), nullptr);
  // A command not in the list is neither shown nor laid out.
  bar_->SetCommandVisible(kCommandBank, 1, 1);
  EXPECT_EQ(bar_->GetCommandButton(kCommandBank), nullptr);
}

TEST_F(RoomToolBarTest, LaysTheShownButtonsOutFromTheRightEdge) {
  Enable({kCommandExit, kCommandBank, kCommandFind, kCommandJoin});
  // Widths: exit 30, bank and find 40, join 60.
  EXPECT_EQ(X(kCommandExit), 570);
  EXPECT_EQ(X(kCommandBank), 530);
  EXPECT_EQ(X(kCommandFind), 490);
  EXPECT_EQ(X(kCommandJoin), 430);
  EXPECT_EQ(bar_->title()->GetX(), 8);
  EXPECT_EQ(bar_->title()->GetY(), 8);
  EXPECT_EQ(bar_->title()->GetWidth(), 430 - 8);
  EXPECT_EQ(bar_->title()->GetHeight(), 12);

  // Hiding without relayout leaves the others; with it, those to its left
  // close the gap by its width.
  bar_->SetCommandVisible(kCommandBank, 0, 0);
  EXPECT_EQ(X(kCommandFind), 490);
  bar_->SetCommandVisible(kCommandBank, 0, 1);
  EXPECT_EQ(X(kCommandExit), 570);
  EXPECT_EQ(X(kCommandFind), 490 + 40);
  EXPECT_EQ(X(kCommandJoin), 430 + 40);

  // Without 1036 in the list the exit button still takes the right edge.
  RoomToolBar* bar = bar_;
  bar->SetSize(500, 30);
  EXPECT_EQ(X(kCommandExit), 470);
}

TEST_F(RoomToolBarTest, ClicksBecomeCommandNotifications) {
  Enable({kCommandExit, kCommandFind, kCommandJoin});
  const int join = X(kCommandJoin);
  ClickAt(join + 60 - 5, 12);  // the arrow part
  ClickAt(join + 30, 12);      // the main part
  ClickAt(X(kCommandFind) + 20, 12);
  using Seen = NotifyRecorder::Seen;
  EXPECT_EQ(recorder_.seen, (std::vector<Seen>{{kCommandJoin, 0, 0}, {kCommandJoin, 0, 1}, {kCommandFind, 1, 0}}));
}

TEST_F(RoomToolBarTest, TheJoinButtonShowsThePressedPart) {
  SplitButton* join = bar_->join_button();
  join->OnMouseEnter();
  EXPECT_EQ(join->GetFrameIndex(), SplitButton::kFrameHot);
  join->OnLButton(55, 5, engine::kButtonDown);
  EXPECT_EQ(join->GetFrameIndex(), SplitButton::kFrameArrowPressed);
  join->OnLButton(10, 5, engine::kButtonDown);
  EXPECT_EQ(join->GetFrameIndex(), SplitButton::kFrameMainPressed);
  join->OnLButton(10, 5, engine::kButtonUp);
  EXPECT_EQ(join->GetFrameIndex(), SplitButton::kFrameHot);
  join->OnLButton(10, 5, engine::kButtonReleasedElsewhere);
  EXPECT_EQ(join->GetFrameIndex(), SplitButton::kFrameNormal);
  join->OnMouseLeave();
  EXPECT_EQ(join->GetFrameIndex(), SplitButton::kFrameNormal);
}

}  // namespace
}  // namespace room_test
