// Buttons, push buttons, the scroll bar and the frame-look control in a
// headless engine window, with looks made of solid colours; the class
// records of the controls.
#include "controls_window.h"
#include "engine/controls/button.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/controls/paint_ctrl.h"
#include "engine/controls/scroll_bar.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/style_layout.h"
#include "engine/controls/text_ctrl.h"
#include "engine/resource/resource_manager.h"
#include "platform/kernel/clock.h"
#include "resource_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// One generated frame; tests keep the same list beside the control, so they know which colour a
// pixel must have.
struct Solid {
  uint32_t colour;  // 0xRRGGBB
  int32_t width;
  int32_t height;
};

// An animation resource whose frames are solid textures of their own;
// made once per process (the resource manager outlives the tests).
void SolidAnimation(const std::string& name, const std::vector<Solid>& frames) {
  // A name that is already loaded keeps its first frames, so a name must come with the same list
  // wherever it is used. TestCapsAcross, for one, is asked for by two tests.
  if (ResourceExists(kResourceAnimation, name.c_str())) return;
  std::vector<test::BinaryFrame> records;
  for (size_t i = 0; i < frames.size(); ++i) {
    const Solid& f = frames[i];
    std::string texture = name + "_" + std::to_string(i);
    // Splits the colour into red, green and blue bytes: 0x102030 gives 0x10, 0x20 and 0x30. Red is
    // shifted without a mask, so the colour should have nothing above bit 23.
    std::string png = test::SolidPng(f.width, f.height, f.colour >> 16, (f.colour >> 8) & 0xFF, f.colour & 0xFF);
    // ASSERT_TRUE returns only from this helper, which is why the helper is void; the calling test
    // runs on with the failure recorded.
    ASSERT_TRUE(LoadResource(kResourceTexture, texture.c_str(), png.data(), static_cast<DWORD>(png.size())));
    test::BinaryFrame record;
    // The texture is loaded under its plain name, but the frame record refers to it with the
    // _GLOBAL. prefix.
    record.texture = "_GLOBAL." + texture;
    record.width = f.width;
    record.height = f.height;
    record.alpha = 255;
    records.push_back(record);
  }
  std::string data = test::EncodeBinaryAnimation(0, 0, 0, records);
  ASSERT_TRUE(LoadResource(kResourceAnimation, name.c_str(), data.data(), static_cast<DWORD>(data.size())));
}

// Gives each look its own colour by stepping the red byte by 0x20: look 0 is 0x102030, look 1 is
// 0x302030, look 7 is 0xF02030. Eight looks are as many as fit in 0xRRGGBB, so pixel checks should
// stay within them.
std::vector<Solid> Looks(int count, int32_t width, int32_t height) {
  std::vector<Solid> out;
  for (int i = 0; i < count; ++i) out.push_back(Solid{0x102030u + 0x200000u * static_cast<uint32_t>(i), width, height});
  return out;
}

// Gives the button tests a four-look animation for uiButton and a two-look one for uiPushButton.
// Notifications of the controls made here are recorded in notes_, which the tests read back by
// code.
class Buttons : public test::ControlsWindow {
 protected:
  void SetUp() override {
    ControlsWindow::SetUp();
    // A skip inside the base SetUp returns only from that function, so it has to be asked for here
    // before the rest of the set-up runs.
    if (IsSkipped()) return;
    SolidAnimation("TestButton", Looks(4, 20, 10));
    SolidAnimation("TestPush", Looks(2, 20, 10));
  }
  // EXPECT rather than ASSERT, because ASSERT cannot leave a function that returns a value. The
  // button takes its size from its animation, 20 x 10.
  uiButton* MakeButton(int32_t x, int32_t y) {
    auto* b = new uiButton;
    EXPECT_TRUE(b->Create("button", "TestButton", &notes_));
    EXPECT_TRUE(shell_->AddChild(b, x, y));
    return b;
  }
  // The position is relative to the parent: in a row placed at x = 10, a push button at 25 covers
  // screen columns 35 to 54.
  uiPushButton* MakePush(GUI* parent, int32_t x, int32_t group) {
    auto* b = new uiPushButton;
    EXPECT_TRUE(b->Create("push", "TestPush", &notes_));
    EXPECT_TRUE(parent->AddChild(b, x, 0));
    b->SetGroup(group);
    return b;
  }
};

