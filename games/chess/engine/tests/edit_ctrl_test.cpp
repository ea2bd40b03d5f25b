// The text and edit controls of this generation with injected keys and
// text: actions through slot 76, the notifications, GBK pairs, the
// clipboard, read-only, length, mask, the caret's scroll and blink.
#include "chess/engine/text_ctrl.h"
#include "gui_fixture.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/user/input.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace chess::engine {
namespace {

using platform::user::InjectKey;
using platform::user::InjectText;
using platform::user::MouseButton;
using test::Note;
using test::Recorder;

// Feeds keys, typed text and raw character messages to one edit control in a real window and
// checks its text, caret, selection and the notices it sends. Input travels from the injected
// queue through Drain to the window, the shell and the focused edit_, which reports to target_;
// the answer target_ gives can stop an action or refuse a character. SetUp must therefore end with
// the edit control holding the focus and with the notes of that setup cleared. Tests that check
// notices clear the notes again between phases, since they pile up.
class Edits : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakeWindow(240, 120);
    StartShell(100);
    target_ = std::make_unique<Recorder>();
    ASSERT_TRUE(target_->Create("target", 1, 1, nullptr, 0));
    edit_ = new uiEditCtrl;
    ASSERT_TRUE(edit_->Create("name", 200, 16, target_.get(), 0));
    ASSERT_TRUE(shell()->AddChild(edit_, 20, 20));
    // A click makes it active and gives it the keyboard focus.
    MoveTo(25, 25);
    // SendMessageA runs the tick before it returns, so the shell has handled it by the time the
    // pointer moves again.
    SendMessageA(window_, kShellTickMessage, 0, 0);
    MoveTo(25, 25);
    Button(MouseButton::Left, true);
    Button(MouseButton::Left, false);
    ASSERT_EQ(shell()->GetRoleHolder(kRoleFocus), edit_);
    // Taking the focus sends a notice of its own; without this the exact note lists in the tests
    // would not match.
    target_->notes.clear();
  }
  void TearDown() override {
    // The target goes after owner_, so an element torn down with owner_ still has a live target to
    // notify.
    owner_.reset();
    target_.reset();
    ShellTest::TearDown();
  }
  void Key(UINT vk) {
    InjectKey(vk, true);
    // The key is down and up again before Drain handles either message. Shift is injected
    // separately around such calls so that it stays held across them.
    InjectKey(vk, false);
    Drain();
  }
  void Type(const char* ascii) {
    InjectText(ascii);
    Drain();
  }
  void Type(std::u8string_view utf8) {
    InjectText(utf8);
    Drain();
  }
  // Sends one WM_CHAR directly, past the queue, which lets a test deliver control codes and the
  // single bytes of a GBK pair.
  void Char(WPARAM code) { SendMessageA(window_, WM_CHAR, code, 0); }
  std::string Text() const { return edit_->GetText(); }
  std::unique_ptr<Recorder> target_;
  uiEditCtrl* edit_ = nullptr;
};

TEST_F(Edits, AHandledTabSendsNoTabNotice) {
  // A nonzero answer marks the action as handled, and the separate Tab notice is then held back;
  // with 0 both are sent, the action first.
  target_->answer = 1;
  Key(VK_TAB);
  EXPECT_EQ(target_->notes, (std::vector<Note>{{edit_, kNotifyEditAction, kEditTab, 0}}));
  target_->answer = 0;
  target_->notes.clear();
  Key(VK_TAB);
  EXPECT_EQ(target_->notes,
            (std::vector<Note>{{edit_, kNotifyEditAction, kEditTab, 0}, {edit_, kNotifyEditTab, 0, 0}}));
  target_->notes.clear();
  Char(13);
  Key(VK_ESCAPE);
  EXPECT_EQ(target_->Of(kNotifyEditEnter).size(), 1u);
  EXPECT_EQ(target_->Of(kNotifyEditEscape).size(), 1u);
}

TEST_F(Edits, GbkPairsAndTypedText) {
  Char(0xC6);  // the lead byte of 棋 waits
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(target_->Of(kNotifyEditChanged).empty());
  Char(0xE5);
  EXPECT_EQ(Text(), "棋");
  EXPECT_EQ(edit_->record().text.charCount(), 1);
  // The pair arrives as one notice with the lead byte high: 0xC6 << 8 | 0xE5 = 0xC6E5.
  EXPECT_EQ(target_->Of(kNotifyEditChar), (std::vector<Note>{{edit_, kNotifyEditChar, 0xC6E5, 0}}));
  EXPECT_EQ(target_->Of(kNotifyEditChanged), (std::vector<Note>{{edit_, kNotifyEditChanged, 1, 0}}));
  Type(u8"a红");
  EXPECT_EQ(Text(), "棋a红");
  // The caret counts characters, not bytes: three here, although the text takes 2 + 1 + 2 = 5
  // bytes in GBK.
  EXPECT_EQ(edit_->record().caret, 3);
}

