// The turn clock on the test clock, the buffer box's line, the message box's
// buttons and the player card's popup delay.
#include "chess/controls/table_controls.h"
#include "chess/engine/base_controls.h"
#include "gui_fixture.h"
#include "platform/kernel/clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace chess::controls {
namespace {

using ::chess::engine::test::Note;
using ::chess::engine::test::Recorder;

// The tests move the platform's test clock by hand, update a control and check its state and the
// notes it sent. Time and frames are separate: Advance moves the clock, and a control notices only
// at its next update. A Recorder outside the element tree is the default target, so an empty note
// list proves that a control kept an event to itself. Counting replaces the turn clock's display
// hooks with lists, so the clock can run without digits or seat pictures.
class Counting : public uiMahClock {
 public:
  void PointToSeat(uint32_t index) override { seats.push_back(index); }
  void SetNumber(uint32_t n) override { numbers.push_back(n); }
  std::vector<uint32_t> seats, numbers;
};

class TableControls : public ::chess::engine::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakeWindow(400, 300);
    recorder_ = std::make_unique<Recorder>();
    ASSERT_TRUE(recorder_->Create("recorder", 1, 1, nullptr, 0));
    // The test clock starts at the present time, and from here the tests move it on with Advance.
    platform::clock::SetTestClock(platform::clock::NowMs(), 0);
  }
  void TearDown() override {
    owner_.reset();
    recorder_.reset();
    ShellTest::TearDown();
  }
  // Without a target of its own the control reports to the recorder. Passing a parent as the
  // target, as for the message box's buttons, sends the notes there instead.
  template <typename Control>
  Control* Add(GUI* parent, int32_t w, int32_t h, GUI* target = nullptr) {
    auto* control = new Control;
    EXPECT_TRUE(control->Create("c", w, h, target != nullptr ? target : recorder_.get(), 0));
    EXPECT_TRUE(parent->AddChild(control, 0, 0));
    return control;
  }
  // The recorder is never added to the shell, so the fixture owns it and frees it in TearDown.
  std::unique_ptr<Recorder> recorder_;
};

TEST_F(TableControls, TheTurnClockCountsWholeSecondsToZero) {
  auto* clock = Add<Counting>(shell(), 20, 20);
  EXPECT_FALSE(clock->Start(0, 1)) << "0 would never reach zero";
  EXPECT_FALSE(clock->running());
  ASSERT_TRUE(clock->Start(3, 7));
  for (int i = 0; i < 3; ++i) {
    // 999 ms must not count yet, and the next millisecond completes the second. The value given to
    // OnUpdate does not drive the count; the test clock does.
    platform::clock::Advance(999);
    clock->OnUpdate(0.02f);
    platform::clock::Advance(1);
    clock->OnUpdate(0.02f);
  }
  EXPECT_FALSE(clock->running());
  // The clock may set the same number on several updates, so repeats are folded before the steps
  // are compared.
  std::vector<uint32_t> steps;
  for (uint32_t n : clock->numbers)
    if (steps.empty() || steps.back() != n) steps.push_back(n);
  EXPECT_EQ(steps, (std::vector<uint32_t>{3, 2, 1, 0}));
  // The note carries the 7 given to Start, so a receiver can tell which countdown ended.
  EXPECT_EQ(recorder_->Of(kNotifyTurnClockZero), (std::vector<Note>{{clock, kNotifyTurnClockZero, 7, 0}}));
  platform::clock::Advance(5000);
  clock->OnUpdate(0.02f);
  EXPECT_EQ(recorder_->Of(kNotifyTurnClockZero).size(), 1u) << "once";

  ASSERT_TRUE(clock->Start(9, 2));
  // Two and a half seconds pass in one frame, yet the count goes from 9 to 8 and not to 7.
  platform::clock::Advance(2500);
  clock->OnUpdate(0.02f);
  EXPECT_EQ(clock->remaining(), 8u) << "a late frame counts one second";
  clock->Stop();
  // 20 seconds are more than the 8 remaining, so a clock still running would have had time to
  // count.
  platform::clock::Advance(20000);
  clock->OnUpdate(0.02f);
  EXPECT_EQ(recorder_->Of(kNotifyTurnClockZero).size(), 1u) << "stopped before zero: nothing sent";
}