TEST_F(Buttons, LooksFollowTheMouseAndTheEnabledFlag) {
  uiButton* b = MakeButton(20, 20);
  EXPECT_EQ(b->GetWidth(), 20) << "sized to its look";
  const std::vector<Solid> looks = Looks(4, 20, 10);
  // Frames are run first so that the pixel shows the state just set. Both the frame index and the
  // drawn colour must agree; (25, 25) lies inside the button, which covers (20, 20) to (40, 30).
  // The look constants serve directly as indexes into the list of colours.
  auto shows = [&](int look) {
    Frames();
    return b->GetFrameIndex() == look && Pixel(25, 25) == looks[static_cast<size_t>(look)].colour;
  };
  EXPECT_TRUE(shows(kButtonLookNormal));
  MouseTo(25, 25);
  EXPECT_TRUE(shows(kButtonLookHover));
  LeftButton(true);
  EXPECT_TRUE(shows(kButtonLookPressed));
  LeftButton(false);
  EXPECT_TRUE(shows(kButtonLookHover));
  EXPECT_EQ(notes_.Of(kNotifyButtonClick), (std::vector<WPARAM>{1})) << "a click sends the enabled flag";
  MouseTo(150, 100);
  EXPECT_TRUE(shows(kButtonLookNormal));
  b->SetEnable(FALSE);
  EXPECT_TRUE(shows(kButtonLookDisabled));
  ClickAt(25, 25);
  EXPECT_EQ(b->GetFrameIndex(), kButtonLookDisabled);
  EXPECT_EQ(notes_.Count(kNotifyButtonClick), 1u) << "a disabled button ignores clicks";
  // The mouse still rests at (25, 25) after the ignored click, so enabling goes straight to the
  // hover look with no further mouse move.
  b->SetEnable(TRUE);
  EXPECT_EQ(b->GetFrameIndex(), kButtonLookHover) << "enabled under the mouse";
}

TEST_F(Buttons, AHeldButtonRepeatsAfterHalfASecond) {
  uiButton* b = MakeButton(20, 20);
  b->SetAutoRepeat(TRUE);
  MouseTo(25, 25);
  // Read before the press, so the measured delay can only come out longer than the real one and
  // slow scheduling cannot fail the check below.
  const DWORD pressed = GetTickCount();
  LeftButton(true);
  // Runs past the half second and leaves about 300 ms in which at least two repeats must arrive.
  test::PumpFor(800);
  // Read before the button goes up, so the loop can leave out the ordinary click that the release
  // itself sends.
  const DWORD released = GetTickCount();
  LeftButton(false);
  size_t repeats = 0;
  for (const auto& n : notes_.notes) {
    if (n.code != kNotifyButtonClick || n.tick >= released) continue;
    EXPECT_GE(n.tick - pressed, uiButton::kRepeatDelayMs) << "none in the first half second";
    ++repeats;
  }
  EXPECT_GE(repeats, 2u) << "repeated on the updates after it";
}

// The row starts at (10, 60), so a covers columns 10 to 29, b 35 to 54, c 60 to 79 and free 85 to
// 104. The clicks at x = 15 and x = 90 therefore hit a and free.
TEST_F(Buttons, CheckingAGroupedButtonUnchecksOnlyItsGroupUnderItsParent) {
  GUI* row = AddElement<GUI>("row", 10, 60, 120, 10);
  GUI* other = AddElement<GUI>("other", 10, 80, 120, 10);
  uiPushButton* a = MakePush(row, 0, 3);
  uiPushButton* b = MakePush(row, 25, 3);
  uiPushButton* c = MakePush(row, 50, 4);
  uiPushButton* d = MakePush(other, 0, 3);
  uiPushButton* free = MakePush(row, 75, uiPushButton::kNoGroup);
  // These three are checked from code. As one group notification is expected after the click on a,
  // this also shows that SetCheck sends none, and neither does the unchecking of b.
  b->SetCheck(TRUE);
  c->SetCheck(TRUE);
  d->SetCheck(TRUE);
  ClickAt(15, 65);
  EXPECT_TRUE(a->GetCheck());
  EXPECT_FALSE(b->GetCheck());
  EXPECT_EQ(b->GetFrameIndex(), 0);
  EXPECT_TRUE(c->GetCheck()) << "another group";
  EXPECT_TRUE(d->GetCheck()) << "another parent";
  EXPECT_EQ(notes_.Of(kNotifyGroupButtonChanged), (std::vector<WPARAM>{1}));
  // A group keeps its checked button: clearing it from code has no effect, and only checking
  // another member would move the mark.
  a->SetCheck(FALSE);
  EXPECT_TRUE(a->GetCheck()) << "a grouped button is not unchecked";
  ClickAt(90, 65);
  ClickAt(90, 65);
  EXPECT_EQ(notes_.Of(kNotifyPushButtonChanged), (std::vector<WPARAM>{1, 0})) << "an ungrouped one toggles";
  EXPECT_EQ(free->GetFrameIndex(), 0);
}

