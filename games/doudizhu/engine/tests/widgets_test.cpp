// The push button driven as the window procedure drives elements: the
// current message stored, then dispatched to the element under the point.
#include "doudizhu/engine/gui/gui.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/engine/widgets/widgets.h"
#include "image_fixture.h"
#include "platform/kernel/clock.h"
#include "platform/user/messages.h"
#include "shell_fixture.h"
#include "widget_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

using test::Listener;
using test::Send;

// A root of 200 x 100 and a button with command 42 at (20, 20), its look
// four 8 x 6 frames.
class ButtonTest : public ::testing::Test {
 protected:
  // Runs once per suite. ButtonRestTest inherits it, and LoadButtonLook returns early when the
  // look is already loaded.
  static void SetUpTestSuite() { test::LoadButtonLook(); }
  void SetUp() override {
    // This state is global to the process, so every test starts and ends with a fresh one;
    // otherwise a hover or press could carry over from the test before.
    GetUiState() = UiState{};
    ASSERT_TRUE(root_.Create("root", 200, 100, nullptr, nullptr));
    // Send looks up the element under the point without naming a tree, so the root has to be
    // registered before any message is sent.
    SetRootElement(&root_);
    button_ = new uiButton(42);
    ASSERT_TRUE(button_->Create("ok", "widget.button", &root_));
    // The width comes from one 8-pixel frame of the look, not from the 32-pixel sheet. The button
    // therefore covers x 20 to 27 and y 20 to 25: (22, 22) is on it and (100, 80) is over the root
    // alone.
    ASSERT_EQ(button_->GetWidth(), 8);
    ASSERT_EQ(button_->GetFrameCount(), 4);
    ASSERT_TRUE(root_.AddChild(button_, 20, 20));
  }
  void TearDown() override {
    // Removal only queues the children and the flush deletes them, so the two calls go in this
    // order, while root_ still exists.
    root_.RemoveAllChildren(1);
    FlushDeletedElements();
    GetUiState() = UiState{};
  }
  // A Listener as the parent, so what the button notifies is recorded in root_.seen.
  Listener root_;
  uiButton* button_ = nullptr;
};

TEST_F(ButtonTest, ADisabledButtonSendsNothingAndKeepsFrame3) {
  button_->SetEnable(0);
  EXPECT_EQ(button_->GetFrameIndex(), kButtonDisabled);
  Send(WM_MOUSEMOVE, 22, 22);
  Send(WM_LBUTTONDOWN, 22, 22);
  Send(WM_LBUTTONUP, 22, 22);
  // Moving off the button would send a leave notification if it were enabled.
  Send(WM_MOUSEMOVE, 100, 80);
  EXPECT_EQ(root_.Count(kNotifyButtonClick), 0);
  EXPECT_EQ(root_.Count(kNotifyLButton), 0);
  EXPECT_EQ(root_.Count(kNotifyMouseLeave), 0);
  EXPECT_EQ(button_->GetFrameIndex(), kButtonDisabled);
  button_->SetEnable(1);
  EXPECT_EQ(button_->GetFrameIndex(), kButtonNormal);
}

