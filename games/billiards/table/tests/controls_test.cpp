// The GUIEx family, the power bar and the shot clock, driven frame by frame
// from the test (the update pass calls OnUpdate once a frame).
#include "billiards/table/clock.h"
#include "billiards/table/controls.h"
#include "billiards/table/gui_ex.h"
#include "table_fixture.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "note_taker.h"
#include "platform/kernel/clock.h"
#include "resource_fixture.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace billiards {
namespace {

using engine::test::NoteTaker;

// Pins the frame-by-frame behaviour of fades, moves, slides, the power bar and the countdown.
// Animated elements take a queued step for each update pass, so the tests queue a motion, run a
// known number of frames and compare the exact values reached. Completion is observed through
// notes_, which the fixture shares between the elements of a test and which is therefore cleared
// between table rows. The countdown is different: it follows the platform's test clock, and the
// seconds passed to its update do not move it.
TEST_F(TableControls, FadeAlphaEasesQuadraticallyAndNotifiesAfterTheLastAlpha) {
  struct Case {
    int from, to;
    std::vector<uint32_t> alphas;
  };
  // Step k of 7 is from + (to - from) * (k / 7)^2 with the fraction cut off. Going up, k = 3 gives
  // 255 * 9 / 49 = 46.8, so 46; going down it gives 255 - 46.8 = 208.2, so 208. The flat 90 row
  // shows that a fade without any change still takes its full number of frames.
  const Case cases[] = {{0, 255, {5, 20, 46, 83, 130, 187, 255}}, {255, 0, {249, 234, 208, 171, 124, 67, 0}},
                        {90, 90, {90, 90, 90, 90, 90, 90, 90}}};
  for (const Case& c : cases) {
    GUIEx fader;
    ASSERT_TRUE(fader.Create("fader", 10, 10, &notes_, 0));
    auto* text = new engine::uiTextCtrl;
    ASSERT_TRUE(text->Create("text", 10, 10, nullptr, 0));
    ASSERT_TRUE(fader.AddChild(text, 0, 0));
    // The alpha is read from the text child, so the fader has to pass its own on.
    fader.SetAlphaToChildren(TRUE);
    notes_.notes.clear();
    ASSERT_TRUE(fader.FadeAlpha(c.from, c.to, 7, TRUE, FALSE));
    std::vector<uint32_t> seen;
    for (int frame = 0; frame < 7; ++frame) {
      fader.OnUpdate(0.02f);
      // SetTextColor returns the colour it replaces, which makes it the way to read the alpha. It
      // also leaves the text opaque, so the next value seen must have been written by the next
      // frame.
      seen.push_back(text->SetTextColor(0xFFFFFFFFu) >> 24);
    }
    EXPECT_EQ(seen, c.alphas) << c.from << " to " << c.to;
    EXPECT_EQ(notes_.Count(kNotifyFadeDone), 0u) << "not before the eighth frame";
    EXPECT_TRUE(fader.IsVisible());
    // The seven alphas take seven frames; hiding and the notification come in one more.
    fader.OnUpdate(0.02f);
    EXPECT_EQ(notes_.Count(kNotifyFadeDone), 1u);
    EXPECT_FALSE(fader.IsVisible()) << "hidden at the end when asked";
  }
  GUIEx idle;
  ASSERT_TRUE(idle.Create("idle", 1, 1, nullptr, 0));
  EXPECT_FALSE(idle.FadeAlpha(0, 255, 0, FALSE, FALSE)) << "no frames";
}

TEST_F(TableControls, MoveToRoundsHalvesUp) {
  struct Case {
    POINT target;
    int frames;
    std::vector<POINT> path;
  };
  // A step is the exact fraction of the way plus one half, rounded down. For (3, -3) in two frames
  // the halfway point is 1.5 and -1.5, which become 2 and -1; rounding away from zero would give
  // -2. For -1 the half step of -0.5 becomes 0.
  const Case cases[] = {
      {{3, -3}, 2, {{2, -1}, {3, -3}}},
      {{10, 5}, 4, {{3, 1}, {5, 3}, {8, 4}, {10, 5}}},
      {{-1, 1}, 2, {{0, 1}, {-1, 1}}},
  };
  for (const Case& c : cases) {
    engine::GUI parent;
    ASSERT_TRUE(parent.Create("parent", 100, 100, nullptr, 0));
    auto* mover = new GUIEx;
    ASSERT_TRUE(mover->Create("mover", 4, 4, nullptr, 0));
    ASSERT_TRUE(parent.AddChild(mover, 0, 0));
    ASSERT_TRUE(mover->MoveTo(c.target.x, c.target.y, c.frames));
    std::vector<POINT> path;
    for (int i = 0; i < c.frames; ++i) {
      // One pass at a time, so that every intermediate position is recorded and not just the last.
      Frames(&parent, 1);
      path.push_back(POINT{mover->GetX(), mover->GetY()});
    }
    ASSERT_EQ(path.size(), c.path.size());
    for (size_t i = 0; i < path.size(); ++i) {
      EXPECT_EQ(path[i].x, c.path[i].x) << c.target.x << "," << c.target.y << " step " << i;
      EXPECT_EQ(path[i].y, c.path[i].y) << c.target.x << "," << c.target.y << " step " << i;
    }
    EXPECT_FALSE(mover->MoveTo(0, 0, 0)) << "no frames";
  }
}

// A GUIEx whose queues ran empty is left out of the update pass until a
// queue fills again; what is queued from outside or by another element's
// update during a pass is still stepped one entry a frame. A class with an
// update of its own keeps every visit.
class Plain : public GUIEx {};

class Acting : public GUIEx {
 public:
  BOOL OnUpdate(float seconds) override {
    ++updates;
    // The action is moved to a local before it runs, so it may assign a new one without destroying
    // itself in mid-call. It runs ahead of the base update, which steps this element's own queues.
    if (auto run = std::move(action)) run();
    return GUIEx::OnUpdate(seconds);
  }
  std::function<void()> action;
  int updates = 0;
};

TEST_F(TableControls, QueuesFilledAfterARestAreSteppedAsEver) {
  struct Case {
    const char* name;
    // Runs on the tree at rest: root > before, plain, after.
    std::function<void(Acting* before, Plain* plain, Acting* after)> change;
    // Passes that the change itself runs are declared here, because the visit count at the end has
    // to include them.
    int frames_in_change, frames;
    int32_t x;            // the plain element's position after them
    uint32_t alpha;       // its look's alpha (through its text child)
    size_t fades_done;
  };
  // A move of 40 in 4 frames advances 10 a frame, so the expected x tells how many steps were
  // taken: 20 is two, 10 is one. The two rows with actions differ just in which side of the plain
  // element queues the move, and so show that children are updated in the order they were added.
  const Case cases[] = {
      {"a_move_from_outside", [](Acting*, Plain* p, Acting*) { p->MoveTo(40, 0, 4); }, 0, 2, 20, 255, 0},
      {"a_second_move_after_the_first_ended",
       [](Acting*, Plain* p, Acting*) {
         p->MoveTo(40, 0, 2);
         // Two passes finish the move and three more leave the queue empty, so the second move
         // starts from rest at x = 40.
         Frames(p->GetParent(), 5);
         p->MoveTo(0, 0, 2);
       },
       5, 1, 20, 255, 0},
      {"a_fade_from_outside", [](Acting*, Plain* p, Acting*) { p->FadeAlpha(255, 0, 2, FALSE, FALSE); }, 0, 3, 0, 0,
       1},
      // The earlier element's update comes first: the first step is in that frame.
      {"a_move_by_an_earlier_update",
       [](Acting* b, Plain* p, Acting*) { b->action = [p] { p->MoveTo(40, 0, 4); }; }, 0, 2, 20, 255, 0},
      // The plain element was passed over in that frame: its steps begin with the next.
      {"a_move_by_a_later_update",
       [](Acting*, Plain* p, Acting* a) { a->action = [p] { p->MoveTo(40, 0, 4); }; }, 0, 2, 10, 255, 0},
  };
  for (const Case& c : cases) {
    engine::GUI root;
    ASSERT_TRUE(root.Create("root", 100, 100, nullptr, 0));
    auto* before = new Acting;
    auto* plain = new Plain;
    auto* after = new Acting;
    ASSERT_TRUE(before->Create("before", 4, 4, nullptr, 0));
    ASSERT_TRUE(plain->Create("plain", 4, 4, &notes_, 0));
    ASSERT_TRUE(after->Create("after", 4, 4, nullptr, 0));
    auto* text = new engine::uiTextCtrl;
    ASSERT_TRUE(text->Create("text", 4, 4, nullptr, 0));
    ASSERT_TRUE(plain->AddChild(text, 0, 0));
    plain->SetAlphaToChildren(TRUE);
    ASSERT_TRUE(root.AddChild(before, 0, 0));
    ASSERT_TRUE(root.AddChild(plain, 0, 0));
    ASSERT_TRUE(root.AddChild(after, 0, 0));
    // Without these passes the plain element would not yet have been dropped from the update pass,
    // and the rows would test nothing about waking it.
    Frames(&root, 3);  // at rest
    notes_.notes.clear();
    c.change(before, plain, after);
    Frames(&root, c.frames);
    EXPECT_EQ(plain->GetX(), c.x) << c.name;
    EXPECT_EQ(text->SetTextColor(0xFFFFFFFFu) >> 24, c.alpha) << c.name;
    EXPECT_EQ(notes_.Count(kNotifyFadeDone), c.fades_done) << c.name;
    // For the second row this is 3 + 5 + 1 = 9 visits.
    EXPECT_EQ(before->updates, 3 + c.frames_in_change + c.frames) << c.name << ": an own update is visited every frame";
  }
}

TEST_F(TableControls, TheMotionVariantRefusesWhileBusyAndEndsAtHome) {
  engine::GUI parent;
  ASSERT_TRUE(parent.Create("parent", 400, 300, nullptr, 0));
  auto* panel = new MotionGUIEx;
  ASSERT_TRUE(panel->Create("panel", 40, 30, &notes_, 0));
  ASSERT_TRUE(parent.AddChild(panel, 100, 80));
  // The motion variant reports its base's class name, so type information does not tell the two
  // apart.
  EXPECT_EQ(panel->GetTypeInfo()->className, std::string("GUIEx"));
  // The slide starts its full distance from home, at 80 + 50 = 130, and works back to 80.
  ASSERT_TRUE(panel->SlideIn(kSlideDown, 50, 0.1f));
  EXPECT_EQ(panel->GetY(), 130) << "placed at the start";
  EXPECT_FALSE(panel->SlideIn(kSlideLeft, 50, 0.1f)) << "busy";
  EXPECT_FALSE(panel->Appear(0, 0, 0.1f)) << "busy";
  Frames(&parent, MotionFrames(0.1f));
  EXPECT_FALSE(panel->busyIn());
  EXPECT_EQ(panel->GetX(), 100);
  EXPECT_EQ(panel->GetY(), 80);
  // A delayed slide-out: nothing during the delay, then out and hidden, back
  // at home.
  ASSERT_TRUE(panel->SlideOutAfter(0.1f, kSlideRight, 60, 0.1f));
  // A frame is 0.02 seconds, so the 0.1 second delay lasts about five. Four frames are still
  // inside it, although the panel already counts as busy; two more carry it into the slide, and a
  // further six are enough to finish.
  Frames(&parent, 4);
  EXPECT_EQ(panel->GetX(), 100);
  EXPECT_TRUE(panel->busyOut());
  Frames(&parent, 2);
  EXPECT_GT(panel->GetX(), 100);
  Frames(&parent, 6);
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_FALSE(panel->busyOut());
  EXPECT_EQ(panel->GetX(), 100);
  EXPECT_FALSE(panel->SlideOut(kSlideUp, 10, 0.1f)) << "refused while hidden";
}

TEST_F(TableControls, AClipPadClipsOnlyTheEdgesItNames) {
  struct Case {
    RECT clip;
    RECT expected;  // for the element at (20, 30), 100 x 40
  };
  // A zero leaves its edge alone. The other values are offsets from the element's left and top,
  // the right and bottom edges included: a right of 60 gives 20 + 60 = 80, not 120 - 60.
  // Unclipped, the element ends at 120 and 70.
  const Case cases[] = {
      {{5, 0, 0, 0}, {25, 30, 120, 70}},
      {{0, 0, 60, 0}, {20, 30, 80, 70}},
      {{2, 3, 50, 20}, {22, 33, 70, 50}},
  };
  for (const Case& c : cases) {
    uiClipPad pad;
    pad.SetClip(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
    const RECT r = pad.ClipAt(20, 30, 100, 40);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
}

class PowerBarTest : public TableControls {
 protected:
  void SetUp() override {
    TableControls::SetUp();
    LoadLook("Game.HitPower_Back", 130, 40, 1);
    LoadLook("Game.HitPower_Power", 130, 40, 1);
    bar_ = Add(new PowerBar, "击球力度");
  }
  PowerBar* bar_ = nullptr;
};

TEST_F(PowerBarTest, PressesStepsAndTheRightButton) {
  EXPECT_EQ(bar_->GetWidth(), 130) << "sized to its back image";
  EXPECT_EQ(bar_->GetPercent(), 100);
  struct Press {
    int x, percent;
  };
  // The scale begins 10 pixels in, with one pixel to the percent: x = 60 gives 50 and x = 110
  // gives 100. Results are held between 5 and 100, so x = 125 stays at 100 and both 5 and 10,
  // which would be 0 or less, give 5.
  for (const Press& p : {Press{5, 5}, Press{60, 50}, Press{110, 100}, Press{125, 100}, Press{10, 5}}) {
    bar_->OnLButton(p.x, 10, 1);
    bar_->OnLButton(p.x, 10, 0);
    EXPECT_EQ(bar_->GetPercent(), p.percent) << p.x;
    EXPECT_EQ(bar_->clipRight(), 10 + 100 * p.percent / 100) << p.x;
  }
  bar_->SetPower(100);
  bar_->Step(TRUE);
  EXPECT_EQ(bar_->GetPercent(), 100);
  bar_->Step(FALSE);
  EXPECT_EQ(bar_->GetPercent(), 95);
  // A step is 5 percent, and the lowest power is 5, not 0, so stepping down from here has no
  // effect.
  bar_->SetPower(5);
  bar_->Step(FALSE);
  EXPECT_EQ(bar_->GetPercent(), 5);
  bar_->OnRButton(40, 10, 1);
  EXPECT_EQ(bar_->GetPercent(), 100) << "the right button gives full power";
}

TEST_F(PowerBarTest, DisabledItIgnoresInputButTheViewStillSetsIt) {
  bar_->SetPower(50);
  bar_->SetEnabled(FALSE);
  // Had they been accepted, these would have left 10 after the press, 100 after the right button
  // or 55 after a step from 50.
  bar_->OnLButton(20, 10, 1);
  bar_->OnRButton(20, 10, 1);
  bar_->Step(TRUE);
  EXPECT_EQ(bar_->GetPercent(), 50);
  bar_->SetPower(70);
  EXPECT_EQ(bar_->GetPercent(), 70);
  bar_->Reset();
  EXPECT_EQ(bar_->GetPercent(), 100);
}

// A clock that records its sounds instead of playing them.
class ListeningClock : public BilliardsClock {
 public:
  std::vector<std::string> cues;

 protected:
  void PlayCue(const char* name) override { cues.emplace_back(name); }
};

class ClockTest : public TableControls {
 protected:
  void SetUp() override {
    TableControls::SetUp();
    // From here on time stands still until a test calls Advance, which makes the countdown
    // independent of how fast the test runs.
    platform::clock::SetTestClock(100000, 0);
    LoadLook("Game.Clock_Back", 60, 60, 1);
    LoadLook("Game.Clock_Ani", 60, 60, 4);
    LoadLook("Game.Clock_Num", 12, 20, 10);
    clock_ = Add(new ListeningClock, "clock");
  }
  // The digits shown, as a number.
  int Shown() { return clock_->tens()->GetFrameIndex() * 10 + clock_->units()->GetFrameIndex(); }
  ListeningClock* clock_ = nullptr;
};

TEST_F(ClockTest, CountsDownWithWarningsAndStopsAtZero) {
  clock_->SetSeconds(30);
  clock_->Start(77);
  std::vector<int> shown;
  // Time advances at the end of the loop body, so the first pass sees the full 30 and pass n sees
  // 30 - n. That needs 31 passes to reach 0. The warnings start with 5 seconds left, on pass 25.
  for (int second = 0; second <= 30; ++second) {
    clock_->UpdateTree(0.02f);
    shown.push_back(Shown());
    if (second < 25) {
      EXPECT_TRUE(clock_->cues.empty()) << second;
    }
    platform::clock::Advance(1000);
  }
  for (int i = 0; i <= 30; ++i) EXPECT_EQ(shown[static_cast<size_t>(i)], 30 - i);
  const std::vector<std::string> warnings = {
      "Game.snd_r5", "Game.snd_Warn", "Game.snd_r4", "Game.snd_Warn", "Game.snd_r3", "Game.snd_Warn",
      "Game.snd_r2", "Game.snd_Warn", "Game.snd_r1", "Game.snd_Warn", "Game.snd_r0", "Game.snd_Warn"};
  EXPECT_EQ(clock_->cues, warnings);
  EXPECT_FALSE(clock_->running());
  EXPECT_FALSE(clock_->IsVisible());
  EXPECT_EQ(notes_.Count(77), 1u);
  clock_->UpdateTree(0.02f);
  EXPECT_EQ(notes_.Count(77), 1u) << "once";
}

TEST_F(ClockTest, ATimeJumpPastTheEndStillStopsAndNotifies) {
  clock_->SetSeconds(30);
  clock_->Start(5);
  clock_->UpdateTree(0.02f);
  // Jumping 15 seconds past the end leaves no update at 5 to 1, and their sounds are skipped, not
  // caught up. The sounds for 0 are still given, as is the single notification.
  platform::clock::Advance(45000);
  clock_->UpdateTree(0.02f);
  EXPECT_EQ(Shown(), 0);
  EXPECT_FALSE(clock_->running());
  EXPECT_EQ(notes_.Count(5), 1u);
  EXPECT_EQ(clock_->cues, (std::vector<std::string>{"Game.snd_r0", "Game.snd_Warn"}));
}

TEST_F(ClockTest, AHundredSecondsAndMoreShowTwoPlacesButRunOnTheWholeTime) {
  clock_->SetSeconds(130);
  clock_->Start(9);
  clock_->UpdateTree(0.02f);
  // The digits show the remaining time modulo 100: 130 reads 30, and 100 reads 00. Warnings,
  // stopping and the notification go by the whole time, so a display of 00 alone must not trigger
  // them.
  EXPECT_EQ(Shown(), 30);
  platform::clock::Advance(30000);
  clock_->UpdateTree(0.02f);
  EXPECT_EQ(Shown(), 0) << "100 shows 00";
  EXPECT_TRUE(clock_->running()) << "but 100 seconds are left";
  EXPECT_TRUE(clock_->cues.empty());
  EXPECT_EQ(notes_.Count(9), 0u);
  platform::clock::Advance(1000);
  clock_->UpdateTree(0.02f);
  EXPECT_EQ(Shown(), 99);
}

}  // namespace
}  // namespace billiards