class ScrollBar : public test::ControlsWindow {
 protected:
  void SetUp() override {
    ControlsWindow::SetUp();
    if (IsSkipped()) return;
    // One frame too few, exactly enough, and one extra for the back.
    for (int frames : {11, 12, 13}) SolidAnimation("TestScroll" + std::to_string(frames), Looks(frames, 10, 10));
  }
  // Returns null when Create refuses the style. The bar has no parent at that point, so it is
  // deleted here; once added to the shell it is left alone by the tests.
  uiScrollBar* Make(int frames, int32_t x, int32_t length, int32_t vertical = 1) {
    auto* bar = new uiScrollBar;
    std::string name = "TestScroll" + std::to_string(frames);
    ScrollBarStyle style;
    style.vertical = vertical;
    style.animation = name.c_str();
    if (!bar->Create("bar", style, length, &notes_)) {
      delete bar;
      return nullptr;
    }
    EXPECT_TRUE(shell_->AddChild(bar, x, 0));
    return bar;
  }
};

// The parts are 10 pixels high in a bar of length 100. The back arrow takes 0 to 10, the next
// arrow 90 to 100, and the optional back fills the 80 pixels between them.
TEST_F(ScrollBar, CreationNeedsTwelveFramesAndTakesTheThirteenthAsBack) {
  EXPECT_EQ(Make(11, 0, 100), nullptr);
  uiScrollBar* plain = Make(12, 150, 100);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetBack(), nullptr);
  EXPECT_EQ(plain->GetWidth(), 10);
  EXPECT_EQ(plain->GetHeight(), 100);
  EXPECT_STREQ(plain->GetLastButton()->GetName(), "SBTN_LAST");
  EXPECT_STREQ(plain->GetThumb()->GetName(), "SBTN_MOVE");
  EXPECT_STREQ(plain->GetNextButton()->GetName(), "SBTN_NEXT");
  EXPECT_EQ(plain->GetThumb()->GetFrameIndex(), 0);
  EXPECT_EQ(plain->GetNextButton()->GetY(), 90);
  uiScrollBar* backed = Make(13, 170, 100);
  ASSERT_NE(backed, nullptr);
  ASSERT_NE(backed->GetBack(), nullptr);
  EXPECT_STREQ(backed->GetBack()->GetName(), "SBACK");
  EXPECT_FALSE(backed->GetBack()->IsEnabled()) << "no mouse input";
  // Passing null asks for the first child, and the first child is the lowest in drawing order.
  EXPECT_EQ(backed->GetNextChild(nullptr), backed->GetBack()) << "below the other parts";
  EXPECT_EQ(backed->GetBack()->GetY(), 10);
  EXPECT_EQ(backed->GetBack()->GetHeight(), 80);
}

TEST_F(ScrollBar, RangeAndPositionAreClamped) {
  uiScrollBar* bar = Make(12, 150, 100);
  ASSERT_NE(bar, nullptr);
  bar->SetPos(30);
  // The arguments are range, page and step. With a range of 0 there is nothing to scroll: position
  // and page fall to 0, all three parts are disabled and the thumb is hidden.
  bar->SetRange(0, 5, 1);
  EXPECT_EQ(bar->GetPos(), 0);
  EXPECT_EQ(bar->GetPage(), 0);
  EXPECT_FALSE(bar->GetLastButton()->IsEnable());
  EXPECT_FALSE(bar->GetThumb()->IsEnable());
  EXPECT_FALSE(bar->GetNextButton()->IsEnable());
  EXPECT_FALSE(bar->GetThumb()->IsVisible());
  // A page of 80 is cut to the range of 50, and a step of 0 is raised to 1 so that the arrows
  // still move.
  bar->SetRange(50, 80, 0);
  EXPECT_EQ(bar->GetPage(), 50);
  EXPECT_EQ(bar->GetStep(), 1);
  EXPECT_TRUE(bar->GetThumb()->IsEnable());
  EXPECT_TRUE(bar->SetPos(55));
  EXPECT_EQ(bar->GetPos(), 50) << "the range, not range - page";
  // The thumb travels from 10 to 80: the track ends at 90 and the thumb itself is 10 high, so the
  // last position puts its top at 80.
  EXPECT_EQ(bar->GetThumb()->GetY(), 80);
  bar->SetPos(-3);
  EXPECT_EQ(bar->GetPos(), 0);
  EXPECT_EQ(bar->GetThumb()->GetY(), 10);
}

