// The nine-part frame's layout, the caption edit's byte filter and the
// radio group's options, in a headless engine window.
#include "widget_window.h"

#include "engine/controls/button.h"
#include "widgets/CaptionEdit.h"
#include "widgets/NinePartFrame.h"

#include <cstring>
#include <string>

namespace widgets {
namespace {

using engine::GUI;

// Opens a 300 x 200 window for each test and builds plain child parts. The shell owns the drawing
// and shell_ is the parent that the tests hang their widgets on.
class FormWidgets : public test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    // GTEST_SKIP in the base returns only from the base's own SetUp, so without this check the
    // window would still be opened for a test already marked as skipped.
    if (IsSkipped()) return;
    Open(300, 200);
  }
  // Attaches the part at 0,0, so any other position read later was set by the layout or by the
  // test itself. EXPECT is used because the ASSERT macros cannot return from a function that
  // yields a value.
  GUI* Part(GUI* parent, int32_t width, int32_t height) {
    auto* part = new GUI;
    EXPECT_TRUE(part->Create("part", width, height, nullptr, 0));
    EXPECT_TRUE(parent->AddChild(part, 0, 0));
    return part;
  }
};

struct Box {
  int32_t x, y, width, height;
};
Box BoxOf(GUI* g) { return {g->GetX(), g->GetY(), g->GetWidth(), g->GetHeight()}; }
// EXPECT_EQ needs this comparison, and the stream operator below lets a failure print as (x,y
// WxH).
bool operator==(const Box& a, const Box& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x << "," << b.y << " " << b.width << "x" << b.height << ")";
}

TEST_F(FormWidgets, NinePartFrameLaysItsPartsOut) {
  auto* frame = new NinePartFrame;
  ASSERT_TRUE(frame->Create("frame", 10, 10, nullptr, 0));
  ASSERT_TRUE(shell_->AddChild(frame, 0, 0));
  // Holds the addresses of the frame's pointers so that one loop can fill them all. The centre is
  // added fifth of nine, so finding it as the last child further down means the frame itself moved
  // it there.
  GUI** slots[] = {&frame->topLeft, &frame->top,        &frame->topRight,    &frame->left,  &frame->center,
                   &frame->right,   &frame->bottomLeft, &frame->bottomRight, &frame->bottom};
  for (GUI** slot : slots) *slot = Part(frame, 10, 10);
  // Filling the pointers runs no layout; this call does. With 10 x 10 corners in 100 x 60, the
  // middle column is 100 - 10 - 10 = 80 wide and the middle row 60 - 10 - 10 = 40 high.
  frame->SetSize(100, 60);
  const struct {
    GUI* part;
    Box box;
  } all[] = {
      {frame->topLeft, {0, 0, 10, 10}},     {frame->top, {10, 0, 80, 10}},     {frame->topRight, {90, 0, 10, 10}},
      {frame->left, {0, 10, 10, 40}},       {frame->center, {10, 10, 80, 40}}, {frame->right, {90, 10, 10, 40}},
      {frame->bottomLeft, {0, 50, 10, 10}}, {frame->bottom, {10, 50, 80, 10}}, {frame->bottomRight, {90, 50, 10, 10}},
  };
  for (const auto& p : all) EXPECT_EQ(BoxOf(p.part), p.box);
  GUI* last = nullptr;
  for (GUI* c = frame->GetNextChild(nullptr); c != nullptr; c = frame->GetNextChild(c)) last = c;
  EXPECT_EQ(last, frame->center) << "the centre is painted last";
  EXPECT_TRUE(frame->top->IsStretched());
  EXPECT_FALSE(frame->topLeft->IsStretched()) << "corners keep their size";

  // Only the middle row.
  auto* row = new NinePartFrame;
  ASSERT_TRUE(row->Create("row", 10, 10, nullptr, 0));
  ASSERT_TRUE(shell_->AddChild(row, 0, 100));
  row->left = Part(row, 12, 5);
  row->center = Part(row, 5, 5);
  row->right = Part(row, 8, 5);
  // The parts grow from height 5 to the full 60, as no top or bottom row takes any. The side
  // widths stay, which leaves 100 - 12 - 8 = 80 for the centre and puts the right part at 92.
  row->SetSize(100, 60);
  EXPECT_EQ(BoxOf(row->left), (Box{0, 0, 12, 60}));
  EXPECT_EQ(BoxOf(row->center), (Box{12, 0, 80, 60}));
  EXPECT_EQ(BoxOf(row->right), (Box{92, 0, 8, 60}));

  // No parts: nothing happens.
  auto* bare = new NinePartFrame;
  ASSERT_TRUE(bare->Create("bare", 10, 10, nullptr, 0));
  ASSERT_TRUE(shell_->AddChild(bare, 0, 0));
  GUI* child = Part(bare, 7, 7);
  // Moved away from 0,0 so that a layout touching this child would show.
  child->SetPosition(3, 4);
  bare->SetSize(100, 60);
  EXPECT_EQ(BoxOf(child), (Box{3, 4, 7, 7}));
}

