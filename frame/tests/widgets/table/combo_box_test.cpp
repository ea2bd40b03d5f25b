// The combo box of the 1.0.928.0 build in a headless window: its children,
// the list sliding open below the background, choosing an item by a click,
// and closing when it loses a shell role. The open list is saved as a
// picture.
#include "frame/framework/combo_box.h"

#include "kernel_window.h"
#include "platform/display/display.h"
#include "solid_animation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace frame {
namespace {

// Runs one combo box in a window, first its parts and its closed size, then the list worked by
// scripted mouse steps. The items slide, so steps asking GetPendingMove stand between opening the
// list and relying on where the items are. Mouse positions are in window coordinates, with the box
// at 20,10, while the positions of items count from the box itself.
class ComboBoxTest : public engine::test::KernelWindow {
 protected:
  ComboBoxTest() { height_ = 200; }  // room for the open list
  void SetUp() override {
    KernelWindow::SetUp();
    engine::test::SolidAnimation("ComboBack", 1, 120, 15, 255);
    engine::test::SolidAnimation("ComboButton", 4, 15, 15, 255);
    // The style refers to the looks by name, so these must match the two animations above.
    std::strcpy(style_.background, "ComboBack");
    std::strcpy(style_.button, "ComboButton");
    combo_ = new uiComboBox;
    ASSERT_TRUE(combo_->Create("level", style_, 120, 15, &notes_));
    ASSERT_TRUE(kernel_->AddChild(combo_, 20, 10));
  }
  ComboBoxStyle style_;
  uiComboBox* combo_ = nullptr;
};

TEST_F(ComboBoxTest, ChildrenAndAnEmptyList) {
  EXPECT_STREQ(combo_->GetTypeInfo()->className, "uiComboBox");
  ASSERT_NE(combo_->edit(), nullptr);
  // A new box shows "6" before it has any item.
  EXPECT_STREQ(combo_->GetText(), "6");
  EXPECT_STREQ(combo_->edit()->GetName(), "编辑框");
  EXPECT_STREQ(combo_->button()->GetName(), "下拉按钮");
  EXPECT_EQ(combo_->edit()->GetPosition().x, 3);
  EXPECT_EQ(combo_->edit()->GetPosition().y, 4);
  // The button sits against the right edge: 120 - 15 = 105.
  EXPECT_EQ(combo_->button()->GetPosition().x, 120 - 15);
  EXPECT_EQ(combo_->GetSize().cy, 15);
  combo_->OpenList();
  EXPECT_EQ(combo_->GetSize().cy, 15) << "no items: the background's height";
  EXPECT_EQ(combo_->AddItem("1"), 0);
  EXPECT_STREQ(combo_->items()[0]->GetTypeInfo()->className, "uiComboBoxItem");
  // The item was added after OpenList had run on an empty list, and it stays hidden.
  EXPECT_FALSE(combo_->items()[0]->IsVisible());
}

TEST_F(ComboBoxTest, OpensBelowChoosesAndClosesOnALostRole) {
  for (int i = 1; i <= 9; ++i) combo_->AddItem(std::to_string(i).c_str());
  const std::string dir = FRAME_TEST_PICTURES;
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(RunSteps({
      MouseTo(20 + 120 - 7, 10 + 7),  // the drop-down button
      LeftButton(true),
      LeftButton(false),
      [&] { return combo_->items().back()->GetPendingMove(nullptr) == 0; },
      [&] {
        // Nine items with a pitch of 14 below the background end at 15 + 9 * 14 = 141, and the
        // open box is 9 higher than that.
        EXPECT_EQ(combo_->GetSize().cy, 150);
        // The ninth item has index 8: 15 + 112 = 127.
        EXPECT_EQ(combo_->items().back()->GetPosition().y, 15 + 8 * 14);
        EXPECT_EQ(combo_->items()[0]->GetPosition().y, 15);
        EXPECT_TRUE(platform::display::SaveWindowPng(window_, dir + "/combo_open.png"));
      },
      MouseTo(20 + 10, 10 + 15 + 2 * 14 + 7),  // item "3", hovered
      [&] { EXPECT_TRUE(combo_->items()[2]->hovered()); },
      LeftButton(true),
      LeftButton(false),
      [&] {
        // The click was at y 60: 10 for the box, 15 for the background, 28 for two items and 7
        // into the third, which is "3".
        EXPECT_STREQ(combo_->GetText(), "3");
        EXPECT_EQ(combo_->GetSize().cy, 15);
        for (uiComboBoxItem* item : combo_->items()) EXPECT_FALSE(item->IsVisible());
        // The same text once more still replaces it.
        combo_->SetText("x");
        combo_->OpenList();
      },
      [&] { return combo_->items()[2]->GetPendingMove(nullptr) == 0; },
      MouseTo(20 + 10, 10 + 15 + 2 * 14 + 7),
      LeftButton(true),
      LeftButton(false),
      [&] {
        EXPECT_STREQ(combo_->GetText(), "3");
        combo_->OpenList();
        // The box must hold the active role first; otherwise giving the role to the kernel would
        // take nothing from it and not close the list.
        kernel_->SetActiveElement(combo_);
        kernel_->SetActiveElement(kernel_);
        EXPECT_EQ(combo_->GetSize().cy, 15) << "losing the active role closes it";
        EXPECT_FALSE(combo_->items()[0]->IsVisible());
      },
  }));
}

}  // namespace
}  // namespace frame
