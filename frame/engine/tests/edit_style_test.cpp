// The edit and style controls of this line in a headless window: the edit
// notifications 513 to 518, the selection kept when the edit stops being
// active, and the style control's two arrangements (saved pictures).
#include "engine/controls/edit_ctrl.h"
#include "engine/controls/quad_ctrl.h"
#include "engine/pool/object_pools.h"
#include "engine/controls/style_ctrl.h"
#include "kernel_window.h"
#include "platform/display/display.h"
#include "platform/user/messages.h"
#include "solid_animation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace engine {
namespace {

// Puts edit, style and quad controls into a headless shell window and checks what they report,
// select and paint. Elements are added to kernel_, and RunSteps then runs a list of lambdas in
// order against the live window, while notes_ collects the notifications sent to it. A change of
// look made in one step is read back in a later one, since it has to be drawn first.
class LineEdit : public test::KernelWindow {
 protected:
  // SendMessageA returns only after the window has handled the message, so notifications arrive in
  // the order of the calls.
  void Char(UINT code) { SendMessageA(window_, WM_CHAR, code, 0); }
  void Key(UINT vk) { SendMessageA(window_, WM_KEYDOWN, vk, 0); }
};

TEST_F(LineEdit, CodesOfThisLineInOrder) {
  auto* edit = AddElement<uiEditCtrl>("edit", 10, 10, 120, 16);
  auto* other = AddElement<GUI>("other", 10, 40, 20, 20);
  // Makes the event target turn down digits, so the '1' typed below is announced but not inserted.
  notes_.refuseDigits = true;
  EXPECT_TRUE(RunSteps({
      [&] { kernel_->SetKeyboardFocus(edit); },
      [&] {
        for (UINT c : {'a', '1', 'b'}) Char(c);
        // Enter goes in as a character, Tab and Escape as key presses; they give 514, 515 and 516
        // in turn.
        Char(13);
        Key(VK_TAB);
        Key(VK_ESCAPE);
      },
      [&] { kernel_->SetKeyboardFocus(other); },
  }));
  std::vector<std::pair<uint32_t, WPARAM>> got;
  for (const auto& n : notes_.notes)
    if (n.sender == edit) got.emplace_back(n.code, n.wparam);
  // 513 carries 1 when the focus comes and 0 when it goes. 517 offers a character and 518 follows
  // once the text has changed: 'a' and 'b' give both, the refused '1' gives 517 alone, and the
  // text ends as "ab".
  const std::vector<std::pair<uint32_t, WPARAM>> want = {
      {513, 1}, {517, 'a'}, {518, 1}, {517, '1'}, {517, 'b'}, {518, 1}, {514, 0}, {515, 0}, {516, 0}, {513, 0}};
  EXPECT_EQ(got, want);
  EXPECT_STREQ(edit->GetText(), "ab");
}

TEST_F(LineEdit, LosingTheActiveRoleKeepsTheSelection) {
  auto* edit = AddElement<uiEditCtrl>("edit", 10, 10, 120, 16);
  auto* other = AddElement<GUI>("other", 10, 40, 20, 20);
  char selected[32] = {};
  EXPECT_TRUE(RunSteps({
      [&] {
        kernel_->SetActiveElement(edit);
        edit->SetText("hello", -1, FALSE);
        // Set after the text, whose positions they refer to: anchor 0 and caret 5 select all five
        // letters of "hello".
        edit->record()->anchor = 0;
        edit->record()->caret = 5;
      },
      [&] { kernel_->SetActiveElement(other); },
      [&] { edit->GetSelectedText(selected, sizeof selected); },
  }));
  EXPECT_STREQ(selected, "hello");
  EXPECT_EQ(notes_.Of(513), (std::vector<WPARAM>{1, 0})) << "the focus came and went with the role";
}

class LineStyle : public test::KernelWindow {};

TEST_F(LineStyle, ThreePiecesHorizontalThenVertical) {
  test::SolidAnimation("LineStyle3", 3, 10, 10, 255);
  auto* style = new uiStyleCtrl;
  ASSERT_TRUE(style->CreateWithAnimation("style", "LineStyle3", 60, 60, &notes_, 0));
  ASSERT_TRUE(kernel_->AddChild(style, 20, 20));
  ASSERT_TRUE(style->SetSize(60, 60));
  // Frame i is (40 * (i + 1), 30, 60).
  const uint32_t first = 0x281E3C, middle = 0x501E3C, last = 0x781E3C;
  const std::string dir = LINE_TEST_PICTURES;
  std::filesystem::create_directories(dir);
  std::vector<uint32_t> across, down;
  // The empty steps give the window a frame in the new arrangement before any pixel is read.
  EXPECT_TRUE(RunSteps({
      [&] {},
      [&] {
        // The control covers 20 to 79 on both axes, so the samples lie two pixels inside each end
        // and near the middle. The vertical check swaps x and y and expects the same colours in
        // the same order.
        across = {Pixel(22, 25), Pixel(50, 25), Pixel(77, 25)};
        EXPECT_TRUE(platform::display::SaveWindowPng(window_, dir + "/style_horizontal.png"));
        EXPECT_EQ(style->SetStyle(1), 0);
      },
      [&] {},
      [&] {
        down = {Pixel(25, 22), Pixel(25, 50), Pixel(25, 77)};
        EXPECT_TRUE(platform::display::SaveWindowPng(window_, dir + "/style_vertical.png"));
      },
  }));
  EXPECT_EQ(across, (std::vector<uint32_t>{first, middle, last}));
  EXPECT_EQ(down, (std::vector<uint32_t>{first, middle, last}));
  EXPECT_EQ(style->GetStyle(), 1);
}

TEST_F(LineStyle, QuadRulesAndItsPicture) {
  const DWORD texture = CreateTexture(40, 30, 0xFFC80A0Au);
  ASSERT_NE(texture, 0u);
  auto* quad = new uiQuadCtrl;
  ASSERT_TRUE(quad->Create("quad", 5, 5, &notes_, 0));
  ASSERT_TRUE(kernel_->AddChild(quad, 30, 30));
  ASSERT_TRUE(quad->SetQuad(texture, 10, 5, 20, 15, 255));
  // SetQuad also resizes the element, from the 5 by 5 it was created with to the size of the quad.
  EXPECT_EQ(quad->GetWidth(), 20);
  EXPECT_EQ(quad->GetHeight(), 15);
  struct Refused {
    int32_t x, y, width, height;
  };
  // Each row breaks one rule: a negative x, a negative y, no width, no height.
  for (const Refused& r : {Refused{-1, 0, 5, 5}, Refused{0, -1, 5, 5}, Refused{0, 0, 0, 5}, Refused{0, 0, 5, 0}}) {
    EXPECT_FALSE(quad->SetQuad(texture, r.x, r.y, r.width, r.height, 255)) << r.x << "," << r.y << " " << r.width;
    ASSERT_NE(quad->GetQuad(), nullptr);
    EXPECT_EQ(quad->GetQuad()->x, 10) << "the previous quad stays";
    EXPECT_EQ(quad->GetWidth(), 20);
  }
  uint32_t inside = 0, outside = 0;
  EXPECT_TRUE(RunSteps({[&] {
    inside = Pixel(35, 35);
    // The quad covers x 30 to 49, so 55 lies just beyond it, though the whole 40 pixel wide
    // texture would have reached 69.
    outside = Pixel(55, 35);
    std::filesystem::create_directories(LINE_TEST_PICTURES);
    EXPECT_TRUE(platform::display::SaveWindowPng(window_, std::string(LINE_TEST_PICTURES) + "/quad.png"));
  }}));
  EXPECT_EQ(inside, 0xC80A0Au);
  EXPECT_EQ(outside, kClear & 0xFFFFFFu) << "drawn at the quad's own size";
  // Texture 0 clears the quad and is accepted with a size of zero, which is refused when a texture
  // is given.
  EXPECT_TRUE(quad->SetQuad(0, 0, 0, 0, 0, 0));
  EXPECT_EQ(quad->GetQuad(), nullptr);
  EXPECT_EQ(quad->GetWidth(), 0);
  EXPECT_EQ(quad->GetHeight(), 0);
  // Released only after the quad has let go of it.
  ReleaseTexture(texture);
}

}  // namespace
}  // namespace engine
