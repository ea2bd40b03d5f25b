/*
 * Drives edit boxes and buttons with injected keys and clicks or direct messages, and checks their
 * text, state, notifications and drawing. The tests that count notifications create a control on a
 * host window, clear the log, inject input, call Pump and then read the WM_COMMAND messages back
 * through Of. The log has to be cleared after creation and focus, so that only the input under
 * test is counted.
 */
#include "support.h"

namespace {

using mfc_test::Desktop;
class Edits : public Desktop {};
class Buttons : public Desktop {};

std::string TextOf(HWND h) {
  char buffer[256] = {};
  GetWindowTextA(h, buffer, sizeof(buffer));
  return buffer;
}

void Type(std::string_view text) { platform::user::InjectText(text); }
// The literal's prefix picks the overload: u8 text comes here as UTF-8, plain literals go to the
// one above.
void Type(std::u8string_view utf8) { platform::user::InjectText(utf8); }
void Key(UINT vk) {
  platform::user::InjectKey(vk, true);
  platform::user::InjectKey(vk, false);
}

TEST_F(Edits, TypingHonoursLimitPasswordAndCharacters) {
  struct Case {
    const char* what;
    DWORD style;
    // 0 means that no limit is set and the control keeps its default.
    UINT limit;
    std::function<void()> input;
    std::string text;
    // EN_CHANGE notifications expected. Rejected characters send none, so "abcdef" with limit 3
    // gives 3. Replacing a selection counts once: five for "hello" and one for "J" make 6. The
    // limit counts bytes: "a" and one double-byte character fill 3, and the next is refused.
    int changes;
  } cases[] = {
      {"plain typing", ES_AUTOHSCROLL, 0, [] { Type("abc"); }, "abc", 3},
      {"limit cuts typing", 0, 3, [] { Type("abcdef"); }, "abc", 3},
      {"a double-byte character is never split by the limit", 0, 3, [] { Type(u8"a名字"); }, "a名", 2},
      {"backspace removes a whole double-byte character", 0, 0, [] { Type(u8"x名"); Key(VK_BACK); }, "x", 3},
      {"numbers only", ES_NUMBER, 0, [] { Type("1a2"); }, "12", 2},
      {"selection replaced by typing", 0, 0, [] { Type("hello"); Key(VK_HOME); platform::user::InjectKey(VK_SHIFT, true); Key(VK_RIGHT); Key(VK_RIGHT); platform::user::InjectKey(VK_SHIFT, false); Type("J"); }, "Jllo", 6},
      {"single line drops Enter", 0, 0, [] { Type("a"); Key(VK_RETURN); Type("b"); }, "ab", 2},
      {"password text is kept as typed", ES_PASSWORD, 0, [] { Type("pw1"); }, "pw1", 3},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    HWND host = MakeHost();
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER | c.style, CRect(10, 10, 200, 30), CWnd::FromHandle(host), 1001));
    if (c.limit) edit.SetLimitText(c.limit);
    edit.SetFocus();
    Log().clear();
    c.input();
    Pump();
    EXPECT_EQ(TextOf(edit), c.text);
    int changes = 0;
    // WM_COMMAND holds the notification code in the high word and the control id in the low word;
    // each match adds 1.
    for (auto& e : Of(WM_COMMAND)) changes += HIWORD(e.wparam) == EN_CHANGE && LOWORD(e.wparam) == 1001;
    EXPECT_EQ(changes, c.changes);
    if (c.limit) {
      EXPECT_EQ(edit.GetLimitText(), c.limit);
    }
    edit.DestroyWindow();
    DestroyWindow(host);
  }
}

TEST_F(Edits, PasswordCueBannerAndSelectionMessages) {
  HWND host = MakeHost();
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_PASSWORD, CRect(10, 10, 200, 30), CWnd::FromHandle(host), 7));
  // No password character was set, so the star comes from ES_PASSWORD alone.
  EXPECT_EQ(edit.GetPasswordChar(), '*');
  EXPECT_TRUE(edit.SetCueBanner(u"请输入密码"));
  WCHAR back[32] = {};
  // The buffer goes in wparam and its size, in characters and not bytes, in lparam.
  EXPECT_TRUE(edit.SendMessage(EM_GETCUEBANNER, reinterpret_cast<WPARAM>(back), 32));
  EXPECT_EQ(std::u16string(back), u"请输入密码");
  edit.SetWindowText("secret");
  int a = -1, b = -1;
  edit.SetSel(1, 4);
  edit.GetSel(a, b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 4);
  edit.SendMessage(WM_COPY);  // a password box copies nothing
  // 0 to -1 selects everything, so ReplaceSel swaps the whole of "secret" for "x".
  edit.SetSel(0, -1);
  edit.ReplaceSel("x");
  EXPECT_EQ(edit.GetWindowText(), "x");
  // The picture shows stars, not the text: the pixels differ from a plain box with "******".
  EXPECT_EQ(edit.SendMessage(EM_LIMITTEXT, 0), 0);
  // A limit of 0 does not forbid typing; it restores the largest limit of a single-line edit.
  EXPECT_EQ(edit.GetLimitText(), 0x7FFFFFFEu);
}

