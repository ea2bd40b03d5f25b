// The edit control in a headless engine window: typed characters and keys,
// the password mask, the clipboard, read-only boxes, the character filter,
// the notifications and caret scrolling.
#include "controls_window.h"
#include "engine/controls/edit_ctrl.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// One edit box holds the keyboard focus from the start, so messages sent to the window reach it.
// Giving it the focus already records one focus notification.
class EditCtrl : public test::ControlsWindow {
 protected:
  void SetUp() override {
    ControlsWindow::SetUp();
    if (IsSkipped()) return;
    edit_ = Make(10, 10, 120);
    shell_->SetKeyboardFocus(edit_);
  }
  uiEditCtrl* Make(int32_t x, int32_t y, int32_t width) {
    auto* edit = AddElement<uiEditCtrl>("edit", x, y, width, 16);
    edit->SetTextColor(0xFFFFFFFF);
    return edit;
  }
  void Char(UINT code) { SendMessageA(window_, WM_CHAR, code, 0); }
  void Type(const std::string& text) {
    // Unsigned, so a byte such as 0xD3 is sent as 0xD3 and not sign-extended to a huge code.
    for (unsigned char c : text) Char(c);
  }
  // Sends the key message alone; no character message follows from it, so characters go through
  // Char.
  void Key(UINT vk) { SendMessageA(window_, WM_KEYDOWN, vk, 0); }
  // A sent key message does not say whether Shift or Ctrl is down. The modifier is put into the
  // platform's key state instead, and messages are pumped briefly so that it takes effect before
  // the next key.
  void Hold(UINT vk, bool down) {
    platform::user::InjectKey(vk, down);
    test::PumpFor(5);
  }
  std::string Text() const { return edit_->GetText(); }

  uiEditCtrl* edit_ = nullptr;
};

TEST_F(EditCtrl, TwoTypedBytesMakeOneCharacter) {
  Char(0xD3);
  EXPECT_EQ(Text(), "") << "a lead byte alone inserts nothing";
  EXPECT_EQ(notes_.Count(kNotifyEditChanged), 0u);
  Char(0xCE);
  EXPECT_EQ(Text(), "游");
  EXPECT_EQ(edit_->GetLength(), 1);
  // The filter is asked once for the whole character, with the lead byte in the high half: 0xD3
  // and 0xCE give 0xD3CE.
  EXPECT_EQ(notes_.Of(kNotifyEditFilter), (std::vector<WPARAM>{0xD3CE}));
  // On its own 0x40 would be '@'; after the lead byte 0x81 it must be taken as the second half.
  Type("\x81\x40");
  EXPECT_EQ(Text(), "游\x81\x40") << "a trail byte in the ASCII range completes the character";
}

TEST_F(EditCtrl, PasswordShowsTheMaskAndKeepsTheClipboard) {
  edit_->SetPassword(TRUE);
  Type("abc");
  EXPECT_EQ(Text(), "abc");
  SetClipboard("kept");
  Char(1);   // Ctrl+A
  Char(3);   // Ctrl+C
  Char(24);  // Ctrl+X
  EXPECT_EQ(Clipboard(), "kept");
  EXPECT_EQ(Text(), "abc");

  // The same characters shown by a plain box with "***" in it.
  uiEditCtrl* plain = Make(10, 40, 120);
  plain->SetText("***", 0, FALSE);
  // Neither box has the focus when they are compared, so no caret can make their pixels differ.
  shell_->SetKeyboardFocus(nullptr);
  Frames();
  // Guards against two empty boxes, which would compare equal as well.
  bool drawn = false;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 60; ++x) {
      ASSERT_EQ(Pixel(10 + x, 10 + y), Pixel(10 + x, 40 + y)) << x << "," << y;
      drawn = drawn || Pixel(10 + x, 10 + y) != 0;
    }
  }
  EXPECT_TRUE(drawn);
}

TEST_F(EditCtrl, PasswordCharacterFallsBackToStar) {
  // The cases sit around the printable ASCII range: space, 0x1F, 0x7F and a byte above 0x7F are
  // replaced, while '#' and '~' are kept.
  struct Case {
    char given;
    char mask;
  } cases[] = {{'#', '#'}, {' ', '*'}, {'\x1F', '*'}, {'~', '~'}, {'\x7F', '*'}, {'\xC8', '*'}};
  edit_->SetText("ab", 0, FALSE);
  edit_->SetPassword(TRUE);
  for (const Case& c : cases) {
    edit_->SetPasswordChar(c.given);
    EXPECT_EQ(edit_->record()->maskChar, static_cast<uint8_t>(c.mask)) << int(c.given);
    EXPECT_EQ(std::string(edit_->record()->mask.data()), std::string(2, c.mask));
  }
}

TEST_F(EditCtrl, PasteIsBoundedAndOnOneLine) {
  // With three characters typed and a limit of four, only the first pasted one fits. The limit of
  // 0 set further down means no limit.
  edit_->SetMaxLength(4);
  Type("abc");
  SetClipboard("xyz");
  Char(22);
  EXPECT_EQ(Text(), "abcx");
  edit_->SetMaxLength(0);
  edit_->ClearText();
  SetClipboard("one\r\ntwo\n");
  Char(22);
  // Line ends are dropped, not turned into spaces, and the caret lands after the six characters
  // that remain.
  EXPECT_EQ(Text(), "onetwo");
  EXPECT_EQ(edit_->record()->caret, 6);
}

