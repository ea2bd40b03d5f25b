// The menu and the message composer on a headless shell with plain looks.
#include "chess/controls/blog_edit.h"
#include "chess/controls/menu_ctrl.h"
#include "chess/engine/gui_shell.h"
#include "gui_fixture.h"
#include "looks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace chess::controls {
namespace {

using ::chess::engine::kButtonClick;
using ::chess::engine::kButtonDown;
using ::chess::engine::test::Note;
using ::chess::engine::test::Recorder;

class Panels : public ::chess::engine::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The window takes its size from width_ and height_, so a derived fixture must set them before
    // it calls this SetUp.
    MakeWindow(width_, height_);
    target_ = new Recorder;
    ASSERT_TRUE(target_->Create("target", 640, 480, nullptr, 0));
    ASSERT_TRUE(shell()->AddChild(target_, 0, 0));
  }
  Recorder* target_ = nullptr;
  int32_t width_ = 300, height_ = 200;
};

TEST_F(Panels, AMenuStacksReusesAndReportsItsItems) {
  test::LoadSolidLook("Menu.Back", 40, 40, 1, 0x303030);
  test::LoadSolidLook("Menu.Item", 20, 20, 1, 0xC08040);
  auto* menu = new uiMenuCtrl;
  menu->SetItemStyle("Menu.Item");
  ASSERT_TRUE(menu->CreateWithAnimation("menu", "Menu.Back", 0, 0, target_, 0));
  ASSERT_TRUE(target_->AddChild(menu, 100, 50));
  menu->AddItem(1, 10, "悔棋", TRUE);
  menu->AddItem(2, 20, "求和", FALSE);
  menu->AddItem(3, 30, "认输", TRUE);
  std::vector<std::vector<int32_t>> placed;
  std::vector<uiListItr*> items;
  // Passing null starts the walk at the first child. The cast relies on the menu having no
  // children but its items, which the list of exactly three positions below confirms.
  for (GUI* child = menu->GetNextChild(nullptr); child != nullptr; child = menu->GetNextChild(child)) {
    items.push_back(static_cast<uiListItr*>(child));
    placed.push_back({child->GetX(), child->GetY(), child->GetWidth(), child->GetHeight()});
  }
  // Items are 22 high and stacked without gaps, so they start at 0, 22 and 44 and the menu is 3 *
  // 22 = 66 high, well above the 40 of its background look.
  EXPECT_EQ(placed, (std::vector<std::vector<int32_t>>{{0, 0, 91, 22}, {0, 22, 91, 22}, {0, 44, 91, 22}}));
  EXPECT_EQ(std::make_pair(menu->GetWidth(), menu->GetHeight()), std::make_pair(91, 66));
  EXPECT_STREQ(items[0]->GetText(), "  悔棋");
  EXPECT_EQ(items[1]->record().color, 0xFF4D3C29u) << "disabled colour";
  EXPECT_EQ(items[0]->record().color, 0xFFFFFFFFu);

  // A press of either button on an enabled item; a disabled one takes no
  // press from the pointer.
  items[0]->OnLButton(3, 3, kButtonDown);
  items[2]->OnRButton(3, 3, kButtonDown);
  // The notice is sent on the press, so this click adds nothing to the two presses before it.
  items[0]->OnLButton(3, 3, kButtonClick);
  EXPECT_EQ(target_->Of(kNotifyMenuItem),
            (std::vector<Note>{{menu, kNotifyMenuItem, 1, 10}, {menu, kNotifyMenuItem, 3, 30}}));
  EXPECT_FALSE(items[1]->IsEnabled());
  StartShell(100);
  // The menu's top is at 50, so y 80 falls on the disabled item, which covers 72 to 94, and y 60
  // on the first, which covers 50 to 72. Only the second round may add a notice, and only one,
  // although the button is also released.
  for (int32_t y : {80, 60}) {
    MoveTo(110, y);
    SendMessageA(window_, ::chess::engine::kShellTickMessage, 0, 0);
    MoveTo(110, y);
    Button(platform::user::MouseButton::Left, true);
    Button(platform::user::MouseButton::Left, false);
  }
  EXPECT_EQ(target_->Of(kNotifyMenuItem),
            (std::vector<Note>{{menu, kNotifyMenuItem, 1, 10}, {menu, kNotifyMenuItem, 3, 30},
                               {menu, kNotifyMenuItem, 1, 10}}))
      << "the pointer presses the enabled item only";

  // The highlight under the pointer.
  items[0]->OnMouseEnter();
  EXPECT_TRUE(items[0]->GetHighlight()->IsVisible());
  // The highlight leaves 2 free on either side: 91 - 2 * 2 = 87.
  EXPECT_EQ(items[0]->GetHighlight()->GetWidth(), 87);
  EXPECT_EQ(items[0]->GetHighlight()->GetX(), 2);
  items[0]->OnMouseLeave();
  EXPECT_FALSE(items[0]->GetHighlight()->IsVisible());

  // Clear hides the items and keeps them, so the pointers collected above stay usable. Two of the
  // three are filled again in order, and the hidden third adds nothing to the height: 2 * 22 = 44.
  menu->Clear();
  menu->AddItem(7, 70, "a", TRUE);
  menu->AddItem(8, 80, "b", FALSE);
  EXPECT_EQ(menu->ItemCount(), 3) << "no item made";
  EXPECT_EQ(std::make_pair(menu->GetWidth(), menu->GetHeight()), std::make_pair(91, 44));
  EXPECT_EQ(items[0]->GetId(), 7) << "the hidden items come back first";
  EXPECT_EQ(items[1]->GetId(), 8);
  EXPECT_FALSE(items[2]->IsVisible());
}