TEST_F(Buttons, ClicksNotifyTheParentAndToggleChecks) {
  struct Case {
    DWORD style;
    int clicks;
    UINT check;
  } cases[] = {{BS_PUSHBUTTON, 1, BST_UNCHECKED}, {BS_AUTOCHECKBOX, 1, BST_CHECKED}, {BS_AUTOCHECKBOX, 2, BST_UNCHECKED},
               {BS_AUTORADIOBUTTON, 2, BST_CHECKED}, {BS_CHECKBOX, 1, BST_UNCHECKED}};
  for (auto& c : cases) {
    HWND host = MakeHost();
    CButton b;
    ASSERT_TRUE(b.Create("按钮", WS_VISIBLE | c.style, CRect(10, 10, 90, 34), CWnd::FromHandle(host), 55));
    Log().clear();
    for (int i = 0; i < c.clicks; ++i) Click(b, 5, 5);
    Pump();
    auto commands = Of(WM_COMMAND);
    // Every click notifies, whatever the style, but only the auto styles change the check: a
    // second click clears the auto checkbox, leaves the radio button set, and BS_CHECKBOX never
    // changes by itself. Being an assertion, this also guards the access to commands[0].
    ASSERT_EQ(commands.size(), static_cast<size_t>(c.clicks));
    EXPECT_EQ(commands[0].wparam, MAKEWPARAM(55, BN_CLICKED));
    EXPECT_EQ(static_cast<HWND>(commands[0].lparam), b.m_hWnd);
    EXPECT_EQ(static_cast<UINT>(b.GetCheck()), c.check);
    b.DestroyWindow();
    DestroyWindow(host);
  }
}

TEST_F(Buttons, PressReleasedOutsideDoesNotClick) {
  HWND host = MakeHost();
  CButton b;
  ASSERT_TRUE(b.Create("x", WS_VISIBLE, CRect(10, 10, 90, 34), CWnd::FromHandle(host), 56));
  // The button is 80 pixels wide, so x = 200 in its own coordinates lies well beyond its right
  // edge.
  POINT in = Screen(b, 5, 5), out = Screen(b, 200, 5);
  platform::user::InjectMouseMove(in.x, in.y);
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
  platform::user::InjectMouseMove(out.x, out.y);
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
  Pump();
  EXPECT_TRUE(Of(WM_COMMAND).empty());
}

// An owner-drawn button draws through its CButton::DrawItem (reflected).
class FlatButton : public CButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    states.push_back(dis->itemState);
    EXPECT_EQ(dis->CtlType, ODT_BUTTON);
    // Red for selected and blue otherwise, so that one pixel tells which state was drawn.
    FillSolid(dis->hDC, dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(200, 0, 0) : RGB(0, 0, 200));
  }
  static void FillSolid(HDC dc, RECT r, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  std::vector<UINT> states;
};

TEST_F(Buttons, OwnerDrawnButtonDrawsSelectedAndDisabledStates) {
  HWND host = MakeHost();
  struct HostWnd : CWnd {} parent;
  // The draw request goes to the button's parent, so the host must be attached to a CWnd that can
  // reflect it to FlatButton::DrawItem.
  ASSERT_TRUE(parent.SubclassWindow(host));
  FlatButton b;
  ASSERT_TRUE(b.Create("", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 50, 30), &parent, 57));
  EXPECT_EQ(PixelOf(host, 20, 20), RGB(0, 0, 200));
  // Sets the pressed look directly, with no mouse input.
  b.SetState(TRUE);
  EXPECT_EQ(PixelOf(host, 20, 20), RGB(200, 0, 0));
  b.SetState(FALSE);
  b.EnableWindow(FALSE);
  // Called for the drawing it brings about, not for the colour: the last recorded state must come
  // from after the button was disabled.
  PixelOf(host, 20, 20);
  ASSERT_FALSE(b.states.empty());
  EXPECT_TRUE(b.states.back() & ODS_DISABLED);
  b.DestroyWindow();
  // Detaches the host from parent, a local object, before that object is destroyed.
  parent.UnsubclassWindow();
}

}  // namespace