TEST_F(EditCtrl, ReadOnlyCopiesButDoesNotEdit) {
  edit_->SetText("abc", 0, FALSE);
  edit_->SetReadOnly(TRUE);
  Char(1);
  Char(3);
  EXPECT_EQ(Clipboard(), "abc") << "Ctrl+C";
  // Overwritten so that the second way of copying has to put "abc" there by itself.
  SetClipboard("zz");
  Hold(VK_CONTROL, true);
  Key(VK_INSERT);
  Hold(VK_CONTROL, false);
  EXPECT_EQ(Clipboard(), "abc") << "Ctrl+Insert";

  // Now every way of editing is tried with all the text selected: typing, Backspace, Delete,
  // Ctrl+V, Ctrl+X and Shift+Insert. The clipboard must keep "zz", so a cut in a read-only box
  // does not even copy.
  SetClipboard("zz");
  Char('x');
  Char(8);
  Key(VK_DELETE);
  Char(22);
  Char(24);
  Hold(VK_SHIFT, true);
  Key(VK_INSERT);
  Hold(VK_SHIFT, false);
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(Clipboard(), "zz");
  EXPECT_EQ(notes_.Count(kNotifyEditChanged), 0u);
}

TEST_F(EditCtrl, ShiftExtendsTheSelectionAndHomeCollapsesIt) {
  edit_->SetText("abcd", 0, FALSE);
  // SetText leaves the caret at the end, so two steps left with Shift select "cd".
  Hold(VK_SHIFT, true);
  Key(VK_LEFT);
  Key(VK_LEFT);
  Hold(VK_SHIFT, false);
  char selected[8] = {};
  EXPECT_EQ(edit_->GetSelectedText(selected, sizeof selected), 2);
  EXPECT_STREQ(selected, "cd");
  Key(VK_HOME);
  EXPECT_EQ(edit_->record()->caret, 0);
  EXPECT_EQ(edit_->record()->anchor, 0);
  Type("x");
  EXPECT_EQ(Text(), "xabcd") << "typing replaces no collapsed selection";
}

TEST_F(EditCtrl, TheTargetCanRefuseCharacters) {
  notes_.refuseDigits = true;
  // The filter is asked about all four characters, but only the two accepted ones are inserted and
  // reported as changes.
  Type("a1b2");
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(notes_.Of(kNotifyEditFilter), (std::vector<WPARAM>{'a', '1', 'b', '2'}));
  EXPECT_EQ(notes_.Count(kNotifyEditChanged), 2u);
}

TEST_F(EditCtrl, FocusKeysAndChangesNotify) {
  EXPECT_EQ(notes_.Of(kNotifyEditFocus), (std::vector<WPARAM>{1}));
  Type("xy");
  Char(13);
  Key(VK_TAB);
  Key(VK_ESCAPE);
  Char(8);
  Key(VK_DELETE);  // at the end: nothing to delete
  shell_->SetKeyboardFocus(nullptr);
  std::vector<uint32_t> codes;
  for (const auto& n : notes_.notes)
    if (n.code != kNotifyEditFilter) codes.push_back(n.code);
  // In order: focus gained (529), two typed characters (534 each), Enter (530), Tab (531), Escape
  // (532), Backspace (534) and focus lost (529). The Delete at the end adds nothing.
  EXPECT_EQ(codes, (std::vector<uint32_t>{529, 534, 534, 530, 531, 532, 534, 529}));
  EXPECT_EQ(notes_.Of(kNotifyEditFocus), (std::vector<WPARAM>{1, 0}));
  EXPECT_EQ(Text(), "x");
}

class EditBoxCaret : public EditCtrl {
 protected:
  // The x offset at which a character starts, from the start of the text; the index equal to the
  // length gives the end of the text.
  int32_t X(int32_t index) { return edit_->record()->CharX(index, FALSE); }
};

TEST_F(EditBoxCaret, EndShowsTheLastCharacters) {
  edit_->SetSize(50, 16);
  edit_->SetText("abcdefghijklmnopqrstuvwxyz0123", 0, FALSE);
  Key(VK_HOME);
  EXPECT_EQ(edit_->record()->firstVisible, 0);
  Key(VK_END);
  const int32_t first = edit_->record()->firstVisible;
  ASSERT_GT(first, 0);
  EXPECT_LE(X(30) - X(first), 50) << "the end shows";
  // Together with the check above this pins the first visible character exactly: one character
  // earlier and the end would no longer fit in 50 pixels.
  EXPECT_GT(X(30) - X(first - 1), 50) << "and as much before it as fits";
}

TEST_F(EditBoxCaret, LeftOutOfViewShowsTwoCharactersBeforeTheCaret) {
  edit_->SetSize(50, 16);
  edit_->SetText("abcdefghijklmnopqrstuvwxyz0123", 0, FALSE);
  // The text must already be scrolled here, because the loop below ends only once the caret is
  // left of this index.
  const int32_t first = edit_->record()->firstVisible;
  while (edit_->record()->caret >= first) Key(VK_LEFT);
  EXPECT_EQ(edit_->record()->caret, first - 1);
  // The view jumps so that two characters show before the caret: the caret is at first - 1, so the
  // view starts at first - 3.
  EXPECT_EQ(edit_->record()->firstVisible, first - 3);
}

TEST_F(EditBoxCaret, AClickInTheRightHalfPutsTheCaretAfterTheCharacter) {
  edit_->SetText("abcdef", 0, FALSE);
  const int32_t advance = X(3) - X(2);
  // Three quarters into character 2, counted from the box's left edge at 10; past the middle, so
  // the caret goes to 3.
  MouseTo(10 + X(2) + advance * 3 / 4, 15);
  LeftButton(true);
  LeftButton(false);
  EXPECT_EQ(edit_->record()->caret, 3);
  EXPECT_EQ(edit_->record()->anchor, 3) << "no Shift: the selection collapses";
  MouseTo(10 + X(4) + 1, 15);
  LeftButton(true);
  LeftButton(false);
  EXPECT_EQ(edit_->record()->caret, 4) << "the left half";
}

}  // namespace
}  // namespace engine