TEST_F(ButtonTest, PressLeaveAndComeBackShowsThePressedFrame) {
  // The rows are one continuous gesture, and each starts from the state the row before left.
  // Moving off while held shows the normal frame, and coming back shows the pressed frame without
  // a second press, so the hold is remembered in between.
  struct Step {
    UINT message;
    int x, y;
    int32_t frame;
  } steps[] = {
      {WM_MOUSEMOVE, 22, 22, kButtonHover},   {WM_LBUTTONDOWN, 22, 22, kButtonDown},
      {WM_MOUSEMOVE, 100, 80, kButtonNormal}, {WM_MOUSEMOVE, 23, 23, kButtonDown},
      {WM_LBUTTONUP, 23, 23, kButtonHover},
  };
  for (const Step& s : steps) {
    Send(s.message, s.x, s.y);
    EXPECT_EQ(button_->GetFrameIndex(), s.frame) << s.message << " at " << s.x;
  }
  EXPECT_EQ(root_.Count(kNotifyMouseLeave), 1);
  EXPECT_EQ(root_.Count(kNotifyMouseEnter), 0) << "the button's enter sends no notification";
  ASSERT_EQ(root_.Count(kNotifyButtonClick), 1);
  // The part after the space is the wparam: the click carries the button's command, 42.
  EXPECT_NE(std::find(root_.seen.begin(), root_.seen.end(), "7154 42"), root_.seen.end());
  // Pressed, then released over the root: cancelled, no click.
  Send(WM_LBUTTONDOWN, 22, 22);
  EXPECT_TRUE(button_->IsPressed());
  Send(WM_MOUSEMOVE, 100, 80);
  // The button stops counting as pressed as soon as the pointer leaves, before the release
  // arrives.
  EXPECT_FALSE(button_->IsPressed());
  Send(WM_LBUTTONUP, 100, 80);
  EXPECT_EQ(button_->GetFrameIndex(), kButtonNormal);
  EXPECT_EQ(root_.Count(kNotifyButtonClick), 1);
}

TEST_F(ButtonTest, AutoRepeatClicksEveryFrameAfterHalfASecond) {
  // The test clock is set before the press, so the hold is measured in the steps of 33 ms made
  // below and not in real time.
  platform::clock::SetTestClock(1000000, 0);
  button_->SetAutoRepeat(1);
  Send(WM_MOUSEMOVE, 22, 22);
  Send(WM_LBUTTONDOWN, 22, 22);
  // Two seconds at 30 frames a second, 33 ms per frame.
  int repeated_frames = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    platform::clock::Advance(33);
    root_.UpdateTree(0.033f);
    // Frame 15 is at 495 ms and frame 16 at 528 ms, so frames 16 to 60 repeat: 45 clicks, one per
    // frame.
    repeated_frames += frame * 33 > 500;
  }
  EXPECT_EQ(root_.Count(kNotifyButtonClick), repeated_frames);
  EXPECT_EQ(repeated_frames, 45);
  Send(WM_LBUTTONUP, 22, 22);
  EXPECT_EQ(root_.Count(kNotifyButtonClick), repeated_frames + 1) << "and the click at release";
  platform::clock::Advance(1000);
  root_.UpdateTree(0.033f);
  EXPECT_EQ(root_.Count(kNotifyButtonClick), repeated_frames + 1) << "released: no more repeats";
  // Gives the real clock back, since later tests in the same process would otherwise stay on the
  // stopped one.
  platform::clock::UseRealClock();
}

// The button's update rests while no auto-repeat is held; each way of
// getting to a held auto-repeat after frames at rest starts the repeats.
struct RepeatStart {
  const char* name;
  // Plain function pointers are enough here: the lambdas in the table capture nothing and get the
  // button as an argument.
  void (*before_rest)(uiButton*);
  void (*after_rest)(uiButton*);
};

// gtest finds this by argument lookup and prints the name in failure messages in place of the raw
// bytes.
void PrintTo(const RepeatStart& c, std::ostream* os) { *os << c.name; }

class ButtonRestTest : public ButtonTest, public ::testing::WithParamInterface<RepeatStart> {};

TEST_P(ButtonRestTest, RepeatsOnceHeldWithAutoRepeat) {
  const RepeatStart& c = GetParam();
  platform::clock::SetTestClock(1000000, 0);
  Send(WM_MOUSEMOVE, 22, 22);
  c.before_rest(button_);
  // Five frames are 165 ms, in which no case may click.
  for (int frame = 0; frame < 5; ++frame) {
    platform::clock::Advance(33);
    root_.UpdateTree(0.033f);
  }
  EXPECT_EQ(root_.Count(kNotifyButtonClick), 0);
  c.after_rest(button_);
  // Twenty more frames are 660 ms, past the half second even if the wait starts only now. The
  // check below asks for more than zero clicks, not an exact count, because the cases need not
  // start their wait at the same moment.
  for (int frame = 0; frame < 20; ++frame) {
    platform::clock::Advance(33);
    root_.UpdateTree(0.033f);
  }
  EXPECT_GT(root_.Count(kNotifyButtonClick), 0);
  Send(WM_LBUTTONUP, 22, 22);
  platform::clock::UseRealClock();
}

