// The outlined text's pictures with the pinned font, and the floating
// texts and the text clock on the test clock, on a headless shell.
#include "chess/controls/border_font.h"
#include "chess/controls/floating_text.h"
#include "gui_fixture.h"
#include "looks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chess::controls {
namespace {

using ::chess::engine::test::Recorder;

// The label tests render a text over a plain grey background and judge it by the pixels that are
// no longer grey. The floating tests need no pixels: they move the test clock, update the shell's
// children and read positions, opacities, queue and pool counts. Text movement advances by
// updates, while the queue and the text clock go by milliseconds, so Frame takes the time as an
// argument and can also run an update without any.
constexpr uint32_t kGrey = 0x808080, kWhite = 0xFFFFFF, kBlack = 0x000000;

class Labels : public ::chess::engine::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakeWindow(300, 120);
    test::LoadSolidLook("Grey", 300, 120, 1, kGrey);
    GUI* back = new GUI;
    ASSERT_TRUE(back->CreateWithAnimation("back", "Grey", 0, 0, nullptr, 0));
    ASSERT_TRUE(shell()->AddChild(back, 0, 0));
    label_ = new uiBorderFontDraw;
    ASSERT_TRUE(label_->Create("label", 200, 40, nullptr, 0));
    // At (20, 20) with 200 x 40 the label's centre is at (120, 40) in the window, which the checks
    // below use.
    ASSERT_TRUE(back->AddChild(label_, 20, 20));
  }
  // The drawn text's box in the window.
  RECT Ink() {
    // The picture has to be drawn before the window is read. Without any text pixels the box comes
    // back with right at 0.
    shell()->Render();
    return test::InkBox(window_, RECT{0, 0, 300, 120}, kGrey);
  }
  // The tolerance admits pixels near the colour, as smoothed glyph edges may leave no exact match.
  // The default asks for the exact colour.
  bool Shows(uint32_t rgb, uint32_t tolerance = 0) {
    return test::HasPixel(window_, RECT{0, 0, 300, 120}, rgb, tolerance);
  }
  uiBorderFontDraw* label_ = nullptr;
};

TEST_F(Labels, TheOutlinedTextAndWhereItSits) {
  EXPECT_EQ(Ink().right, 0) << "an empty text leaves the control transparent";

  ASSERT_TRUE(label_->SetColors(0xFFFFFFFFu, 0xFF000000u));
  ASSERT_TRUE(label_->SetText("Wg8", 36, 10, 0));
  RECT box = Ink();
  SavePicture("border_font_left.png");
  // The label's 20 plus the text's offset of 10, less one pixel of outline, gives 29.
  EXPECT_NEAR(box.left, 20 + 10 - 1, 1) << "from offset x, outline included";
  EXPECT_NEAR((box.top + box.bottom) / 2, 40, 2) << "centred vertically";
  EXPECT_TRUE(Shows(kBlack)) << "black outline";
  EXPECT_TRUE(Shows(kWhite, 24));

  label_->SetText("Wg8", 36 | DT_CENTER, 0, 0);
  box = Ink();
  EXPECT_NEAR((box.left + box.right) / 2, 120, 2) << "DT_CENTER centres it";
  // The text is not set again here. The new centre, 20 + 130 = 150 across and 20 + 30 = 50 down,
  // shows that the resize alone redraws it.
  label_->SetSize(260, 60);
  box = Ink();
  EXPECT_NEAR((box.left + box.right) / 2, 150, 2) << "a resize redraws for the new size";
  EXPECT_NEAR((box.top + box.bottom) / 2, 50, 2);

  // The text colour has a zero alpha byte and must still show as red, while an outline in the key
  // colour must leave nothing.
  label_->SetColors(0x00FF0000u, uiBorderFontDraw::kKeyColour);
  Ink();
  SavePicture("border_font_keyed_outline.png");
  EXPECT_FALSE(Shows(kBlack)) << "the key colour's outline does not show";
  EXPECT_FALSE(Shows(0x010101));
  EXPECT_TRUE(Shows(0xFF0000, 24)) << "the colour's alpha does not count";

  label_->SetText("", 36, 0, 0);
  EXPECT_EQ(Ink().right, 0);
  label_->SetText(std::string(300, 'x').c_str(), 36, 0, 0);
  EXPECT_EQ(label_->GetText(), std::string(255, 'x'));
  // 254 letters and one two-byte character make 256 bytes. A cut at 255 would keep half of the
  // character, so the whole of it is dropped.
  const std::string gbk = std::string(254, 'x') + "\xBA\xBA";
  label_->SetText(gbk.c_str(), 36, 0, 0);
  EXPECT_EQ(label_->GetText(), std::string(254, 'x')) << "no half character";
}

