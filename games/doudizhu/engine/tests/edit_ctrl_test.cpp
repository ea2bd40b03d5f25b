// The edit control in a started application, typed at through the layer's
// injected input: keys and text reach it through the main window's key
// routing (double-byte characters as WM_IME_CHAR). Each scenario in a
// child: the application starts once per process.
#include "doudizhu/engine/edit/ui_edit_ctrl.h"

#include "child_lines.h"
#include "child_process.h"
#include "doudizhu/engine/app/base_frame.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/path.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_folder.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

using platform::user::InjectClick;
using platform::user::InjectKey;
using platform::user::InjectText;

// Types into a real edit control through injected input and checks its text, caret and scroll
// offset. InChild forks, starts an application, focuses the edit and runs the scenario there. The
// scenario returns 0 or the number of the check that failed, and the parent asserts on that exit
// code, because a gtest failure inside the child would not reach it. This vector is filled in the
// child's copy of memory, so InChild carries it to the parent through a file, into lines_.
std::vector<std::string> seen;

class NotifyProbe : public GUI {
 public:
  // The sender is left out; the code and both parameters become one line that the parent can
  // compare as text.
  void OnNotify(GUI*, int32_t code, WPARAM wparam, LPARAM lparam) override {
    seen.push_back("notify " + std::to_string(code) + " " + std::to_string(wparam) + " " + std::to_string(lparam));
  }
};

// Refuses digits.
class LettersOnly : public uiEditCtrl {
 public:
  int AcceptChar(uint16_t character, int double_byte) override {
    // Double-byte characters pass unseen, and so does any single-byte one outside '0' to '9',
    // punctuation included.
    return double_byte != 0 || character < '0' || character > '9';
  }
};

using EditApp = test::BareApp;

void Pump() { test::PumpTranslated(); }

// Both halves of the key are queued before the pump, which also delivers any text injected earlier
// and not yet pumped, in queue order.
void Press(UINT key) {
  InjectKey(key, true);
  InjectKey(key, false);
  Pump();
}

int32_t Width(const char* text) { return MeasureText(text).cx; }

// A 200 x 80 application with a 60 x 16 edit at (10, 10), focused by a
// click; its notifications go to a probe. The edit is made in the child,
// where the root owns it.
class EditCtrlTest : public test::TestFolder {
 protected:
  // Results from 90 to 92 mean the setup failed before the body ran, so bodies number their checks
  // from 1. All of them must fit an exit status, 0 to 255. A child that does not exit normally
  // gives -1000.
  int InChild(const std::function<int(EditApp&, uiEditCtrl&)>& body,
              const std::function<uiEditCtrl*()>& make_edit = [] { return new uiEditCtrl; }) {
    const std::string path = folder_ + "/seen.txt";
    int code = test::ExitCodeOfChild([&] {
      test::StartAsProgramIn(folder_);
      EditApp app;
      if (app.Initialize(0, "edit", 200, 80, 0, nullptr) != 1) return 90;
      uiEditCtrl* control = make_edit();
      auto* probe = new NotifyProbe;
      probe->Create("probe", 1, 1, nullptr, nullptr);
      // One pixel in the far corner of the 200 x 80 root, clear of the edit and of the click that
      // focuses it.
      app.GetRoot()->AddChild(probe, 199, 79);
      if (control->Create("edit", 60, 16, probe, nullptr) == 0) return 91;
      app.GetRoot()->AddChild(control, 10, 10);
      ShowWindow(app.GetWindow(), SW_SHOW);
      SetForegroundWindow(app.GetWindow());
      Pump();
      POINT origin{0, 0};
      ClientToScreen(app.GetWindow(), &origin);
      // The edit covers x 10 to 69 and y 10 to 25 of the client area, so (20, 15) falls inside it.
      InjectClick(origin.x + 20, origin.y + 15);
      Pump();
      if (GetFocusElement() != control) return 92;
      // Drops whatever creation and focusing reported, leaving only what the body causes.
      seen.clear();
      int result = body(app, *control);
      // Written before Release, so notifications sent during shutdown are not in the file.
      test::WriteLines(path, seen);
      app.Release();
      return result;
    });
    lines_ = test::ReadLines(path);
    return code;
  }
  std::vector<std::string> lines_;
};