TEST_F(Edits, RefusedCharactersAndReadOnly) {
  // A nonzero answer to a character notice refuses that character, so the digits of "a1b2" are
  // dropped.
  target_->answerFor = [](const Note& n) -> LRESULT {
    return n.code == kNotifyEditChar && n.wparam >= '0' && n.wparam <= '9';
  };
  Type("a1b2");
  EXPECT_EQ(Text(), "ab");
  ::engine::test::SetClipboardText("pasted");
  edit_->SetReadOnly(TRUE);
  target_->notes.clear();
  Char(22);  // Ctrl+V
  Char(8);   // Backspace
  Key(VK_DELETE);
  Type("z");
  EXPECT_EQ(Text(), "ab");
  EXPECT_TRUE(target_->Of(kNotifyEditAction).empty()) << "editing actions are not offered";
  Char(1);  // Ctrl+A is
  EXPECT_EQ(target_->Of(kNotifyEditAction), (std::vector<Note>{{edit_, kNotifyEditAction, kEditSelectAll, 0}}));
  edit_->SetReadOnly(FALSE);
  // Ctrl+A above left "ab" selected, so the paste replaces it instead of adding to it.
  Char(22);
  EXPECT_EQ(Text(), "pasted");
}

TEST_F(Edits, ShiftKeepsTheSelectionAtTheStart) {
  Type("abcd");
  InjectKey(VK_SHIFT, true);
  Key(VK_HOME);
  // The caret is already at 0 after Home. This Left cannot move it, and must not drop the
  // selection either.
  Key(VK_LEFT);
  InjectKey(VK_SHIFT, false);
  EXPECT_EQ(edit_->record().caret, 0);
  EXPECT_EQ(edit_->record().anchor, 4);
  char selected[8] = {};
  EXPECT_EQ(edit_->GetSelectedText(selected, sizeof selected), 4);
  EXPECT_STREQ(selected, "abcd");
  Key(VK_RIGHT);
  EXPECT_EQ(edit_->record().SelectionLength(), 0) << "without Shift the selection goes";
}

TEST_F(Edits, ReplacingTheSelectionCanSelectWhatCameIn) {
  Type("abcd");
  struct Case {
    BOOL select;
    int32_t caret, anchor;
  };
  // Each replaces the last two characters with three.
  for (const Case& c : {Case{FALSE, 5, 5}, Case{TRUE, 6, 3}}) {
    InjectKey(VK_SHIFT, true);
    Key(VK_LEFT);
    Key(VK_LEFT);
    InjectKey(VK_SHIFT, false);
    // Round one turns "abcd" into "abxyz" with caret and anchor at 5. Round two selects "yz" and
    // gives "abxxyz" with the caret at 6 and the anchor at 3, so the new "xyz" is selected.
    EXPECT_EQ(edit_->ReplaceSelection("xyz", 0, c.select), 3);
    EXPECT_EQ(edit_->record().caret, c.caret);
    EXPECT_EQ(edit_->record().anchor, c.anchor) << c.select;
  }
  EXPECT_STREQ(edit_->GetText(), "abxxyz");
}

TEST_F(Edits, TheClipboard) {
  Type("abc");
  ::engine::test::SetClipboardText("kept");
  EXPECT_EQ(edit_->CopyToClipboard(FALSE), 0) << "an empty selection";
  EXPECT_EQ(::engine::test::ClipboardText(), "kept");
  Char(1);
  Char(24);  // Ctrl+X
  EXPECT_EQ(::engine::test::ClipboardText(), "abc");
  EXPECT_EQ(Text(), "");
  // Text of other programs: line breaks and a lone lead byte at the end go.
  ::engine::test::SetClipboardText("ab\r\ncd\xC6");
  Char(22);
  EXPECT_EQ(Text(), "abcd");
  edit_->SetPassword(TRUE);
  Char(1);
  EXPECT_EQ(edit_->CopyToClipboard(FALSE), 0) << "a password stays in the control";
  // Ctrl+A selected all four characters, so the copy was refused because of the password mode, not
  // for want of a selection.
  EXPECT_STREQ(edit_->record().mask.data(), "****");
}

TEST_F(Edits, LengthAndMask) {
  edit_->SetMaxLength(3);
  Type(u8"a棋bcd");
  EXPECT_EQ(Text(), "a棋b") << "the maximum counts characters";
  edit_->SetPassword(TRUE);
  edit_->SetMaskChar('#');
  // One mask character per character, not per byte: the text takes four bytes but shows three.
  EXPECT_STREQ(edit_->record().mask.data(), "###");
}

