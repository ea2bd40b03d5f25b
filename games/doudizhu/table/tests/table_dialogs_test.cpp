// The quit question and the settings dialog: what each reports with 3026
// when its buttons are clicked.
#include "doudizhu/table/table_dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "table_looks.h"
#include "widget_fixture.h"

namespace doudizhu {
namespace {

// Puts each dialog under a listening root element, clicks its buttons by calling OnClick and
// compares the notices the root wrote down in `seen`. The looks are loaded once for the suite,
// while the root and the engine's UI state are fresh for each test. A dialog made by Make belongs
// to the element tree from then on, and TearDown removes it from there.
class TableDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::LoadTexture(kDialogBack, 212, 110);
    test::LoadTexture(kTablePanel, 600, 240);
    for (const char* look : {kDialogOk, kDialogCancel, kDialogClose}) test::LoadFrames(look, 4, 40, 20);
    test::LoadFrames(kDialogToggle, 4, 16, 16);
  }
  void SetUp() override {
    engine::GetUiState() = engine::UiState{};
    ASSERT_TRUE(root_.Create("root", 800, 600, nullptr, nullptr));
    engine::SetRootElement(&root_);
  }
  void TearDown() override {
    // The root is a member of the fixture, so its children are removed and the deleted ones
    // flushed while it still exists.
    root_.RemoveAllChildren(1);
    engine::FlushDeletedElements();
    engine::GetUiState() = engine::UiState{};
  }
  template <typename Dialog>
  Dialog* Make() {
    auto* dialog = new Dialog;
    EXPECT_EQ(dialog->Create(&root_), 1);
    EXPECT_TRUE(root_.AddChild(dialog, 100, 100));
    return dialog;
  }
  engine::test::Listener root_;
};

TEST_F(TableDialogsTest, TheQuitQuestionAnswersOneOnlyForOk) {
  auto* dialog = Make<MessageDialog>();
  EXPECT_TRUE(dialog->IsDraggable());
  EXPECT_EQ(dialog->ok()->GetPosition().x, 35);
  EXPECT_EQ(dialog->close()->GetPosition().x, 186);
  struct Case {
    engine::uiButton* button;
    const char* seen;
  };
  // Cancel and close give the same answer, 0. Each case shows the dialog anew because the click
  // before has hidden it.
  for (const Case& c : {Case{dialog->ok(), "3026 1"}, Case{dialog->cancel(), "3026 0"}, Case{dialog->close(), "3026 0"}}) {
    dialog->ShowText("游戏中退出将扣分，确认退出吗？");
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_STREQ(dialog->text()->GetText(), "游戏中退出将扣分，确认退出吗？");
    root_.seen.clear();
    c.button->OnClick();
    EXPECT_FALSE(dialog->IsVisible()) << c.seen;
    EXPECT_EQ(root_.seen, (std::vector<std::string>{c.seen}));
  }
}

TEST_F(TableDialogsTest, SettingsReportTheirFlagWordOnlyOnOk) {
  auto* dialog = Make<SettingsDialog>();
  EXPECT_STREQ(dialog->toggle(2)->GetName(), "窗口置顶");
  EXPECT_EQ(dialog->toggle(3)->GetPosition().x, 107);
  EXPECT_EQ(dialog->toggle(3)->GetPosition().y, 69);
  // Bit n of the word belongs to toggle n: 0101 checks toggles 0 and 2 and leaves 1 and 3 open.
  dialog->ShowSettings(0b0101);
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_TRUE(dialog->toggle(0)->IsChecked());
  EXPECT_FALSE(dialog->toggle(1)->IsChecked());
  // Toggled, then cancelled: nothing is reported.
  dialog->toggle(1)->SetChecked(1);
  root_.seen.clear();
  dialog->cancel()->OnClick();
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_TRUE(root_.seen.empty());
  // Showing the dialog again sets the toggles from the word, so the change that was cancelled
  // above does not linger.
  dialog->ShowSettings(0b0101);
  dialog->close()->OnClick();
  EXPECT_TRUE(root_.seen.empty());
  dialog->ShowSettings(0b0101);
  dialog->toggle(0)->SetChecked(0);
  dialog->toggle(3)->SetChecked(1);
  dialog->ok()->OnClick();
  EXPECT_FALSE(dialog->IsVisible());
  // From 0101, clearing toggle 0 leaves 4 and checking toggle 3 adds 8, which gives 12.
  EXPECT_EQ(root_.seen, (std::vector<std::string>{"3026 12"}));
}

}  // namespace
}  // namespace doudizhu