// The target fills the window and serves both as parent of the controls and as receiver of their
// notes. The clock starts at a fixed 50000 ms, so runs do not depend on the real time.
class Floating : public ::chess::engine::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakeWindow(300, 300);
    platform::clock::SetTestClock(50000, 0);
    target_ = new Recorder;
    ASSERT_TRUE(target_->Create("target", 300, 300, nullptr, 0));
    ASSERT_TRUE(shell()->AddChild(target_, 0, 0));
  }
  // Time moves first and the update follows, so the controls see the new time. With 0 an update
  // runs at an unchanged time, which advances the texts but not the queue.
  void Frame(uint64_t ms = 0) {
    platform::clock::Advance(ms);
    shell()->UpdateChildren(0.033f);
  }
  Recorder* target_ = nullptr;
};

TEST_F(Floating, FadeProfilesAndTheLinearPath) {
  struct Case {
    int32_t frames, in, out;
    std::vector<int32_t> opacities;
  };
  // Five steps of fading are 255 / 5 = 51 apart. Fading in covers 0 to 204 and fading out starts
  // at 255, so 5 + 5 fills ten frames and twelve leave two more at full. Four frames are too few
  // for both fades, and the list grows to ten. Without fades the frames are all opaque.
  const Case cases[] = {
      {10, 5, 5, {0, 51, 102, 153, 204, 255, 204, 153, 102, 51}},
      {12, 5, 5, {0, 51, 102, 153, 204, 255, 255, 255, 204, 153, 102, 51}},
      {4, 5, 5, {0, 51, 102, 153, 204, 255, 204, 153, 102, 51}},
      {3, 0, 0, {255, 255, 255}},
  };
  uiTextCtrlEx text;
  for (const Case& c : cases) {
    text.SetFadeProfile(c.frames, c.in, c.out);
    EXPECT_EQ(std::vector<int32_t>(text.opacities().begin(), text.opacities().end()), c.opacities) << c.frames;
  }

  auto* moving = new uiTextCtrlEx;
  ASSERT_TRUE(moving->Create("t", 10, 10, nullptr, 0));
  ASSERT_TRUE(target_->AddChild(moving, 0, 0));
  moving->SetTextColor(0xFF123456u);
  moving->SetFadeProfile(3, 1, 1);
  // 5 in 2 steps: 2.5 + 0.05 truncates to 2 (+ 0.5 would give 3).
  ASSERT_TRUE(moving->MoveLinear(5, 0, 2, FALSE));
  std::vector<int32_t> xs;
  std::vector<uint32_t> alphas;
  // The third update goes past the two-step move and must leave the text at its end, x = 5. The
  // profile of one frame in, one full and one out gives the opacities 0, 255 and 255.
  for (int i = 0; i < 3; ++i) {
    moving->OnUpdate(0.033f);
    xs.push_back(moving->GetX());
    alphas.push_back(moving->record().color >> 24);
  }
  EXPECT_EQ(xs, (std::vector<int32_t>{2, 5, 5}));
  EXPECT_EQ(alphas, (std::vector<uint32_t>{0, 255, 255}));
  EXPECT_EQ(moving->record().color & 0xFFFFFFu, 0x123456u) << "only the top byte changes";
  // A move needs at least one step to divide its distance by, so 0 is refused.
  EXPECT_FALSE(moving->MoveLinear(9, 9, 0, FALSE)) << "no steps";
}