class Captions : public FormWidgets {
 protected:
  // The position 40,60 leaves room for the caption above and the background around the edit; the
  // pixel check in the background test counts from it. A maximum of 0 means no limit.
  CaptionEdit* MakeEdit(const CaptionStyleRecord* style, int32_t maximum) {
    auto* edit = new CaptionEdit(style);
    EXPECT_TRUE(edit->Create("帐号", 120, 20, nullptr, 0));
    EXPECT_TRUE(shell_->AddChild(edit, 40, 60));
    edit->SetMaxLength(maximum);
    return edit;
  }
};

TEST_F(Captions, TheFilterCountsBytesAgainstTheMaximum) {
  CaptionEdit* edit = MakeEdit(nullptr, 10);
  const uint32_t kDouble = 0xD3CE;  // one GBK character
  struct Case {
    // The maximum is 10 bytes: 9 + 2 is refused while 9 + 1 just fits. An accepted character is
    // not in the resulting text, because the filter only decides and removes the selection;
    // inserting is left to the caller.
    const char* text;
    int32_t select_from;  // -1: no selection
    uint32_t typed;
    LRESULT refused;
    const char* after;  // the text after the filter ran
  } cases[] = {
      {"123456789", -1, kDouble, 1, "123456789"},
      {"123456789", -1, 'x', 0, "123456789"},
      {"1234567890", 7, 'x', 0, "1234567"},      // the selection goes, the character fits
      {"1234567890", 7, kDouble, 0, "1234567"},  // 7 + 2 fits too
      {"游戏游戏游", 3, kDouble, 0, "游戏游"},   // selected characters, not bytes
      {"1234567890", -1, 'x', 1, "1234567890"},
      {"123456789", 9, kDouble, 1, "123456789"},  // an empty selection frees nothing
  };
  for (const Case& c : cases) {
    // Set again for each case, since the filter may have shortened the text.
    edit->SetText(c.text, 0, FALSE);
    if (c.select_from >= 0) {
      // The selection runs from the anchor to the caret, so a caret at the end selects everything
      // from select_from on. With 9 in a nine-character text the two meet and nothing is selected.
      edit->SetCaretPos(edit->GetLength(), 0);
      edit->record()->anchor = c.select_from;
    }
    EXPECT_EQ(edit->FilterChar(c.typed), c.refused) << c.text << " " << c.typed;
    EXPECT_STREQ(edit->GetText(), c.after) << c.text << " " << c.typed;
  }

  // Typed through the edit: a refused character still removed the selection.
  edit->SetText("1234567890", 0, FALSE);
  edit->SetCaretPos(10, 0);
  edit->record()->anchor = 7;
  // The whole path in one call: 890 goes, x lands in its place, and 7 + 1 = 8 bytes stay within
  // the maximum of 10.
  edit->OnChar('x', 0);
  EXPECT_STREQ(edit->GetText(), "1234567x");

  CaptionEdit* free_edit = MakeEdit(nullptr, 0);
  free_edit->SetText(std::string(40, 'a').c_str(), 0, FALSE);
  EXPECT_EQ(free_edit->FilterChar(kDouble), 0) << "no maximum, no limit";
}