TEST_F(Edits, TheCaretScrollsWithItsMargins) {
  edit_->SetSize(40, 16);
  Type("0123456789abcdefghij");
  // The value depends on the font's widths, so the test records it and checks later positions
  // relative to it.
  const int32_t shown = edit_->record().firstVisible;
  EXPECT_GT(shown, 0) << "the end shows";
  Key(VK_HOME);
  EXPECT_EQ(edit_->record().firstVisible, 0);
  Key(VK_END);
  EXPECT_EQ(edit_->record().firstVisible, shown);
  // Left past the first visible character shows two before it.
  for (int i = edit_->record().caret; i >= shown; --i) Key(VK_LEFT);
  // The loop pressed Left once for each position from 20 down to shown, which ends one before it.
  // The view then starts two characters before the caret, at shown - 3, or at 0 when that is
  // negative.
  EXPECT_EQ(edit_->record().caret, shown - 1);
  EXPECT_EQ(edit_->record().firstVisible, std::max(shown - 3, 0));
  // Home and Right scroll with margin 0.
  EXPECT_TRUE(edit_->SetCaretPos(0, 0));
  EXPECT_FALSE(edit_->SetCaretPos(21, 0));
  EXPECT_FALSE(edit_->SetCaretPos(-1, 0));
}

TEST_F(Edits, FocusNoticesAndTheBlink) {
  ASSERT_TRUE(edit_->caretShown());
  edit_->ClearShellRole(kRoleFocus);
  EXPECT_EQ(target_->Of(kNotifyEditFocus).back(), (Note{edit_, kNotifyEditFocus, 0, 0}));
  EXPECT_FALSE(edit_->caretShown());
  edit_->SetShellRole(kRoleFocus);
  EXPECT_EQ(target_->Of(kNotifyEditFocus).back(), (Note{edit_, kNotifyEditFocus, 1, 0}));
  // The phase flips at a paint 500 layer milliseconds after the last flip.
  // The frozen clock stays while the update thread waits for its tick.
  platform::clock::SetTestClock(platform::clock::NowMs(), 0);
  MSG tick{};
  // PM_NOREMOVE leaves the tick in the queue, so the update thread goes on waiting and cannot
  // change the clock during the steps below. The wait gives up after 1000 tries.
  for (int i = 0; i < 1000 && !PeekMessageA(&tick, window_, kShellTickMessage, kShellTickMessage, PM_NOREMOVE); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(tick.message, kShellTickMessage);
  edit_->ClearShellRole(kRoleFocus);
  edit_->SetShellRole(kRoleFocus);  // restarts the blink: the caret shows at the next paint
  EXPECT_FALSE(edit_->caretPhaseOn());
  shell()->Render();
  EXPECT_TRUE(edit_->caretPhaseOn());
  // 499 ms leave the phase as it is; the one more makes 500 and flips it off.
  platform::clock::Advance(499);
  shell()->Render();
  EXPECT_TRUE(edit_->caretPhaseOn());
  platform::clock::Advance(1);
  shell()->Render();
  EXPECT_FALSE(edit_->caretPhaseOn());
  platform::clock::Advance(500);
  shell()->Render();
  EXPECT_TRUE(edit_->caretPhaseOn());
  edit_->ClearShellRole(kRoleFocus);
  shell()->Render();
  EXPECT_FALSE(edit_->caretPhaseOn()) << "no caret without the focus";
}

TEST_F(Edits, APictureOfTheControls) {
  auto* label = new uiTextCtrl;
  ASSERT_TRUE(label->Create("label", 1, 1, nullptr, 0));
  ASSERT_TRUE(shell()->AddChild(label, 20, 60));
  label->SetText("红方 用时 10:00");
  EXPECT_GT(label->GetWidth(), 40) << "sized to the text";
  label->SetTextColor(0xFFFFE080u);
  edit_->SetTextColor(0xFFFFFFFFu);
  edit_->SetCaretColor(0xFFFFFFFFu);
  Type(u8"车马炮");
  InjectKey(VK_SHIFT, true);
  Key(VK_LEFT);
  InjectKey(VK_SHIFT, false);
  const uint32_t ticks = shell()->ticksHandled();
  // Waits for two more handled ticks, so that the picture and the pixel below show the text,
  // colours and selection just set.
  ASSERT_TRUE(Pump([&] { return shell()->ticksHandled() >= ticks + 2; }));
  SavePicture("text_and_edit.png");
  // The selection band of the last character.
  EXPECT_EQ(::engine::test::WindowPixel(window_, 20 + const_cast<EditRecord&>(edit_->record()).CharX(2, 0) + 1, 34), 0x0A246Au);
}

}  // namespace
}  // namespace chess::engine