TEST_F(Floating, QueuedTextsStartOneIntervalApartAndAreReused) {
  auto* floating = new uiMovingText;
  ASSERT_TRUE(floating->Create("moving", 200, 100, target_, 0));
  ASSERT_TRUE(target_->AddChild(floating, 50, 100));
  floating->SetSteps(3);
  floating->SetFadeIn(1);
  floating->SetFadeOut(1);
  floating->SetOffset(0, -30);
  // Adding only queues the texts. Nothing is shown until a frame runs.
  for (const char* t : {"one", "two", "three"}) floating->AddText(t);
  std::vector<int32_t> shown;
  // The first text starts at once, at an unchanged time. The next frame, 499 ms later, is one
  // millisecond short of the second's turn.
  Frame();
  shown.push_back(floating->GetChildCount());
  Frame(499);
  shown.push_back(floating->GetChildCount());
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 1})) << "the second waits its interval";
  Frame(1);
  EXPECT_EQ(floating->QueuedCount(), 1u) << "the second starts at 500 ms";
  Frame(500);
  EXPECT_EQ(floating->QueuedCount(), 0u) << "the third 500 ms later";
  EXPECT_TRUE(floating->timer().IsRunning());
  // An empty queue does not stop the timer immediately. It runs one more interval, which keeps a
  // text added meanwhile from starting too soon after the last.
  Frame(499);
  EXPECT_TRUE(floating->timer().IsRunning());
  Frame(1);
  EXPECT_FALSE(floating->timer().IsRunning()) << "one interval after the queue ran empty";
  // Four updates without time are enough to finish the three-step moves, after which the controls
  // return to the pool.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(floating->GetChildCount(), 0) << "every text finished its move";
  EXPECT_EQ(floating->PooledCount(), 3u);

  ::chess::engine::uiTextCtrl* reused = floating->GetTextCtrl();
  floating->AddText("four");
  // Starts the queued text directly, with no wait for the timer.
  floating->ShowNext();
  ASSERT_EQ(floating->GetChildCount(), 1);
  EXPECT_EQ(floating->GetNextChild(nullptr), floating->GetLastChild(nullptr));
  EXPECT_STREQ(static_cast<::chess::engine::uiTextCtrl*>(floating->GetNextChild(nullptr))->GetText(), "four");
  // Three were pooled: one went out through GetTextCtrl and one to "four", which leaves 1.
  EXPECT_EQ(floating->PooledCount(), 1u) << "taken from the pool, not made";
  // A control taken through GetTextCtrl and not added to the tree belongs to the caller, so the
  // test deletes it.
  delete reused;
}

TEST_F(Floating, PressesGoThroughTheTextsToWhatLiesBelow) {
  GUI* below = new GUI;
  ASSERT_TRUE(below->Create("below", 200, 100, target_, 0));
  ASSERT_TRUE(target_->AddChild(below, 50, 100));
  auto* floating = new uiMovingText;
  ASSERT_TRUE(floating->Create("moving", 200, 100, target_, 0));
  // Added after the other element at the same place and size, the floating control lies on top and
  // would be hit first if it took the mouse.
  ASSERT_TRUE(target_->AddChild(floating, 50, 100));
  floating->AddText("notice");
  Frame();
  ASSERT_EQ(floating->GetChildCount(), 1);
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  MoveTo(150, 150);
  SendMessageA(window_, ::chess::engine::kShellTickMessage, 0, 0);  // the mouse state follows
  // A second move, one pixel on, makes the shell look for the hovered element again after the
  // tick.
  MoveTo(150, 151);
  EXPECT_EQ(shell()->GetHoverElement(), below);
  EXPECT_EQ(shell()->HitTest(150, 150, TRUE), below);
}

TEST_F(Floating, TheTextClockCountsDownAndUp) {
  auto* clock = new uiTextClock;
  ASSERT_TRUE(clock->Create("clock", 0, 0, target_, 0));
  ASSERT_TRUE(target_->AddChild(clock, 0, 0));
  clock->SetCountsUp(FALSE);
  clock->Start(0, 0, 2);
  // The first text is read before any frame, so Start itself must already have written the time.
  std::vector<std::string> texts{clock->GetText()};
  for (int i = 0; i < 3; ++i) {
    Frame(1000);
    texts.push_back(clock->GetText());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"00:00:02", "00:00:01", "00:00:00", "00:00:00"}));
  EXPECT_FALSE(clock->IsRunning());
  // Reaching zero sends one note and stops the clock; the further second below must not send
  // another.
  EXPECT_EQ(target_->Of(kNotifyTextClockEnd).size(), 1u);
  Frame(1000);
  EXPECT_EQ(target_->Of(kNotifyTextClockEnd).size(), 1u) << "stopped";

  clock->SetCountsUp(TRUE);
  clock->SetPrefix("用时 ");
  // One second before the hour, so the next step has to carry through seconds and minutes:
  // 00:59:59 becomes 01:00:00. At 999 ms the text must not have changed.
  clock->Start(0, 59, 59);
  Frame(999);
  EXPECT_EQ(std::string(clock->GetText()), "用时 00:59:59");
  Frame(1);
  EXPECT_EQ(std::string(clock->GetText()), "用时 01:00:00");
  clock->Stop();
  // Stop also hides the control, unlike a countdown that ends by itself, whose text is still read
  // above.
  EXPECT_FALSE(clock->IsVisible());
}

}  // namespace
}  // namespace chess::controls