const RepeatStart kRepeatStarts[] = {
    {"pressed_after_rest", [](uiButton* b) { b->SetAutoRepeat(1); }, [](uiButton*) { Send(WM_LBUTTONDOWN, 22, 22); }},
    {"auto_repeat_set_while_held", [](uiButton*) { Send(WM_LBUTTONDOWN, 22, 22); },
     [](uiButton* b) { b->SetAutoRepeat(1); }},
    {"enabled_while_held",
     [](uiButton* b) {
       b->SetAutoRepeat(1);
       b->SetEnable(0);
       // The press arrives while the button is disabled, and enabling it later must still lead to
       // repeats.
       Send(WM_LBUTTONDOWN, 22, 22);
     },
     [](uiButton* b) { b->SetEnable(1); }},
};
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Widgets, ButtonRestTest, ::testing::ValuesIn(kRepeatStarts),
                         [](const auto& info) { return std::string(info.param.name); });

// A class derived from the button with an update of its own is never left
// out, though the button's own update rests.
TEST_F(ButtonTest, ADerivedUpdateIsNotLeftOut) {
  struct Counting : uiButton {
    int OnUpdate(float seconds) override {
      ++updates;
      // Forwards to the button's own update, so counting changes nothing else.
      return uiButton::OnUpdate(seconds);
    }
    int updates = 0;
  };
  auto* counting = new Counting;
  ASSERT_TRUE(counting->Create("counting", "widget.button", &root_));
  ASSERT_TRUE(root_.AddChild(counting, 60, 20));
  for (int frame = 0; frame < 5; ++frame) root_.UpdateTree(0.033f);
  EXPECT_EQ(counting->updates, 5);
}

// A look played after frames at rest runs to its end.
TEST_F(ButtonTest, ALookPlayedAfterRestRunsToItsEnd) {
  for (int frame = 0; frame < 3; ++frame) root_.UpdateTree(0.033f);
  button_->PlayAnimation(1, 1, 0);
  std::vector<int32_t> frames;
  // The limit of eight frames ends the loop even if the end notification never comes.
  for (int frame = 0; frame < 8 && root_.Count(kNotifyAnimationEnd) == 0; ++frame) {
    root_.UpdateTree(0.033f);
    frames.push_back(button_->GetFrameIndex());
  }
  EXPECT_EQ(root_.Count(kNotifyAnimationEnd), 1);
  EXPECT_GE(frames.size(), 3u);
  EXPECT_NE(std::find(frames.begin(), frames.end(), 3), frames.end()) << "the look went through its frames";
}

TEST(WidgetTypes, RecordsNameTheirBase) {
  uiTextCtrl text;
  uiRichCtrl rich;
  uiButton button;
  struct Case {
    const GUI* element;
    const char* name;
    // The expected sizes are literals compared with the type record, not with sizeof, so a changed
    // record fails here.
    uint32_t size;
  } cases[] = {{&text, "uiTextCtrl", 84}, {&rich, "uiRichCtrl", 8}, {&button, "uiButton", 24}};
  for (const Case& c : cases) {
    EXPECT_STREQ(c.element->GetTypeInfo()->className, c.name);
    EXPECT_EQ(c.element->GetTypeInfo()->objectSize, c.size);
    EXPECT_TRUE(c.element->IsKindOf(GUI::StaticTypeInfo()));
  }
  // From here on, the values an element has straight after construction.
  EXPECT_EQ(button.GetCommandId(), 0);
  EXPECT_EQ(button.IsEnabled(), 1);
  EXPECT_EQ(button.GetAutoRepeat(), 0);
  EXPECT_EQ(text.GetAlign(), kAlignCentre);
  EXPECT_EQ(text.GetTextColor(), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace doudizhu::engine
