// The gift popup in a headless window: its text on the background, the
// hover colours and the presses on the text and elsewhere (injected).
#include "frame/framework/item_list.h"

#include <gtest/gtest.h>

#include "kernel_window.h"
#include "platform/user/input.h"
#include "solid_animation.h"

namespace frame {
namespace {

using engine::test::KernelWindow;
using platform::user::MouseButton;

constexpr char kGiftText[] = "给乙方送玫瑰1朵.";

class ItemListTest : public KernelWindow {
 protected:
  // The size is set in the constructor because KernelWindow::SetUp, which opens the window, runs
  // after it.
  ItemListTest() {
    width_ = 400;
    height_ = 300;
  }
  void SetUp() override {
    KernelWindow::SetUp();
    // Registered before the element is added, so the look is there when the list is built; the
    // first test expects the background to have an animation state.
    engine::test::SolidAnimation("Framework.BackItemList", 1, 40, 20, 255);
    list_ = AddElement<ItemList>("ItemList", 0, 0, 400, 300);
    ASSERT_NE(list_->text(), nullptr);
  }
  // Builds a step that can be run repeatedly: it injects the button event on its first run only,
  // then reports done once the kernel's last mouse message is the matching one. The flag sent
  // lives inside the lambda, so each call of Button gives an independent step.
  Step Button(MouseButton button, bool down) {
    return [this, button, down, sent = false]() mutable {
      if (!sent) {
        platform::user::InjectMouseButton(button, down);
        sent = true;
      }
      const UINT expected = button == MouseButton::Left ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP)
                                                        : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
      return kernel_->lastMouseMessage().message == expected;
    };
  }

  ItemList* list_ = nullptr;
};

TEST_F(ItemListTest, TextOnItsBackground) {
  EXPECT_NE(list_->background()->GetAnimationState(), nullptr);
  EXPECT_FALSE(list_->background()->IsEnabled());
  list_->ShowGift(kGiftText, kGiftRose, 2002, 3);
  adapter::TextCtrl* text = list_->text();
  EXPECT_STREQ(text->GetName(), "Test");
  EXPECT_STREQ(text->GetText(), kGiftText);
  ASSERT_GT(text->GetWidth(), 20);
  // The extra 20 and 32 are twice the text's offsets of 10 and 16, so the text has equal margins
  // on opposite sides.
  EXPECT_EQ(list_->background()->GetWidth(), text->GetWidth() + 20);
  EXPECT_EQ(list_->background()->GetHeight(), text->GetHeight() + 32);
  EXPECT_EQ(text->GetX(), 10);
  EXPECT_EQ(text->GetY(), 16);
  EXPECT_EQ(list_->props_id(), kGiftRose);
  // The second number fills the high 32 bits and the first the low ones: 3 and 2002 give
  // 12884903890.
  EXPECT_EQ(list_->target(), (uint64_t{3} << 32) | 2002);
}

TEST_F(ItemListTest, PressesOnTheTextAndElsewhere) {
  struct Case {
    const char* name;
    MouseButton button;
    bool on_text;
  };
  const Case cases[] = {
      {"left on the text", MouseButton::Left, true},
      {"right on the text", MouseButton::Right, true},
      {"left elsewhere", MouseButton::Left, false},
      {"right elsewhere", MouseButton::Right, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes_.notes.clear();
    // Each case ends with the list hidden, so it has to be shown again before the next one.
    list_->Show(TRUE);
    list_->ShowGift(kGiftText, kGiftDiamond, 2002, 3);
    adapter::TextCtrl* text = list_->text();
    // The other point, (300, 250), is still inside the 400 x 300 list but away from the text, so
    // the press reaches the list without hitting the gift.
    const int x = c.on_text ? text->GetX() + text->GetWidth() / 2 : 300;
    const int y = c.on_text ? text->GetY() + text->GetHeight() / 2 : 250;
    uint32_t hovered = 0, left = 0;
    bool shown_after = true;
    // The hover colour is read before the press, because the click hides the list. The last move
    // leaves the text, so the second colour shows whether the hover was undone.
    ASSERT_TRUE(RunSteps({MouseTo(x, y), [&] { hovered = text->record()->color; }, Button(c.button, true),
                          Button(c.button, false), [&] { shown_after = list_->IsVisible() != 0; }, MouseTo(300, 280),
                          [&] { left = text->record()->color; }}));
    EXPECT_FALSE(shown_after);
    EXPECT_EQ(hovered, c.on_text ? ItemList::kTextHover : ItemList::kTextNormal);
    EXPECT_EQ(left, ItemList::kTextNormal);
    const auto uses = notes_.NotesOf(ItemList::kNotifyUseGift);
    // The assertion stops the case here when the count is wrong, as uses[0] is read below.
    ASSERT_EQ(uses.size(), c.on_text ? 1u : 0u);
    if (c.on_text) {
      EXPECT_EQ(uses[0].sender, list_);
      EXPECT_EQ(uses[0].wparam, kGiftDiamond);
      EXPECT_EQ(static_cast<uint64_t>(uses[0].lparam), (uint64_t{3} << 32) | 2002);
    }
  }
}

}  // namespace
}  // namespace frame
