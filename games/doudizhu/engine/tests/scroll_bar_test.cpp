// The scroll bar driven through the element dispatch: its size, track
// clicks, range rules, the thumb's drag and the held step button.
#include "doudizhu/engine/scroll_bar/ui_scroll_bar.h"
#include "doudizhu/engine/widgets/widgets.h"
#include "platform/kernel/clock.h"
#include "widget_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace doudizhu::engine {
namespace {

using test::Send;

// Records the (range, position) pairs of the scroll notifications.
class ScrollListener : public GUI {
 public:
  // The bar reports to its parent, which is why the listener serves as the root. The range travels
  // in wparam and the position in lparam; other notifications are left out, so the tests can count
  // the entries.
  void OnNotify(GUI*, int32_t code, WPARAM wparam, LPARAM lparam) override {
    if (code == kNotifyScrollVertical || code == kNotifyScrollHorizontal)
      changes.push_back({code, static_cast<int32_t>(wparam), static_cast<int32_t>(lparam)});
  }
  struct Change {
    int32_t code, range, position;
  };
  std::vector<Change> changes;
};

// Every button of the bar wears the 8 x 6 look; the bar is at (0, 0).
class OlderScrollBarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::LoadButtonLook(); }
  void SetUp() override {
    GetUiState() = UiState{};
    ASSERT_TRUE(root_.Create("root", 200, 120, nullptr, nullptr));
    // Send goes through the element dispatch, which needs to know the root to find the element
    // under the pointer.
    SetRootElement(&root_);
  }
  void TearDown() override {
    // Removal only hands the children over for deletion, and the flush carries it out. Both come
    // before the state is reset, while root_ still exists.
    root_.RemoveAllChildren(1);
    FlushDeletedElements();
    GetUiState() = UiState{};
  }
  uiScrollBar* Make(int32_t vertical, int32_t minimum) {
    ScrollBarStyle style;
    style.vertical = vertical;
    for (char* key : {style.last, style.move, style.next}) std::strcpy(key, "widget.button");
    auto* bar = new uiScrollBar;
    // Create attaches the bar to root_, and from then on it goes with the root's children. A bar
    // that could not be created is deleted here, and the caller gets null.
    if (bar->Create("bar", &style, minimum, &root_) == 0) {
      delete bar;
      return nullptr;
    }
    return bar;
  }
  ScrollListener root_;
};

TEST_F(OlderScrollBarTest, SizeFromTheButtonsAndTheMinimumLength) {
  // The bar is as thick as its buttons and never shorter than the two step buttons together: 2 x 6
  // = 12 when vertical, 2 x 8 = 16 when horizontal. So a minimum of 0 gives 12 and one of 5 gives
  // 16.
  struct Case {
    int32_t vertical, minimum, width, height;
  } cases[] = {{1, 100, 8, 100}, {1, 0, 8, 12}, {0, 50, 50, 6}, {0, 5, 16, 6}};
  for (const Case& c : cases) {
    uiScrollBar* bar = Make(c.vertical, c.minimum);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetWidth(), c.width) << c.minimum;
    EXPECT_EQ(bar->GetHeight(), c.height) << c.minimum;
    // Too short a track for the thumb hides it.
    EXPECT_EQ(bar->GetThumb()->IsVisible(), c.minimum > 18 ? 1 : 0) << c.minimum;
    // Each bar is taken out before the next one is made, so that only one lies at (0, 0).
    root_.RemoveChild(bar, 1);
  }
  // One missing look of the three is enough to make Create fail.
  ScrollBarStyle missing;
  std::strcpy(missing.last, "widget.button");
  std::strcpy(missing.move, "no.such.look");
  std::strcpy(missing.next, "widget.button");
  uiScrollBar bar;
  EXPECT_EQ(bar.Create("bar", &missing, 100, nullptr), 0);
}