TEST_F(Captions, BackgroundOnlyFromAStyleRecordAndTheCaptionAbove) {
  CaptionEdit* plain = MakeEdit(nullptr, 0);
  EXPECT_EQ(plain->background(), nullptr);
  ASSERT_NE(plain->caption(), nullptr);
  EXPECT_STREQ(plain->caption()->GetText(), "帐号");
  EXPECT_EQ(plain->caption()->GetX(), 0);
  // The caption's bottom edge lies 15 pixels above the edit. Its height depends on the font, so it
  // is read from the caption instead of being written as a number.
  EXPECT_EQ(plain->caption()->GetY(), -15 - plain->caption()->GetHeight());
  EXPECT_FALSE(plain->caption()->IsEnabled());

  // Nine frames of one colour, so a sampled border pixel is green whichever frame covers it.
  ASSERT_TRUE(test::AddAnimation("Form.EditFrame", 3, 3, std::vector<uint32_t>(9, 0x00FF00)));
  CaptionStyleRecord style;
  style.kind = kCaptionStyleKind;
  std::strcpy(style.style, "Form.EditFrame");
  CaptionEdit* framed = MakeEdit(&style, 0);
  ASSERT_NE(framed->background(), nullptr);
  // Four pixels stick out on each side: 120 + 2 * 4 = 128 and 20 + 2 * 4 = 28.
  EXPECT_EQ(BoxOf(framed->background()), (Box{-4, -4, 128, 28}));
  Frames();
  EXPECT_EQ(Pixel(40 - 3, 60 + 10), 0x00FF00u) << "the frame shows around the edit";

  CaptionStyleRecord other;
  // The style name is one that has just been loaded, so the kind is the only reason left for a
  // null background.
  other.kind = 2;
  std::strcpy(other.style, "Form.EditFrame");
  EXPECT_EQ(MakeEdit(&other, 0)->background(), nullptr) << "only kind 3 names a style";
}

class Radios : public FormWidgets {
 protected:
  void SetUp() override {
    FormWidgets::SetUp();
    if (IsSkipped()) return;
    // Must be loaded before the first AddOption, which returns 0 without it.
    ASSERT_TRUE(test::AddAnimation("Interface.BtnRadio", 16, 14, {0x808080, 0xFFFFFF}));
    group_ = new RadioGroup;
    ASSERT_TRUE(group_->Create("性别", 10, 10, &notes_, 0));
    ASSERT_TRUE(shell_->AddChild(group_, 10, 80));
  }
  RadioGroup* group_ = nullptr;
  // Handed to the group in Create. The fixture is destroyed after TearDown, so this outlives the
  // window.
  test::NoteTaker notes_;
};