class Composer : public uiBlogEdit {
 public:
  // Records the send in place of delivering it. The strings are copied, so the list does not
  // depend on the caller's buffers.
  BOOL OnSend(const char* screenshot, const char* text) override {
    sent.emplace_back(screenshot, text);
    return TRUE;
  }
  std::vector<std::pair<std::string, std::string>> sent;
};

class Composing : public Panels {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which makes the window from these values.
    width_ = 640;
    height_ = 480;
    Panels::SetUp();
    // The two backgrounds differ in height, 440 with a picture and 200 without, so the composer's
    // height shows which layout is in use.
    test::LoadSolidLook("BlogEdit.EditBlogBack", 580, 440, 1, 0xE0D0B0);
    test::LoadSolidLook("BlogEdit.EditBlogBack1", 580, 200, 1, 0xE0D0B0);
    test::LoadSolidLook("BlogEdit.ButtonSend", 60, 24, 4, 0x4060A0);
    test::LoadSolidLook("BlogEdit.ButtonClose", 16, 16, 4, 0xA04040);
    test::LoadSolidLook("BlogEdit.WordCount", 8, 12, 36, 0x202020);
    test::LoadSolidLook("BlogEdit.EditBlogPushButton", 14, 14, 2, 0x40A040);
    Write("shot.png", ::engine::test::SolidPng(64, 48, 90, 120, 200));
    composer_ = new Composer;
    ASSERT_TRUE(composer_->Create("blog", 0, 0, target_, 0));
    ASSERT_TRUE(target_->AddChild(composer_, 20, 10));
  }
  // The frames the counter shows.
  std::vector<int32_t> Counter() const {
    // Hidden digits are left out, so the result has as many entries as the number has places: 140
    // gives 1, 4, 0.
    std::vector<int32_t> frames;
    for (int i = 0; i < uiNumber::kDigits; ++i)
      if (composer_->Counter()->Digit(i)->IsVisible())
        frames.push_back(composer_->Counter()->Digit(i)->GetAnimationState()->current);
    return frames;
  }
  Composer* composer_ = nullptr;
};