TEST_F(OlderScrollBarTest, TrackClicksMoveByAPageWithinTheRange) {
  uiScrollBar* bar = Make(1, 100);
  ASSERT_NE(bar, nullptr);
  bar->SetPos(95);
  // Track 100 - 3 x 6 = 82: the thumb's top at 95 / 100 x 82 + 6 = 83.
  EXPECT_EQ(bar->GetThumb()->GetPosition().y, 83);
  // The thumb covers y 83 to 88 and the lower step button starts at 94, so 91 hits the track below
  // the thumb. A page is 10 here: 95 + 10 is cut to 100. The click at 40, above the thumb, gives
  // 95 - 10 = 85.
  Send(WM_LBUTTONDOWN, 4, 91);
  Send(WM_LBUTTONUP, 4, 91);
  EXPECT_EQ(bar->GetPos(), 100);
  bar->SetPos(95);
  Send(WM_LBUTTONDOWN, 4, 40);
  Send(WM_LBUTTONUP, 4, 40);
  EXPECT_EQ(bar->GetPos(), 85);
  ASSERT_EQ(root_.changes.size(), 2u);
  EXPECT_EQ(root_.changes[0].code, kNotifyScrollVertical);
  EXPECT_EQ(root_.changes[0].range, 100);
  EXPECT_EQ(root_.changes[0].position, 100);
  EXPECT_EQ(root_.changes[1].position, 85);
  EXPECT_EQ(bar->SetPos(-4), 1);
  EXPECT_EQ(bar->GetPos(), 0);
  EXPECT_EQ(root_.changes.size(), 2u) << "SetPos itself does not notify";
}

TEST_F(OlderScrollBarTest, SetRangeTakesOnlyPositiveValuesWithinTheRange) {
  uiScrollBar* bar = Make(1, 100);
  ASSERT_NE(bar, nullptr);
  // The cases build on each other, since all of them run on one bar. A value of 0 or less keeps
  // the old one, and a new page or step is cut to the range as just set: 50 and 40 become 30. A
  // kept value is not cut, so the page stays 100 when the range drops to 20.
  struct Case {
    int32_t range, page, step;
    int32_t want_range, want_page, want_step;
  } cases[] = {{0, 5, 5, 100, 5, 5}, {0, 500, 0, 100, 100, 5}, {20, 0, -1, 20, 100, 5}, {30, 50, 40, 30, 30, 30}};
  for (const Case& c : cases) {
    bar->SetRange(c.range, c.page, c.step);
    EXPECT_EQ(bar->GetRange(), c.want_range);
    EXPECT_EQ(bar->GetPage(), c.want_page);
    EXPECT_EQ(bar->GetStep(), c.want_step);
  }
}

TEST_F(OlderScrollBarTest, DraggingPastTheEndGivesTheRange) {
  uiScrollBar* bar = Make(1, 100);
  ASSERT_NE(bar, nullptr);
  bar->SetRange(50, 10, 1);
  // At position 0 the thumb covers y 6 to 11, so the press at 8 takes hold of it. The pointer then
  // leaves the bar both sideways and downwards, yet the thumb keeps x = 0 and stops at 88, just
  // above the lower step button.
  Send(WM_MOUSEMOVE, 4, 8);
  Send(WM_LBUTTONDOWN, 4, 8);
  Send(WM_MOUSEMOVE, 30, 115);
  root_.UpdateTree(0.033f);
  EXPECT_EQ(bar->GetPos(), 50);
  EXPECT_EQ(bar->GetThumb()->GetScreenPosition().x, 0) << "held at the anchor";
  EXPECT_EQ(bar->GetThumb()->GetScreenPosition().y, 100 - 12);
  ASSERT_FALSE(root_.changes.empty());
  EXPECT_EQ(root_.changes.back().position, 50);
  Send(WM_LBUTTONUP, 30, 115);
}

TEST_F(OlderScrollBarTest, HoldingStepForwardStepsEveryFrameUntilTheRange) {
  // The delay before stepping is measured with the clock, so the test clock is set before the bar
  // exists and moved on by hand, 33 ms for each frame.
  platform::clock::SetTestClock(1000000, 0);
  uiScrollBar* bar = Make(1, 100);
  ASSERT_NE(bar, nullptr);
  bar->SetRange(10, 5, 1);
  Send(WM_MOUSEMOVE, 4, 97);
  Send(WM_LBUTTONDOWN, 4, 97);
  std::vector<int32_t> positions;
  for (int frame = 1; frame <= 30; ++frame) {
    platform::clock::Advance(33);
    root_.UpdateTree(0.033f);
    positions.push_back(bar->GetPos());
  }
  // Frames 1 to 15 are within 500 ms; from frame 16 one step each.
  EXPECT_EQ(positions[14], 0);
  EXPECT_EQ(positions[15], 1);
  EXPECT_EQ(positions[24], 10);
  EXPECT_EQ(positions[29], 10);
  EXPECT_EQ(root_.changes.back().position, 10);
  Send(WM_LBUTTONUP, 4, 97);
  platform::clock::UseRealClock();
}

}  // namespace
}  // namespace doudizhu::engine
