// The scroll bar of this line in a headless window: its codes, range rules,
// thumb placement, the held arrow on the test clock and the track press at
// the thumb's top edge.
#include "engine/controls/button.h"
#include "engine/controls/scroll_bar.h"
#include "kernel_window.h"
#include "platform/kernel/clock.h"
#include "solid_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class LineScrollBar : public test::KernelWindow {
 protected:
  LineScrollBar() { height_ = 200; }
  void SetUp() override {
    KernelWindow::SetUp();
    // A skip in the base SetUp returns only from that function, so it is checked again here before
    // any resource is loaded.
    if (IsSkipped()) return;
    for (int frames : {11, 12, 13}) test::SolidAnimation("LineScroll" + std::to_string(frames), frames, 10, 10);
  }
  // A vertical bar at (150, 0) of 10 x 10 parts; null when refused.
  uiScrollBar* Make(int frames, int32_t length) {
    // style_ keeps only a pointer into name_, so the string is a member; the next Make rewrites
    // both.
    name_ = "LineScroll" + std::to_string(frames);
    style_.vertical = 1;
    style_.animation = name_.c_str();
    auto* bar = new uiScrollBar;
    // A refused bar was never added to the window, so it is deleted here.
    if (!bar->Create("bar", style_, length, &notes_)) {
      delete bar;
      return nullptr;
    }
    EXPECT_TRUE(kernel_->AddChild(bar, 150, 0));
    return bar;
  }
  std::string name_;
  ScrollBarStyle style_;
};

TEST_F(LineScrollBar, CodesOfThisLine) {
  EXPECT_EQ(kNotifyHScroll, 544u);
  EXPECT_EQ(kNotifyVScroll, 545u);
}

TEST_F(LineScrollBar, StripsOfTwelveAndThirteenFrames) {
  EXPECT_EQ(Make(11, 100), nullptr) << "eleven frames are refused";
  uiScrollBar* plain = Make(12, 100);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetBack(), nullptr);
  uiScrollBar* backed = Make(13, 100);
  ASSERT_NE(backed, nullptr);
  ASSERT_NE(backed->GetBack(), nullptr);
  EXPECT_EQ(backed->GetNextChild(nullptr), backed->GetBack()) << "drawn first";
}

TEST_F(LineScrollBar, SetRangeCases) {
  struct Case {
    int32_t range, page, step, startPos;
    int32_t wantRange, wantPage, wantStep, wantPos;
    bool live;
  };
  // Range 0 zeroes everything and switches the thumb and arrows off. Otherwise the page is cut to
  // the range (100 to 50), the step is held between 1 and the page (0 to 1, 9 to 5) and a position
  // past the range is pulled back (30 to 20).
  const Case cases[] = {
      {0, 10, 1, 30, 0, 0, 0, 0, false},
      {50, 100, 0, 0, 50, 50, 1, 0, true},
      {5, 10, 9, 0, 5, 5, 5, 0, true},
      {20, 10, 1, 30, 20, 10, 1, 20, true},
  };
  uiScrollBar* bar = Make(12, 130);
  ASSERT_NE(bar, nullptr);
  for (const Case& c : cases) {
    // Range 100 comes first so that a start position of 30 fits, and the second SetRange has to
    // cut it.
    bar->SetRange(100, 10, 1);
    bar->SetPos(c.startPos);
    bar->SetRange(c.range, c.page, c.step);
    SCOPED_TRACE(c.range);
    EXPECT_EQ(bar->GetRange(), c.wantRange);
    EXPECT_EQ(bar->GetPage(), c.wantPage);
    EXPECT_EQ(bar->GetStep(), c.wantStep);
    EXPECT_EQ(bar->GetPos(), c.wantPos);
    EXPECT_EQ(bar->GetThumb()->IsVisible() != 0, c.live);
    EXPECT_EQ(bar->GetLastButton()->IsEnable() != 0, c.live);
    EXPECT_EQ(bar->GetNextButton()->IsEnable() != 0, c.live);
  }
}

TEST_F(LineScrollBar, ThumbSitsAlongTheTrack) {
  uiScrollBar* bar = Make(12, 130);  // 100-pixel track between 10-pixel arrows and thumb
  ASSERT_NE(bar, nullptr);
  bar->SetRange(100, 10, 1);
  bar->SetPos(25);
  // Range 100 on a 100-pixel track makes one unit one pixel, counted from below the 10-pixel
  // arrow.
  EXPECT_EQ(bar->GetThumb()->GetY(), 10 + 25);
  EXPECT_EQ(bar->GetNextButton()->GetY(), 120);
  EXPECT_EQ(notes_.Count(kNotifyVScroll), 0u) << "SetPos does not notify";
}

TEST_F(LineScrollBar, APressAtTheThumbsTopNotifiesWithoutMoving) {
  uiScrollBar* bar = Make(12, 130);
  ASSERT_NE(bar, nullptr);
  bar->SetRange(100, 20, 1);
  bar->SetPos(50);
  const int32_t top = bar->GetThumb()->GetY();
  // The bar is called directly, so the press bypasses the thumb. Its y is compared with the
  // thumb's top: equal leaves 50, one below adds the page of 20 for 70, and one above the old top,
  // now well above the moved thumb, takes 20 off again.
  bar->OnLButton(5, top, kButtonDown);
  bar->OnLButton(5, top + 1, kButtonDown);
  bar->OnLButton(5, top - 1, kButtonDown);
  EXPECT_EQ(notes_.Of(kNotifyVScroll), (std::vector<WPARAM>{50, 70, 50}));
  EXPECT_EQ(notes_.Count(kNotifyLButton), 3u) << "every press goes on to the element's handling";
  bar->SetRange(0, 0, 0);
  notes_.notes.clear();
  bar->OnLButton(5, 50, kButtonDown);
  EXPECT_EQ(notes_.Count(kNotifyVScroll), 0u) << "an empty bar does not move";
}

TEST_F(LineScrollBar, AHeldArrowRepeatsUpToTheRange) {
  uiScrollBar* bar = Make(12, 130);
  ASSERT_NE(bar, nullptr);
  bar->SetRange(10, 5, 1);
  DWORD pressed = 0;
  // (155, 125) is the middle of the lower arrow, which starts at y 120. The fourth step keeps the
  // button down until 1000 ms have passed.
  EXPECT_TRUE(RunSteps({
      MouseTo(155, 125),
      [&] { pressed = GetTickCount(); },
      LeftButton(true),
      [&]() -> bool { return GetTickCount() - pressed >= 1000; },
      LeftButton(false),
  }));
  const std::vector<WPARAM> moves = notes_.Of(kNotifyVScroll);
  // Steps of 1 from 0 take ten notices to reach 10; the other two are repeats at the range.
  ASSERT_GE(moves.size(), 12u) << "a click and its repeats";
  EXPECT_EQ(moves.front(), 1u);
  for (size_t i = 1; i < moves.size(); ++i) EXPECT_GE(moves[i], moves[i - 1]);
  EXPECT_EQ(moves.back(), 10u);
  EXPECT_EQ(moves[moves.size() - 2], 10u) << "notified again at the range";
  EXPECT_EQ(bar->GetPos(), 10);
}

}  // namespace
}  // namespace engine