TEST_F(TableControls, TheBufferLinesUpItsVisibleChildren) {
  auto* box = Add<uiBuffer>(shell(), 1, 1);
  std::vector<GUI*> kids;
  for (int32_t w : {10, 20, 30}) kids.push_back(::chess::engine::test::NewElement("kid", w, 8, nullptr));
  GUI* hidden = ::chess::engine::test::NewElement("hidden", 50, 50, nullptr);
  hidden->Show(FALSE);
  // The hidden child stands between the first two, where any room it took would push the later
  // ones to the right.
  for (GUI* kid : {kids[0], hidden, kids[1], kids[2]}) ASSERT_TRUE(box->AddChild(kid, 0, 0));
  box->SetGaps(5, 0);
  box->Arrange();
  EXPECT_EQ(kids[0]->GetX(), 0);
  // Each place is the last one plus width and gap: 0 + 10 + 5 = 15, then 15 + 20 + 5 = 40. The box
  // ends at 40 + 30 = 70, with no gap after the last child.
  EXPECT_EQ(kids[1]->GetX(), 15);
  EXPECT_EQ(kids[2]->GetX(), 40);
  EXPECT_EQ(kids[2]->GetY(), 0);
  EXPECT_EQ(box->GetWidth(), 70) << "a hidden child takes no room";
  EXPECT_EQ(box->GetHeight(), 8);
  box->SetGaps(0, 0);
  box->Arrange();
  EXPECT_EQ(kids[2]->GetX(), 0) << "no gaps: all at the origin";
}

TEST_F(TableControls, TheMessageBoxClosesOnItsButtons) {
  GUI* parent = ::chess::engine::test::NewElement("parent", 300, 200, nullptr);
  ASSERT_TRUE(shell()->AddChild(parent, 0, 0));
  auto* box = Add<uiMessageBox>(parent, 100, 60);
  // An off-centre place makes the later re-centring visible.
  box->SetPosition(5, 5);
  // The box is the button's target, so the click reaches the box's OnNotify. The other child is
  // wired alike but is not registered with SetButton.
  auto* cancel = Add<::chess::engine::uiButton>(box, 10, 10, box);
  GUI* other = Add<GUI>(box, 10, 10, box);
  box->SetButton(1, cancel);
  box->SetReCentre(true);
  box->OnNotify(other, ::chess::engine::kNotifyButtonClick, 0, 0);
  EXPECT_TRUE(box->IsVisible()) << "another child changes nothing";
  EXPECT_EQ(box->GetX(), 5);
  // Closing also re-centres, as SetReCentre asked: (300 - 100) / 2 = 100 across and (200 - 60) / 2
  // = 70 down.
  cancel->Click();
  EXPECT_FALSE(box->IsVisible());
  EXPECT_EQ(box->GetX(), 100);
  EXPECT_EQ(box->GetY(), 70) << "centred on its parent";
  EXPECT_TRUE(recorder_->notes.empty()) << "nothing passed on";
}

TEST_F(TableControls, ThePlayerCardsPopupWaitsItsDelay) {
  auto* face = Add<PlayerFace>(shell(), 60, 60);
  auto* popup = Add<GUIEx>(face, 40, 40, face);
  popup->Show(FALSE);
  popup->SetEffect(FALSE, FALSE, 0, 0, 0, 0, 0);
  // Only the popup is given. The other parts stay unset, which is why setting the name at the end
  // returns 0.
  PlayerFace::Parts parts;
  parts.popup = popup;
  face->SetParts(parts);
  face->SetDelay(300);
  face->OnMouseEnter();
  platform::clock::Advance(200);
  // The pointer leaves after 200 of 300 ms, which drops the waiting show. The 500 ms that follow
  // would have been enough for it.
  face->OnMouseLeave();
  platform::clock::Advance(500);
  shell()->UpdateTree(0.02f);
  EXPECT_FALSE(popup->IsVisible()) << "in and out faster than the delay";
  EXPECT_FALSE(face->showPending() || face->hidePending());
  face->OnMouseEnter();
  // Exactly the delay is enough, but the popup appears only when the tree is updated.
  platform::clock::Advance(300);
  shell()->UpdateTree(0.02f);
  EXPECT_TRUE(popup->IsVisible()) << "shown once the delay is over";
  // Leaving starts a hide that would be due after 300 ms. Entering again before an update cancels
  // it, so a full second later the popup is still there.
  face->OnMouseLeave();
  face->OnMouseEnter();
  platform::clock::Advance(1000);
  shell()->UpdateTree(0.02f);
  EXPECT_TRUE(popup->IsVisible()) << "coming back cancels the hide";
  EXPECT_TRUE(recorder_->notes.empty()) << "enter and leave are not reported";
  EXPECT_EQ(face->SetNameText("x"), 0) << "no name text";
}

}  // namespace
}  // namespace chess::controls
