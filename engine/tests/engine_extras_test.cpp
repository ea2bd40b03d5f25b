// The small element, text, edit, font and working-set services the lobby's
// widgets build on.
#include "controls_fixture.h"
#include "controls_window.h"
#include "engine/app/working_set.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/controls/font_measure.h"
#include "engine/controls/text_ctrl.h"
#include "engine/pool/object_pools.h"
#include "gui/gui_properties.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// Reads the paint-order counter and counts its deletions.
class Probe : public GUI {
 public:
  explicit Probe(int* deleted = nullptr) : deleted_(deleted) {}
  ~Probe() override {
    if (deleted_ != nullptr) ++*deleted_;
  }
  uint32_t PaintOrderCounter() const { return properties()->childrenChanged; }

 private:
  int* deleted_;
};

class EngineExtras : public test::ControlsWindow {};

TEST_F(EngineExtras, RemoveAllChildrenDetachesAndDefersDeletion) {
  Probe* empty = AddElement<Probe>("empty", 0, 0, 10, 10);
  Frames();
  // Read after two frames, so that the step by one below comes from the removal and not from
  // adding the element.
  const uint32_t before = empty->PaintOrderCounter();
  EXPECT_EQ(empty->RemoveAllChildren(TRUE), 0);
  EXPECT_EQ(empty->PaintOrderCounter(), before + 1) << "advanced without children";

  int deleted = 0;
  Probe* parent = AddElement<Probe>("parent", 0, 0, 100, 100);
  Probe* children[3];
  for (int i = 0; i < 3; ++i) {
    children[i] = new Probe(&deleted);
    ASSERT_TRUE(children[i]->Create("child", 10, 10, nullptr, 0));
    ASSERT_TRUE(parent->AddChild(children[i], i * 20, 0));
  }
  // One child holds a role in the shell, so the removal also has to cope with an element the shell
  // refers to.
  children[1]->SetShellRole(kRoleFocus);
  EXPECT_EQ(parent->RemoveAllChildren(TRUE), 3);
  EXPECT_EQ(parent->GetNextChild(nullptr), nullptr);
  EXPECT_EQ(deleted, 0) << "deleted at the next pass, not at once";
  // The children can still be asked here because their deletion waits for the next pass.
  for (Probe* child : children) {
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetShell(), nullptr);
  }
  Frames();
  EXPECT_EQ(deleted, 3);

  // Without the destroy flag the children stay the caller's.
  Probe* kept = new Probe(&deleted);
  ASSERT_TRUE(kept->Create("kept", 10, 10, nullptr, 0));
  ASSERT_TRUE(parent->AddChild(kept, 0, 0));
  EXPECT_EQ(parent->RemoveAllChildren(FALSE), 1);
  Frames();
  EXPECT_EQ(deleted, 3);
  // Has to go while the counter its destructor raises is still in scope.
  delete kept;
}

TEST_F(EngineExtras, ScreenPositionSumsTheParents) {
  GUI* outer = AddElement<GUI>("outer", 12, 7, 100, 100);
  auto* middle = new GUI;
  ASSERT_TRUE(middle->Create("middle", 50, 50, nullptr, 0));
  ASSERT_TRUE(outer->AddChild(middle, 5, 30));
  auto* inner = new GUI;
  ASSERT_TRUE(inner->Create("inner", 10, 10, nullptr, 0));
  ASSERT_TRUE(middle->AddChild(inner, 3, 4));
  // Starts with values that cannot be the answer, so a coordinate left unwritten shows. The sums
  // are 12 + 5 + 3 = 20 and 7 + 30 + 4 = 41.
  POINT at{-1, -1};
  EXPECT_EQ(inner->GetScreenPosition(&at), &at);
  EXPECT_EQ(at.x, 20);
  EXPECT_EQ(at.y, 41);
  EXPECT_EQ(at.x, inner->GetScreenX());
  EXPECT_EQ(at.y, inner->GetScreenY());
}