TEST_F(Composing, TheCounterTheSendButtonAndTheTwoLayouts) {
  // The second argument checks the box and the third offers the choice. Without an offer the check
  // box stays hidden.
  composer_->SetScreenshot("", FALSE, FALSE);
  // The counter and the send button are checked after an update, here and after each later change.
  composer_->OnUpdate(0.033f);
  EXPECT_EQ(Counter(), (std::vector<int32_t>{1, 4, 0}));
  EXPECT_FALSE(composer_->SendButton()->IsEnable()) << "no text, no offer";
  EXPECT_EQ(composer_->GetShellRoleElement(::chess::engine::kRoleFocus), composer_->Input());
  EXPECT_FALSE(composer_->CheckBox()->IsVisible());
  EXPECT_EQ(composer_->GetHeight(), 200) << "the plain background's size";

  // One character more than fits: the last is refused, and the counter shows a single 0 rather
  // than going blank.
  for (int i = 0; i < 141; ++i) composer_->Input()->OnChar('a', 0);
  composer_->OnUpdate(0.033f);
  EXPECT_EQ(std::string(composer_->Input()->GetText()).size(), 140u) << "no more than 140";
  EXPECT_EQ(Counter(), (std::vector<int32_t>{0}));
  EXPECT_TRUE(composer_->SendButton()->IsEnable());
  // Emptied so that the next check depends on the box alone, not on leftover text.
  composer_->Input()->SetText("");

  composer_->SetScreenshot("shot.png", FALSE, TRUE);
  composer_->OnUpdate(0.033f);
  EXPECT_FALSE(composer_->SendButton()->IsEnable()) << "offered but not checked";
  // Positions are measured from the lower edge, so they follow the layout's height: 200 - 103 = 97
  // here, and 440 - 120 = 320 once the picture is shown.
  const int32_t h = composer_->GetHeight();
  EXPECT_EQ(std::make_pair(composer_->Input()->GetX(), composer_->Input()->GetY()), std::make_pair(25, h - 103));
  EXPECT_FALSE(composer_->Picture()->IsVisible());

  // A click on the label toggles the box: the picture layout.
  composer_->OptionLabel()->OnLButton(2, 2, kButtonClick);
  EXPECT_TRUE(composer_->CheckBox()->GetCheck());
  EXPECT_TRUE(composer_->Includes());
  EXPECT_EQ(target_->Of(kNotifyComposerChoice).size(), 1u);
  const int32_t w = composer_->GetWidth(), tall = composer_->GetHeight();
  EXPECT_EQ(tall, 440);
  EXPECT_TRUE(composer_->Picture()->IsVisible());
  EXPECT_TRUE(composer_->PictureBack()->IsVisible());
  EXPECT_FALSE(composer_->PlainBack()->IsVisible());
  EXPECT_EQ(std::make_pair(composer_->Input()->GetX(), composer_->Input()->GetY()), std::make_pair(44, tall - 120));
  EXPECT_EQ(composer_->Input()->GetWidth(), 490);
  // With a width of 580 the button's left edge is 580 - 30 - 60 = 490: a margin of 30 and the 60
  // of its own look.
  EXPECT_EQ(composer_->SendButton()->GetX(), w - 30 - 60);
  EXPECT_EQ(composer_->SendButton()->GetY(), tall - 66);
  EXPECT_EQ(composer_->CloseButton()->GetX(), w - 10 - 16);
  EXPECT_EQ(composer_->Picture()->GetY(), 35);
  EXPECT_EQ(std::make_pair(composer_->CheckBox()->GetX(), composer_->CheckBox()->GetY()),
            std::make_pair(30, tall - 48));
  EXPECT_EQ(composer_->Warning()->GetX(), 150);
  composer_->OnUpdate(0.033f);
  EXPECT_TRUE(composer_->SendButton()->IsEnable()) << "a checked box sends without text";
  shell()->Render();
  SavePicture("composer_picture_layout.png");

  // A second click undoes the first and is reported too, so the notices count changes in both
  // directions.
  composer_->OptionLabel()->OnLButton(2, 2, kButtonClick);
  EXPECT_FALSE(composer_->Includes());
  EXPECT_EQ(composer_->GetHeight(), 200) << "back to the plain layout";
  EXPECT_EQ(target_->Of(kNotifyComposerChoice).size(), 2u);
}

TEST_F(Composing, SendAndCloseButNeverEnter) {
  composer_->SetScreenshot("shot.png", FALSE, TRUE);
  composer_->Input()->SetText("好棋");
  // Enter arrives both as a key and as a character, so both ways are tried.
  composer_->Input()->OnKeyDown(VK_RETURN, 0);
  composer_->Input()->OnChar('\r', 0);
  EXPECT_TRUE(composer_->sent.empty()) << "Enter sends nothing";
  EXPECT_TRUE(target_->Of(kNotifyComposerDone).empty());
  EXPECT_TRUE(target_->Of(::chess::engine::kNotifyEditEnter).empty()) << "the input box tells nobody";

  composer_->SendButton()->Click();
  // The first send had a screenshot on offer but the box unchecked, so OnSend gets an empty path.
  // This time the box starts checked and the path goes along with the text.
  composer_->SetScreenshot("shot.png", TRUE, TRUE);
  composer_->Input()->SetText("看图");
  composer_->SendButton()->Click();
  composer_->CloseButton()->Click();
  EXPECT_EQ(composer_->sent, (std::vector<std::pair<std::string, std::string>>{{"", "好棋"}, {"shot.png", "看图"}}));
  // Closing reports that the composer is done, as a send does, but does not call OnSend: three
  // notices against two entries in the list.
  EXPECT_EQ(target_->Of(kNotifyComposerDone).size(), 3u) << "after each send and the close";
  EXPECT_STREQ(composer_->Input()->GetText(), "");
  EXPECT_TRUE(composer_->Screenshot().empty());
}

}  // namespace
}  // namespace chess::controls