TEST_F(ScrollBar, ArrowsTrackAndThumbScroll) {
  uiScrollBar* bar = Make(12, 150, 100);
  ASSERT_NE(bar, nullptr);
  // The thumb has 70 pixels of travel for a range of 70, so one pixel is one position. An arrow
  // moves by the step of 3 and a click in the track by the page of 20: 0, 3, 23, then back to 20.
  bar->SetRange(70, 20, 3);
  ClickAt(155, 95);  // forward arrow
  EXPECT_EQ(bar->GetPos(), 3);
  ClickAt(155, 70);  // the track below the thumb
  EXPECT_EQ(bar->GetPos(), 23);
  ClickAt(155, 5);  // back arrow
  EXPECT_EQ(bar->GetPos(), 20);
  EXPECT_EQ(notes_.Of(kNotifyVScroll), (std::vector<WPARAM>{3, 23, 20}));

  // Drops the arrow and track scrolls so that the list below holds the drag alone.
  notes_.notes.clear();
  const int32_t thumb = bar->GetThumb()->GetScreenY();
  MouseTo(155, thumb + 5);
  LeftButton(true);
  // The last move goes to y = 300, far below the bar's end at 100, to show that the drag stops at
  // the end of the track.
  for (int y : {thumb + 15, thumb + 40, 300}) MouseTo(155, y);
  LeftButton(false);
  EXPECT_EQ(bar->GetPos(), 70) << "the end of the track is the range";
  EXPECT_EQ(bar->GetThumb()->GetScreenX(), 150) << "kept on its axis";
  std::vector<WPARAM> moves = notes_.Of(kNotifyVScroll);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), 70u);
  for (size_t i = 1; i < moves.size(); ++i) EXPECT_NE(moves[i], moves[i - 1]) << "one per change";
}

class StyleCtrl : public test::ControlsWindow {
 protected:
  // The style number is set before the control is added to the shell; for three pieces 0 lays them
  // across and 1 down.
  uiStyleCtrl* Make(const char* look, int32_t x, int32_t y, int32_t w, int32_t h, int32_t style) {
    auto* s = new uiStyleCtrl;
    EXPECT_TRUE(s->CreateWithAnimation("style", look, w, h, &notes_, 0));
    s->SetStyle(style);
    EXPECT_TRUE(shell_->AddChild(s, x, y));
    return s;
  }
  // Every pixel of the rectangle has the colour.
  ::testing::AssertionResult Filled(const RECT& r, uint32_t colour) {
    // Right and bottom are outside the rectangle, as usual for a RECT. The scan stops at the first
    // wrong pixel and reports it in hex; an empty rectangle succeeds without reading any.
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (Pixel(x, y) != colour)
          return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex << Pixel(x, y);
    return ::testing::AssertionSuccess();
  }
};

// Both elements are 60 long with caps of 5 and 7, which leaves 48 for a middle piece that is only
// 4 long: across, the middle runs from 15 to 63 and the far cap from 63 to 70.
TEST_F(StyleCtrl, ThreePiecesKeepTheCapsAndStretchTheMiddle) {
  SolidAnimation("TestCapsAcross", {{0xFF0000, 5, 8}, {0x00FF00, 4, 8}, {0x0000FF, 7, 8}});
  SolidAnimation("TestCapsDown", {{0xFF0000, 8, 5}, {0x00FF00, 8, 4}, {0x0000FF, 8, 7}});
  Make("TestCapsAcross", 10, 10, 60, 8, 0);
  Make("TestCapsDown", 100, 10, 8, 60, 1);
  Frames();
  EXPECT_TRUE(Filled({10, 10, 15, 18}, 0xFF0000));
  EXPECT_TRUE(Filled({15, 10, 63, 18}, 0x00FF00));
  EXPECT_TRUE(Filled({63, 10, 70, 18}, 0x0000FF));
  EXPECT_TRUE(Filled({100, 10, 108, 15}, 0xFF0000));
  EXPECT_TRUE(Filled({100, 15, 108, 63}, 0x00FF00));
  EXPECT_TRUE(Filled({100, 63, 108, 70}, 0x0000FF));
  EXPECT_EQ(Pixel(70, 12), 0u) << "nothing beyond the element";
}