TEST_F(EngineExtras, LineSpacingOfAFontHandle) {
  if (!test::PinCjkFont()) GTEST_SKIP() << "no WenQuanYi Micro Hei";
  const DWORD font = CreateXFont("宋体", 12, 0, 0);
  ASSERT_NE(font, 0u);
  EXPECT_EQ(SetXFontLineSpacing(0, 5), 0);
  EXPECT_EQ(SetXFontLineSpacing(4000, 5), 0) << "beyond the pool";
  const int32_t plain = MeasuredHeight(MeasureXFontText(font, 0, 0, "a\nb", 0));
  // The setter returns the former spacing, so 0 here and 5 from the next call. It also returns 0
  // for handles that name no font.
  EXPECT_EQ(SetXFontLineSpacing(font, 5), 0);
  EXPECT_EQ(SetXFontLineSpacing(font, 2), 5);
  // Two lines have one gap between them, so a spacing of 2 adds 2 to the height in all.
  EXPECT_EQ(MeasuredHeight(MeasureXFontText(font, 0, 0, "a\nb", 0)), plain + 2);
  EXPECT_EQ(MeasuredHeight(MeasureXFontText(font, 0, 0, "a", 0)), GetXFontHeight(font)) << "one line: no spacing";
  ReleaseXFont(font);
  EXPECT_EQ(SetXFontLineSpacing(font, 1), 0) << "an empty slot";
  test::UnpinFont();
}

TEST_F(EngineExtras, WrapAtControlWidthMeasuresAndDraws) {
  if (!test::PinCjkFont()) GTEST_SKIP() << "no WenQuanYi Micro Hei";
  uiTextCtrl* text = AddElement<uiTextCtrl>("text", 0, 0, 200, 100);
  // Keeps the control at the 200 pixels it was made with; the later checks wrap at that width.
  text->SetAutoSize(FALSE);
  text->SetTextColor(0xFFFFFFFF);
  text->SetWrapWidth(80);
  text->SetText("abcd efgh ijkl mnop qrst uvwx yz12 3456 7890", 0);
  const int32_t narrow_height = text->GetTextHeight();
  EXPECT_LE(text->GetTextWidth(), 80);
  // Rightmost ink of the drawn text.
  auto ink_right = [&] {
    Frames();
    int right = 0;
    // Any pixel that is not black counts as ink, as the window's background is black and the text
    // white. x + 1 is the edge behind the pixel, which compares directly with a width: ink in
    // column 79 gives 80.
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x)
        if (Pixel(x, y) != 0) right = std::max(right, x + 1);
    return right;
  };
  EXPECT_LE(ink_right(), 80);

  // Returns the former setting. From here lines break at 200 instead of 80, so the text gets wider
  // and needs fewer lines.
  EXPECT_EQ(text->SetWrapAtControlWidth(1), 0);
  EXPECT_GT(text->GetTextWidth(), 80);
  EXPECT_LE(text->GetTextWidth(), 200);
  EXPECT_LT(text->GetTextHeight(), narrow_height);
  const int right = ink_right();
  EXPECT_GT(right, 80) << "drawn in 200-pixel lines";
  EXPECT_LE(right, 200);

  // The wrap width of 80 was kept meanwhile, so switching back brings the old height without
  // setting it again.
  EXPECT_EQ(text->SetWrapAtControlWidth(0), 1);
  EXPECT_EQ(text->GetTextHeight(), narrow_height);
  EXPECT_LE(ink_right(), 80);
  test::UnpinFont();
}

TEST_F(EngineExtras, MaxLengthReadsBack) {
  uiEditCtrl* edit = AddElement<uiEditCtrl>("edit", 0, 0, 100, 20);
  EXPECT_EQ(edit->GetMaxLength(), 0);
  edit->SetMaxLength(10);
  EXPECT_EQ(edit->GetMaxLength(), 10);
  edit->SetMaxLength(0);
  EXPECT_EQ(edit->GetMaxLength(), 0);
}

TEST(WorkingSet, TrimGivesTheSystemAnswer) { EXPECT_TRUE(TrimWorkingSet()); }

}  // namespace
}  // namespace engine
