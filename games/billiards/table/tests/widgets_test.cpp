// The rolling digit, the protect mask, the progress bar, the shaded button
// and the dotted guide line.
#include "billiards/table/controls.h"
#include "billiards/table/gui_ex.h"
#include "billiards/table/protect_mask.h"
#include "billiards/table/rolling_digit.h"
#include "engine/controls/button_codes.h"
#include "engine/surface/surface.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace billiards {
namespace {

// Exercises the table's small controls through a fixture that loads the looks they draw with, then
// drives them by direct calls, by simulated frames or by mouse input sent through the desktop.
// Time moves only through Frames, so a test of a roll or fade states in frames when a change must
// be visible. Button clicks are counted from the notifications gathered in notes_, which is
// cleared before a count begins. The guide line needs no controls: its test passes a recording
// surface to the drawing function and compares the points it receives.
class Widgets : public TableControls {
 protected:
  void SetUp() override {
    TableControls::SetUp();
    // The numbers are width, height and frame count. The tests depend on them: a digit is its own
    // frame index among ten, and the four button frames match states 0 to 3.
    LoadLook("Game.Num", 12, 20, 10);
    LoadLook("Game.SC_HitPower_ProgressBar", 100, 16, 2);
    LoadLook("Game.BtnStart", 60, 24, 4);
    LoadLook("Game.ProtectMask", 200, 200, 1);
  }
};

TEST_F(Widgets, ARollWaitsForTheRunningRollAndEndsShowingTheDigit) {
  auto* digit = Add(new RollingDigit, "数字");
  digit->SetLook("Game.Num");
  EXPECT_EQ(digit->GetWidth(), 12);
  EXPECT_EQ(digit->GetHeight(), 20);
  digit->Show(3);
  EXPECT_FALSE(digit->RollTo(3, 0.1f)) << "the digit it shows";
  ASSERT_TRUE(digit->RollTo(4, 0.1f));  // 5 frames
  EXPECT_FALSE(digit->currentImage()->IsVisible());
  EXPECT_TRUE(digit->outgoingImage()->IsVisible());
  EXPECT_TRUE(digit->incomingImage()->IsVisible());
  EXPECT_EQ(digit->incomingImage()->GetY(), -20) << "the new digit comes from one height above";
  // Two frames here and three below make up the five of the first roll, so the second request
  // arrives in mid-roll and must wait without disturbing it.
  Frames(digit, 2);
  ASSERT_TRUE(digit->RollTo(7, 0.1f)) << "kept while the first one runs";
  EXPECT_TRUE(digit->pending());
  Frames(digit, 3);  // the first roll's movement ends in its fifth frame
  EXPECT_TRUE(digit->currentImage()->IsVisible());
  EXPECT_EQ(digit->currentImage()->GetFrameIndex(), 4);
  EXPECT_FALSE(digit->outgoingImage()->IsVisible());
  EXPECT_TRUE(digit->pending());
  Frames(digit, 1);  // the first frame after it: the kept roll starts
  EXPECT_FALSE(digit->pending());
  EXPECT_EQ(digit->digit(), 7);
  EXPECT_FALSE(digit->currentImage()->IsVisible());
  Frames(digit, 5);
  EXPECT_EQ(digit->currentImage()->GetFrameIndex(), 7);
  EXPECT_TRUE(digit->currentImage()->IsVisible());
  EXPECT_EQ(digit->currentImage()->GetY(), 0);
}

TEST_F(Widgets, TheProtectMaskCoversWhatItIsSizedToWithOneSharedFont) {
  EXPECT_EQ(ProtectMask::font.users(), 0);
  auto* mask = Add(new ProtectMask, "保护");
  auto* second = Add(new ProtectMask, "保护2");
  EXPECT_EQ(ProtectMask::font.users(), 2);
  EXPECT_NE(ProtectMask::font.handle(), 0u);
  mask->SetSize(300, 200);
  EXPECT_EQ(mask->cover()->GetWidth(), 300);
  EXPECT_EQ(mask->cover()->GetHeight(), 200);
  EXPECT_TRUE(mask->cover()->IsStretched());
  // The mask is 200 high, so its middle is 100 and the hint's should be 50. The tolerance of 1
  // absorbs the integer halving of an odd height.
  const int32_t hint_middle = mask->hint()->GetY() + mask->hint()->GetHeight() / 2;
  EXPECT_NEAR(hint_middle, 100 - 50, 1) << "50 pixels above the middle";
  EXPECT_EQ(std::string(mask->hint()->text()->GetText()), ProtectMask::kHint);
  // With FALSE the child is detached but not destroyed, so the test deletes it itself. The user
  // count drops on deletion, and the font handle must outlast every mask but the last.
  shell_->RemoveChild(second, FALSE);
  delete second;
  EXPECT_EQ(ProtectMask::font.users(), 1);
  shell_->RemoveChild(mask, FALSE);
  delete mask;
  EXPECT_EQ(ProtectMask::font.users(), 0);
  EXPECT_EQ(ProtectMask::font.handle(), 0u) << "released with the last mask";
}

TEST_F(Widgets, TheProgressBarClipsAtItsValueAndDragsOnlyWhenDraggable) {
  auto* bar = Add(new uiProgressBar, "进度");
  bar->SetLook("Game.SC_HitPower_ProgressBar");
  bar->SetOrigin(1);
  bar->SetLength(92);
  EXPECT_EQ(bar->GetWidth(), 100);
  struct Value {
    int32_t set, stored, clip;
    const char* text;
  };
  // The clip edge is the origin plus the value's share of the length: 50 gives 1 + 92 * 50 / 100 =
  // 47, and 100 gives 93. A value of -3 is stored as 0, which leaves the edge at the origin.
  for (const Value& v : {Value{50, 50, 47, "50 %"}, Value{-3, 0, 1, "0 %"}, Value{100, 100, 93, "100 %"}}) {
    bar->SetValue(v.set);
    EXPECT_EQ(bar->value(), v.stored);
    EXPECT_EQ(bar->clipRight(), v.clip);
    EXPECT_EQ(bar->progress()->clip().right, v.clip);
    EXPECT_STREQ(bar->text()->text()->GetText(), v.text);
  }
  struct X {
    int32_t x, value;
  };
  // The inverse mapping: x 47 gives (47 - 1) * 100 / 92 = 50. Beyond the right end the result
  // stops at 100, but left of the origin it is -1 rather than 0.
  for (const X& c : {X{0, -1}, X{1, 0}, X{47, 50}, X{93, 100}, X{200, 100}}) EXPECT_EQ(bar->ValueFromX(c.x), c.value) << c.x;
  bar->SetValue(30);
  bar->OnLButton(47, 5, engine::kButtonDown);
  EXPECT_EQ(bar->value(), 30) << "not draggable";
  bar->SetDraggable(TRUE);
  bar->SetResetValue(80);
  bar->OnLButton(47, 5, engine::kButtonDown);
  EXPECT_EQ(bar->value(), 50);
  // By position x 10 would give about 9, so 80 shows that the right button ignores where it was
  // pressed.
  bar->OnRButton(10, 5, engine::kButtonDown);
  EXPECT_EQ(bar->value(), 80) << "the right button sets the reset value";
}

TEST_F(Widgets, TheShadedButtonFadesItsHoverLookAndThenTakesThePendingState) {
  struct Case {
    BOOL shade;
    int32_t hovered;  // the button's frame at once on entering
  };
  // With shading the button keeps frame 0 while the overlay fades and takes frame 1 afterwards;
  // without it frame 1 shows at once. The pending state is 1 from the moment of entering in both
  // cases.
  for (const Case& c : {Case{TRUE, 0}, Case{FALSE, 1}}) {
    auto* button = new uiButtonShade;
    ASSERT_TRUE(button->Create("开始", "Game.BtnStart", &notes_, c.shade));
    ASSERT_TRUE(shell_->AddChild(button, 10, 10));
    ASSERT_NE(button->shade(), nullptr);
    EXPECT_FALSE(button->shade()->IsVisible());
    button->OnMouseEnter();
    EXPECT_EQ(button->GetFrameIndex(), c.hovered);
    EXPECT_EQ(button->shade()->IsVisible(), c.shade);
    EXPECT_EQ(button->pendingState(), 1);
    Frames(button, uiButtonShade::kFadeFrames + 1);
    EXPECT_EQ(button->GetFrameIndex(), 1) << "hover after the fade";
    EXPECT_FALSE(button->shade()->IsVisible());
    button->OnMouseLeave();
    EXPECT_EQ(button->GetFrameIndex(), 0);
    notes_.notes.clear();
    button->OnLButton(1, 1, engine::kButtonClick);
    EXPECT_EQ(notes_.Count(engine::kNotifyButtonClick), 1u);
    button->OnLButton(1, 1, engine::kButtonDoubleClick);
    EXPECT_EQ(notes_.Count(engine::kNotifyButtonClick), 1u) << "a double click is no click unless asked";
    button->SetDoubleClick(TRUE);
    button->OnLButton(1, 1, engine::kButtonDoubleClick);
    EXPECT_EQ(notes_.Count(engine::kNotifyButtonClick), 2u);
    button->SetState(7, TRUE);
    EXPECT_EQ(button->pendingState(), 7) << "any state is kept";
    EXPECT_EQ(button->GetFrameIndex(), 0) << "only 0 to 3 show a frame";
  }
}

// A person's click through the desktop: moved onto the button and pressed
// at once, while its hover look is still fading in, or after some frames.
TEST_F(Widgets, TheShadedButtonTakesAClickWhileItsHoverLookFades) {
  auto* button = new uiButtonShade;
  ASSERT_TRUE(button->Create("开始", "Game.BtnStart", &notes_, TRUE));
  ASSERT_TRUE(shell_->AddChild(button, 10, 10));
  // The button covers x 10 to 70 and y 10 to 34, so (20, 20) is on it and (200, 200) is off it.
  // The three waits press before the fade advances, during it and after it.
  for (int frames : {0, 2, uiButtonShade::kFadeFrames + 1}) {
    notes_.notes.clear();
    MoveMouse(20, 20);
    Frames(shell_, frames);
    Button(platform::user::MouseButton::Left, true);
    Button(platform::user::MouseButton::Left, false);
    EXPECT_EQ(notes_.Count(engine::kNotifyButtonClick), 1u) << frames << " frames after entering";
    MoveMouse(200, 200);
    // Lets the button settle after the mouse has left, so the next pass starts with a fresh entry.
    Frames(shell_, uiButtonShade::kFadeFrames + 1);
  }
}

// A surface stand-in that records the marks of a guide line.
struct Mark {
  int32_t x, y;
  bool operator==(const Mark&) const = default;
};

class MarkRecorder : public engine::ISurface {
 public:
  // Keeps only the start point of each line, so the expected lists hold where marks begin and say
  // nothing of their length, width or colour.
  BOOL DrawLine(const RECT*, int32_t x0, int32_t y0, int32_t, int32_t, uint32_t) override {
    marks.push_back({x0, y0});
    return TRUE;
  }
  std::vector<Mark> marks;
};

TEST(GuideLine, MarksEveryPeriodShiftedByThreePixelsEveryStep) {
  struct Case {
    POINT from, to;
    float time;
    float start_gap, end_gap;
    std::vector<Mark> marks;
  };
  // The shift is 3 pixels per whole step of 0.05, modulo the period of 12: time 0.12 holds two
  // steps, so marks start at 6 and 18, and 30 is left out because it is the line's end. On the
  // slanted line of length 50 the mark at distance 12 falls on (7.2, 9.6), cut to (7, 9). Gaps of
  // 2 and 5 leave the stretch from 2 to 25, so 14 is the last mark, as 26 lies past it.
  const Case cases[] = {
      {{0, 0}, {30, 0}, 0.0f, 0, 0, {{0, 0}, {12, 0}, {24, 0}}},
      {{0, 0}, {30, 0}, 0.05f, 0, 0, {{3, 0}, {15, 0}, {27, 0}}},
      {{0, 0}, {30, 0}, 0.12f, 0, 0, {{6, 0}, {18, 0}}},
      {{0, 0}, {30, 0}, 0.2f, 0, 0, {{0, 0}, {12, 0}, {24, 0}}},  // 12 mod 12
      {{5, 40}, {5, 10}, 0.0f, 0, 0, {{5, 40}, {5, 28}, {5, 16}}},
      {{0, 0}, {30, 40}, 0.0f, 0, 0, {{0, 0}, {7, 9}, {14, 19}, {21, 28}, {28, 38}}},
      {{0, 0}, {30, 0}, 0.0f, 2, 5, {{2, 0}, {14, 0}}},
      {{0, 0}, {30, 0}, 0.0f, 20, 10, {}},  // the gaps take the whole line
  };
  for (const Case& c : cases) {
    MarkRecorder surface;
    GUIEx::DrawGuideLine(&surface, c.from, c.to, c.time, 0.05f, c.start_gap, c.end_gap, 12, 0xFFFFFFFFu, 1);
    EXPECT_EQ(surface.marks, c.marks) << c.to.x << "," << c.to.y << " at " << c.time;
  }
}

}  // namespace
}  // namespace billiards