TEST_F(Radios, OptionsSizeTheGroupAndReportTheirIdentifier) {
  // Labels 40, 50 and 60 pixels wide: texts of 5, 6 and 7 wide characters
  // would depend on the font, so the labels are sized after the fact.
  ASSERT_EQ(group_->AddOption(7, "a", 0xFF000000u, FALSE), 1);
  ASSERT_EQ(group_->AddOption(8, "b", 0xFF000000u, TRUE), 1);
  ASSERT_EQ(group_->AddOption(9, "c", 0xFF000000u, FALSE), 1);
  std::vector<engine::uiPushButton*> options;
  // The caption is a child of the group too, so the walk keeps only push buttons; the type check
  // is also what makes the cast valid.
  for (GUI* c = group_->GetNextChild(nullptr); c != nullptr; c = group_->GetNextChild(c))
    if (c->IsKindOf(&engine::uiPushButton::kTypeInfo)) options.push_back(static_cast<engine::uiPushButton*>(c));
  ASSERT_EQ(options.size(), 3u);
  // An option is the 16 pixel skin, a 2 pixel gap and the label, so the label's width is found by
  // subtraction.
  const int32_t label = options[0]->GetWidth() - 16 - 2;
  EXPECT_GT(label, 0);
  // Each option, the last one included, adds 10 pixels of spacing. The sum holds only if a, b and
  // c are equally wide in the pinned font.
  EXPECT_EQ(group_->GetWidth(), 3 * (label + 16 + 2 + 10));

  // The sum the algorithm gives for labels of 40, 50 and 60.
  RadioGroup* wide = new RadioGroup;
  ASSERT_TRUE(wide->Create("宽", 10, 10, nullptr, 0));
  ASSERT_TRUE(shell_->AddChild(wide, 0, 150));
  const char* texts[] = {"0123", "01234", "012345"};
  int32_t expected = 0;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(wide->AddOption(i, texts[i], 0xFF000000u, FALSE), 1);
    // A new option joins at the end of the child list, so the last child is the one just added.
    GUI* last = nullptr;
    for (GUI* c = wide->GetNextChild(nullptr); c != nullptr; c = wide->GetNextChild(c)) last = c;
    expected += last->GetWidth() + 10;
  }
  EXPECT_EQ(wide->GetWidth(), expected);

  EXPECT_EQ(options[0]->GetX(), 0);
  EXPECT_EQ(options[1]->GetX(), options[0]->GetWidth() + 10);
  EXPECT_EQ(group_->IsOptionChecked(8), 1);
  EXPECT_EQ(group_->IsOptionChecked(42), 0) << "unknown identifier";
  // An unknown identifier gives 0, the same value as an option that was unchecked before.
  EXPECT_EQ(group_->SetOptionChecked(42, TRUE), 0);
  EXPECT_EQ(group_->SetOptionChecked(7, TRUE), 0) << "the earlier flag";
  EXPECT_EQ(group_->IsOptionChecked(7), 1);
  EXPECT_EQ(group_->IsOptionChecked(8), 0) << "the others are unchecked";
  EXPECT_EQ(group_->SetOptionChecked(7, TRUE), 1);

  Frames();
  // The option's place is relative to the group, which stands at 10,80; 3 pixels further in is
  // inside the 16 x 14 skin.
  ClickAt(10 + options[2]->GetX() + 3, 80 + 3);
  const auto chosen = notes_.Of(kNotifyRadioChosen);
  // The notes reach back to the group's creation, so a single entry also means that AddOption and
  // SetOptionChecked sent no such notice.
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].sender, group_);
  EXPECT_EQ(chosen[0].wparam, 9u);
  EXPECT_EQ(chosen[0].lparam, reinterpret_cast<LPARAM>(options[2]));
  EXPECT_EQ(group_->IsOptionChecked(9), 1);
  EXPECT_EQ(group_->IsOptionChecked(7), 0);

  EXPECT_STREQ(group_->caption()->GetText(), "性别");
  EXPECT_EQ(group_->caption()->GetY(), -15 - group_->caption()->GetHeight());
}

// Built on FormWidgets, not Radios, whose SetUp would load the animation.
TEST_F(FormWidgets, AnOptionWithoutItsSkinIsRefused) {
  auto* group = new RadioGroup;
  ASSERT_TRUE(group->Create("x", 10, 10, nullptr, 0));
  ASSERT_TRUE(shell_->AddChild(group, 0, 0));
  EXPECT_EQ(group->AddOption(1, "a", 0xFF000000u, FALSE), 0);
  // The caption is still the last child, so the refused option left no button behind.
  EXPECT_EQ(group->GetNextChild(group->caption()), nullptr);
}

}  // namespace
}  // namespace widgets
