// The notice bar in an engine window: queue rules, one pixel per frame,
// passes one after another, the pause under the mouse, sizing and the clip.
#include "widget_window.h"

#include "lobby/NoticeBar.h"

#include <cstring>
#include <string>

namespace lobby {
namespace {

constexpr uint32_t kPaper = 0xFFFFFF;

class NoticeBarTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    // A skip raised in the base SetUp only leaves that function, so it is checked again here
    // before anything uses the window.
    if (IsSkipped()) return;
    ASSERT_TRUE(widgets::test::AddTexture("Test.Paper", 200, 60, kPaper));
    Open(200, 60);
    ASSERT_TRUE(page_.CreateWithTexture("page", "Test.Paper", 0, 0, 200, 60, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(&page_, 0, 0));
    bar_ = new NoticeBar;
    ASSERT_TRUE(bar_->Create("公告", kBarWidth, 20, nullptr, 0));
    ASSERT_TRUE(page_.AddChild(bar_, kBarX, 20));
    text_ = bar_->scrollText();
    ASSERT_NE(text_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs after a SetUp that skipped or failed early, hence the null check. The
    // page is a member of the fixture, so it is detached before the base class takes the window
    // down.
    if (shell_ != nullptr) page_.RemoveFromParent(FALSE);
    WidgetWindow::TearDown();
  }
  bool PassRunning() {
    return Pump([&] { return text_->IsMoving() != 0; });
  }
  // PassRunning holds as soon as the text moves, so a test that waits for the next pass has to
  // call PassOver first.
  bool PassOver() {
    return Pump([&] { return text_->IsMoving() == 0; }, 5000);
  }

  static constexpr int32_t kBarX = 60;
  static constexpr int32_t kBarWidth = 40;
  engine::GUI page_;
  NoticeBar* bar_ = nullptr;
  engine::uiTextCtrl* text_ = nullptr;
};

TEST_F(NoticeBarTest, OnlyKindTwoWithOneToAHundredPassesIsQueued) {
  const struct {
    uint8_t kind;
    uint32_t repeats;
    // Both ends of the range are tried from each side: 1 and 100 go in, 0 and 101 stay out. Kinds
    // 1 and 3 fail even with a valid count of 5.
    bool queued;
  } cases[] = {{2, 1, true}, {2, 100, true}, {2, 0, false}, {2, 101, false}, {1, 5, false}, {3, 5, false}};
  for (const auto& c : cases) {
    NoticeBar bar;
    bar.AddNotice(c.kind, "x", 0, c.repeats);
    EXPECT_EQ(bar.queue().size(), c.queued ? 1u : 0u) << int(c.kind) << " x " << c.repeats;
  }
  // 150 double-byte characters: kept as 129 whole ones (258 bytes).
  std::string broadcast;
  for (int i = 0; i < 150; ++i) broadcast += "公";
  NoticeBar bar;
  bar.AddNotice(2, broadcast.c_str(), 0, 1);
  ASSERT_EQ(bar.queue().size(), 1u);
  EXPECT_EQ(std::strlen(bar.queue().front().text), 258u);
  // One single-byte letter in front shifts every pair by a byte: 1 + 129 * 2 = 259. The plain
  // string stops at 258 because the one byte left has no room for half a character.
  bar.AddNotice(2, ("a" + broadcast).c_str(), 0, 1);
  EXPECT_EQ(std::strlen(bar.queue().back().text), 259u);
}

TEST_F(NoticeBarTest, APassMovesOnePixelAFrameFromTheRightEdgeOutOfTheLeft) {
  bar_->AddNotice(2, "ab", 0, 1);
  ASSERT_TRUE(PassRunning());
  EXPECT_TRUE(bar_->IsVisible());
  EXPECT_TRUE(bar_->queue().empty()) << "its last pass started";
  POINT end{};
  const int32_t steps = text_->GetPendingMove(&end);
  const int32_t width = text_->GetTextWidth();
  ASSERT_GT(width, 0);
  EXPECT_EQ(end.x, -width);
  EXPECT_EQ(end.y, 20 / 2 - text_->GetTextHeight() / 2 - 2);
  // Frames may already have passed when the pump returns, so the distance covered and the steps
  // left are checked as a sum. With a text 12 wide, now at x 37: 3 covered + 50 left = 40 + 12 +
  // 1.
  const int32_t travelled = kBarWidth - text_->GetX();
  // One pixel a step, bar width + text width steps, and the engine's closing
  // empty step of every movement.
  EXPECT_EQ(travelled + steps, kBarWidth + width + 1);
  ASSERT_TRUE(PassOver());
  EXPECT_EQ(text_->GetX(), -width);
  ASSERT_TRUE(Pump([&] { return !bar_->IsVisible(); })) << "hides once nothing is left";
}

TEST_F(NoticeBarTest, NoticesTakeTurnsAndTheMousePausesOnlyTheText) {
  bar_->AddNotice(2, "first", 60000, 2);
  bar_->AddNotice(2, "second", 0, 1);
  ASSERT_TRUE(PassRunning());
  EXPECT_STREQ(text_->GetText(), "first");
  ASSERT_EQ(bar_->queue().size(), 2u);
  const uint32_t pause = bar_->queue().front().delayMs;
  // The pause may have begun counting down already, so only its upper bound is certain.
  EXPECT_LE(pause, 60000u);

  MouseTo(kBarX + 5, 25);
  // Gives the bar a few frames to notice the mouse before the resting position is read.
  Frames(3);
  const int32_t held = text_->GetX();
  Frames(10);
  EXPECT_EQ(text_->GetX(), held) << "the text waits under the mouse";
  EXPECT_LT(bar_->queue().front().delayMs, pause) << "pauses keep counting";
  MouseTo(5, 50);
  EXPECT_TRUE(Pump([&] { return text_->GetX() < held; })) << "moves on once the mouse leaves";

  ASSERT_TRUE(PassOver());
  ASSERT_TRUE(PassRunning());
  EXPECT_STREQ(text_->GetText(), "second") << "the first is still pausing";
  // The second notice left the queue when its only pass began; the first stays with one of its two
  // passes used.
  ASSERT_EQ(bar_->queue().size(), 1u);
  EXPECT_EQ(bar_->queue().front().repeatsLeft, 1u);
}

TEST_F(NoticeBarTest, ANewSizeEndsThePassAndTheTextStaysInsideTheBar) {
  bar_->AddNotice(2, "WWWWWWWWWWWWWWWWWWWW", 0, 1);
  ASSERT_TRUE(PassRunning());
  // The text enters from the right, so it needs some frames before there is anything to see. The
  // columns probed are 57 and 102, just outside the bar's 60 to 99.
  Frames(15);
  // The text is wider than the bar: nothing of it beyond the bar's edges.
  for (int x : {kBarX - 3, kBarX + kBarWidth + 2})
    for (int y = 21; y < 39; ++y) ASSERT_EQ(Pixel(x, y), kPaper) << x << "," << y;
  // The check outside the bar would also pass if nothing were drawn at all, so at least one pixel
  // inside must differ from the paper.
  bool inked = false;
  for (int x = kBarX; x < kBarX + kBarWidth && !inked; ++x)
    for (int y = 21; y < 39 && !inked; ++y) inked = Pixel(x, y) != kPaper;
  EXPECT_TRUE(inked) << "the text shows inside the bar";

  bar_->SetSize(kBarWidth + 10, 20);
  EXPECT_EQ(text_->GetX(), -text_->GetTextWidth()) << "at the end of its movement at once";
  ASSERT_TRUE(PassOver());
}

}  // namespace
}  // namespace lobby
