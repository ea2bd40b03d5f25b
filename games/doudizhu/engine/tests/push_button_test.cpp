// The toggle button clicked through the element dispatch, alone and in
// radio groups.
#include "doudizhu/engine/push_button/ui_push_button.h"
#include "widget_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

using test::Listener;
using test::Send;

// Records the long parameter of 7155.
class StateListener : public GUI {
 public:
  void OnNotify(GUI*, int32_t code, WPARAM, LPARAM lparam) override {
    // Other notifications also arrive here and are left out, so the list holds only the reported
    // states, in order.
    if (code == kNotifyPushButton) states.push_back(static_cast<int>(lparam));
  }
  std::vector<int> states;
};

// Two panels side by side under a 200 x 100 root; buttons are added at
// (10 + 20 i, 10) of a panel.
class PushButtonTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::LoadButtonLook(); }
  void SetUp() override {
    // The UI state is shared by the whole process; resetting it before and after each test keeps
    // hover or pressed elements of one test out of the next.
    GetUiState() = UiState{};
    ASSERT_TRUE(root_.Create("root", 200, 100, nullptr, nullptr));
    SetRootElement(&root_);
    for (int i = 0; i < 2; ++i) {
      panel_[i] = new GUI;
      ASSERT_TRUE(panel_[i]->Create(i == 0 ? "left" : "right", 100, 100, nullptr, nullptr));
      ASSERT_TRUE(root_.AddChild(panel_[i], i * 100, 0));
    }
  }
  void TearDown() override {
    root_.RemoveAllChildren(1);
    // Follows the removal, so that elements whose deletion was put off are gone before the state
    // is reset.
    FlushDeletedElements();
    GetUiState() = UiState{};
  }
  uiPushButton* Add(int panel, int index, int32_t group) {
    auto* button = new uiPushButton;
    EXPECT_TRUE(button->Create("toggle", "widget.button", &root_));
    button->SetGroup(group);
    EXPECT_TRUE(panel_[panel]->AddChild(button, 10 + 20 * index, 10));
    return button;
  }
  void Click(int panel, int index) {
    // Two pixels inside the button: panel 1, index 0 gives 100 + 10 + 0 + 2 = 112. Buttons are 8
    // wide and 20 apart, so a click meets only one of them.
    int x = panel * 100 + 10 + 20 * index + 2;
    // The move comes first so that the button is under the mouse before it is pressed; press and
    // release at the same point make the click.
    Send(WM_MOUSEMOVE, x, 12);
    Send(WM_LBUTTONDOWN, x, 12);
    Send(WM_LBUTTONUP, x, 12);
  }
  Listener root_;
  GUI* panel_[2] = {};
};

TEST_F(PushButtonTest, UngroupedClicksToggle) {
  StateListener listener;
  ASSERT_TRUE(listener.Create("listener", 1, 1, nullptr, nullptr));
  uiPushButton* button = Add(0, 0, uiPushButton::kNoGroup);
  button->SetEventTarget(&listener);
  EXPECT_EQ(button->GetWidth(), 8);
  Click(0, 0);
  EXPECT_EQ(button->IsChecked(), 1);
  // The frame follows the checked state, 1 for checked and 0 for unchecked.
  EXPECT_EQ(button->GetFrameIndex(), 1);
  Click(0, 0);
  EXPECT_EQ(button->IsChecked(), 0);
  EXPECT_EQ(button->GetFrameIndex(), 0);
  EXPECT_EQ(listener.states, (std::vector<int>{1, 0}));
}

TEST_F(PushButtonTest, GroupsAreRadioGroupsPerParent) {
  StateListener listener;
  ASSERT_TRUE(listener.Create("listener", 1, 1, nullptr, nullptr));
  uiPushButton* a = Add(0, 0, 3);
  uiPushButton* b = Add(0, 1, 3);
  uiPushButton* other_group = Add(0, 2, 4);
  uiPushButton* other_parent = Add(1, 0, 3);
  for (uiPushButton* button : {a, b, other_group, other_parent}) button->SetEventTarget(&listener);
  // Both are checked before any click, so the steps below would show it if a click in group 3 of
  // the left panel reached another group or the other panel.
  other_group->SetChecked(1);
  other_parent->SetChecked(1);
  struct Step {
    int index;
    // The second step clicks the button that is already checked: it stays checked, where an
    // ungrouped one would turn off. The third moves the check to b and clears a.
    int a, b;
  } steps[] = {{0, 1, 0}, {0, 1, 0}, {1, 0, 1}, {0, 1, 0}};
  for (const Step& s : steps) {
    Click(0, s.index);
    // Clearing the other button of the group is not reported: the list below has no 0, only 2
    // direct checks and 4 clicks.
    EXPECT_EQ(a->IsChecked(), s.a);
    EXPECT_EQ(b->IsChecked(), s.b);
    EXPECT_EQ(a->GetFrameIndex(), s.a);
    EXPECT_EQ(b->GetFrameIndex(), s.b);
  }
  EXPECT_EQ(other_group->IsChecked(), 1);
  EXPECT_EQ(other_parent->IsChecked(), 1) << "the same group under another parent is untouched";
  // Two direct checks, then a 1 for every click, also on the checked one.
  EXPECT_EQ(listener.states, (std::vector<int>{1, 1, 1, 1, 1, 1}));
  // A grouped button cannot be unchecked directly, but still reports.
  a->SetChecked(0);
  EXPECT_EQ(a->IsChecked(), 1);
  // The report carries the state the button kept, 1, and not the 0 that was asked for.
  EXPECT_EQ(listener.states.back(), 1);
}

TEST_F(PushButtonTest, WithoutAutoToggleOnlyTheClickIsReported) {
  StateListener listener;
  ASSERT_TRUE(listener.Create("listener", 1, 1, nullptr, nullptr));
  uiPushButton* button = Add(0, 0, uiPushButton::kNoGroup);
  button->SetEventTarget(&listener);
  EXPECT_EQ(button->SetAutoToggle(0), 0);
  Click(0, 0);
  EXPECT_EQ(button->IsChecked(), 0);
  // The listener hears no 7155 at all, since without the automatic toggle the click changes no
  // state.
  EXPECT_TRUE(listener.states.empty());
  EXPECT_STREQ(button->GetTypeInfo()->className, "uiPushButton");
  EXPECT_EQ(button->GetTypeInfo()->objectSize, 20u);
}

}  // namespace
}  // namespace doudizhu::engine