TEST_F(EditCtrlTest, TheLimitKeepsOneCharacterLess) {
  int code = InChild([](EditApp&, uiEditCtrl& edit) {
    if (edit.GetLimit() != 1024) return 1;
    InjectText(std::string(1023, 'a'));
    Pump();
    if (edit.GetLength() != 1023) return 2;
    InjectText("b");
    Pump();
    // The text is compared too, since a full edit that replaced its last character would keep the
    // same length.
    if (edit.GetLength() != 1023 || std::string(edit.GetNarrowText()) != std::string(1023, 'a')) return 3;
    edit.Clear();
    if (edit.SetLimit(5000) != 1024) return 4;
    edit.SetLimit(4);
    InjectText("abcdef");
    Pump();
    // A limit of 4 leaves room for three characters: "abc" stays and "def" is dropped.
    if (std::string(edit.GetNarrowText()) != "abc" || edit.GetCaretIndex() != 3) return 5;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(EditCtrlTest, TypingPastTheRightEdgeScrollsAndBackspaceBringsTwoBack) {
  int code = InChild([](EditApp&, uiEditCtrl& edit) {
    const std::string typed(30, 'W');
    InjectText(typed);
    Pump();
    const int32_t w = Width("W");
    // The text must be wider than the 60-pixel edit, or nothing would scroll and the checks below
    // would mean nothing.
    if (w <= 0 || 30 * w <= 60) return 1;
    // The caret on the last pixel column, the text scrolled left by the rest.
    if (edit.GetCaretPosition().x != 59) return 2;
    // The caret's x is the width of the text before it plus the scroll offset, which is zero or
    // negative. With a W of 10 pixels, 300 + offset = 59 gives -241.
    if (edit.GetScrollOffset().x != 59 - Width(typed.c_str())) return 3;
    // Left until the caret reaches the first visible character.
    while (edit.GetCaretPosition().x > 0) Press(VK_LEFT);
    const uint16_t index = edit.GetCaretIndex();
    const int32_t scroll = edit.GetScrollOffset().x;
    Press(VK_BACK);
    if (edit.GetLength() != 29 || edit.GetCaretIndex() != index - 1) return 4;
    // Two characters scrolled back into view before the caret.
    if (edit.GetCaretPosition().x != Width("WW")) return 5;
    // Three widths: one for the deleted character and two for those brought into view. With
    // 10-pixel characters, 24 before the caret and an offset of -240, the deletion leaves 230
    // pixels before it; a caret at 20 then needs -210, which is -240 + 30.
    if (edit.GetScrollOffset().x != scroll + Width("WWW")) return 6;
    Press(VK_HOME);
    if (edit.GetCaretIndex() != 0 || edit.GetCaretPosition().x != 0 || edit.GetScrollOffset().x != 0) return 7;
    Press(VK_END);
    if (edit.GetCaretIndex() != 29 || edit.GetCaretPosition().x != 59) return 8;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(EditCtrlTest, DeleteAtTheEndAndBackspaceAtTheStartChangeNothing) {
  int code = InChild([](EditApp&, uiEditCtrl& edit) {
    InjectText("abc");
    Pump();
    Press(VK_DELETE);
    if (std::string(edit.GetNarrowText()) != "abc" || edit.GetCaretIndex() != 3) return 1;
    Press(VK_HOME);
    Press(VK_BACK);
    if (std::string(edit.GetNarrowText()) != "abc" || edit.GetCaretIndex() != 0) return 2;
    // The same key that did nothing at the end now removes the character after the caret, and the
    // caret stays at 0.
    Press(VK_DELETE);
    if (std::string(edit.GetNarrowText()) != "bc" || edit.GetCaretIndex() != 0) return 3;
    Press(VK_RIGHT);
    Press(VK_BACK);
    if (std::string(edit.GetNarrowText()) != "c" || edit.GetCaretIndex() != 0) return 4;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(EditCtrlTest, ADoubleByteCharacterIsOneCharacterAndReadsBackInTheCodePage) {
  int code = InChild([](EditApp&, uiEditCtrl& edit) {
    // Input is given as UTF-8, while GetNarrowText is compared with plain literals, so these must
    // be built in the double-byte code page for the checks to hold.
    InjectText(u8"a中文");
    Pump();
    if (edit.GetLength() != 3 || edit.GetCaretIndex() != 3) return 1;
    // The stored text is UTF-16, one unit for each of these characters.
    if (edit.GetText()[1] != 0x4E2D || edit.GetText()[2] != 0x6587) return 2;
    if (std::string(edit.GetNarrowText()) != "a中文") return 3;
    if (edit.GetCaretPosition().x != Width("a中文")) return 4;
    Press(VK_BACK);
    if (std::string(edit.GetNarrowText()) != "a中") return 5;
    // The lead byte in the high byte of one value.
    const auto* gbk = reinterpret_cast<const unsigned char*>("文");
    edit.HandleChar(static_cast<UINT>(gbk[0] << 8 | gbk[1]));
    if (std::string(edit.GetNarrowText()) != "a中文") return 6;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(EditCtrlTest, EnterTabAndEscapeAreToldToTheParent) {
  int code = InChild([](EditApp&, uiEditCtrl& edit) {
    InjectText("x");
    Press(VK_RETURN);
    Press(VK_TAB);
    Press(VK_ESCAPE);
    return std::string(edit.GetNarrowText()) == "x" ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  // One line for each key, in the order pressed; the x stays the only text, so none of the three
  // keys inserts a character.
  EXPECT_EQ(lines_, (std::vector<std::string>{"notify 7145 0 0", "notify 7146 0 0", "notify 7147 0 0"}));
}

TEST_F(EditCtrlTest, AStringGoesInOnlyWhenEveryCharacterIsAccepted) {
  int code = InChild(
      [](EditApp&, uiEditCtrl& edit) {
        // The refused digit comes last, so a length of 0 shows that "ab" was not inserted ahead of
        // it. Typed input is judged character by character instead: "x9y" below loses only the 9.
        edit.InsertString("ab1");
        if (edit.GetLength() != 0) return 1;
        InjectText("x9y");
        Pump();
        if (std::string(edit.GetNarrowText()) != "xy") return 2;
        Press(VK_HOME);
        edit.InsertString("中a");
        // The caret moves by characters, not bytes: two after the inserted pair.
        if (std::string(edit.GetNarrowText()) != "中axy" || edit.GetCaretIndex() != 2) return 3;
        return 0;
      },
      [] { return new LettersOnly; });
  EXPECT_EQ(code, 0);
}

TEST_F(EditCtrlTest, TheCaretBlinksOnlyWithTheFocus) {
  int code = InChild([](EditApp& app, uiEditCtrl& edit) {
    platform::clock::SetTestClock(5000000, 0);
    // The caret state is read after a repaint each time, so every clock step is followed by a
    // whole frame.
    const auto frame = [&] {
      BeginScene(nullptr);
      app.GetRoot()->Repaint();
      EndScene(1);
    };
    frame();
    // Either phase may come first, so later checks compare with this one: unchanged after 100,
    // changed after 500 in all.
    const int first = edit.IsCaretShown();
    platform::clock::Advance(100);
    frame();
    if (edit.IsCaretShown() != first) return 1;
    platform::clock::Advance(400);
    frame();
    if (edit.IsCaretShown() == first) return 2;
    ReleaseFocus();
    frame();
    if (edit.IsCaretShown() != 0) return 3;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace doudizhu::engine