TEST_F(StyleCtrl, MovingAndSizingRedrawsTheWholeFrame) {
  SolidAnimation("TestCapsAcross", {{0xFF0000, 5, 8}, {0x00FF00, 4, 8}, {0x0000FF, 7, 8}});
  uiStyleCtrl* bar = Make("TestCapsAcross", 10, 10, 60, 8, 0);
  Frames();
  bar->SetPosition(10, 40);
  Frames();
  EXPECT_TRUE(Filled({10, 10, 70, 18}, 0)) << "the old place is cleared";
  EXPECT_TRUE(Filled({15, 40, 63, 48}, 0x00FF00));
  // Twenty pixels wider, all of which go to the middle: it now ends at 83 instead of 63, and the
  // right cap moves to 83 to 90 without changing its width.
  bar->SetSize(80, 8);
  Frames();
  EXPECT_TRUE(Filled({15, 40, 83, 48}, 0x00FF00));
  EXPECT_TRUE(Filled({83, 40, 90, 48}, 0x0000FF));
}

TEST_F(StyleCtrl, NinePiecesFillTheirRectangles) {
  // Corners and edges of one column share a width, of one row a height.
  const int32_t widths[3] = {3, 2, 5}, heights[3] = {4, 2, 6};
  std::vector<Solid> pieces;
  for (int i = 0; i < 9; ++i)
    pieces.push_back(Solid{0x100000u * static_cast<uint32_t>(i + 1) + 0x40, widths[i % 3], heights[i / 3]});
  SolidAnimation("TestNine", pieces);
  Make("TestNine", 20, 20, 100, 60, 0);
  Frames();
  SIZE sizes[9];
  for (int i = 0; i < 9; ++i) sizes[i] = SIZE{pieces[i].width, pieces[i].height};
  RECT rects[9];
  // The expected rectangles come from the layout function itself, which StyleLayout checks against
  // fixed numbers; this test covers only the drawing into them. The centre piece, for example,
  // gets (23, 24) to (115, 74).
  ASSERT_TRUE(LayoutStylePieces(9, 0, RECT{20, 20, 120, 80}, sizes, rects));
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(Filled(rects[i], pieces[i].colour)) << "piece " << i;
}

// The layout function accepts no count of five, so no frame is built. Only frame 0 appears, at
// (10, 10) to (20, 16), and the rest of the 40 x 30 element stays background.
TEST_F(StyleCtrl, FiveFramesDrawLikeAPlainElement) {
  SolidAnimation("TestFive", Looks(5, 10, 6));
  Make("TestFive", 10, 10, 40, 30, 0);
  Frames();
  EXPECT_TRUE(Filled({10, 10, 20, 16}, Looks(5, 10, 6)[0].colour)) << "the current frame at its own size";
  EXPECT_EQ(Pixel(30, 30), 0u);
}

// The controls are only constructed, never created or added, so this needs no window.
TEST(ControlRecords, NameTheirClassWithGuiAsBase) {
  uiTextCtrl text;
  uiEditCtrl edit;
  uiStyleCtrl style;
  uiPaintCtrl paint;
  uiButton button;
  uiPushButton push;
  uiScrollBar bar;
  const struct {
    GUI* element;
    const char* name;
  } cases[] = {{&text, "uiTextCtrl"},   {&edit, "uiEditCtrl"},     {&style, "uiStyleCtrl"}, {&paint, "uiPaintCtrl"},
               {&button, "uiButton"}, {&push, "uiPushButton"}, {&bar, "uiScrollBar"}};
  for (const auto& c : cases) {
    const EngineTypeInfo* info = c.element->GetTypeInfo();
    EXPECT_STREQ(info->className, c.name);
    // Each control names GUI directly as its base, the push button and the scroll bar included.
    EXPECT_EQ(info->base, &GUI::kTypeInfo) << c.name;
    EXPECT_GE(info->objectSize, sizeof(GUI)) << c.name;
    EXPECT_TRUE(c.element->IsKindOf(&GUI::kTypeInfo)) << c.name;
  }
  EXPECT_TRUE(button.IsKindOf(&uiButton::kTypeInfo));
  // The push button's record leads straight to GUI, so the search up the bases never meets
  // uiButton. Code that wants both kinds must ask for each.
  EXPECT_FALSE(push.IsKindOf(&uiButton::kTypeInfo));
}

}  // namespace
}  // namespace engine
